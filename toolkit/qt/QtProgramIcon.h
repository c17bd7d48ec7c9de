#pragma once

#include <QIcon>

class QWidget;

namespace toolkit {

// The program's icon, kept for the windows the backend shows; null until it is set.
void SetProgramIcon(QIcon icon);
// Makes the window's X window and then gives it the program's icon, before it is shown. Qt's X11
// platform copies a window's icon, every size, into _NET_WM_ICON as it makes the X window and
// again as the widget is created; an icon of the application is there both times, one given to
// the made window is copied once.
void GiveProgramIcon(QWidget& window);

} // namespace toolkit
