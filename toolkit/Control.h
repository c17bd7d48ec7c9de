#pragma once

#include "toolkit/Accessibility.h"
#include "toolkit/BackendSlot.h"
#include "toolkit/Canvas.h"
#include "toolkit/Colors.h"
#include "toolkit/Component.h"
#include "toolkit/Font.h"
#include "toolkit/FontMetrics.h"
#include "toolkit/Geometry.h"
#include "toolkit/Picture.h"
#include "toolkit/Scale.h"

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace toolkit {

class FieldWindow;
class TControl;
class TLabel;
class TMaskEdit;
class TWinControl;

// The window of the platform that a windowed control owns: it shows the control and repaints
// what is invalidated by asking the control to paint. Rectangles are in the window's own
// coordinates.
class PlatformWindow {
public:
    virtual ~PlatformWindow() = default;

    virtual void SetBounds(const TRect& bounds) = 0;
    // Asks for `rect` to be repainted; the only way a control gets repainted.
    virtual void Invalidate(const TRect& rect) = 0;

    // The windows of the controls inside this one: a windowed control's, and the entry
    // field's. Each is made by its parent's window, so that it is of the parent's backend.
    virtual std::unique_ptr<PlatformWindow> CreateChildWindow(TWinControl& control) = 0;
    virtual std::unique_ptr<FieldWindow> CreateFieldWindow(TMaskEdit& field) = 0;

    // The backend's own object of this window.
    BackendSlot& Slot() { return slot_; }
    const BackendSlot& Slot() const { return slot_; }

private:
    BackendSlot slot_;
};

// A control of a window: bounds in its parent's client area, a parent that shows it, and a
// font of its own or its parent's.
class TControl : public TComponent {
public:
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    const TRect& BoundsRect() const { return bounds_; }
    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.width; }
    int Height() const { return bounds_.height; }
    virtual void SetBounds(int left, int top, int width, int height);

    // The control's own font, or its parent's while it has none.
    const TFont& Font() const;
    bool HasOwnFont() const { return font_.has_value(); }
    // The font as the layout gave it, before any scaling: the control's own, or its parent's.
    const TFont& DesignFont() const;
    void SetOwnFont(const TFont& font);

    // Asks for the whole control, or `rect` of it in its own coordinates, to be repainted.
    void Invalidate();
    virtual void InvalidateRect(const TRect& rect) = 0;

    // Whether the window's layout is still being loaded or scaled. The layout is scaled to the
    // window's font when its loading ends, and again whenever its scale changes, so a control
    // that fits itself to its text waits until then, to be fitted once, in the font it ends up
    // with (Loaded).
    bool Loading() const;
    // Called when the font that the control uses changed.
    virtual void FontChanged() {}

    // What assistive technology reads of the control: its own answer, with the relations to
    // its label, and a control named by its label when it names itself not.
    AccessibleDescription Describe() const;
    // The text interface of a control that shows editable text; null for the others.
    virtual const AccessibleText* TextForAccessibility() const { return nullptr; }
    // Whether assistive technology meets the control as an object of its own.
    virtual bool ReadAsObject() const { return true; }
    // `label` names this control for assistive technology, as the caption in front of a field
    // does; null for none.
    void SetAccessibleLabel(TControl* label);

    // Sets the control's bounds and own font to those of the layout as loaded, in pixels of
    // 96 dpi, times `scale`: always from the layout, never from what a scaling before made of
    // it, so that any scaling gives what a start at that scale gives. The first call keeps the
    // layout as it stands.
    virtual void ScaleTo(const LayoutScale& scale);
    // Paints the control where its parent's window is repainted, `damage` in the parent's
    // coordinates, the canvas clipped to it: a graphic control draws itself there; a windowed
    // one is painted by its own window.
    virtual void PaintInParent(Canvas& canvas, std::span<const TRect> damage) {
        (void)canvas;
        (void)damage;
    }

protected:
    explicit TControl(TWinControl* parent);

    // The role, name, description, value and states, which each kind of control answers.
    virtual AccessibleDescription DescribeSelf() const { return {}; }
    // Tells assistive technology what changed.
    void AccessibleChanged(AccessibleChange change);

    // The platform window that shows this control.
    virtual PlatformWindow* Window() const = 0;
    virtual void BoundsChanged(const TRect& old) = 0;

private:
    friend class TWinControl;

    const TFont& DesignFontOfParent() const;

    // The layout as loaded: what every scaling computes from.
    struct Design {
        TRect bounds;
        std::optional<TFont> font;
    };

    TWinControl* parent_ = nullptr;
    TRect bounds_;
    std::optional<TFont> font_;
    TControl* labelledBy_ = nullptr;
    TControl* labelFor_ = nullptr;
    std::optional<Design> design_;
};

// A control without a window of its own: its parent's window paints it, in creation order
// and clipped to the rectangle being repainted.
class TGraphicControl : public TControl {
public:
    ~TGraphicControl() override;
    void InvalidateRect(const TRect& rect) override;
    // Draws the control in its own coordinates; the canvas is clipped to what is repainted.
    virtual void Paint(Canvas& canvas) = 0;
    void PaintInParent(Canvas& canvas, std::span<const TRect> damage) override;

protected:
    explicit TGraphicControl(TWinControl* parent) : TControl(parent) {}

    PlatformWindow* Window() const override;
    void BoundsChanged(const TRect& old) override;
};

// A control that owns a platform window, in which it paints itself and its graphic children.
class TWinControl : public TControl {
public:
    // The root of a window's controls, shown in `window`, which the caller keeps.
    explicit TWinControl(PlatformWindow& window);
    // A windowed control inside `parent`, in a window of its own.
    explicit TWinControl(TWinControl* parent);
    ~TWinControl() override;

    void InvalidateRect(const TRect& rect) override;

    // The controls whose parent this is, in creation order.
    const std::vector<TControl*>& Controls() const { return controls_; }
    // The children that assistive technology reads first, in this order; the others follow
    // in creation order. The layout sets it where the eye reads otherwise than controls are
    // created.
    void SetReadingOrder(std::vector<TControl*> first) { readingOrder_ = std::move(first); }
    const std::vector<TControl*>& ReadingOrder() const { return readingOrder_; }

    // The colour of its client area, which its children take as their parent's.
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    // The root's font as shown, and as the layout designed it, in pixels of 96 dpi.
    void SetRootFont(const TFont& font) { SetRootFont(font, font); }
    void SetRootFont(const TFont& shown, const TFont& designed) {
        rootFont_ = shown;
        rootDesignFont_ = designed;
    }
    const TFont& RootFont() const { return rootFont_; }
    void SetLoading(bool loading) { loading_ = loading; }
    bool RootLoading() const { return loading_; }

    // The control itself, then its children, each from the layout as loaded.
    void ScaleTo(const LayoutScale& scale) override;
    void ScaleChildren(const LayoutScale& scale);

    // Paints the part `damage` of the window, to which `canvas` is clipped: the control
    // itself, then each graphic child that `damage` touches, in creation order.
    void PaintWindow(Canvas& canvas, std::span<const TRect> damage);

    PlatformWindow* Window() const override { return window_; }

protected:
    // A windowed control inside `parent` whose window the derived control makes, keeps and
    // attaches (AttachWindow) before anything else is done with it.
    struct WindowAttachedLater {};
    TWinControl(TWinControl* parent, WindowAttachedLater);
    void AttachWindow(PlatformWindow& window) { window_ = &window; }

    // Draws the control's own client area under its children.
    virtual void PaintBackground(Canvas& canvas) { (void)canvas; }
    void BoundsChanged(const TRect& old) override;

private:
    friend class TControl;

    std::unique_ptr<PlatformWindow> ownWindow_;
    PlatformWindow* window_ = nullptr;
    std::vector<TControl*> controls_;
    std::vector<TControl*> readingOrder_;
    TColor color_ = clBtnFace;
    TFont rootFont_;
    TFont rootDesignFont_;
    bool loading_ = false;
};

// Creates a control of type `Control` inside `parent`, kept by `owner`.
template <class Control>
Control* CreateControl(TComponent& owner, TWinControl* parent, std::string_view name, int left,
                       int top, int width, int height) {
    auto* control = owner.Adopt(std::make_unique<Control>(parent));
    control->SetName(name);
    control->SetBounds(left, top, width, height);
    return control;
}

} // namespace toolkit
