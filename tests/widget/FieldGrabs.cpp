// Writes what the main window shows in the entry field's usual states, one PNG each, into the
// current directory, so that two builds can be compared pixel by pixel (script/field-grabs).
#include "WidgetTestSupport.h"
#include "toolkit/qt/QtBackend.h"
#include "toolkit/qt/QtFormWindow.h"

#include <QApplication>
#include <QWidget>

namespace {

// The middle of position `position` (1..8), where script/field-grabs drags on a display too.
QPoint PointAt(QWidget* edit, int position) {
    return {3 + 6 * (position - 1) + 3, edit->height() / 2};
}

void Save(QWidget* window, const char* name) {
    QApplication::processEvents();
    const QString file = QString("offscreen-%1.png").arg(name);
    if (!window->grab().save(file))
        qFatal("cannot write %s", qPrintable(file));
}

void Type(QWidget* edit, const char* text) {
    for (const char* c = text; *c; ++c)
        QTest::keyClick(edit, *c);
}

void ShiftLeftTwice(QWidget* edit) {
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
}

void Drag(QWidget* edit, int from, int to) {
    QTest::mousePress(edit, Qt::LeftButton, Qt::NoModifier, PointAt(edit, from));
    QTest::mouseMove(edit, PointAt(edit, to));
    QTest::mouseRelease(edit, Qt::LeftButton, Qt::NoModifier, PointAt(edit, to));
}

} // namespace

int main() {
    toolkit::QtBackend backend;
    toolkit::TApplication application(backend);
    toolkit::Application->SetIcon(kProgramIcon);
    toolkit::Application->SetTitle("Duzar Ozedozo ULVOX");
    const auto form = widgettest::ShowMainWindow();
    QWidget* window = toolkit::WidgetOf(*form);
    QWidget* edit = widgettest::WidgetOf(form->MaskEdit1);
    // The same steps, in the same order, as script/field-grabs takes on a display.
    Save(window, "1-start");
    Type(edit, "1f0A");
    Save(window, "2-typed-1f0A");
    ShiftLeftTwice(edit);
    Save(window, "3-shift-left-twice");
    Drag(edit, 2, 6);
    Save(window, "4-drag-2-6");
    QTest::keyClick(edit, Qt::Key_Home);
    Type(edit, "8000A0C1");
    Save(window, "5-code-8000A0C1");
    ShiftLeftTwice(edit);
    Save(window, "6-code-shift-left-twice");
    Drag(edit, 3, 7);
    Save(window, "7-code-drag-3-7");
    return 0;
}
