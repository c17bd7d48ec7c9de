#pragma once

#include "toolkit/Control.h"
#include "toolkit/MaskEdit.h"

#include <QWidget>

namespace toolkit {

// The Qt window of a windowed control: it paints the control and its graphic children where
// it is damaged, and makes the windows of the controls inside it as its own children.
class QtWindow : public QWidget, public virtual PlatformWindow {
public:
    explicit QtWindow(QWidget* parent);

    // The control shown; set once, by the window that creates it or by the form for its root.
    TWinControl* Control() const { return control_; }
    void SetControl(TWinControl& control) { control_ = &control; }
    void ClearControl() { control_ = nullptr; }

    void SetBounds(const TRect& bounds) override;
    void Invalidate(const TRect& rect) override;
    std::unique_ptr<PlatformWindow> CreateChildWindow(TWinControl& control) override;
    std::unique_ptr<FieldWindow> CreateFieldWindow(TMaskEdit& field) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TWinControl* control_ = nullptr;
};

// The Qt window that shows `control`; null for a control shown by another backend.
QtWindow* WidgetOf(const TWinControl& control);

} // namespace toolkit
