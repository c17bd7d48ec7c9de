#pragma once

#include "toolkit/Control.h"

#include <QWidget>

namespace toolkit {

// The Qt window of a windowed control: it paints the control and its graphic children where
// it is damaged.
class QtWindow : public QWidget, public PlatformWindow {
public:
    explicit QtWindow(QWidget* parent);

    // The control shown; set once, by the window that creates it or by the form for its root.
    TWinControl* Control() const { return control_; }
    void SetControl(TWinControl& control) { control_ = &control; }
    void ClearControl() { control_ = nullptr; }

    void SetBounds(const TRect& bounds) override;
    void Invalidate(const TRect& rect) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TWinControl* control_ = nullptr;
};

// The Qt widget that shows `control`.
QWidget* WidgetOf(const TWinControl& control);

} // namespace toolkit
