#pragma once

#include "toolkit/Colors.h"
#include "toolkit/Control.h"
#include "toolkit/Events.h"

#include <memory>
#include <string>
#include <string_view>

namespace toolkit {

class FormWindow;

// A top-level window built from a layout in pixels of 96 pixels per inch. Controls are
// children of Client(), which scrolls while the window is smaller than the controls' extent;
// nothing moves or stretches when the window is resized.
class TForm : public TObject {
public:
    TForm();
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // The parent and owner of the window's controls; positions are relative to its top-left
    // corner.
    TWinControl* Client() const { return root_.get(); }
    // The platform's window that shows the form.
    FormWindow& Window() const { return *window_; }

    void SetName(std::string_view name);
    void SetCaption(std::string_view caption);
    // Outer position and size, frame included, as the layout gives them.
    void SetBounds(int left, int top, int width, int height);
    void SetColor(TColor color);
    // The window's font: `height` is the character height in pixels of 96 dpi.
    void SetFont(std::string_view family, int height);
    // The height of "0" in the window's font that the layout was designed for.
    void SetDesignTextHeight(int pixels) { designTextHeight_ = pixels; }

    TNotifyEvent OnCreate;

    // Finds a control of the layout by its name.
    template <class Control> Control* FindComponent(std::string_view name) const {
        return root_->FindComponent<Control>(name);
    }

    // Whether the layout is still being loaded: it is scaled to the window's font when its
    // loading ends (AfterConstruction), and not before.
    bool Loading() const { return root_->Loading(); }

    // Completes the creation once the layout is loaded: scales the layout where the window's
    // font measures otherwise than designed (Rescale), then runs OnCreate.
    void AfterConstruction();

    // The scale the layout is shown at: the screen's resolution over the design's 96, times
    // the measured height of the window's text over the designed one, measured at 96 dpi, which
    // is 1 with the design's font.
    LayoutScale Scale() const { return scale_; }
    // Measures the scale anew and scales the layout to it, as the window asks when its screen's
    // resolution or its font changed.
    void Rescale();
    // Scales the layout as loaded to `scale`: positions, sizes, own fonts and pictures, the
    // window's font to the screen's resolution; then each auto-sized label fits its caption in
    // the font it ends up with, and the client area takes the controls' extent. Gives what a
    // start at that scale gives.
    void ScaleTo(const LayoutScale& scale);

    // Shows the window at its designed place, the focus on the first control that takes it.
    void Show();

private:
    LayoutScale MeasuredScale() const;
    // The window's font at the window's resolution: what a control without a font of its own
    // is drawn in.
    TFont ShownFont() const;

    std::unique_ptr<FormWindow> window_;
    std::unique_ptr<TWinControl> root_;
    TFont designFont_;
    int designTextHeight_ = 0;
    LayoutScale scale_;
    bool loaded_ = false;
};

} // namespace toolkit
