/*
 * Holds a picture obtained from the backend and draws it at its own size times the layout's scale.
 * Loading a picture and changing the scale both ask for a repaint, and without a picture nothing
 * is drawn.
 */
#include "toolkit/Image.h"

#include "toolkit/Backend.h"

namespace toolkit {

void TImage::LoadPicture(std::string_view resource) {
    picture_ = CurrentBackend().LoadPicture(resource);
    Invalidate();
}

void TImage::ScaleTo(const LayoutScale& scale) {
    TGraphicControl::ScaleTo(scale);
    if (scale == pictureScale_)
        return;
    pictureScale_ = scale;
    Invalidate();
}

AccessibleDescription TImage::DescribeSelf() const {
    AccessibleDescription description;
    description.role = AccessibleRole::Graphic;
    description.name = accessibleName_;
    description.states.readOnly = true;
    return description;
}

TRect TImage::DrawnSize() const {
    if (!picture_)
        return {};
    // The control's box plays no part: 32 by 20 at a scale of 3/2 gives 48 by 30.
    return {0, 0, pictureScale_.Of(picture_->Width()), pictureScale_.Of(picture_->Height())};
}

void TImage::Paint(Canvas& canvas) {
    if (!picture_)
        return;
    canvas.DrawPicture(DrawnSize(), *picture_);
}

} // namespace toolkit
