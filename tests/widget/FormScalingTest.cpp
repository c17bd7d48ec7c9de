#include "WidgetTestSupport.h"
#include "toolkit/Backend.h"
#include "toolkit/FontMetrics.h"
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
    // scaled: its place follows the ratio, its fitted size does not a second time. Where the
    // caption is wider than the label's scaled box, the label is shown in the largest font in
    // which it keeps within that box, as it keeps within its box unscaled.
    void autoSizedLabelFitsItsCaptionAfterScaling_data() {
        scalesLayoutByMeasuredTextHeight_data();
    }

    void autoSizedLabelFitsItsCaptionAfterScaling() {
        QFETCH(int, designed);
        toolkit::TForm form;
        form.SetFont("MS Sans Serif", 11);
        const int measured = toolkit::CurrentBackend().MeasureFont({"MS Sans Serif", 11})->Height();
        form.SetDesignTextHeight(measured + designed);
        const toolkit::LayoutScale scale{measured, measured + designed};
        const std::string caption = "Enter Error code that apears on ULVOX screen";

        auto* label = toolkit::CreateControl<toolkit::TLabel>(*form.Client(), form.Client(), "", 8,
                                                              8, 223, 13);
        label->SetCaption(caption);
        form.AfterConstruction();

        const auto shown = toolkit::CurrentBackend().MeasureFont(label->ShownFont());
        QCOMPARE(widgettest::Geometry(label),
                 QRect(scale.Of(8), scale.Of(8), shown->Advance(caption), shown->Height()));
        if (label->ShownFont() == label->Font())
            return;
        QVERIFY(scale.Scales());
        QVERIFY(label->Width() <= scale.Of(223) && label->Height() <= scale.Of(13));
        toolkit::TFont larger = label->ShownFont();
        ++larger.height;
        QVERIFY(toolkit::CurrentBackend().MeasureFont(larger)->Advance(caption) > scale.Of(223) ||
                toolkit::CurrentBackend().MeasureFont(larger)->Height() > scale.Of(13));
    }

    // The fitting, caption by caption: a caption that fits its scaled box keeps the label's
    // font; one that does not is shown in the largest font that fits, from the scaled one
    // down, whether the label has a font of its own or the window's. The label's own font
    // stays what the layout scaled it to.
    void captionKeepsWithinItsScaledBox_data() {
        QTest::addColumn<int>("ownFontHeight"); // 0: the window's font
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("designWidth");
        QTest::addColumn<bool>("fitted");
        QTest::newRow("window's font, room to spare") << 0 << "Error table" << 120 << false;
        QTest::newRow("window's font, too wide") << 0 << "Error table" << 30 << true;
        QTest::newRow("own font, room to spare") << 17 << "Error Code:" << 200 << false;
        QTest::newRow("own font, too wide") << 17 << "Error Code:" << 60 << true;
    }

    void captionKeepsWithinItsScaledBox() {
        QFETCH(int, ownFontHeight);
        QFETCH(QString, caption);
        QFETCH(int, designWidth);
        QFETCH(bool, fitted);
        toolkit::TForm form;
        form.SetFont("MS Sans Serif", 11);
        const int measured = toolkit::CurrentBackend().MeasureFont({"MS Sans Serif", 11})->Height();
        // A layout made for a font that measures 4 pixels less than this one: scaled up.
        form.SetDesignTextHeight(measured - 4);
        const toolkit::LayoutScale scale{measured, measured - 4};
        auto* label = toolkit::CreateControl<toolkit::TLabel>(*form.Client(), form.Client(), "", 8,
                                                              8, designWidth, 30);
        if (ownFontHeight > 0)
            label->SetFont("MS Sans Serif", ownFontHeight, false, toolkit::clWindowText);
        label->SetCaption(caption.toStdString());
        form.AfterConstruction();

        const toolkit::TFont scaled{"MS Sans Serif", scale.Of(ownFontHeight > 0 ? 17 : 11)};
        if (ownFontHeight > 0)
            QCOMPARE(label->Font(), scaled);
        QCOMPARE(label->ShownFont() != label->Font(), fitted);
        QCOMPARE(label->Width(), toolkit::CurrentBackend()
                                     .MeasureFont(label->ShownFont())
                                     ->Advance(caption.toStdString()));
        if (!fitted)
            return;
        QVERIFY(label->ShownFont().height <= scaled.height);
        QVERIFY(label->Width() <= scale.Of(designWidth));
        toolkit::TFont larger = label->ShownFont();
        ++larger.height;
        QVERIFY(larger.height > scaled.height ||
                toolkit::CurrentBackend().MeasureFont(larger)->Advance(caption.toStdString()) >
                    scale.Of(designWidth));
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
