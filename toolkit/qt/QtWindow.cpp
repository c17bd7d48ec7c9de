/*
 * Carries out the toolkit's window operations on a QWidget and turns Qt's paint events into calls
 * of the control's own painting.
 */
#include "toolkit/qt/QtWindow.h"

#include "toolkit/qt/QtCanvas.h"
#include "toolkit/qt/QtMaskEditWindow.h"

#include <QPaintEvent>
#include <QPainter>
#include <vector>

namespace toolkit {

QtWindow::QtWindow(QWidget* parent) : QWidget(parent) {
    // WidgetOf later finds the widget through this slot, under the same type.
    Slot().Fill<QtWindow>(*this);
    setFocusPolicy(Qt::NoFocus);
}

void QtWindow::SetBounds(const TRect& bounds) {
    setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

void QtWindow::Invalidate(const TRect& rect) {
    update(rect.left, rect.top, rect.width, rect.height);
}

std::unique_ptr<PlatformWindow> QtWindow::CreateChildWindow(TWinControl& control) {
    auto child = std::make_unique<QtWindow>(this);
    child->SetControl(control);
    return child;
}

std::unique_ptr<FieldWindow> QtWindow::CreateFieldWindow(TMaskEdit& field) {
    return std::make_unique<QtMaskEditWindow>(this, field);
}

void QtWindow::paintEvent(QPaintEvent* event) {
    // Without a control, before SetControl or after ClearControl, a paint event draws nothing.
    if (!control_)
        return;
    QPainter painter(this);
    const QRegion& damage = event->region();
    // Damage may be several separate rectangles, so the clip is the region itself and not its
    // bounding box.
    painter.setClipRegion(damage);
    std::vector<TRect> rects;
    for (const QRect& r : damage)
        rects.push_back({r.x(), r.y(), r.width(), r.height()});
    QtCanvas canvas(painter, palette(), damage);
    control_->PaintWindow(canvas, rects);
}

QtWindow* WidgetOf(const TWinControl& control) {
    const PlatformWindow* window = control.Window();
    return window ? window->Slot().Get<QtWindow>() : nullptr;
}

} // namespace toolkit
