/*
 * Follows the lines of the error table from the file to the 32 cell captions, and from there to
 * the shown text, the accessible name and the drawn pixels. A case first puts a table, or
 * something else, in the file's place and then creates the window, which reads it while it is
 * being created; modal boxes raised on the way are collected and checked. The drawing cases grab a
 * cell from the panel and look for ink in bands one text line high. They compare it with margins,
 * with font metrics or with other cells of the same window that hold the expected line alone.
 */
#include "WidgetTestSupport.h"
#include "toolkit/qt/QtAccessibility.h"
#include "toolkit/qt/QtFormWindow.h"

#include <QAccessible>
#include <QByteArrayList>
#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <cstdlib>

namespace {

// Line height of the window's font: a caption's lines lie in bands of this many pixels.
constexpr int kLineHeight = 13;
// Both colours are fully opaque, as are the pixels read from the Format_RGB32 pictures, so plain
// equality is enough.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// What stands at the table's path when the window is created. Only the first two states count as a
// failure to open it.
enum class TableSetup { NoTable, DirectoryInstead, EmptyFile };

QString TablePath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath("Ulvox_Error.dat");
}

// Both ends are included: Names(1, 32) gives one caption for each cell.
QByteArrayList Names(int first, int last) {
    QByteArrayList names;
    for (int i = first; i <= last; ++i)
        names << "Condition " + QByteArray::number(i);
    return names;
}

// Without the final line end the last line stops at the end of the file, which must not cost it
// its caption.
QByteArray Lines(const QByteArrayList& lines, bool finalLineEnd = true) {
    return lines.join("\r\n") + (finalLineEnd ? "\r\n" : "");
}

// Fills up with empty captions to one per cell, so a short expectation also demands that the
// remaining cells are empty. A longer list is returned as it is.
QByteArrayList AllCells(QByteArrayList captions) {
    while (captions.size() < TForm1::kCells)
        captions << QByteArray();
    return captions;
}

// Returns the stored bytes, with "&" and undecoded characters as they came from the file; the
// shown form is what DisplayText gives.
QByteArrayList CaptionsOf(const TForm1& form) {
    QByteArrayList captions;
    for (int i = 1; i <= TForm1::kCells; ++i)
        captions << QByteArray::fromStdString(form.lblRealTimeErrors[i]->Caption());
    return captions;
}

// A missing interface becomes a visible marker instead of a crash, so the comparison fails with a
// readable message.
QString AccessibleName(toolkit::TLabel* label) {
    QAccessibleInterface* accessible = toolkit::AccessibleOf(*label);
    return accessible ? accessible->text(QAccessible::Name) : QString("<none>");
}

// For windows made with CreateMainWindow, which still have to be shown. Returns false if the
// window does not become active before the wait times out.
bool ShowCreated(TForm1& form) {
    form.Show();
    toolkit::WidgetOf(form)->activateWindow();
    return QTest::qWaitForWindowActive(toolkit::WidgetOf(form));
}

// Bounding box of the pixels inside `area` that differ from the white fill; null if none.
QRect Ink(const QImage& image, const QRect& area) {
    // Starts as a null rectangle. Uniting it with the first ink pixel gives that pixel alone, so
    // the box never stretches to the origin.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != kWhite)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A cell as the panel draws it, and where its label lies in that picture.
struct DrawnCell {
    QImage image;
    QRect label;
    // The intersection cuts the band at the label's lower edge. In a label 41 pixels high, bands 0
    // to 2 have 13 rows each, and band 3 keeps the 2 rows that are left.
    QRect Band(int line) const {
        return QRect(label.left(), label.top() + line * kLineHeight, label.width(), kLineHeight) &
               label;
    }
};

// Grabs the cell's area from the panel, so outline, fill and caption appear together. The label's
// rectangle is moved by the cell's corner to turn panel coordinates into picture coordinates.
DrawnCell DrawCell(TForm1& form, int cell) {
    const QRect shape = widgettest::Geometry(form.shpRealTimeErrors[cell]);
    return {widgettest::Grab(form.Panel13, shape).convertToFormat(QImage::Format_RGB32),
            widgettest::Geometry(form.lblRealTimeErrors[cell]).translated(-shape.topLeft())};
}

// The one cell whose caption is drawn; its neighbours stay empty, so any ink around it is its own.
constexpr int kDrawnCell = 6;
// Further captions, far from the drawn cell, to compare its lines with.
constexpr int kReferenceCell = 29;

} // namespace

// Makes the enum known to Qt's metatype system, through which the data columns store and fetch
// their values.
Q_DECLARE_METATYPE(TableSetup)

class CaptionsTest : public QObject {
    Q_OBJECT
private slots:
    // Undoes the row that puts a directory in the table's place; otherwise the next case could not
    // write its file there. rmdir leaves a regular file alone.
    void cleanup() { QDir().rmdir(TablePath()); }

    void captionsFromTable_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QByteArrayList>("captions");
        QTest::addColumn<QString>("firstShown");

        const QString first = "Condition 1";
        QTest::newRow("32 lines, CR LF") << Lines(Names(1, 32)) << Names(1, 32) << first;
        QTest::newRow("32 lines, no final line end")
            << Lines(Names(1, 32), false) << Names(1, 32) << first;
        // Lines past the 32nd have no cell and are dropped without an error box.
        QTest::newRow("40 lines") << Lines(Names(1, 40)) << Names(1, 32) << first;
        QTest::newRow("5 lines") << Lines(Names(1, 5)) << AllCells(Names(1, 5)) << first;
        QByteArrayList emptyTenth = Names(1, 32);
        emptyTenth[9].clear();
        // Cell 10 stays empty and "Condition 11" stays in cell 11: an empty line holds its place,
        // so later captions do not move up.
        QTest::newRow("empty 10th line") << Lines(emptyTenth) << emptyTenth << first;
        const char nul[] = "Condition 1\r\nCondition 2\r\nCond\0ition 3\r\nCondition 4\r\n";
        // The length is passed explicitly because the constructor would otherwise stop at the NUL.
        // The expectation is that the NUL ends the whole table: cell 3 gets "Cond", and "Condition
        // 4" does not reach cell 4.
        QTest::newRow("NUL inside line 3")
            << QByteArray(nul, sizeof nul - 1) << AllCells({"Condition 1", "Condition 2", "Cond"})
            << first;
        // In this order the two characters are two line ends, not one, which leaves an empty
        // caption between "A" and "B".
        QTest::newRow("LF CR") << QByteArray("A\n\rB") << AllCells({"A", "", "B"}) << "A";
        QTest::newRow("leading and trailing blanks")
            << QByteArray("  Fan failure \t\r\n") << AllCells({"  Fan failure \t"})
            << "  Fan failure \t";
        // The three signature bytes are not stripped. They stay in the caption and are shown as
        // three separate characters.
        QTest::newRow("UTF-8 signature") << QByteArray("\xEF\xBB\xBFPhase loss\r\nFuse blown\r\n")
                                         << AllCells({"\xEF\xBB\xBFPhase loss", "Fuse blown"})
                                         << QStringView(u"\u00EF\u00BB\u00BFPhase loss").toString();
        // Byte 80 is shown as the euro sign, U+20AC, where Latin-1 would give a control character.
        // Byte 81 has no character in Windows-1252 and passes through as U+0081.
        QTest::newRow("Windows-1252 bytes")
            << QByteArray("\x80 5 \x81\xFF\r\n") << AllCells({"\x80 5 \x81\xFF"})
            << QStringView(u"\u20AC 5 \u0081\u00FF").toString();
    }
    void captionsFromTable() {
        QFETCH(QByteArray, table);
        QFETCH(QByteArrayList, captions);
        QFETCH(QString, firstShown);
        widgettest::WriteErrorTable(table.toStdString());

        std::unique_ptr<TForm1> form;
        const auto boxes =
            widgettest::AnswerModalBoxes([&] { form = widgettest::CreateMainWindow(); });

        QCOMPARE(boxes.size(), std::size_t(0));
        // Checks the stored bytes of every cell; the two comparisons after it check how the first
        // one is decoded for display and for readers.
        QCOMPARE(CaptionsOf(*form), captions);
        QCOMPARE(widgettest::DisplayText(form->lblRealTimeErrors[1]), firstShown);
        QCOMPARE(AccessibleName(form->lblRealTimeErrors[1]), firstShown);
    }

    void reportsUnreadableTable_data() {
        QTest::addColumn<TableSetup>("setup");
        QTest::addColumn<bool>("reported");
        QTest::newRow("no table") << TableSetup::NoTable << true;
        QTest::newRow("directory in its place") << TableSetup::DirectoryInstead << true;
        // An empty file opens without trouble, so it gives 32 empty captions and no message.
        QTest::newRow("empty file") << TableSetup::EmptyFile << false;
    }
    void reportsUnreadableTable() {
        QFETCH(TableSetup, setup);
        QFETCH(bool, reported);
        // Clears the path first: a table left by an earlier case would block mkdir and would make
        // the row without a table meaningless.
        widgettest::RemoveErrorTable();
        if (setup == TableSetup::DirectoryInstead)
            QVERIFY(QDir().mkdir(TablePath()));
        if (setup == TableSetup::EmptyFile)
            widgettest::WriteErrorTable("");

        std::unique_ptr<TForm1> form;
        // The form is created but not yet shown inside this call, so a box raised here appears
        // before any window is visible.
        const auto boxes =
            widgettest::AnswerModalBoxes([&] { form = widgettest::CreateMainWindow(); });

        QCOMPARE(boxes.size(), std::size_t(reported ? 1 : 0));
        if (reported) {
            const QString path = QCoreApplication::applicationDirPath() + "/Ulvox_Error.dat";
            // One arg call fills both places, since it replaces every occurrence of %1.
            QCOMPARE(boxes[0].text, QString("Loading ErrorCodes from file \"%1\" failed!\n"
                                            "Cannot open file %1 [EFOpenError]")
                                        .arg(path));
            QCOMPARE(boxes[0].title, QString("Error"));
            QVERIFY(boxes[0].errorIcon);
            QVERIFY(boxes[0].onlyOk);
            QCOMPARE(boxes[0].textFormat, Qt::PlainText);
            QVERIFY(!boxes[0].anyWindowVisible);
        }
        QCOMPARE(CaptionsOf(*form), AllCells({}));

        // A failed load must leave a working window: with no captions at all, code 80000001 still
        // turns cells 1 and 32 red and leaves cell 2 white.
        QVERIFY(ShowCreated(*form));
        widgettest::TypeCode(*form, "80000001");
        QCOMPARE(widgettest::DrawnCellColor(*form, 1), QColor(Qt::red));
        QCOMPARE(widgettest::DrawnCellColor(*form, 2), QColor(Qt::white));
        QCOMPARE(widgettest::DrawnCellColor(*form, 32), QColor(Qt::red));
    }

    void drawsCaption_data() {
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<int>("lines");
        // When given, line i looks exactly as a caption of these words alone would.
        QTest::addColumn<QByteArrayList>("lineWords");

        QTest::newRow("one line") << QByteArray("Fan failure") << 1 << QByteArrayList();
        QTest::newRow("two words too wide for one line")
            << QByteArray("Motor temperature") << 2 << QByteArrayList{"Motor", "temperature"};
        // The fourth line passes the lower edge and is cut off there: what shows of it is its
        // top rows, as they show of those words alone.
        QTest::newRow("many words, clipped after three lines")
            << QByteArray("one two three four five six hold back till told") << 3
            << QByteArrayList{"one two", "three four", "five six hold", "back till told"};
    }
    void drawsCaption() {
        QFETCH(QByteArray, caption);
        QFETCH(int, lines);
        QFETCH(QByteArrayList, lineWords);
        QByteArrayList table(TForm1::kCells);
        table[kDrawnCell - 1] = caption;
        // Each expected line goes alone into a cell of its own, from cell 29 on. There is room for
        // four, as the fourth takes cell 32, the last one.
        for (qsizetype i = 0; i < lineWords.size(); ++i)
            table[kReferenceCell - 1 + i] = lineWords[i];
        widgettest::WriteErrorTable(Lines(table).toStdString());
        auto form = widgettest::ShowMainWindow();

        const DrawnCell cell = DrawCell(*form, kDrawnCell);
        QCOMPARE(cell.label.size(), QSize(64, 41));
        // Bands 0 to 3: band 3 holds the rows below three full lines, where a fourth line
        // starts; its words are compared below.
        for (int band = 0; band < 4; ++band) {
            const QRect ink = Ink(cell.image, cell.Band(band));
            // Skips a cut-off line, which may or may not show ink in its few rows. With 3 full
            // lines and 4 entries in lineWords this is band 3; for "Motor temperature" nothing is
            // skipped, and bands 2 and 3 have to be blank.
            if (band >= lines && band < lineWords.size())
                continue;
            // Passes when a band has ink exactly if a full line is expected there, so both a
            // missing line and an extra one fail.
            QVERIFY2(ink.isNull() != (band < lines), qPrintable(QString("band %1").arg(band)));
            if (ink.isNull())
                continue;
            const int leftMargin = ink.left() - cell.label.left();
            const int rightMargin = cell.label.right() - ink.right();
            // A centred line has nearly equal blank margins. In a label 64 pixels wide, ink in
            // columns 10 to 52 leaves 10 on the left and 11 on the right; the tolerance covers
            // rounding and the blank edges of glyphs.
            QVERIFY2(std::abs(leftMargin - rightMargin) <= 2,
                     qPrintable(QString("band %1: margins %2 and %3")
                                    .arg(band)
                                    .arg(leftMargin)
                                    .arg(rightMargin)));
        }
        for (qsizetype i = 0; i < lineWords.size(); ++i) {
            const QRect band = cell.Band(static_cast<int>(i));
            const DrawnCell alone = DrawCell(*form, kReferenceCell + static_cast<int>(i));
            QRect aloneBand = alone.Band(0);
            // The reference line is the first in its own cell and has the full 13 rows. It is cut
            // to the height of the compared band, 2 rows for a fourth line, because pictures of
            // different sizes never compare equal.
            aloneBand.setHeight(band.height());
            QCOMPARE(cell.image.copy(band), alone.image.copy(aloneBand));
        }
        // Outside the label there may be only the black outline, one pixel wide, and the white
        // fill. A caption that spills over the label's edge fails here.
        const QRect interior = cell.image.rect().adjusted(1, 1, -1, -1);
        for (int y = 0; y < cell.image.height(); ++y)
            for (int x = 0; x < cell.image.width(); ++x) {
                const QPoint p(x, y);
                if (cell.label.contains(p))
                    continue;
                const QRgb expected = interior.contains(p) ? kWhite : kBlack;
                QVERIFY2(cell.image.pixel(p) == expected,
                         qPrintable(QString("pixel %1,%2 of the cell").arg(x).arg(y)));
            }
    }

    // A first line of 100 MB of letters: laid out only as far as it shows, so the window comes up
    // at once with the line's start in cell 1, cut at the label's edge.
    void veryLongFirstLineIsShownClipped() {
        // The shift gives 104,857,600 letters without a space, so there is no word break at which
        // the line could be wrapped.
        widgettest::WriteErrorTable(std::string(100 << 20, 'W') + "\r\nPhase loss\r\n");
        QElapsedTimer timer;
        timer.start();
        auto form = widgettest::ShowMainWindow();
        QVERIFY2(timer.elapsed() < 30000, qPrintable(QString("%1 ms").arg(timer.elapsed())));
        // The captions are in memory by now. Deleting the huge file before the checks keeps it
        // from staying behind when one of them fails and leaves the function early.
        widgettest::RemoveErrorTable();

        const DrawnCell cell = DrawCell(*form, 1);
        const QRect ink = Ink(cell.image, cell.Band(0));
        QVERIFY(!ink.isNull());
        // Ink in the first and the last column of the label shows that the word fills the width
        // and is cut there, not shrunk or moved out of view.
        QCOMPARE(ink.left(), cell.label.left());
        QCOMPARE(ink.right(), cell.label.right());
        const QRect interior = cell.image.rect().adjusted(1, 1, -1, -1);
        for (int y = 0; y < cell.image.height(); ++y)
            for (int x = 0; x < cell.image.width(); ++x) {
                const QPoint p(x, y);
                if (!cell.label.contains(p))
                    QVERIFY2(cell.image.pixel(p) == (interior.contains(p) ? kWhite : kBlack),
                             qPrintable(QString("pixel %1,%2 of the cell").arg(x).arg(y)));
            }
        // The long line must still end at its own line end, so the next line goes to cell 2 whole.
        QCOMPARE(form->lblRealTimeErrors[2]->Caption(), std::string("Phase loss"));
    }

    void drawsMnemonic_data() {
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("underlined");
        // A single "&" is not drawn and underlines the character after it; a doubled one is drawn
        // once and underlines nothing.
        QTest::newRow("A&B") << QByteArray("A&B") << "AB" << true;
        QTest::newRow("A&&B") << QByteArray("A&&B") << "A&B" << false;
    }
    void drawsMnemonic() {
        QFETCH(QByteArray, caption);
        QFETCH(QString, shown);
        QFETCH(bool, underlined);
        QByteArrayList table(TForm1::kCells);
        table[kDrawnCell - 1] = caption;
        widgettest::WriteErrorTable(Lines(table).toStdString());
        auto form = widgettest::ShowMainWindow();
        toolkit::TLabel* label = form->lblRealTimeErrors[kDrawnCell];
        QCOMPARE(widgettest::DisplayText(label), shown);
        QCOMPARE(AccessibleName(label), shown);

        const DrawnCell cell = DrawCell(*form, kDrawnCell);
        const QFontMetrics metrics(widgettest::FontOf(label));
        // Splits the line at the baseline: letters stand on the rows above it, an underline lies
        // below it. This works because "A", "B" and "&" have no descenders, so ink below the
        // baseline can only be the underline.
        const int baseline = cell.label.top() + metrics.ascent();
        const QRect band = cell.Band(0);
        const QRect letters =
            Ink(cell.image, QRect(band.left(), band.top(), band.width(), baseline - band.top()));
        const QRect below = Ink(
            cell.image, QRect(band.left(), baseline + 1, band.width(), band.bottom() - baseline));
        // The ink must be as wide as the shown text. A drawn "&" in "A&B", or two of them in
        // "A&&B", would make it too wide.
        QVERIFY2(std::abs(letters.width() - metrics.tightBoundingRect(shown).width()) <= 2,
                 qPrintable(QString("ink %1 px wide").arg(letters.width())));
        // Checks both directions: the underline is there for "A&B" and absent for "A&&B".
        QCOMPARE(!below.isNull(), underlined);
        if (underlined) {
            // Under the second of two letters alike in width: the right half of the ink.
            QVERIFY2(below.left() >= letters.center().x() - 1 &&
                         below.right() >= letters.right() - 2 && below.width() >= 4,
                     qPrintable(QString("underline %1..%2 under letters %3..%4")
                                    .arg(below.left())
                                    .arg(below.right())
                                    .arg(letters.left())
                                    .arg(letters.right())));
        }
    }
};

ULVOX_WIDGET_TEST_MAIN(CaptionsTest)
#include "CaptionsTest.moc"
