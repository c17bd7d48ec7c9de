#include "toolkit/Label.h"

#include "toolkit/Backend.h"
#include "toolkit/CaptionDrawing.h"
#include "toolkit/Shape.h"

namespace toolkit {

namespace {

bool Contains(const TRect& outer, const TRect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.Right() <= outer.Right() &&
           inner.Bottom() <= outer.Bottom();
}

} // namespace

void TLabel::SetCaption(std::string_view caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    linesValid_ = false;
    AdjustSize();
    Invalidate();
    AccessibleChanged(AccessibleChange::Name);
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Invalidate();
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void TLabel::SetTransparent(bool transparent) {
    transparent_ = transparent;
    Invalidate();
}

void TLabel::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    AdjustSize();
    Invalidate();
}

void TLabel::SetFont(std::string_view family, int height, bool bold, TColor color) {
    color_ = color;
    SetOwnFont({std::string(family), height, bold});
}

std::string TLabel::ShownCaption() const {
    return DrawnCaption(caption_);
}

const TShape* TLabel::CaptionedShape() const {
    const TShape* under = nullptr;
    if (!transparent_)
        return under;
    for (const TControl* sibling : Parent()->Controls()) {
        if (sibling == this)
            break;
        if (const auto* shape = dynamic_cast<const TShape*>(sibling);
            shape && Contains(shape->BoundsRect(), BoundsRect()))
            under = shape;
    }
    return under;
}

void TLabel::AdjustSize() {
    if (!autoSize_ || wordWrap_ || Loading())
        return;
    const auto metrics = CurrentBackend().MeasureFont(Font());
    SetBounds(Left(), Top(), metrics->Advance(ShownCaption()), metrics->Height());
}

bool TLabel::LinesCurrent() const {
    return linesValid_ && linesBox_ == CaptionBox{Width(), Height(), alignment_, wordWrap_} &&
           linesFont_ == Font();
}

void TLabel::Paint(Canvas& canvas) {
    if (!transparent_)
        canvas.FillRect({0, 0, Width(), Height()}, Parent()->Color());
    canvas.SetFont(Font(), runs_);
    if (!LinesCurrent()) {
        const CaptionBox box{Width(), Height(), alignment_, wordWrap_};
        lines_ = LayOutCaption(caption_, canvas.Metrics(), box);
        linesValid_ = true;
        linesBox_ = box;
        linesFont_ = Font();
        // The runs shaped for the old lines go; the canvas keeps the new ones.
        runs_.reset();
        canvas.SetFont(Font(), runs_);
    }
    // A system colour follows the desktop's scheme, which knows nothing of the cells' fixed
    // fills: it gives way where it would not be read. A colour of the layout is drawn as set.
    TColor color = canvas.Resolve(color_);
    if (IsSystemColor(color_))
        color = ReadableTextColor(color, canvas.Resolve(Backdrop()));
    DrawCaption(canvas, lines_, canvas.Metrics(), 0, 0, color);
}

TColor TLabel::Backdrop() const {
    const TShape* shape = CaptionedShape();
    return shape ? shape->BrushColor() : Parent()->Color();
}

} // namespace toolkit
