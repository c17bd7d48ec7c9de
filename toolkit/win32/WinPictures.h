#pragma once

#include "toolkit/Picture.h"
#include "toolkit/win32/WinGdi.h"

#include <memory>
#include <string_view>

namespace toolkit {

// A picture as a GDI bitmap, deleted with the picture.
class WinPicture : public TPicture {
public:
    explicit WinPicture(BitmapHandle bitmap);
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    HBITMAP Bitmap() const { return bitmap_.get(); }

private:
    BitmapHandle bitmap_;
    int width_ = 0;
    int height_ = 0;
};

// The bitmap resource of the executable named `resource`; null when there is none.
std::unique_ptr<WinPicture> LoadResourcePicture(std::string_view resource);

} // namespace toolkit
