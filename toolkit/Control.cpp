/*
 * Links controls to their parents and labels, and passes fonts, scaling, bounds and repaint
 * requests along those links. A graphic control's repaint request is clipped, moved into its
 * parent's coordinates and handed to the parent's platform window; painting comes back through
 * PaintWindow, which draws the background and then the children. Links are plain pointers held on
 * both sides, so each destructor clears the far side. The first ScaleTo saves the layout that
 * later scalings start from, so it must run while bounds and font are still unscaled.
 */
#include "toolkit/Control.h"

#include "toolkit/Backend.h"

#include <algorithm>

namespace toolkit {

TControl::TControl(TWinControl* parent) : parent_(parent) {
    if (parent_)
        parent_->controls_.push_back(this);
}

TControl::~TControl() {
    SetAccessibleLabel(nullptr);
    if (labelFor_)
        labelFor_->labelledBy_ = nullptr;
    // Also true of a control that outlived its parent: ~TWinControl cleared parent_, and the
    // parent's lists must not be touched any more.
    if (!parent_)
        return;
    auto& siblings = parent_->controls_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    auto& order = parent_->readingOrder_;
    order.erase(std::remove(order.begin(), order.end(), this), order.end());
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
    // The cast relies on a control without a parent being the root, which is a TWinControl.
    return static_cast<const TWinControl*>(this)->RootFont();
}

const TFont& TControl::DesignFont() const {
    // Once ScaleTo has saved the design, font_ holds a scaled font and can no longer answer for
    // the layout.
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

AccessibleDescription TControl::Describe() const {
    AccessibleDescription description = DescribeSelf();
    description.labelledBy = labelledBy_;
    description.labelFor = labelFor_;
    // Asks DescribeSelf, not Describe, so two controls that label each other cannot recurse
    // endlessly.
    if (description.name.empty() && labelledBy_)
        description.name = labelledBy_->DescribeSelf().name;
    return description;
}

void TControl::SetAccessibleLabel(TControl* label) {
    if (label == labelledBy_)
        return;
    if (labelledBy_)
        labelledBy_->labelFor_ = nullptr;
    labelledBy_ = label;
    if (label) {
        // A label names one control at a time: if it named A and is now given to B, A is left
        // without a label.
        if (label->labelFor_)
            label->labelFor_->labelledBy_ = nullptr;
        label->labelFor_ = this;
    }
}

void TControl::AccessibleChanged(AccessibleChange change) {
    CurrentBackend().AccessibleChanged(*this, change);
    // A label's text is the name of the control it names.
    if (change == AccessibleChange::Name && labelFor_)
        CurrentBackend().AccessibleChanged(*labelFor_, change);
}

void TControl::ScaleTo(const LayoutScale& scale) {
    if (!design_)
        design_ = Design{bounds_, font_};
    // The font goes before the bounds, so any size a control gives itself in FontChanged is
    // replaced by the layout's scaled one.
    if (design_->font) {
        TFont font = *design_->font;
        font.height = scale.Of(font.height);
        if (font != font_)
            SetOwnFont(font);
    }
    const TRect& b = design_->bounds;
    SetBounds(scale.Of(b.left), scale.Of(b.top), scale.Of(b.width), scale.Of(b.height));
}

// The derived part is already destroyed here, so its overrides can no longer be reached through
// the reference passed on.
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
    // For a control 50 by 20 at left 30, top 40, the rectangle {40, 0, 20, 20} is cut to {40, 0,
    // 10, 20} and passed on as {70, 40, 10, 20}.
    const TRect inParent = rect.Intersected({0, 0, Width(), Height()}).Translated(Left(), Top());
    if (!inParent.Empty())
        Parent()->InvalidateRect(inParent);
}

PlatformWindow* TGraphicControl::Window() const {
    return Parent()->Window();
}

void TGraphicControl::BoundsChanged(const TRect& old) {
    // bounds_ is already the new place, so the old one, in the parent's coordinates, is repainted
    // separately to uncover what lay beneath.
    Parent()->InvalidateRect(old);
    Invalidate();
}

TWinControl::TWinControl(PlatformWindow& window) : TControl(nullptr), window_(&window) {}

TWinControl::TWinControl(TWinControl* parent) : TControl(parent) {
    ownWindow_ = parent->Window()->CreateChildWindow(*this);
    window_ = ownWindow_.get();
}

// window_ stays null until AttachWindow; a change of bounds before that would dereference it.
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
    // Later children draw over earlier ones; each graphic child that paints sets its own viewport,
    // so none depends on the one left before it.
    for (TControl* control : controls_)
        control->PaintInParent(canvas, damage);
}

} // namespace toolkit
