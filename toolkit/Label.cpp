/*
 * Measures, fits and draws a caption. Changes to caption, wrapping, automatic sizing or font lead
 * to AdjustSize, which picks a fitting font and sets the box; Paint then lays the lines out again
 * if the cached ones no longer match. Loaded has to run after scaling, because it takes the scaled
 * bounds as the limit for the text.
 */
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
    // LinesCurrent compares box and font but not the text, so a new caption has to drop the lines
    // itself.
    linesValid_ = false;
    AdjustSize();
    Invalidate();
    AccessibleChanged(AccessibleChange::Name);
}

AccessibleDescription TLabel::DescribeSelf() const {
    AccessibleDescription description;
    description.role = AccessibleRole::StaticText;
    description.name = ShownCaption();
    description.states.readOnly = true;
    return description;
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
    // Siblings listed after the label are not looked at, and a later match replaces an earlier
    // one, so the nearest shape beneath wins.
    for (const TControl* sibling : Parent()->Controls()) {
        if (sibling == this)
            break;
        if (const auto* shape = dynamic_cast<const TShape*>(sibling);
            shape && Contains(shape->BoundsRect(), BoundsRect()))
            under = shape;
    }
    return under;
}

void TLabel::Loaded(const LayoutScale& scale) {
    scale_ = scale;
    // The box is recorded before AdjustSize overwrites the bounds with the caption's size; a box
    // from an earlier scale must not limit this one.
    fitBox_.reset();
    if (scale.Scales())
        fitBox_ = BoundsRect();
    AdjustSize();
}

std::optional<TFont> TLabel::FontFitting(const TRect& box) const {
    const std::string shown = ShownCaption();
    const auto fits = [&](const TFont& font) {
        const auto metrics = CurrentBackend().MeasureFont(font);
        return metrics->Advance(shown) <= box.width && metrics->Height() <= box.height;
    };
    if (fits(Font()))
        return std::nullopt;
    // From the label's font as the layout scaled it: its own, or the window's as designed.
    TFont font = Font();
    // A font taken from the parent follows only the resolution, so the search starts from the
    // designed height at the full layout scale: 12 at 3/2 starts at 18.
    if (!HasOwnFont())
        font.height = scale_.Of(DesignFont().height);
    // Ends at height 1 even if the caption is still too large for the box.
    while (font.height > 1 && !fits(font))
        --font.height;
    return font;
}

void TLabel::AdjustSize() {
    // A wrapped label keeps the box it was given, and during loading the scaled box is not known
    // yet.
    if (!autoSize_ || wordWrap_ || Loading())
        return;
    fitted_ = fitBox_ ? FontFitting(*fitBox_) : std::nullopt;
    const auto metrics = CurrentBackend().MeasureFont(ShownFont());
    SetBounds(Left(), Top(), metrics->Advance(ShownCaption()), metrics->Height());
}

bool TLabel::LinesCurrent() const {
    return linesValid_ && linesBox_ == CaptionBox{Width(), Height(), alignment_, wordWrap_} &&
           linesFont_ == ShownFont();
}

void TLabel::Paint(Canvas& canvas) {
    if (!transparent_)
        canvas.FillRect({0, 0, Width(), Height()}, Parent()->Color());
    // Set before the layout check, since LayOutCaption measures with the canvas's current font.
    canvas.SetFont(ShownFont(), runs_);
    if (!LinesCurrent()) {
        const CaptionBox box{Width(), Height(), alignment_, wordWrap_};
        lines_ = LayOutCaption(caption_, canvas.Metrics(), box);
        linesValid_ = true;
        linesBox_ = box;
        linesFont_ = ShownFont();
        // The runs shaped for the old lines go; the canvas keeps the new ones.
        runs_.reset();
        canvas.SetFont(ShownFont(), runs_);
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
