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
    // The window's font: `height` is the character height in pixels.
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
    // font measures otherwise than designed, sizes the auto-sized labels to their captions in
    // the fonts they end up with, then runs OnCreate.
    void AfterConstruction();

    // Shows the window at its designed place, the focus on the first control that takes it.
    void Show();

private:
    // Scales positions, sizes, own fonts and pictures by `scale`.
    void ScaleControls(TWinControl& parent, const LayoutScale& scale);

    std::unique_ptr<FormWindow> window_;
    std::unique_ptr<TWinControl> root_;
    int designTextHeight_ = 0;
};

} // namespace toolkit
