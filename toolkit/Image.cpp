#include "toolkit/Image.h"

#include "toolkit/Backend.h"

namespace toolkit {

void TImage::LoadPicture(std::string_view resource) {
    picture_ = toolkit::LoadPicture(resource);
    Invalidate();
}

void TImage::Paint(Canvas& canvas) {
    if (picture_)
        canvas.DrawPicture(0, 0, *picture_);
}

} // namespace toolkit
