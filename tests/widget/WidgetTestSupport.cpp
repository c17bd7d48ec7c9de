/*
 * Gives widget tests their window, their input and a view of what is drawn. A test shows the form,
 * sends keys or a paste to its edit field, then reads geometry, fonts or grabbed pixels back
 * through the toolkit's Qt widgets. Input that may raise a message box goes through the polling
 * helper, because a modal box blocks the caller until something answers it.
 */
#include "WidgetTestSupport.h"

#include "toolkit/qt/QtAnsiText.h"
#include "toolkit/qt/QtCanvas.h"
#include "toolkit/qt/QtFormWindow.h"
#include "toolkit/qt/QtWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

namespace widgettest {

namespace {

QString TablePath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath("Ulvox_Error.dat");
}

} // namespace

// Needs an existing application object, which owns the timer. The count rises once a second while
// a message box is the active modal widget and returns to 0 when none is, so ten ticks in a row
// abort the run.
void FailOnForgottenModalBox() {
    auto* watchdog = new QTimer(QCoreApplication::instance());
    watchdog->setInterval(1000);
    QObject::connect(watchdog, &QTimer::timeout, [seconds = 0]() mutable {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        seconds = box ? seconds + 1 : 0;
        if (seconds >= 10)
            qFatal("a modal box was left open: %s: %s", qPrintable(box->windowTitle()),
                   qPrintable(box->text()));
    });
    watchdog->start();
}

std::unique_ptr<TForm1> CreateMainWindow() {
    auto form = std::make_unique<TForm1>();
    // Called by hand once the constructor has finished, so a form made without this helper misses
    // the step.
    form->AfterConstruction();
    return form;
}

std::unique_ptr<TForm1> ShowMainWindow() {
    auto form = CreateMainWindow();
    form->Show();
    QWidget* window = toolkit::WidgetOf(*form);
    window->activateWindow();
    // A timeout here or below merely warns, and the test goes on with the window as it is.
    if (!QTest::qWaitForWindowExposed(window))
        qWarning("main window was not exposed");
    if (!QTest::qWaitForWindowActive(window))
        qWarning("main window did not become active");
    return form;
}

void WriteErrorTable(std::string_view bytes) {
    QFile file(TablePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the test table");
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

void RemoveErrorTable() {
    QFile::remove(TablePath());
}

// The action may block in a box's own event loop; the timer keeps firing there, records the box
// and closes it, which lets the action return. Boxes are listed in the order they were answered.
std::vector<ModalBox> AnswerModalBoxes(const std::function<void()>& action) {
    std::vector<ModalBox> boxes;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Everything is copied before the click, since the box may not outlive it.
        ModalBox seen;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.errorIcon = box->icon() == QMessageBox::Critical;
        seen.textFormat = box->textFormat();
        seen.onlyOk = box->buttons().size() == 1 &&
                      box->standardButton(box->buttons().front()) == QMessageBox::Ok;
        for (QWidget* window : QApplication::topLevelWidgets())
            seen.anyWindowVisible |=
                window != box && window->isVisible() && !qobject_cast<QMessageBox*>(window);
        boxes.push_back(seen);
        // A box without an OK button is rejected instead, so it cannot keep the action waiting.
        box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->reject();
    });
    poll.start();
    action();
    // Handles events the action left queued while the poll is still running.
    QCoreApplication::processEvents();
    poll.stop();
    return boxes;
}

HostWindow::HostWindow(QSize size) : window(nullptr), root(window) {
    window.SetControl(root);
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(Qt::white));
    window.resize(size);
    root.SetBounds(0, 0, size.width(), size.height());
    root.SetRootFont({"MS Sans Serif", 11, false});
    root.SetColor(toolkit::clWhite);
}

HostWindow::~HostWindow() {
    // Runs before the members are destroyed, so the window lets go of root while both still exist.
    window.ClearControl();
}

QImage HostWindow::Grab() {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QWidget* WidgetOf(const toolkit::TWinControl* control) {
    return toolkit::WidgetOf(*control);
}

QImage Grab(const toolkit::TWinControl* control, const QRect& rect) {
    return WidgetOf(control)->grab(rect).toImage();
}

QRect Geometry(const toolkit::TControl* control) {
    const toolkit::TRect& b = control->BoundsRect();
    return {b.left, b.top, b.width, b.height};
}

QFont FontOf(const toolkit::TControl* control) {
    return toolkit::ToQFont(control->Font());
}

QString DisplayText(const toolkit::TLabel* label) {
    return toolkit::FromAnsi(label->ShownCaption());
}

QColor DrawnCellColor(TForm1& form, int cell) {
    const QRect shape = Geometry(form.shpRealTimeErrors[cell]);
    const QImage image = Grab(form.Panel13);
    // Samples near the lower left corner, inside the edge: for a shape 20 high, 2 pixels in and 16
    // down. The shape's bounds serve directly as coordinates in the panel's image.
    return image.pixelColor(shape.x() + 2, shape.y() + shape.height() - 4);
}

void TypeCode(TForm1& form, std::string_view code) {
    // Home makes typing start at the first position wherever the caret was.
    QTest::keyClick(widgettest::WidgetOf(form.MaskEdit1), Qt::Key_Home);
    for (char c : code)
        QTest::keyClick(widgettest::WidgetOf(form.MaskEdit1), c);
}

// Pastes at the current selection, without moving the caret first, and replaces the clipboard's
// content.
void PasteText(TForm1& form, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(widgettest::WidgetOf(form.MaskEdit1), Qt::Key_Insert, Qt::ShiftModifier);
}

} // namespace widgettest
