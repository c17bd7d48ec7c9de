#pragma once

namespace toolkit {

// A picture in the backend's own form, drawn by a canvas.
class TPicture {
public:
    virtual ~TPicture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

} // namespace toolkit
