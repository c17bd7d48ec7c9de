#pragma once

#include "os/windows/Handles.h"
#include "toolkit/Picture.h"

#include <memory>
#include <string_view>

namespace toolkit {

// A picture as a GDI bitmap, deleted with the picture.
class WinPicture : public TPicture {
public:
    explicit WinPicture(os::BitmapHandle bitmap);
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    HBITMAP Bitmap() const { return bitmap_.get(); }

private:
    os::BitmapHandle bitmap_;
    int width_ = 0;
    int height_ = 0;
};

// A picture compiled into the program, by its resource name; null when there is none.
std::unique_ptr<TPicture> LoadWinPicture(std::string_view resource);

} // namespace toolkit
