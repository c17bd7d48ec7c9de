#include "toolkit/Image.h"

#include "toolkit/Backend.h"

namespace toolkit {

void TImage::LoadPicture(std::string_view resource) {
    picture_ = toolkit::LoadPicture(resource);
    Invalidate();
}

void TImage::SetPictureScale(int numerator, int denominator) {
    scaleNumerator_ = numerator;
    scaleDenominator_ = denominator;
    Invalidate();
}

AccessibleDescription TImage::DescribeSelf() const {
    AccessibleDescription description;
    description.role = AccessibleRole::Graphic;
    description.name = accessibleName_;
    description.states.readOnly = true;
    return description;
}

void TImage::Paint(Canvas& canvas) {
    if (!picture_)
        return;
    const auto scaled = [this](int pixels) {
        return static_cast<int>(
            (static_cast<long long>(pixels) * scaleNumerator_ + scaleDenominator_ / 2) /
            scaleDenominator_);
    };
    canvas.DrawPicture({0, 0, scaled(picture_->Width()), scaled(picture_->Height())}, *picture_);
}

} // namespace toolkit
