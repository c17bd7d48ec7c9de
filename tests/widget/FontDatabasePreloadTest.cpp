#include "WidgetTestSupport.h"
#include "toolkit/Label.h"
#include "toolkit/qt/QtFontDatabasePreload.h"
#include "toolkit/qt/QtFormWindow.h"

#include <QFontDatabase>
#include <QFontMetrics>

// The font database is filled beside the main thread while a layout loads; the layout measures
// no text until its loading ends, and the preload ends cleanly whether or not it got to fill.
class FontDatabasePreloadTest : public QObject {
    Q_OBJECT

private slots:
    void endsWithoutFilling() {
        { const toolkit::FontDatabasePreload preload; }
        toolkit::FontDatabasePreload preload;
        preload.Finish();
        preload.Finish();
    }

    void fillsOnceTheApplicationExists() {
        toolkit::FontDatabasePreload preload;
        preload.ApplicationCreated();
        preload.Finish();
        QVERIFY(QFontDatabase::families().contains("DejaVu Sans Condensed"));
    }

    void layoutMeasuresTextWhenItsLoadingEnds() {
        toolkit::TForm form;
        form.SetFont("MS Sans Serif", 11);
        const auto create = [&] {
            return toolkit::CreateControl<toolkit::TLabel>(*form.Client(), form.Client(), "", 0, 0,
                                                           0, 0);
        };
        auto* plain = create();
        plain->SetCaption("Error Code:");
        auto* own = create();
        own->SetFont("MS Sans Serif", 17, true, toolkit::clRed);
        own->SetCaption("Error Code:");
        QVERIFY(form.Loading());
        // Nothing measured yet: the auto-sized labels keep the size they were created with.
        for (toolkit::TLabel* label : {plain, own})
            QCOMPARE(widgettest::Geometry(label).size(), QSize(0, 0));

        form.AfterConstruction();
        QVERIFY(!form.Loading());
        QCOMPARE(toolkit::WidgetOf(form)->font().pixelSize(), 11);
        QCOMPARE(widgettest::FontOf(own).pixelSize(), 17);
        QVERIFY(widgettest::FontOf(own).bold());
        QCOMPARE(widgettest::FontOf(plain), toolkit::WidgetOf(form)->font());
        for (toolkit::TLabel* label : {plain, own}) {
            const QFontMetrics metrics(widgettest::FontOf(label));
            QCOMPARE(widgettest::Geometry(label).size(),
                     QSize(metrics.horizontalAdvance("Error Code:"), metrics.height()));
        }

        // Once loaded, a caption is measured as it is set.
        plain->SetCaption("Error Code: and more");
        QCOMPARE(plain->Width(),
                 QFontMetrics(widgettest::FontOf(plain)).horizontalAdvance("Error Code: and more"));
    }
};

ULVOX_WIDGET_TEST_MAIN(FontDatabasePreloadTest)
#include "FontDatabasePreloadTest.moc"
