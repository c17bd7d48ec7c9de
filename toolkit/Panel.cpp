#include "toolkit/Panel.h"

#include <QPaintEvent>
#include <QPainter>

namespace toolkit {

TPanel::TPanel(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void TPanel::SetColor(TColor color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(color, p));
    setPalette(p);
    update();
}

void TPanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    const QRect r = rect();
    painter.fillRect(r, palette().window());
    const QColor shadow = ToQColor(clBtnShadow, palette());
    const QColor highlight = ToQColor(clBtnHighlight, palette());
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), shadow);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), shadow);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), highlight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), highlight);
}

} // namespace toolkit
