#pragma once

#include <QWidget>
#include <string_view>

namespace toolkit {

// A control that holds others: the window's client area or a panel.
using TWinControl = QWidget;

// Gives a control of a layout its name and its bounds in its parent's client area.
inline void PlaceControl(QWidget* control, std::string_view name, int left, int top, int width,
                         int height) {
    control->setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    control->setGeometry(left, top, width, height);
}

} // namespace toolkit
