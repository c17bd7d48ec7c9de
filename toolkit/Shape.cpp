#include "toolkit/Shape.h"

#include <QPaintEvent>
#include <QPainter>

namespace toolkit {

TShape::TShape(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TShape::SetBrushColor(TColor color) {
    if (color == brushColor_)
        return;
    brushColor_ = color;
    update(Interior());
}

void TShape::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.fillRect(rect(), ToQColor(penColor_, palette()));
    painter.fillRect(Interior(), ToQColor(brushColor_, palette()));
}

} // namespace toolkit
