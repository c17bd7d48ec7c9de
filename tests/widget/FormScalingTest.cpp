#include "WidgetTestSupport.h"
#include "toolkit/Label.h"
#include "toolkit/qt/QtFonts.h"
#include "toolkit/qt/QtFormWindow.h"

#include <QFontMetrics>

// A layout is designed for a window font whose "0" measures a given height; where the font
// measures otherwise, positions, sizes and the controls' own fonts follow the ratio, once.
class FormScalingTest : public QObject {
    Q_OBJECT

private slots:
    void scalesLayoutByMeasuredTextHeight_data() {
        QTest::addColumn<int>("designed");
        QTest::newRow("as designed") << 0;
        QTest::newRow("font measures more than designed") << -4;
        QTest::newRow("font measures less than designed") << 5;
    }

    void scalesLayoutByMeasuredTextHeight() {
        QFETCH(int, designed);
        toolkit::TForm form;
        form.SetFont("MS Sans Serif", 11);
        const int measured = QFontMetrics(toolkit::LayoutFont("MS Sans Serif", 11)).height();
        form.SetDesignTextHeight(measured + designed);

        auto* label = toolkit::CreateControl<toolkit::TLabel>(*form.Client(), form.Client(), "", 20,
                                                              40, 60, 100);
        label->SetAutoSize(false);
        label->SetFont("MS Sans Serif", 20, false, toolkit::clWindowText);
        form.AfterConstruction();

        const auto scaled = [&](int v) {
            const int d = measured + designed;
            return (v * measured + d / 2) / d;
        };
        QCOMPARE(widgettest::Geometry(label),
                 QRect(scaled(20), scaled(40), scaled(60), scaled(100)));
        QCOMPARE(widgettest::FontOf(label).pixelSize(), scaled(20));
        QCOMPARE(toolkit::WidgetOf(form)->ClientWidget()->size(),
                 QSize(scaled(20) + scaled(60), scaled(40) + scaled(100)));
    }

    // An auto-sized label fits its caption in the font it is shown in, however the layout was
    // scaled: its place follows the ratio, its fitted size does not a second time.
    void autoSizedLabelFitsItsCaptionAfterScaling_data() {
        scalesLayoutByMeasuredTextHeight_data();
    }

    void autoSizedLabelFitsItsCaptionAfterScaling() {
        QFETCH(int, designed);
        toolkit::TForm form;
        form.SetFont("MS Sans Serif", 11);
        const QFontMetrics metrics(toolkit::LayoutFont("MS Sans Serif", 11));
        const int measured = metrics.height();
        form.SetDesignTextHeight(measured + designed);

        auto* label = toolkit::CreateControl<toolkit::TLabel>(*form.Client(), form.Client(), "", 8,
                                                              8, 223, 13);
        label->SetCaption("Enter Error code that apears on ULVOX screen");
        form.AfterConstruction();

        const int d = measured + designed;
        QCOMPARE(widgettest::Geometry(label),
                 QRect((8 * measured + d / 2) / d, (8 * measured + d / 2) / d,
                       metrics.horizontalAdvance(
                           QStringLiteral("Enter Error code that apears on ULVOX screen")),
                       measured));
    }

    // While the layout loads, an auto-sized label keeps the size the layout gives it, in the
    // window's font or its own: it is fitted once the layout is scaled, and from then on
    // whenever its caption changes.
    void autoSizedLabelsAreFittedOnceTheLayoutIsLoaded() {
        toolkit::TForm form;
        form.SetFont("MS Sans Serif", 11);
        const auto create = [&](const QRect& bounds) {
            auto* label = toolkit::CreateControl<toolkit::TLabel>(*form.Client(), form.Client(), "",
                                                                  bounds.x(), bounds.y(),
                                                                  bounds.width(), bounds.height());
            label->SetCaption("Error Code:");
            return label;
        };
        auto* plain = create({8, 8, 223, 13});
        auto* own = create({8, 32, 86, 20});
        own->SetFont("MS Sans Serif", 17, true, toolkit::clRed);
        QVERIFY(form.Loading());
        QCOMPARE(widgettest::Geometry(plain), QRect(8, 8, 223, 13));
        QCOMPARE(widgettest::Geometry(own), QRect(8, 32, 86, 20));

        form.SetDesignTextHeight(QFontMetrics(toolkit::LayoutFont("MS Sans Serif", 11)).height());
        form.AfterConstruction();
        QVERIFY(!form.Loading());
        QCOMPARE(widgettest::FontOf(plain), toolkit::WidgetOf(form)->font());
        QCOMPARE(widgettest::FontOf(own).pixelSize(), 17);
        QVERIFY(widgettest::FontOf(own).bold());
        for (toolkit::TLabel* label : {plain, own}) {
            const QFontMetrics metrics(widgettest::FontOf(label));
            QCOMPARE(widgettest::Geometry(label).size(),
                     QSize(metrics.horizontalAdvance("Error Code:"), metrics.height()));
        }

        plain->SetCaption("Error Code: and more");
        QCOMPARE(plain->Width(),
                 QFontMetrics(widgettest::FontOf(plain)).horizontalAdvance("Error Code: and more"));
    }
};

ULVOX_WIDGET_TEST_MAIN(FormScalingTest)
#include "FormScalingTest.moc"
