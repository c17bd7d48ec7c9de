/*
 * Checks the main window as a whole: title, place, fonts, control geometry, focus, scroll bars,
 * drawing, the error report and closing. Most tests create a fresh window through the support
 * helpers, then compare widget state or grabbed pixels with the fixed numbers of the layout. One
 * test builds the form by hand so that it can watch the entry field before the window is set up
 * and shown. The closing test works on the application's main form and runs the real event loop,
 * so it has to stay last.
 */
#include "WidgetTestSupport.h"
#include "toolkit/qt/QtColors.h"
#include "toolkit/qt/QtFormWindow.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <map>

using widgettest::ShowMainWindow;

namespace {

const QString kTitle = "Duzar Ozedozo ULVOX";
// The smallest client area that holds all the controls: Image1 ends at 237 + 109 = 346 across and
// Panel13 at 64 + 447 = 511 down.
const QSize kControlsExtent(346, 511);

// Counts the entry field's change events from here on; each still reaches the window.
struct ChangeCounter {
    explicit ChangeCounter(toolkit::TMaskEdit& field) {
        // The old handler is copied into the capture before the new one replaces it, so calls
        // chain to it and do not recurse. The new handler stays in place and points to this
        // counter, so the field must not change after the counter is gone.
        field.OnChange = [this, decode = field.OnChange](toolkit::TObject* sender) {
            ++count;
            decode(sender);
        };
    }
    // A copy would have its own count while the handler went on updating the original, so copying
    // is ruled out.
    ChangeCounter(const ChangeCounter&) = delete;
    ChangeCounter& operator=(const ChangeCounter&) = delete;
    int count = 0;
};

// Whether the pixel is `color`, with a message naming what it is instead.
bool PixelIs(const QImage& image, int x, int y, const QColor& color, QString& message) {
    // The message is written only on a mismatch. Callers can pass the same string for many pixels.
    if (image.pixel(x, y) == color.rgb())
        return true;
    message = QString("(%1,%2) is %3, not %4")
                  .arg(x)
                  .arg(y)
                  .arg(image.pixelColor(x, y).name(), color.name());
    return false;
}

} // namespace

// Qt Test runs the slots in the order they are declared, which is what keeps the closing test
// last.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void captionIsTheApplicationTitle() {
        auto form = widgettest::CreateMainWindow();
        QCOMPARE(toolkit::WidgetOf(*form)->windowTitle(), kTitle);
        QCOMPARE(QString::fromStdString(toolkit::Application->Title()), kTitle);
    }

    void opensAtItsDesignedPlaceAndSize() {
        auto form = ShowMainWindow();
        QCOMPARE(toolkit::WidgetOf(*form)->frameGeometry(), QRect(621, 184, 368, 554));
        // The opening size leaves room for every control, 22 pixels across and 43 down, so the
        // window starts without scroll bars.
        QVERIFY(toolkit::WidgetOf(*form)->width() >= kControlsExtent.width());
        QVERIFY(toolkit::WidgetOf(*form)->height() >= kControlsExtent.height());
    }

    void fonts_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::newRow("window") << "Form1" << 11 << false;
        QTest::newRow("Label1") << "Label1" << 17 << false;
        QTest::newRow("Label2") << "Label2" << 11 << false;
        QTest::newRow("lblErrorTable") << "lblErrorTable" << 11 << true;
        QTest::newRow("grid caption") << "lblRealTimeError1" << 11 << false;
    }
    void fonts() {
        QFETCH(QString, name);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        auto form = widgettest::CreateMainWindow();
        QFont font = toolkit::WidgetOf(*form)->font();
        // "Form1" stands for the window itself, whose font is already in hand; the other names are
        // looked up as components.
        if (name != "Form1") {
            auto* control = form->FindComponent<toolkit::TControl>(name.toStdString());
            QVERIFY(control);
            font = widgettest::FontOf(control);
        }
        // QFontInfo tells which font is really used, where QFont tells only what was asked for.
        // The family must be installed and equal to the requested one, so a silent substitution by
        // the system fails here.
        const QFontInfo used(font);
        QVERIFY2(QFontDatabase::families().contains(used.family()), qPrintable(used.family()));
        QCOMPARE(used.family(), font.family());
        QCOMPARE(used.pixelSize(), pixelSize);
        QCOMPARE(used.bold(), bold);
    }

    void windowFontMeasuresTheDesignedTextHeight() {
        auto form = widgettest::CreateMainWindow();
        const QFontMetrics metrics(toolkit::WidgetOf(*form)->font());
        // The layout is scaled by measured over designed text height, so a measured 13 keeps it at
        // its designed pixels. A font of another height would shift the positions that other tests
        // compare with.
        QCOMPARE(metrics.size(Qt::TextSingleLine, "0").height(), 13);
        QCOMPARE(metrics.height(), 13);
    }

    // An auto-sized label is as wide as its caption in the stand-in font; the layout's widths
    // (86, 223, 60) were measured in the original face, so only its place and height are fixed,
    // and its text must neither be cut nor run into another control.
    void controlGeometry_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("bounds");
        // Bounds are relative to the parent, and an empty parent name means the window's client
        // area. For auto-sized labels the width in the bounds is not compared.
        QTest::addColumn<bool>("autoSize");
        QTest::newRow("Label1") << "Label1"
                                << "" << QRect(8, 32, 86, 20) << true;
        QTest::newRow("Label2") << "Label2"
                                << "" << QRect(8, 8, 223, 13) << true;
        QTest::newRow("Image1") << "Image1"
                                << "" << QRect(237, 6, 109, 56) << false;
        QTest::newRow("Panel13") << "Panel13"
                                 << "" << QRect(8, 64, 337, 447) << false;
        QTest::newRow("lblErrorTable") << "lblErrorTable"
                                       << "Panel13" << QRect(24, 16, 60, 13) << true;
        QTest::newRow("MaskEdit1") << "MaskEdit1"
                                   << "" << QRect(104, 32, 57, 21) << false;
    }
    void controlGeometry() {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, bounds);
        QFETCH(bool, autoSize);
        auto form = ShowMainWindow();
        auto* control = form->FindComponent<toolkit::TControl>(name.toStdString());
        QVERIFY(control);
        toolkit::TWinControl* expectedParent =
            parent.isEmpty() ? form->Client()
                             : form->FindComponent<toolkit::TWinControl>(parent.toStdString());
        QCOMPARE(control->Parent(), expectedParent);
        // Controls without auto-sizing must match the layout exactly, and nothing further applies
        // to them.
        if (!autoSize) {
            QCOMPARE(widgettest::Geometry(control), bounds);
            return;
        }
        auto* label = dynamic_cast<toolkit::TLabel*>(control);
        QVERIFY(label);
        // Reads the geometry afresh on each call, so the same lambda serves before and after the
        // caption changes.
        const auto geometry = [&] { return widgettest::Geometry(label); };
        QCOMPARE(geometry().topLeft(), bounds.topLeft());
        QCOMPARE(geometry().height(), bounds.height());
        QVERIFY(geometry().width() >= QFontMetrics(widgettest::FontOf(label))
                                          .horizontalAdvance(widgettest::DisplayText(label)));
        // The label's place is relative to its parent, so the parent's rectangle is moved to the
        // origin before testing that the label lies inside it.
        QVERIFY(
            QRect(QPoint(0, 0), widgettest::Geometry(expectedParent).size()).contains(geometry()));
        // Only siblings are compared, because geometries of controls with different parents do not
        // share an origin.
        for (const toolkit::TControl* other : expectedParent->Controls())
            QVERIFY2(other == label || !widgettest::Geometry(other).intersects(geometry()),
                     other->Name().c_str());

        // The old width is kept first, since changing the caption refits the label at once. A
        // longer caption may only push out the right edge; the top left corner and the height
        // stay.
        const int width = geometry().width();
        label->SetCaption(label->Caption() + " and more");
        QCOMPARE(geometry().topLeft(), bounds.topLeft());
        QVERIFY(geometry().width() > width);
        QCOMPARE(geometry().height(), bounds.height());
    }

    // Labels, shapes and the picture are drawn by the window they lie in: the client area
    // holds only the panel's window and the field.
    void onlyWindowedControlsHaveWidgets() {
        auto form = widgettest::CreateMainWindow();
        // The search goes through all levels, so a widget made for a label or shape inside the
        // panel would show up as well.
        const QList<QWidget*> widgets =
            toolkit::WidgetOf(*form)->ClientWidget()->findChildren<QWidget*>();
        // Compared as sets because the order in which the children are found does not matter.
        QCOMPARE(QSet<QWidget*>(widgets.begin(), widgets.end()),
                 (QSet<QWidget*>{widgettest::WidgetOf(form->Panel13),
                                 widgettest::WidgetOf(form->MaskEdit1)}));
    }

    void focusIsInTheEntryFieldAtFirstShow() {
        auto form = ShowMainWindow();
        QCOMPARE(QApplication::focusWidget(), widgettest::WidgetOf(form->MaskEdit1));
    }

    void tabKeysLeaveTheFocusInTheEntryField_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << Qt::KeyboardModifiers();
        // Qt reports Shift+Tab as its own key, Key_Backtab, with the Shift modifier still set.
        QTest::newRow("Shift+Tab")
            << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    }
    void tabKeysLeaveTheFocusInTheEntryField() {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        auto form = ShowMainWindow();
        widgettest::TypeCode(*form, "FFFFFFFF");
        // With the caret at the start of a filled field, a Tab that was taken as input or moved
        // the caret would show in the text or the selection.
        QTest::keyClick(widgettest::WidgetOf(form->MaskEdit1), Qt::Key_Home);
        const ChangeCounter changes(*form->MaskEdit1);
        // A copy by value, so it keeps the state from before the key press.
        const toolkit::MaskEditModel before = form->MaskEdit1->Model();

        // Sent to whichever widget has the focus, as a real key press would be.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);

        QCOMPARE(QApplication::focusWidget(), widgettest::WidgetOf(form->MaskEdit1));
        QCOMPARE(form->MaskEdit1->Model().Chars(), before.Chars());
        QCOMPARE(form->MaskEdit1->Model().SelStart(), before.SelStart());
        QCOMPARE(form->MaskEdit1->Model().SelLength(), before.SelLength());
        QCOMPARE(changes.count, 0);
    }

    void nothingIsDecodedAtStart() {
        // Built step by step, because the counter has to be in place before AfterConstruction and
        // Show to catch a change event raised by either.
        TForm1 form;
        const ChangeCounter changes(*form.MaskEdit1);
        form.AfterConstruction();
        form.Show();
        QVERIFY(QTest::qWaitForWindowExposed(toolkit::WidgetOf(form)));
        QCOMPARE(changes.count, 0);
        // The field holds eight zeros from the start, but its text gives them as blanks, so both
        // views are checked.
        QCOMPARE(form.MaskEdit1->Text(), std::string(8, ' '));
        QCOMPARE(form.MaskEdit1->Model().Chars(), std::string("00000000"));
        for (int cell = 1; cell <= TForm1::kCells; ++cell)
            QCOMPARE(widgettest::DrawnCellColor(form, cell), QColor(Qt::white));
    }

    // Window sizes are client sizes: the offscreen platform draws no frame.
    void scrollBarsWhileSmallerThanTheControls_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("designed") << QSize(368, 554) << false << false;
        QTest::newRow("exactly the controls") << kControlsExtent << false << false;
        // In the two rows that are one pixel short, the other dimension has room to spare (600
        // against 511, 400 against 346). The bar that appears can take its strip without calling
        // for the second one.
        QTest::newRow("a column short") << QSize(345, 600) << true << false;
        QTest::newRow("a row short") << QSize(400, 510) << false << true;
        QTest::newRow("both short") << QSize(345, 510) << true << true;
        QTest::newRow("small") << QSize(120, 90) << true << true;
        QTest::newRow("enlarged") << QSize(1200, 900) << false << false;
    }
    void scrollBarsWhileSmallerThanTheControls() {
        QFETCH(QSize, size);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        auto form = ShowMainWindow();
        // Each widget's place in window coordinates before resizing, to be compared with its place
        // afterwards.
        std::map<QWidget*, QRect> placed;
        // The windows that show the controls; each draws its own controls where it lies.
        QList<QWidget*> windows =
            toolkit::WidgetOf(*form)->ClientWidget()->findChildren<QWidget*>();
        windows << toolkit::WidgetOf(*form)->ClientWidget();
        for (QWidget* control : windows)
            placed[control] =
                QRect(control->mapTo(toolkit::WidgetOf(*form), QPoint()), control->size());

        toolkit::WidgetOf(*form)->resize(size);
        // A resize may take effect only later, so the size is awaited, and the events left over
        // are handled before the bars are examined.
        QTRY_COMPARE(toolkit::WidgetOf(*form)->size(), size);
        QCoreApplication::processEvents();

        auto* area = toolkit::WidgetOf(*form)->findChild<QScrollArea*>();
        QVERIFY(area);
        // The viewport is what remains after visible bars have taken their space.
        const QSize client = area->viewport()->size();
        QCOMPARE(area->horizontalScrollBar()->isVisible(), horizontal);
        QCOMPARE(area->verticalScrollBar()->isVisible(), vertical);
        // A bar must show exactly when the remaining area is too small, which also covers the
        // space taken by the other bar.
        QCOMPARE(area->horizontalScrollBar()->isVisible(),
                 client.width() < kControlsExtent.width());
        QCOMPARE(area->verticalScrollBar()->isVisible(),
                 client.height() < kControlsExtent.height());
        // Resizing may neither move nor stretch the controls. The client widget is in the map too,
        // so it keeps its size even in the enlarged window.
        for (const auto& [control, bounds] : placed)
            QCOMPARE(QRect(control->mapTo(toolkit::WidgetOf(*form), QPoint()), control->size()),
                     bounds);
    }

    void imageShowsTheBitmapsTopLeft() {
        auto form = ShowMainWindow();
        const QImage bitmap(QStringLiteral(ULVOX_RESOURCES_DIR "/logo.bmp"));
        // The bitmap is one column wider and three rows taller than the control's 109 x 56. The
        // comparison below therefore tells cutting at the right and bottom from shrinking to fit.
        QCOMPARE(bitmap.size(), QSize(110, 59));
        const QImage shown = toolkit::WidgetOf(*form)
                                 ->ClientWidget()
                                 ->grab(widgettest::Geometry(form->Image1))
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        // Both images are brought to the same format, so that differences in storage do not count
        // as differences in the picture.
        QCOMPARE(shown, bitmap.copy(0, 0, 109, 56).convertToFormat(QImage::Format_RGB32));
    }

    void panelIsLoweredAndFilledWithItsColour() {
        auto form = ShowMainWindow();
        const QImage panel = widgettest::Grab(form->Panel13);
        const QPalette palette = widgettest::WidgetOf(form->Panel13)->palette();
        const QColor face(213, 216, 223);
        const QColor shadow = toolkit::ToQColor(toolkit::clBtnShadow, palette);
        const QColor highlight = toolkit::ToQColor(toolkit::clBtnHighlight, palette);
        // Makes sure the two edge colours really differ from the face, since otherwise the edge
        // checks could pass on a flat panel.
        QVERIFY(shadow.lightness() < face.lightness());
        QVERIFY(highlight.lightness() > face.lightness());

        QString message;
        const int right = panel.width() - 1, bottom = panel.height() - 1;
        // A dark edge at the top and left with a light one at the bottom and right makes the panel
        // look sunken. The corners, where the two colours meet, are left out.
        for (int x = 1; x < right; ++x) {
            QVERIFY2(PixelIs(panel, x, 0, shadow, message), qPrintable(message));
            QVERIFY2(PixelIs(panel, x, bottom, highlight, message), qPrintable(message));
        }
        for (int y = 1; y < bottom; ++y) {
            QVERIFY2(PixelIs(panel, 0, y, shadow, message), qPrintable(message));
            QVERIFY2(PixelIs(panel, right, y, highlight, message), qPrintable(message));
        }

        const auto& controls = form->Panel13->Controls();
        for (int y = 1; y < bottom; ++y) {
            for (int x = 1; x < right; ++x) {
                // Pixels inside any control's rectangle are skipped, even where the control leaves
                // the panel visible. All others inside the edge must have the face colour.
                const bool underControl =
                    std::any_of(controls.begin(), controls.end(),
                                [&](auto* c) { return widgettest::Geometry(c).contains(x, y); });
                if (!underControl)
                    QVERIFY2(PixelIs(panel, x, y, face, message), qPrintable(message));
            }
        }
    }

    void nonHexPasteShowsTheFailureReport() {
        auto form = ShowMainWindow();
        QTest::keyClick(widgettest::WidgetOf(form->MaskEdit1), Qt::Key_Home);
        // The five letters replace the first five of the eight zeros, which is why the report
        // names '$ULVOX000'. The paste runs inside the helper because the box opens while the
        // paste is still being handled.
        const auto boxes =
            widgettest::AnswerModalBoxes([&] { widgettest::PasteText(*form, "ULVOX"); });
        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(boxes[0].title, kTitle);
        QVERIFY(boxes[0].errorIcon);
        QVERIFY(boxes[0].onlyOk);
        QCOMPARE(boxes[0].text, QString("'$ULVOX000' is not a valid integer value."));
    }

    // Last: the window becomes the application's main window, which is once per process.
    void closingTheMainWindowIsGrantedAndEndsTheEventLoop() {
        // Form1 is the program's own global pointer, filled in here and used by the timer below.
        toolkit::Application->CreateForm(Form1);
        QCOMPARE(toolkit::Application->MainForm(), Form1);
        bool granted = false, stillRunning = false;
        // A zero timer fires only once the event loop runs, so the window is closed from inside
        // Run as a user would close it.
        QTimer::singleShot(0, [&] { granted = toolkit::WidgetOf(*Form1)->close(); });
        QTimer guard;
        guard.setSingleShot(true);
        // If closing does not end the loop, this stops it after five seconds and records the fact,
        // so the test fails and does not hang.
        QObject::connect(&guard, &QTimer::timeout, [&] {
            stillRunning = true;
            QCoreApplication::exit(1);
        });
        guard.start(5000);
        toolkit::Application->Run();
        // The three checks are separate: the close was accepted, the loop ended without the guard,
        // and the window is really hidden.
        QVERIFY(granted);
        QVERIFY(!stillRunning);
        QVERIFY(!toolkit::WidgetOf(*Form1)->isVisible());
    }
};

ULVOX_WIDGET_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
