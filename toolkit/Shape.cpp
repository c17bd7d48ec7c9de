#include "toolkit/Shape.h"

#include "toolkit/AnsiText.h"

#include <QAccessible>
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

void TShape::SetAccessibleName(std::string_view ansiName) {
    const QString name = FromAnsi(ansiName);
    if (name == accessibleName_)
        return;
    accessibleName_ = name;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TShape::SetAccessibleChecked(bool checked) {
    if (checked == accessibleChecked_)
        return;
    accessibleChecked_ = checked;
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        QAccessible::updateAccessibility(&event);
    }
}

void TShape::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    painter.fillRect(rect(), ToQColor(penColor_, palette()));
    painter.fillRect(Interior(), ToQColor(brushColor_, palette()));
}

} // namespace toolkit
