#include "toolkit/qt/QtWindow.h"

#include "toolkit/qt/QtAccessibility.h"
#include "toolkit/qt/QtCanvas.h"
#include "toolkit/qt/QtMaskEditWindow.h"
#include "toolkit/qt/QtPictures.h"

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

std::unique_ptr<PlatformWindow> QtWindow::CreateChild(TWinControl& control) {
    auto child = std::make_unique<QtWindow>(this);
    child->SetControl(control);
    return child;
}

std::unique_ptr<PlatformWindow> QtWindow::CreateField(TMaskEdit& field) {
    return std::make_unique<QtMaskEditWindow>(this, field);
}

std::unique_ptr<FontMetrics> QtWindow::Metrics(const TFont& font) const {
    return std::make_unique<QtFontMetrics>(ToQFont(font));
}

std::unique_ptr<TPicture> QtWindow::LoadPicture(std::string_view resource) const {
    QImage image = ReadResourcePicture(resource);
    if (image.isNull())
        return nullptr;
    return std::make_unique<QtPicture>(std::move(image));
}

void QtWindow::AccessibleChanged(TControl& control, AccessibleChange change) {
    NotifyAccessibleChange(control, change);
}

void QtWindow::ControlRemoved(TControl& control) {
    ForgetAccessible(control);
}

void QtWindow::paintEvent(QPaintEvent* event) {
    if (!control_)
        return;
    QPainter painter(this);
    const QRegion& damage = event->region();
    painter.setClipRegion(damage);
    std::vector<TRect> rects;
    for (const QRect& r : damage)
        rects.push_back({r.x(), r.y(), r.width(), r.height()});
    QtCanvas canvas(painter, palette(), damage);
    control_->PaintWindow(canvas, rects);
}

QWidget* WidgetOf(const TWinControl& control) {
    return static_cast<QtWindow*>(control.Window());
}

} // namespace toolkit
