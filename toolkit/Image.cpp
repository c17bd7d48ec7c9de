#include "toolkit/Image.h"

#include "toolkit/Backend.h"

namespace toolkit {

void TImage::LoadPicture(std::string_view resource) {
    picture_ = CurrentBackend().LoadPicture(resource);
    Invalidate();
}

void TImage::ScaleTo(const TScale& scale) {
    TGraphicControl::ScaleTo(scale);
    if (scale == pictureScale_)
        return;
    pictureScale_ = scale;
    Invalidate();
}

void TImage::Paint(Canvas& canvas) {
    if (!picture_)
        return;
    canvas.DrawPicture(
        {0, 0, pictureScale_.Of(picture_->Width()), pictureScale_.Of(picture_->Height())},
        *picture_);
}

} // namespace toolkit
