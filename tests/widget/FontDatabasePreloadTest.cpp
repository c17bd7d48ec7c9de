#include "toolkit/FontDatabasePreload.h"

#include "WidgetTestSupport.h"
#include "toolkit/Label.h"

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
        auto* plain = new toolkit::TLabel(form.Client());
        plain->SetCaption("Error Code:");
        auto* own = new toolkit::TLabel(form.Client());
        own->SetFont("MS Sans Serif", 17, true, toolkit::clRed);
        own->SetCaption("Error Code:");
        QVERIFY(form.Loading());
        QCOMPARE(own->font(), form.font());

        form.AfterConstruction();
        QVERIFY(!form.Loading());
        QCOMPARE(form.font().pixelSize(), 11);
        QCOMPARE(own->font().pixelSize(), 17);
        QVERIFY(own->font().bold());
        for (toolkit::TLabel* label : {plain, own})
            QCOMPARE(label->size(),
                     QSize(QFontMetrics(label->font()).horizontalAdvance("Error Code:"),
                           QFontMetrics(label->font()).height()));

        // Once loaded, a caption is measured as it is set.
        plain->SetCaption("Error Code: and more");
        QCOMPARE(plain->width(),
                 QFontMetrics(plain->font()).horizontalAdvance("Error Code: and more"));
    }
};

ULVOX_WIDGET_TEST_MAIN(FontDatabasePreloadTest)
#include "FontDatabasePreloadTest.moc"
