#pragma once

#include "toolkit/Canvas.h"
#include "toolkit/Colors.h"
#include "toolkit/Component.h"
#include "toolkit/Font.h"
#include "toolkit/FontMetrics.h"
#include "toolkit/Geometry.h"
#include "toolkit/Picture.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace toolkit {

class TControl;
class TWinControl;

// What assistive technology is told of a control.
enum class AccessibleChange { Name, State };

// The one factor by which a layout made at 96 pixels per inch is scaled, numerator /
// denominator; each value scaled alone, rounded to the nearest pixel, halves up.
struct LayoutScale {
    int numerator = 1;
    int denominator = 1;

    bool Scales() const { return numerator != denominator; }
    int Of(int value) const {
        return static_cast<int>((static_cast<long long>(value) * numerator + denominator / 2) /
                                denominator);
    }
};

// The window of the platform that a windowed control owns: it shows the control and repaints
// what is invalidated by asking the control to paint. Rectangles are in the window's own
// coordinates.
class PlatformWindow {
public:
    virtual ~PlatformWindow() = default;

    virtual void SetBounds(const TRect& bounds) = 0;
    // Asks for `rect` to be repainted; the only way a control gets repainted.
    virtual void Invalidate(const TRect& rect) = 0;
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
    void SetOwnFont(const TFont& font);

    // Asks for the whole control, or `rect` of it in its own coordinates, to be repainted.
    void Invalidate();
    virtual void InvalidateRect(const TRect& rect) = 0;

    // Whether the window's layout is still being loaded. The layout is scaled to the window's
    // font when its loading ends, so a control that fits itself to its text waits until then,
    // to be fitted once, in the font it ends up with.
    bool Loading() const;
    // Called once the window's layout is loaded and scaled by `scale`.
    virtual void Loaded(const LayoutScale& scale) { (void)scale; }
    // Called when the font that the control uses changed.
    virtual void FontChanged() {}

protected:
    explicit TControl(TWinControl* parent);

    // The platform window that shows this control.
    virtual PlatformWindow* Window() const = 0;
    virtual void BoundsChanged(const TRect& old) = 0;

private:
    friend class TWinControl;

    TWinControl* parent_ = nullptr;
    TRect bounds_;
    std::optional<TFont> font_;
};

// A control without a window of its own: its parent's window paints it, in creation order
// and clipped to the rectangle being repainted.
class TGraphicControl : public TControl {
public:
    ~TGraphicControl() override;
    void InvalidateRect(const TRect& rect) override;
    // Draws the control in its own coordinates; the canvas is clipped to what is repainted.
    virtual void Paint(Canvas& canvas) = 0;

protected:
    explicit TGraphicControl(TWinControl* parent) : TControl(parent) {}

    PlatformWindow* Window() const override;
    void BoundsChanged(const TRect& old) override;
    void AccessibleChanged(AccessibleChange change);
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

    // The colour of its client area, which its children take as their parent's.
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    void SetRootFont(const TFont& font) { rootFont_ = font; }
    const TFont& RootFont() const { return rootFont_; }
    void SetLoading(bool loading) { loading_ = loading; }
    bool RootLoading() const { return loading_; }

    // Paints the part `damage` of the window, to which `canvas` is clipped: the control
    // itself, then each graphic child that `damage` touches, in creation order.
    void PaintWindow(Canvas& canvas, std::span<const TRect> damage);

    PlatformWindow* Window() const override { return window_; }

protected:
    using WindowFactory =
        std::function<std::unique_ptr<PlatformWindow>(PlatformWindow& parentWindow)>;
    // A windowed control inside `parent`, in the window that `createWindow` makes.
    TWinControl(TWinControl* parent, const WindowFactory& createWindow);

    // Draws the control's own client area under its children.
    virtual void PaintBackground(Canvas& canvas) { (void)canvas; }
    void BoundsChanged(const TRect& old) override;

private:
    friend class TControl;

    std::unique_ptr<PlatformWindow> ownWindow_;
    PlatformWindow* window_ = nullptr;
    std::vector<TControl*> controls_;
    TColor color_ = clBtnFace;
    TFont rootFont_;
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
