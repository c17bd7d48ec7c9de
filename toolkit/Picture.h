#pragma once

#include "toolkit/BackendSlot.h"

namespace toolkit {

// A picture in the backend's own form, drawn by a canvas.
class TPicture {
public:
    virtual ~TPicture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    // The backend's own object of this picture.
    BackendSlot& Slot() { return slot_; }
    const BackendSlot& Slot() const { return slot_; }

private:
    BackendSlot slot_;
};

} // namespace toolkit
