#include "toolkit/Control.h"

#include "toolkit/Backend.h"

#include <algorithm>

namespace toolkit {

TControl::TControl(TWinControl* parent) : parent_(parent) {
    if (parent_)
        parent_->controls_.push_back(this);
}

TControl::~TControl() {
    if (!parent_)
        return;
    auto& siblings = parent_->controls_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
}

void TControl::SetBounds(int left, int top, int width, int height) {
    const TRect old = bounds_;
    bounds_ = {left, top, width, height};
    if (old != bounds_)
        BoundsChanged(old);
}

const TFont& TControl::Font() const {
    if (font_)
        return *font_;
    if (parent_)
        return parent_->Font();
    return static_cast<const TWinControl*>(this)->RootFont();
}

const TFont& TControl::DesignFont() const {
    if (design_)
        return design_->font ? *design_->font : DesignFontOfParent();
    return font_ ? *font_ : DesignFontOfParent();
}

const TFont& TControl::DesignFontOfParent() const {
    if (parent_)
        return parent_->DesignFont();
    return static_cast<const TWinControl*>(this)->rootDesignFont_;
}

void TControl::SetOwnFont(const TFont& font) {
    font_ = font;
    FontChanged();
    Invalidate();
}

void TControl::Invalidate() {
    InvalidateRect({0, 0, bounds_.width, bounds_.height});
}

bool TControl::Loading() const {
    const TControl* control = this;
    while (control->parent_)
        control = control->parent_;
    return static_cast<const TWinControl*>(control)->RootLoading();
}

void TControl::ScaleTo(const LayoutScale& scale) {
    if (!design_)
        design_ = Design{bounds_, font_};
    if (design_->font) {
        TFont font = *design_->font;
        font.height = scale.Of(font.height);
        if (font != font_)
            SetOwnFont(font);
    }
    const TRect& b = design_->bounds;
    SetBounds(scale.Of(b.left), scale.Of(b.top), scale.Of(b.width), scale.Of(b.height));
}

TGraphicControl::~TGraphicControl() {
    if (Parent())
        CurrentBackend().ControlRemoved(*this);
}

void TGraphicControl::PaintInParent(Canvas& canvas, std::span<const TRect> damage) {
    if (std::none_of(damage.begin(), damage.end(),
                     [&](const TRect& rect) { return rect.Intersects(BoundsRect()); }))
        return;
    canvas.SetViewport(BoundsRect());
    Paint(canvas);
}

void TGraphicControl::InvalidateRect(const TRect& rect) {
    const TRect inParent = rect.Intersected({0, 0, Width(), Height()}).Translated(Left(), Top());
    if (!inParent.Empty())
        Parent()->InvalidateRect(inParent);
}

PlatformWindow* TGraphicControl::Window() const {
    return Parent()->Window();
}

void TGraphicControl::BoundsChanged(const TRect& old) {
    Parent()->InvalidateRect(old);
    Invalidate();
}

void TGraphicControl::AccessibleChanged(AccessibleChange change) {
    CurrentBackend().AccessibleChanged(*this, change);
}

TWinControl::TWinControl(PlatformWindow& window) : TControl(nullptr), window_(&window) {}

TWinControl::TWinControl(TWinControl* parent) : TControl(parent) {
    ownWindow_ = parent->Window()->CreateChildWindow(*this);
    window_ = ownWindow_.get();
}

TWinControl::TWinControl(TWinControl* parent, WindowAttachedLater) : TControl(parent) {}

TWinControl::~TWinControl() {
    // The controls are destroyed by their owner; none may paint through this window after it.
    for (TControl* control : controls_)
        control->parent_ = nullptr;
}

void TWinControl::InvalidateRect(const TRect& rect) {
    const TRect visible = rect.Intersected({0, 0, Width(), Height()});
    if (!visible.Empty())
        window_->Invalidate(visible);
}

void TWinControl::SetColor(TColor color) {
    color_ = color;
    Invalidate();
}

void TWinControl::SetAccessibleLabel(const TLabel* label) {
    CurrentBackend().SetAccessibleLabel(*this, label);
}

void TWinControl::ScaleTo(const LayoutScale& scale) {
    TControl::ScaleTo(scale);
    ScaleChildren(scale);
}

void TWinControl::ScaleChildren(const LayoutScale& scale) {
    for (TControl* control : controls_)
        control->ScaleTo(scale);
}

void TWinControl::BoundsChanged(const TRect& old) {
    window_->SetBounds(BoundsRect());
    // What a windowed control draws along its edges (a panel's bevel) moves with its size, and
    // a window keeps what it showed where it still reaches.
    if (old.width != Width() || old.height != Height())
        Invalidate();
}

void TWinControl::PaintWindow(Canvas& canvas, std::span<const TRect> damage) {
    canvas.SetViewport({0, 0, Width(), Height()});
    PaintBackground(canvas);
    for (TControl* control : controls_)
        control->PaintInParent(canvas, damage);
}

} // namespace toolkit
