// The window on a display scaled by two: the same layout at twice the pixels. Everything but text
// is drawn in whole logical pixels, so each pixel of the unscaled drawing becomes a uniform
// 2 x 2 block of the same colour: lines between cells stay sharp and two pixels wide, fills keep
// their edges, the logo is its bitmap doubled, and the icon comes from its larger bitmaps.
#include "WidgetTestSupport.h"
#include "toolkit/qt/QtBackend.h"
#include "toolkit/qt/QtCanvas.h"
#include "toolkit/qt/QtFormWindow.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QRegion>
#include <functional>

namespace {

constexpr int kScale = 2;

// `area` of `widget` (all of it when null) drawn as the screen would show it at a device pixel
// ratio of `ratio`.
QImage Drawn(QWidget* widget, int ratio, QRect area = QRect()) {
    if (area.isNull())
        area = widget->rect();
    QImage image(area.size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta);
    widget->render(&image, QPoint(), QRegion(area));
    return image;
}

// Where text is drawn: glyphs are rasterised afresh at each resolution, so they are not
// compared pixel by pixel.
QRegion TextAreas(TForm1& form) {
    QRegion text;
    const std::function<void(const toolkit::TWinControl&, QPoint)> add =
        [&](const toolkit::TWinControl& parent, QPoint origin) {
            for (const toolkit::TControl* child : parent.Controls()) {
                const QRect bounds = widgettest::Geometry(child).translated(origin);
                if (dynamic_cast<const toolkit::TLabel*>(child))
                    text += bounds;
                if (const auto* windowed = dynamic_cast<const toolkit::TWinControl*>(child))
                    add(*windowed, bounds.topLeft());
            }
        };
    add(*form.Client(), QPoint(0, 0));
    text += widgettest::WidgetOf(form.MaskEdit1)->geometry().adjusted(2, 2, -2, -2);
    return text;
}

// The first logical pixel outside `skip` whose 2 x 2 block in `scaled` is not uniformly the
// colour of that pixel in `unscaled`; empty when every block matches.
QString FirstMismatch(const QImage& unscaled, const QImage& scaled, const QRegion& skip) {
    for (int y = 0; y < unscaled.height(); ++y) {
        for (int x = 0; x < unscaled.width(); ++x) {
            if (skip.contains(QPoint(x, y)))
                continue;
            const QRgb want = unscaled.pixel(x, y);
            for (int dy = 0; dy < kScale; ++dy) {
                for (int dx = 0; dx < kScale; ++dx) {
                    const QRgb got = scaled.pixel(kScale * x + dx, kScale * y + dy);
                    if (got != want)
                        return QString("logical pixel (%1,%2) is %3 at 1x but %4 at device pixel "
                                       "(%5,%6)")
                            .arg(x)
                            .arg(y)
                            .arg(QColor(want).name(), QColor(got).name())
                            .arg(kScale * x + dx)
                            .arg(kScale * y + dy);
                }
            }
        }
    }
    return {};
}

} // namespace

class HighDpiTest : public QObject {
    Q_OBJECT
private slots:
    void screenIsScaled() {
        auto form = widgettest::ShowMainWindow();
        QCOMPARE(toolkit::WidgetOf(*form)->devicePixelRatio(), qreal(kScale));
        QWidget* panel = widgettest::WidgetOf(form->Panel13);
        QCOMPARE(panel->grab().size(), panel->size() * kScale);
        // The layout stays in logical pixels: nothing was rescaled for the font.
        QCOMPARE(widgettest::Geometry(form->Panel13), QRect(8, 64, 337, 447));
        QCOMPARE(widgettest::Geometry(form->shpRealTimeErrors[32]), QRect(240, 372, 73, 49));
    }

    void everythingButTextIsTheUnscaledDrawingDoubled_data() {
        QTest::addColumn<std::string>("code");
        QTest::newRow("all white") << std::string("00000000");
        QTest::newRow("mixed") << std::string("8000A0C1");
        QTest::newRow("chequered") << std::string("5A5AA5A5");
    }
    void everythingButTextIsTheUnscaledDrawingDoubled() {
        QFETCH(std::string, code);
        auto form = widgettest::ShowMainWindow();
        widgettest::TypeCode(*form, code);
        const QImage unscaled = Drawn(toolkit::WidgetOf(*form)->ClientWidget(), 1);
        const QImage scaled = Drawn(toolkit::WidgetOf(*form)->ClientWidget(), kScale);
        const QString mismatch = FirstMismatch(unscaled, scaled, TextAreas(*form));
        if (!mismatch.isEmpty()) {
            unscaled.save("HighDpiTest-1x.png");
            scaled.save("HighDpiTest-2x.png");
        }
        QVERIFY2(mismatch.isEmpty(),
                 qPrintable(mismatch + " (drawings saved as HighDpiTest-*.png)"));
    }

    void logoIsItsBitmapDoubled() {
        auto form = widgettest::ShowMainWindow();
        const auto* picture = static_cast<const toolkit::QtPicture*>(form->Image1->Picture());
        QVERIFY(picture);
        const QImage bitmap = picture->Image().convertToFormat(QImage::Format_RGB32);
        const QRect bounds = widgettest::Geometry(form->Image1);
        const QImage box = bitmap.copy(QRect(QPoint(0, 0), bounds.size()));
        const QString mismatch = FirstMismatch(
            box, Drawn(toolkit::WidgetOf(*form)->ClientWidget(), kScale, bounds), QRegion());
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
    }

    void iconTakesTheBitmapOfTwiceTheSize_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("bitmap");
        QTest::newRow("16 from 32")
            << 16 << QStringLiteral(ULVOX_RESOURCES_DIR "/icons/mainicon-32.png");
        QTest::newRow("24 from 48")
            << 24 << QStringLiteral(ULVOX_RESOURCES_DIR "/icons/mainicon-48.png");
        QTest::newRow("32 from 64")
            << 32 << QStringLiteral(ULVOX_RESOURCES_DIR "/icons/mainicon-64.png");
        QTest::newRow("64 from 128")
            << 64 << QStringLiteral(ULVOX_RESOURCES_DIR "/icons/mainicon-128.png");
        QTest::newRow("128 from 256")
            << 128 << QStringLiteral(ULVOX_RESOURCES_DIR "/icons/mainicon-256.png");
    }
    void iconTakesTheBitmapOfTwiceTheSize() {
        QFETCH(int, size);
        QFETCH(QString, bitmap);
        const QImage drawn =
            QApplication::windowIcon().pixmap(QSize(size, size), qreal(kScale)).toImage();
        const QImage expected = QImage(bitmap).convertToFormat(drawn.format());
        QCOMPARE(drawn.size(), expected.size());
        QVERIFY(drawn == expected);
    }
};

int main(int argc, char** argv) {
    qputenv("QT_SCALE_FACTOR", QByteArray::number(kScale));
    toolkit::QtBackend backend;
    toolkit::TApplication application(backend);
    toolkit::Application->SetTitle("Duzar Ozedozo ULVOX");
    widgettest::FailOnForgottenModalBox();
    HighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "HighDpiTest.moc"
