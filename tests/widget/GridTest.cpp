/*
 * Checks the main window's grid of 32 cells by typing eight-digit hexadecimal codes into the form
 * and comparing the drawn panel pixel by pixel with fixed coordinates. The geometry helpers turn a
 * cell number into the rectangles of its shape and caption, and the pixel, contrast and repaint
 * checks are built on those rectangles. The tests type through the real entry field, grab the
 * panel as an image and look for the first pixel that differs. Repaint tests watch the panel's
 * paint events instead, and need pending repaints flushed before watching starts. Tests with wrong
 * input also collect the message boxes that open meanwhile.
 */
#include "WidgetTestSupport.h"
#include "toolkit/qt/QtColors.h"

#include <QEvent>
#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

using widgettest::ShowMainWindow;
using widgettest::TypeCode;

namespace {

const QColor kRed(255, 0, 0), kWhite(255, 255, 255), kBlack(0, 0, 0);
// The panel's own fill, which must show right next to the grid's outermost lines.
const QColor kPanelColor(213, 216, 223);
// The outermost ruling lines, all four inclusive: four columns give 24 + 4 * 72 = 312 and eight
// rows give 36 + 8 * 48 = 420.
constexpr int kGridLeft = 24, kGridTop = 36, kGridRight = 312, kGridBottom = 420;
// One less than a shape's width and height (73 and 49), so the right or bottom outline of a cell
// lies on the same pixels as its neighbour's left or top outline.
constexpr int kColumnPitch = 72, kRowPitch = 48;

// Cells count from 1, left to right and then down, four to a row. Cell 6 gives row 1 and column 1,
// so its top left corner is (24 + 72, 36 + 48) = (96, 84) in the panel's coordinates.
QRect ShapeBounds(int cell) {
    const int row = (cell - 1) / 4, column = (cell - 1) % 4;
    return {kGridLeft + kColumnPitch * column, kGridTop + kRowPitch * row, 73, 49};
}

// The caption is inset so that a ring of bare fill, at least three pixels wide, stays between it
// and the outline. For cell 1 the shape spans x 24 to 96 and the caption 29 to 92, which leaves
// columns 25 to 28 and 93 to 95 for checking the fill.
QRect CaptionBounds(int cell) {
    return {ShapeBounds(cell).topLeft() + QPoint(5, 4), QSize(64, 41)};
}

QList<int> AllCells() {
    QList<int> cells;
    for (int cell = 1; cell <= TForm1::kCells; ++cell)
        cells << cell;
    return cells;
}

// Every digit turned into its complement, so that typing the code afterwards flips every cell.
std::string Complement(const std::string& code) {
    std::string flipped;
    // The digit's value indexes a table that runs backwards, so value d picks 15 - d: "5" becomes
    // "a" and "F" becomes "0". Both letter cases are read, but a character that is no hex digit
    // makes std::stoi throw.
    for (char digit : code)
        flipped += "fedcba9876543210"[std::stoi(std::string(1, digit), nullptr, 16)];
    return flipped;
}

// The contrast of two colours by their relative luminance, 1 (none) to 21 (black on white).
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        // Undoes the sRGB transfer curve, since luminance is a weighted sum of linear light and
        // not of the stored channel values.
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    // Taking the larger luminance on top makes the order of the arguments irrelevant. The 0.05
    // also keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString Describe(int x, int y, const QImage& image, const QColor& expected) {
    return QString("pixel (%1,%2) is %3, not %4")
        .arg(x)
        .arg(y)
        .arg(image.pixelColor(x, y).name(), expected.name());
}

// What is wrong with the drawn fills, given the cells that should be red: every pixel inside a
// cell's outline but outside its caption must carry the cell's fill. Empty when all are right.
QString WrongFills(TForm1& form, const QList<int>& redCells) {
    // A single grab serves all cells, so every pixel is judged from the same drawing.
    const QImage panel = widgettest::Grab(form.Panel13);
    for (int cell = 1; cell <= TForm1::kCells; ++cell) {
        const QColor fill = redCells.contains(cell) ? kRed : kWhite;
        // One pixel comes off each side because the outline is black and shared with the
        // neighbouring cells.
        const QRect interior = ShapeBounds(cell).adjusted(1, 1, -1, -1);
        for (int y = interior.top(); y <= interior.bottom(); ++y) {
            for (int x = interior.left(); x <= interior.right(); ++x) {
                if (!CaptionBounds(cell).contains(x, y) && panel.pixel(x, y) != fill.rgb())
                    return QString("cell %1: ").arg(cell) + Describe(x, y, panel, fill);
            }
        }
    }
    return {};
}

// Notes what the panel's window repaints: the region, and the cells it touches, which the
// window paints.
class PaintCounter : public QObject {
public:
    // Construct it only after the repaints already due have been flushed, or they are counted too.
    // The form must outlive the counter, because the destructor still reaches for the panel's
    // window.
    explicit PaintCounter(TForm1& form) : panel_(widgettest::WidgetOf(form.Panel13)) {
        panel_->installEventFilter(this);
    }
    ~PaintCounter() override { panel_->removeEventFilter(this); }
    // Works from whole shape bounds, outline included. Damage on a shared outline would therefore
    // list the cells on both sides of it, while damage inside an outline lists one cell.
    QList<int> Painted() const {
        QList<int> painted;
        for (int cell = 1; cell <= TForm1::kCells; ++cell)
            if (damage_.intersects(ShapeBounds(cell)))
                painted << cell;
        return painted;
    }
    const QRegion& Damage() const { return damage_; }

protected:
    // Regions are united, so a cell painted twice counts once. Returning false passes the event
    // on, and the panel still paints itself.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            damage_ += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget* panel_;
    QRegion damage_;
};

// Lets every repaint that is due happen.
void Flush() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

// Each test makes its own form, so typed codes and captions do not carry over from one to the
// next. The application palette is shared between them, so the test that changes it puts it back.
class GridTest : public QObject {
    Q_OBJECT
private slots:
    void cellControls_data() {
        QTest::addColumn<int>("cell");
        for (int cell : AllCells())
            QTest::addRow("cell %d", cell) << cell;
    }
    void cellControls() {
        QFETCH(int, cell);
        auto form = widgettest::CreateMainWindow();
        const QString number = QString::number(cell);
        // The controls are looked up by names that end in the cell number, such as
        // "shpRealTimeError7", and must be the same objects that the form's arrays hold at that
        // index.
        auto* shape =
            form->FindComponent<toolkit::TShape>(("shpRealTimeError" + number).toStdString());
        auto* label =
            form->FindComponent<toolkit::TLabel>(("lblRealTimeError" + number).toStdString());
        QVERIFY(shape && label);
        QCOMPARE(shape->Parent(), form->Panel13);
        QCOMPARE(label->Parent(), form->Panel13);
        // Both rectangles are relative to the panel, which is why the parents are checked first.
        QCOMPARE(widgettest::Geometry(shape), ShapeBounds(cell));
        QCOMPARE(widgettest::Geometry(label), CaptionBounds(cell));
        QCOMPARE(form->shpRealTimeErrors[cell], shape);
        QCOMPARE(form->lblRealTimeErrors[cell], label);
    }

    // With every fill red, each caption shows over its own cell: transparent, each line
    // centred, wrapped between the words, starting at the top.
    void captionsDrawOverTheirCells() {
        auto form = ShowMainWindow();
        // With every cell red, any pixel in a caption's box that is not pure red must be ink.
        TypeCode(*form, "FFFFFFFF");
        const std::string caption = "Wwwww Wwwww";
        const QFontMetrics metrics(widgettest::FontOf(form->lblRealTimeErrors[1]));
        // Preconditions for the wrapping check: one word fits the 64 pixel wide box and two do
        // not, so word wrap has to give exactly two lines. If the font breaks either condition,
        // the test stops here and not with a misleading line count.
        QVERIFY(metrics.horizontalAdvance("Wwwww") < 64);
        QVERIFY(metrics.horizontalAdvance(QString::fromStdString(caption)) > 64);
        for (int cell : AllCells())
            form->lblRealTimeErrors[cell]->SetCaption(caption);
        const QImage panel = widgettest::Grab(form->Panel13);

        for (int cell : AllCells()) {
            const QRect box = CaptionBounds(cell);
            // An opaque caption would cover these corners with its own background.
            for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft()})
                QVERIFY2(panel.pixel(corner) == kRed.rgb(),
                         qPrintable(Describe(corner.x(), corner.y(), panel, kRed)));
            // Lines of ink, as [first, last] rows, each with its leftmost and rightmost column.
            struct Line {
                int top, bottom, left, right;
            };
            QList<Line> lines;
            bool inLine = false;
            for (int y = box.top(); y <= box.bottom(); ++y) {
                // The limits start crossed over, so a row without ink ends with right < left and
                // is recognised as a gap.
                int left = box.right() + 1, right = box.left() - 1;
                for (int x = box.left(); x <= box.right(); ++x) {
                    if (panel.pixel(x, y) != kRed.rgb()) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
                const bool ink = right >= left;
                // The first inked row after a gap opens a line, and each inked row after it
                // extends that line's bottom and widens its sides. Ink in rows 42 to 50 and 55 to
                // 63 would give two entries.
                if (ink && !inLine)
                    lines.append({y, y, left, right});
                else if (ink)
                    lines.back() = {lines.back().top, y, std::min(lines.back().left, left),
                                    std::max(lines.back().right, right)};
                inLine = ink;
            }
            const QString where = QString("cell %1").arg(cell);
            QVERIFY2(lines.size() == 2,
                     qPrintable(where + QString(": %1 lines").arg(lines.size())));
            // A few blank rows are allowed, since a font's line height usually reaches above its
            // capitals.
            QVERIFY2(lines[0].top - box.top() <= 4, qPrintable(where + ": not at the top"));
            for (const Line& line : lines) {
                // For cell 1 the box spans columns 29 to 92, so ink from 35 to 86 has margins of 6
                // and 6. The tolerance of two is needed because an odd remainder cannot be split
                // evenly.
                const int leftMargin = line.left - box.left(),
                          rightMargin = box.right() - line.right;
                QVERIFY2(
                    std::abs(leftMargin - rightMargin) <= 2,
                    qPrintable(where +
                               QString(": margins %1 and %2").arg(leftMargin).arg(rightMargin)));
            }
        }
    }

    // A scheme's window text that would vanish on a cell's fill gives way to black or white;
    // one that reads well is kept, as black is in the default scheme.
    void captionsReadableInEveryScheme_data() {
        QTest::addColumn<QColor>("windowText");
        QTest::addColumn<QColor>("window");
        QTest::addColumn<QColor>("onWhite");
        QTest::addColumn<QColor>("onRed");
        // The expected inks follow from a contrast of at least 4.5. On red, black reaches 0.2626 /
        // 0.05 = 5.25, while white gets about 4.0, yellow 3.7 and dark blue 4.0, so each of those
        // gives way to black. On white, dark blue reaches about 16 and is kept.
        QTest::newRow("default") << kBlack << QColor(239, 239, 239) << kBlack << kBlack;
        QTest::newRow("dark") << kWhite << QColor(30, 30, 30) << kBlack << kBlack;
        QTest::newRow("high contrast yellow") << QColor(255, 255, 0) << kBlack << kBlack << kBlack;
        QTest::newRow("dark blue text")
            << QColor(0, 0, 128) << kWhite << QColor(0, 0, 128) << kBlack;
    }
    void captionsReadableInEveryScheme() {
        QFETCH(QColor, windowText);
        QFETCH(QColor, window);
        QFETCH(QColor, onWhite);
        QFETCH(QColor, onRed);
        // The palette belongs to the whole application, so it is saved here and restored right
        // after the grab, before a failing check can leave the test early.
        const QPalette before = QGuiApplication::palette();
        QPalette scheme = before;
        scheme.setColor(QPalette::WindowText, windowText);
        scheme.setColor(QPalette::Window, window);
        QGuiApplication::setPalette(scheme);
        auto form = ShowMainWindow();
        // The last digit turns cells 1 to 4 red and the rest stay white, so one drawing shows
        // captions on both fills.
        TypeCode(*form, "0000000F");
        for (int cell : AllCells())
            form->lblRealTimeErrors[cell]->SetCaption("WWWWWWWW");
        const QImage panel = widgettest::Grab(form->Panel13);
        QGuiApplication::setPalette(before);

        for (const int cell : {1, 5}) {
            const QColor fill = cell == 1 ? kRed : kWhite, ink = cell == 1 ? onRed : onWhite;
            const QRect box = CaptionBounds(cell);
            // Starts at the fill itself, whose contrast with itself is 1. If no caption were
            // drawn, the fill would remain the strongest colour and the comparison with the ink
            // would fail.
            QColor strongest = fill;
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    if (Contrast(panel.pixelColor(x, y), fill) > Contrast(strongest, fill))
                        strongest = panel.pixelColor(x, y);
            // Smoothed text reaches its ink's colour only nearly.
            const int off = std::max({std::abs(strongest.red() - ink.red()),
                                      std::abs(strongest.green() - ink.green()),
                                      std::abs(strongest.blue() - ink.blue())});
            QVERIFY2(off <= 24, qPrintable(QString("cell %1: the caption's ink is %2, not %3")
                                               .arg(cell)
                                               .arg(strongest.name(), ink.name())));
            // Checked apart from the ink's colour, because smoothing may leave even the strongest
            // pixel a little short of it.
            QVERIFY(Contrast(strongest, fill) >= 4.5);
        }
    }

    void fillsFollowTheCode_data() {
        QTest::addColumn<std::string>("code");
        // The rightmost digit controls cells 1 to 4, the next one cells 5 to 8, and so on, with
        // each digit's lowest bit on the leftmost cell. In "000000A5" the 5 (binary 0101) gives
        // cells 1 and 3, and the A (1010) gives cells 6 and 8.
        QTest::addColumn<QList<int>>("redCells");
        QTest::newRow("00000000") << std::string("00000000") << QList<int>{};
        QTest::newRow("FFFFFFFF") << std::string("FFFFFFFF") << AllCells();
        QTest::newRow("ffffffff") << std::string("ffffffff") << AllCells();
        QTest::newRow("00000001") << std::string("00000001") << QList<int>{1};
        QTest::newRow("00000008") << std::string("00000008") << QList<int>{4};
        QTest::newRow("10000000") << std::string("10000000") << QList<int>{29};
        QTest::newRow("80000000") << std::string("80000000") << QList<int>{32};
        QTest::newRow("0000F000") << std::string("0000F000") << QList<int>{13, 14, 15, 16};
        QTest::newRow("12345678") << std::string("12345678")
                                  << QList<int>{4, 5, 6, 7, 10, 11, 13, 15, 19, 21, 22, 26, 29};
        QTest::newRow("000000A5") << std::string("000000A5") << QList<int>{1, 3, 6, 8};
    }
    void fillsFollowTheCode() {
        QFETCH(std::string, code);
        QFETCH(QList<int>, redCells);
        auto form = ShowMainWindow();
        // Typing the complement first makes every cell start with the wrong colour, so a cell that
        // is never updated cannot pass by chance.
        TypeCode(*form, Complement(code));
        TypeCode(*form, code);
        const QString wrong = WrongFills(*form, redCells);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // Neighbouring outlines fall on the same pixels: one black line between and around the
    // cells, with fill (or the panel outside the grid) right next to it.
    void rulingLinesAreSingleBlackPixels_data() {
        QTest::addColumn<std::string>("code");
        QTest::newRow("all white") << std::string("00000000");
        QTest::newRow("all red") << std::string("FFFFFFFF");
        // A sets columns 2 and 4 of a row and 5 sets columns 1 and 3. Alternating them gives every
        // cell neighbours of the other colour, so each inner line has a different fill on either
        // side.
        QTest::newRow("chequered") << std::string("5A5A5A5A");
    }
    void rulingLinesAreSingleBlackPixels() {
        QFETCH(std::string, code);
        auto form = ShowMainWindow();
        TypeCode(*form, code);
        const QImage panel = widgettest::Grab(form->Panel13);
        // The colour expected beside a line. Point (97, 85) gives 1 + 1 * 4 + 1 = cell 6. Points
        // on a ruling line must not be passed: x = 312 would count as a fifth column and wrap into
        // the next row.
        const auto colourAt = [&](int x, int y) {
            if (x < kGridLeft || x > kGridRight || y < kGridTop || y > kGridBottom)
                return kPanelColor;
            const int cell = 1 + (y - kGridTop) / kRowPitch * 4 + (x - kGridLeft) / kColumnPitch;
            // The fill comes from the shape and not from the typed code, so this test judges only
            // the lines.
            return toolkit::ToQColor(form->shpRealTimeErrors[cell]->BrushColor(), QPalette());
        };
        const auto check = [&](int x, int y, const QColor& expected) {
            return panel.pixel(x, y) == expected.rgb() ? QString()
                                                       : Describe(x, y, panel, expected);
        };
        for (int x = kGridLeft; x <= kGridRight; x += kColumnPitch) {
            for (int y = kGridTop; y <= kGridBottom; ++y) {
                QString wrong = check(x, y, kBlack);
                // At a crossing the pixels to the left and right lie on the horizontal line and
                // are black, so only the line itself is checked there.
                if (wrong.isEmpty() && (y - kGridTop) % kRowPitch != 0) {
                    wrong = check(x - 1, y, colourAt(x - 1, y));
                    if (wrong.isEmpty())
                        wrong = check(x + 1, y, colourAt(x + 1, y));
                }
                QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            }
        }
        // The same check for the nine horizontal lines, with the neighbours above and below.
        for (int y = kGridTop; y <= kGridBottom; y += kRowPitch) {
            for (int x = kGridLeft; x <= kGridRight; ++x) {
                QString wrong = check(x, y, kBlack);
                if (wrong.isEmpty() && (x - kGridLeft) % kColumnPitch != 0) {
                    wrong = check(x, y - 1, colourAt(x, y - 1));
                    if (wrong.isEmpty())
                        wrong = check(x, y + 1, colourAt(x, y + 1));
                }
                QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            }
        }
    }

    void repaintsOnlyTheCellsWhoseColourChanged_data() {
        QTest::addColumn<std::string>("from");
        QTest::addColumn<std::string>("to");
        QTest::addColumn<QList<int>>("painted");
        QTest::newRow("one cell set")
            << std::string("00000000") << std::string("00000001") << QList<int>{1};
        QTest::newRow("one cell cleared")
            << std::string("FFFFFFFF") << std::string("7FFFFFFF") << QList<int>{32};
        // F to A clears bits 0 and 2 of the fourth digit from the right, which are cells 13 and
        // 15. Cells 14 and 16 stay red and must not be painted.
        QTest::newRow("within a row")
            << std::string("0000F000") << std::string("0000A000") << QList<int>{13, 15};
        QTest::newRow("all cleared") << std::string("12345678") << std::string("00000000")
                                     << QList<int>{4, 5, 6, 7, 10, 11, 13, 15, 19, 21, 22, 26, 29};
    }
    void repaintsOnlyTheCellsWhoseColourChanged() {
        QFETCH(std::string, from);
        QFETCH(std::string, to);
        QFETCH(QList<int>, painted);
        auto form = ShowMainWindow();
        TypeCode(*form, from);
        // The repaints from showing the window and typing the first code must be over before the
        // counter starts.
        Flush();
        const PaintCounter counter(*form);
        TypeCode(*form, to);
        // Waits for the first repaint, and the flush after it collects any others still due before
        // the cells are compared.
        QTRY_VERIFY(!counter.Painted().isEmpty());
        Flush();
        QCOMPARE(counter.Painted(), painted);
        // Each repaint covers the interior of a cell that changed, and nothing else.
        QRegion interiors;
        for (int cell : painted)
            interiors += ShapeBounds(cell).adjusted(1, 1, -1, -1);
        QCOMPARE(counter.Damage(), interiors);
    }

    void decodingTheSameCodeAgainPaintsNothing() {
        auto form = ShowMainWindow();
        TypeCode(*form, "000000A5");
        Flush();
        const PaintCounter counter(*form);
        // Calls the change handler directly with the text unchanged, so the same code is decoded a
        // second time.
        form->MaskEdit1Change(form->MaskEdit1);
        // A change that does paint shows when the repaints due have happened.
        form->shpRealTimeErrors[32]->SetBrushColor(toolkit::clRed);
        QTRY_VERIFY(!counter.Painted().isEmpty());
        // Cell 32 is white under this code, so turning it red must paint. Had the second decoding
        // painted anything, those cells would be listed beside it.
        QCOMPARE(counter.Painted(), QList<int>{32});
    }

    void nonHexPasteLeavesEveryFill() {
        auto form = ShowMainWindow();
        TypeCode(*form, "000000A5");
        // Puts the caret at the start, so the pasted text replaces the first three characters.
        QTest::keyClick(widgettest::WidgetOf(form->MaskEdit1), Qt::Key_Home);
        const auto boxes =
            widgettest::AnswerModalBoxes([&] { widgettest::PasteText(*form, "xyz"); });
        QCOMPARE(boxes.size(), std::size_t(1));
        QVERIFY2(boxes[0].text.contains("'$xyz000A5'"), qPrintable(boxes[0].text));
        // Zeros in the field read back as blanks, while the message spells them out as 0.
        QCOMPARE(form->MaskEdit1->Text(), std::string("xyz   A5"));
        // The failed conversion leaves the cells as "000000A5" had set them.
        const QString wrong = WrongFills(*form, {1, 3, 6, 8});
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // Each change that leaves a non-hex character in the field is reported again; the one
    // that removes the last of them decodes.
    void overwritingAPastedNonHexTextReportsUntilItIsHex() {
        auto form = ShowMainWindow();
        QTest::keyClick(widgettest::WidgetOf(form->MaskEdit1), Qt::Key_Home);
        auto boxes = widgettest::AnswerModalBoxes([&] { widgettest::PasteText(*form, "xyz"); });
        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(boxes[0].text, QString("'$xyz00000' is not a valid integer value."));

        QTest::keyClick(widgettest::WidgetOf(form->MaskEdit1), Qt::Key_Home);
        const QStringList reported = {"'$0yz00000' is not a valid integer value.",
                                      "'$00z00000' is not a valid integer value."};
        // Each typed 0 replaces one pasted letter: the first two still leave a letter behind and
        // open a box, and the third completes "00000000" and opens none.
        for (int typed = 0; typed < 3; ++typed) {
            boxes = widgettest::AnswerModalBoxes(
                [&] { QTest::keyClick(widgettest::WidgetOf(form->MaskEdit1), '0'); });
            QCOMPARE(boxes.size(), std::size_t(typed < 2 ? 1 : 0));
            if (typed < 2)
                QCOMPARE(boxes[0].text, reported[typed]);
        }
        QCOMPARE(form->MaskEdit1->Text(), std::string(8, ' '));
        const QString wrong = WrongFills(*form, {});
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

// The moc output is included after the class because a Q_OBJECT class defined in a source file
// needs its generated code in the same translation unit.
ULVOX_WIDGET_TEST_MAIN(GridTest)
#include "GridTest.moc"
