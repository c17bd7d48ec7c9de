/*
 * Shows a windowed control in a QWidget and implements the toolkit's platform calls with Qt.
 * Invalidate only marks an area; Qt calls paintEvent later, which hands the damaged rectangles to
 * the control.
 */
#include "toolkit/qt/QtWindow.h"

#include "toolkit/Backend.h"
#include "toolkit/qt/QtAccessibility.h"
#include "toolkit/qt/QtCanvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <vector>

namespace toolkit {

QtWindow::QtWindow(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void QtWindow::SetBounds(const TRect& bounds) {
    setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

void QtWindow::Invalidate(const TRect& rect) {
    update(rect.left, rect.top, rect.width, rect.height);
}

std::unique_ptr<PlatformWindow> CreateChildWindow(PlatformWindow& parent, TWinControl& control) {
    // The raw parent pointer makes Qt a second owner: whichever goes first, a destroyed child
    // takes itself off its parent's list.
    auto child = std::make_unique<QtWindow>(dynamic_cast<QWidget*>(&parent));
    child->SetControl(control);
    return child;
}

void AccessibleChanged(TControl& control, AccessibleChange change) {
    NotifyAccessibleChange(control, change);
}

void ControlRemoved(TControl& control) {
    ForgetAccessible(control);
}

void QtWindow::paintEvent(QPaintEvent* event) {
    // Without a control, before SetControl or after ClearControl, only the widget's background
    // shows.
    if (!control_)
        return;
    QPainter painter(this);
    const QRegion& damage = event->region();
    painter.setClipRegion(damage);
    // The region's separate rectangles, not their bounding box, so that two damaged corners do not
    // bring in everything between them.
    std::vector<TRect> rects;
    for (const QRect& r : damage)
        rects.push_back({r.x(), r.y(), r.width(), r.height()});
    QtCanvas canvas(painter, palette(), damage);
    control_->PaintWindow(canvas, rects);
}

QWidget* WidgetOf(const TWinControl& control) {
    // The field's window is a PlatformWindow twice over, as a QtWindow and as a FieldWindow:
    // a cross cast finds the widget from either.
    return dynamic_cast<QWidget*>(control.Window());
}

} // namespace toolkit
