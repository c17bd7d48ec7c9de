/*
 * Runs two short end-to-end checks on the real main window, one where typed hex colours the cells
 * and one where a non-hex paste brings an error box.
 */
#include "WidgetTestSupport.h"

class SmokeTest : public QObject {
    Q_OBJECT
private slots:
    void decodesTypedCode() {
        auto form = widgettest::ShowMainWindow();
        QVERIFY(widgettest::WidgetOf(form->MaskEdit1)->hasFocus());
        widgettest::TypeCode(*form, "000000A5");
        // Typed zeros read back as blanks. The word is 0xA5, binary 10100101, so bit 0 paints cell
        // 1 red and clear bit 1 leaves cell 2 white.
        QCOMPARE(form->MaskEdit1->Text(), std::string("      A5"));
        QCOMPARE(widgettest::DrawnCellColor(*form, 1), QColor(Qt::red));
        QCOMPARE(widgettest::DrawnCellColor(*form, 2), QColor(Qt::white));
    }
    void reportsNonHexPaste() {
        auto form = widgettest::ShowMainWindow();
        QGuiApplication::clipboard()->setText("xyz");
        QTest::keyClick(widgettest::WidgetOf(form->MaskEdit1), Qt::Key_Home);
        const auto boxes = widgettest::AnswerModalBoxes([&] {
            QTest::keyClick(widgettest::WidgetOf(form->MaskEdit1), Qt::Key_Insert,
                            Qt::ShiftModifier);
        });
        QCOMPARE(boxes.size(), std::size_t(1));
        // The five positions left blank are quoted as zeros.
        QCOMPARE(boxes[0].text, QString("'$xyz00000' is not a valid integer value."));
        QCOMPARE(boxes[0].title, QString("Duzar Ozedozo ULVOX"));
    }
};

ULVOX_WIDGET_TEST_MAIN(SmokeTest)
#include "SmokeTest.moc"
