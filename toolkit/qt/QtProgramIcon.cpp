/*
 * Holds one process-wide icon, made on first use, and puts it on a window only after forcing the
 * window's native handle.
 */
#include "toolkit/qt/QtProgramIcon.h"

#include <QWidget>
#include <utility>

namespace toolkit {

namespace {

QIcon& ProgramIcon() {
    static QIcon icon;
    return icon;
}

} // namespace

void SetProgramIcon(QIcon icon) {
    ProgramIcon() = std::move(icon);
}

void GiveProgramIcon(QWidget& window) {
    if (ProgramIcon().isNull())
        return;
    window.winId();
    window.setWindowIcon(ProgramIcon());
}

} // namespace toolkit
