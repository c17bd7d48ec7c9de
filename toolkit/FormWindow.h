#pragma once

#include "toolkit/Colors.h"
#include "toolkit/Control.h"
#include "toolkit/Font.h"
#include "toolkit/Geometry.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace toolkit {

// The platform's top-level window of a form: its frame, title, colour and font, and the view
// that shows the form's client area, scrolling while the window is smaller than the client.
class FormWindow {
public:
    virtual ~FormWindow() = default;

    // The window in which the form's client area, the root of its controls, is shown.
    virtual PlatformWindow& ClientWindow() = 0;
    // The root control that the client window paints; null once the controls are gone.
    virtual void SetClientControl(TWinControl* root) = 0;

    virtual void SetName(std::string_view name) = 0;
    // The title, in the program's code page.
    virtual void SetCaption(std::string_view caption) = 0;
    // Outer position and size, frame included, as the layout gives them; the window keeps this
    // outer size once its frame is known, never showing less than the whole client area.
    virtual void SetDesignedBounds(const TRect& outer) = 0;
    virtual void SetColor(TColor color) = 0;
    virtual void SetFont(const TFont& font) = 0;
    // The height of a line in the window's font, in pixels of a 96-dpi layout: what the layout's
    // scaling compares with the height it was designed for.
    virtual int TextHeight() const = 0;
    // The screen's pixels per inch, of which the layout's 96 are one inch: the screen's scale
    // for a backend that sizes in the screen's pixels, 96 for one that sizes in pixels of 96 dpi.
    virtual int PixelsPerInch() const = 0;
    // The size of the client area, the extent of its controls.
    virtual void SetClientSize(int width, int height) = 0;
    // Shows the window at its place, the focus on the first control that takes it.
    virtual void Show() = 0;

    // What the window calls when what its form's scale is measured from changed (its screen's
    // resolution, its font): the form then scales its layout anew (TForm::Rescale).
    void OnScaleChanged(std::function<void()> handler) { scaleChanged_ = std::move(handler); }

    // The backend's own object of this window.
    BackendSlot& Slot() { return slot_; }
    const BackendSlot& Slot() const { return slot_; }

protected:
    void ScaleChanged() const {
        if (scaleChanged_)
            scaleChanged_();
    }

private:
    std::function<void()> scaleChanged_;
    BackendSlot slot_;
};

} // namespace toolkit
