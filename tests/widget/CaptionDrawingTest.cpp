#include "WidgetTestSupport.h"
#include "toolkit/Label.h"
#include "toolkit/qt/QtFonts.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

namespace {

constexpr QSize kCellCaption(64, 41);

// A caption in a cell's box, alone on a white parent, as the window's font draws it: each of
// `times` paints grabbed.
QList<QImage> DrawnByLabel(const QByteArray& caption, int times) {
    widgettest::HostWindow parent(kCellCaption);
    auto* label = parent.Create<toolkit::TLabel>(QRect(QPoint(0, 0), kCellCaption));
    label->SetAutoSize(false);
    label->SetAlignment(toolkit::TAlignment::taCenter);
    label->SetTransparent(true);
    label->SetWordWrap(true);
    label->SetCaption(caption.toStdString());
    QList<QImage> grabs;
    for (int paint = 0; paint < times; ++paint)
        grabs.append(parent.Grab());
    return grabs;
}

QImage DrawnByLabel(const QByteArray& caption) {
    return DrawnByLabel(caption, 1).front();
}

// The same caption as Qt's own text layout draws it, where that follows the same rules.
QImage DrawnByQt(const QByteArray& caption) {
    QImage image(kCellCaption, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(toolkit::LayoutFont("MS Sans Serif", 11));
    painter.setPen(QPalette().color(QPalette::WindowText));
    painter.drawText(image.rect(),
                     Qt::AlignTop | Qt::AlignHCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                     QString::fromLatin1(caption));
    return image;
}

QByteArrayList SampleTable() {
    QFile file(QCoreApplication::applicationDirPath() + "/Ulvox_Error.dat");
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no sample table beside the test");
    QByteArrayList lines = file.readAll().split('\n');
    for (QByteArray& line : lines)
        line = line.trimmed();
    lines.removeAll(QByteArray());
    return lines;
}

} // namespace

class CaptionDrawingTest : public QObject {
    Q_OBJECT
private slots:
    // Words, spaces and mnemonics only: Qt's own layout breaks, centres and underlines such text
    // by the same rules, so its picture is the reference, pixel for pixel.
    void drawsAsQtForWordsAndMnemonics_data() {
        QTest::addColumn<QByteArray>("caption");
        const QByteArrayList sample = SampleTable();
        QCOMPARE(sample.size(), qsizetype(32));
        for (const QByteArray& line : sample)
            QTest::newRow(line.constData()) << line;
        // Lines made of the sample's words in other orders: other breaks, more lines than fit.
        QByteArrayList words;
        for (const QByteArray& line : sample)
            words << line.split(' ');
        QRandomGenerator random(13);
        for (int i = 0; i < 40; ++i) {
            QByteArrayList picked;
            for (int n = 1 + random.bounded(8); n > 0; --n)
                picked << words[random.bounded(words.size())];
            const QByteArray caption = picked.join(' ');
            QTest::newRow(caption.constData()) << caption;
        }
        QTest::newRow("A&B") << QByteArray("A&B");
        QTest::newRow("Pump &valve") << QByteArray("Pump &valve");
    }
    void drawsAsQtForWordsAndMnemonics() {
        QFETCH(QByteArray, caption);
        QCOMPARE(DrawnByLabel(caption), DrawnByQt(caption));
    }

    // A caption's lines are drawn directly at the first paint and from their shaped runs at
    // every later one: the same pixels each time.
    void drawsTheSamePixelsAgain_data() { drawsAsQtForWordsAndMnemonics_data(); }
    void drawsTheSamePixelsAgain() {
        QFETCH(QByteArray, caption);
        const QList<QImage> paints = DrawnByLabel(caption, 3);
        QCOMPARE(paints[1], paints[0]);
        QCOMPARE(paints[2], paints[0]);
    }

    // A tab moves to the next stop, eight average character widths from the line's start, before
    // the line is centred: "A<TAB>B" looks like "A", then "B" at the first stop.
    void expandsTabBeforeCentring() {
        const QFont font = toolkit::LayoutFont("MS Sans Serif", 11);
        const QFontMetrics metrics(font);
        const int stop = 8 * metrics.averageCharWidth();
        const int width = stop + metrics.horizontalAdvance("B");
        QVERIFY(width < kCellCaption.width());
        const int left = (kCellCaption.width() - width) / 2;

        QImage expected(kCellCaption, QImage::Format_RGB32);
        expected.fill(Qt::white);
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(QPalette().color(QPalette::WindowText));
        painter.drawText(QPoint(left, metrics.ascent()), "A");
        painter.drawText(QPoint(left + stop, metrics.ascent()), "B");
        painter.end();
        QCOMPARE(DrawnByLabel("A\tB"), expected);
    }

    // A caption of one line far too long to lay out whole is cut at the label's right edge and
    // drawn at once.
    void drawsVeryLongWordClipped() {
        const QByteArray caption(8 * 1024 * 1024, 'W');
        QElapsedTimer timer;
        timer.start();
        const QImage drawn = DrawnByLabel(caption);
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString("%1 ms").arg(timer.elapsed())));
        QCOMPARE(drawn, DrawnByLabel(caption.left(64)));
        QVERIFY(drawn != DrawnByLabel(""));
    }
};

ULVOX_WIDGET_TEST_MAIN(CaptionDrawingTest)
#include "CaptionDrawingTest.moc"
