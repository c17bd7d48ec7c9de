#pragma once

#include "toolkit/Application.h"
#include "toolkit/qt/QtBackend.h"
#include "toolkit/qt/QtWindow.h"
#include "ui/DuzarOzedozoULVOX_v1.h"
#include "ui/ProgramIcon.h"

#include <QClipboard>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTest>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

// Runs a Qt Test class inside the program's own application object, as the main block does.
#define ULVOX_WIDGET_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char** argv) {                                                              \
        toolkit::QtBackend backend;                                                                \
        toolkit::TApplication application(backend);                                                \
        toolkit::Application->SetIcon(kProgramIcon);                                               \
        toolkit::Application->SetTitle("Duzar Ozedozo ULVOX");                                     \
        widgettest::FailOnForgottenModalBox();                                                     \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

namespace widgettest {

// A modal box that no test answers would wait forever: end the run with its text instead.
void FailOnForgottenModalBox();

// The main window as the program creates it (layout, then FormCreate), not yet shown.
std::unique_ptr<TForm1> CreateMainWindow();
// The same, shown and exposed, the entry field holding the focus.
std::unique_ptr<TForm1> ShowMainWindow();

// The error table beside the test executable: written with exactly these bytes, or removed.
void WriteErrorTable(std::string_view bytes);
void RemoveErrorTable();

// A modal box that came up while an action ran; it was read and then closed with OK.
struct ModalBox {
    QString title;
    QString text;
    bool errorIcon = false;
    bool onlyOk = false;
    bool anyWindowVisible = false; // whether another top-level window was on screen then
    // How the box reads its text: plain, rich or guessed.
    Qt::TextFormat textFormat = Qt::AutoText;
};

// Runs `action` and answers every modal box that it brings up, in order.
std::vector<ModalBox> AnswerModalBoxes(const std::function<void()>& action);

// A client area of its own, in a window not shown, for controls tested alone: white, in the
// layout's font, owning what is created in it.
struct HostWindow {
    explicit HostWindow(QSize size);
    ~HostWindow();
    template <class Control> Control* Create(const QRect& bounds) {
        return toolkit::CreateControl<Control>(root, &root, "", bounds.x(), bounds.y(),
                                               bounds.width(), bounds.height());
    }
    QImage Grab();

    toolkit::QtWindow window;
    toolkit::TWinControl root;
};

// The widget that shows a windowed control, and what it draws.
QWidget* WidgetOf(const toolkit::TWinControl* control);
QImage Grab(const toolkit::TWinControl* control,
            const QRect& rect = QRect(QPoint(0, 0), QSize(-1, -1)));
// A control's bounds in its parent's client area.
QRect Geometry(const toolkit::TControl* control);
// The Qt font in which a control draws its text.
QFont FontOf(const toolkit::TControl* control);
// What a label shows, mnemonic markers resolved.
QString DisplayText(const toolkit::TLabel* label);

// Fill colour of cell i as drawn, sampled inside the cell where no caption reaches.
QColor DrawnCellColor(TForm1& form, int cell);
// The 8-hex-digit code typed into the field from the start: Home, then the characters.
void TypeCode(TForm1& form, std::string_view code);
// Puts `text` on the clipboard and pastes it at the field's cursor with Shift+Insert.
void PasteText(TForm1& form, const QString& text);

} // namespace widgettest
