/*
 * Asks Qt's accessibility interfaces what a screen reader would be told about the main window, and
 * compares the answers with fixed expectations and with what the window draws. The error table is
 * written before each case and the form is created afterwards, so captions under test come from a
 * known file. Cases then type a code or press keys through the widget test helpers and read back
 * names, roles, states, relations, tree order and text offsets. Cell numbers start at 1 and bit
 * numbers at 0, so cell i stands for bit i - 1 throughout.
 */
#include "WidgetTestSupport.h"
#include "toolkit/qt/QtAccessibility.h"
#include "toolkit/qt/QtFormWindow.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QStringList>
#include <utility>

namespace {

// Ends the test program through qFatal when there is no interface, so callers can dereference the
// result without a check. The object's name goes into the message, as a failure here has no row or
// comparison to identify it.
QAccessibleInterface* Accessible(QObject* object) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    if (!accessible)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return accessible;
}

// Takes the portable control instead of a QObject: labels, shapes and the image are looked up this
// way, while the entry field and the panel are reached through their widgets. It ends the program
// on a missing interface just as the other overload does.
QAccessibleInterface* Accessible(toolkit::TControl* control) {
    QAccessibleInterface* accessible = toolkit::AccessibleOf(*control);
    if (!accessible)
        qFatal("no accessible interface for %s", control->Name().c_str());
    return accessible;
}

// The static type of the argument selects the overload of Accessible, so one helper serves toolkit
// controls and Qt objects alike.
template <class Object> QString Name(Object* object) {
    return Accessible(object)->text(QAccessible::Name);
}

// The list starts at 0 and the cells at 1: the name of cell i is at index i - 1, which is also its
// bit number.
QStringList CellNames(TForm1& form) {
    QStringList names;
    for (int i = 1; i <= TForm1::kCells; ++i)
        names << Name(form.shpRealTimeErrors[i]);
    return names;
}

// "1" for a cell whose interface says checked, "0" otherwise, cell 32 first as the code reads.
QString CheckedBits(TForm1& form) {
    QString bits;
    // Counting down puts the highest bit leftmost, as in the output of Bits, so the two strings
    // compare directly. With only cell 1 checked the result is 31 zeros and a final 1.
    for (int i = TForm1::kCells; i >= 1; --i)
        bits += Accessible(form.shpRealTimeErrors[i])->state().checked ? '1' : '0';
    return bits;
}

// Every case starts from this table unless it writes its own.
constexpr const char* kTable = "Supply voltage low\r\nPump && valve fault\r\nFuse blown\r\n";

using KeyList = QList<std::pair<Qt::Key, Qt::KeyboardModifiers>>;

// Turns a hexadecimal code into its 32 binary digits. "000000A5" parses to 165, prints as
// "10100101" and is padded on the left with 24 zeros; without the padding it could not equal the
// fixed-length string of CheckedBits. The code must hold at least one hexadecimal digit, as
// std::stoul throws otherwise.
QString Bits(std::string_view code) {
    return QString::number(std::stoul(std::string(code), nullptr, 16), 2).rightJustified(32, '0');
}

} // namespace

// Qt Test runs each private slot as a case, and a slot ending in _data supplies the rows of the
// case it is named after. Q_OBJECT in a source file is why the moc output is included at the end,
// after the class is complete.
class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every case and every data row, so a table rewritten or removed by one row does
    // not reach the next. It must come before the form is created, which is why the cases build
    // their own form.
    void init() { widgettest::WriteErrorTable(kTable); }

    // The table's second line holds "&&", which is drawn as a single ampersand; the label's
    // accessible name must be the drawn form, "Pump & valve fault", not the text of the file.
    void windowAndLabelsAreNamedByWhatTheyShow() {
        auto form = widgettest::ShowMainWindow();
        QAccessibleInterface* window = Accessible(toolkit::WidgetOf(*form));
        QCOMPARE(window->role(), QAccessible::Window);
        QCOMPARE(window->text(QAccessible::Name), QString("Duzar Ozedozo ULVOX"));

        const std::vector<std::pair<toolkit::TLabel*, QString>> labels = {
            {form->Label1, "Error Code:"},
            {form->Label2, "Enter Error code that apears on ULVOX screen"},
            {form->lblErrorTable, "Error table"},
            {form->lblRealTimeErrors[1], "Supply voltage low"},
            {form->lblRealTimeErrors[2], "Pump & valve fault"},
        };
        for (const auto& [label, name] : labels) {
            QCOMPARE(Accessible(label)->role(), QAccessible::StaticText);
            QCOMPARE(Name(label), name);
        }
    }

    void entryFieldIsEditableTextNamedByItsLabel_data() {
        QTest::addColumn<std::string>("typed");
        QTest::addColumn<QString>("value");
        QTest::newRow("at start") << std::string() << QString("00000000");
        QTest::newRow("digits") << std::string("000000A5") << QString("000000A5");
        // Characters that are no hexadecimal digits become 0 and still take up a position: G and x
        // turn into zeros, giving 120406f8. The lower-case f stays as typed.
        QTest::newRow("filtered") << std::string("12G4x6f8") << QString("120406f8");
    }
    void entryFieldIsEditableTextNamedByItsLabel() {
        QFETCH(std::string, typed);
        QFETCH(QString, value);
        auto form = widgettest::ShowMainWindow();
        // An empty string means that nothing is typed, so the row sees the field as the form set
        // it up.
        if (!typed.empty())
            widgettest::TypeCode(*form, typed);
        QAccessibleInterface* field = Accessible(widgettest::WidgetOf(form->MaskEdit1));
        QCOMPARE(field->role(), QAccessible::EditableText);
        QCOMPARE(field->text(QAccessible::Name), QString("Error Code:"));
        QCOMPARE(field->text(QAccessible::Value), value);
        QVERIFY(field->state().editable);
        QVERIFY(field->state().focusable);

        QAccessibleTextInterface* text = field->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 8);
        // The end offset is exclusive, so 0 to characterCount() covers the whole text.
        QCOMPARE(text->text(0, text->characterCount()), value);

        // Qt's Label relation is labelled-by, its Labelled label-for.
        const auto labelledBy = field->relations();
        // The link is checked from both ends because each interface reports its own relations. The
        // comparison is by pointer, so looking up the same control twice has to yield the same
        // interface object.
        QCOMPARE(labelledBy.size(), 1);
        QCOMPARE(labelledBy.front().first, toolkit::AccessibleOf(*form->Label1));
        QCOMPARE(labelledBy.front().second, QAccessible::Label);
        const auto labelFor = Accessible(form->Label1)->relations();
        QCOMPARE(labelFor.size(), 1);
        QCOMPARE(labelFor.front().first, field);
        QCOMPARE(labelFor.front().second, QAccessible::Labelled);
    }

    // The field's description names the conditions that the code sets, in cell order, by the
    // names the cells read; a change of the set is told once, and nothing else is.
    void entryFieldDescribesWhatIsSet_data() {
        QTest::addColumn<std::string>("typed");
        QTest::addColumn<QString>("description");
        QTest::newRow("at start") << std::string() << QString("none set");
        QTest::newRow("cleared again") << std::string("00000000") << QString("none set");
        // 80000005 has bits 0, 2 and 31 set, hence cells 1, 3 and 32. The first and third lines of
        // the table name two of them; the table has no line for cell 32, which falls back to its
        // bit number.
        QTest::newRow("named and numbered")
            << std::string("80000005") << QString("3 set: Supply voltage low, Fuse blown, Bit 31");
    }
    void entryFieldDescribesWhatIsSet() {
        QFETCH(std::string, typed);
        QFETCH(QString, description);
        auto form = widgettest::ShowMainWindow();
        if (!typed.empty())
            widgettest::TypeCode(*form, typed);
        QCOMPARE(Accessible(widgettest::WidgetOf(form->MaskEdit1))->text(QAccessible::Description),
                 description);
    }

    // What a reader hears of the window in its order: the heading, the field after its label,
    // the logo, then the panel with its heading before its cells.
    void treeIsInReadingOrder() {
        auto form = widgettest::ShowMainWindow();
        QAccessibleInterface* client = Accessible(widgettest::WidgetOf(form->Client()));
        const std::vector<QAccessibleInterface*> expected = {
            Accessible(form->Label2), Accessible(form->Label1),
            Accessible(widgettest::WidgetOf(form->MaskEdit1)), Accessible(form->Image1),
            Accessible(widgettest::WidgetOf(form->Panel13))};
        // A failed QCOMPARE leaves the test function, so the loop below never asks for a child
        // beyond the count.
        QCOMPARE(client->childCount(), static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i)
            QCOMPARE(client->child(static_cast<int>(i)), expected[i]);
    }

    // A reader follows the caret and the selection through the field's text interface (the
    // events that tell it of each move are the portable field's, MaskEditTest): each row
    // starts from 8000A0C1 typed, the cursor at the end.
    void entryFieldIsFollowedByCaretAndSelection_data() {
        // An empty "selected" means that no selection may be reported. The field's cursor rests on
        // a character, but that alone does not count as a selection: after Home the caret is 0 and
        // nothing is selected.
        QTest::addColumn<KeyList>("keys");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("selected");
        const auto key = [](Qt::Key k) { return std::pair(k, Qt::KeyboardModifiers()); };
        const auto shift = [](Qt::Key k) {
            return std::pair(k, Qt::KeyboardModifiers(Qt::ShiftModifier));
        };
        QTest::newRow("Home") << KeyList{key(Qt::Key_Home)} << 0 << "";
        QTest::newRow("Right") << KeyList{key(Qt::Key_Home), key(Qt::Key_Right)} << 1 << "";
        QTest::newRow("Left from the end") << KeyList{key(Qt::Key_Left)} << 7 << "";
        QTest::newRow("End") << KeyList{key(Qt::Key_Home), key(Qt::Key_End)} << 8 << "";
        // The cursor already covers the first character, so one Shift+Right extends over the
        // second as well: the selection is "80" and the caret, its moving end, is at 2 rather than
        // 1.
        QTest::newRow("Shift+Right")
            << KeyList{key(Qt::Key_Home), shift(Qt::Key_Right)} << 2 << "80";
        QTest::newRow("Shift+Right twice")
            << KeyList{key(Qt::Key_Home), shift(Qt::Key_Right), shift(Qt::Key_Right)} << 3 << "800";
        // Going back one step shrinks the selection to the cursor's own character, which is
        // reported as no selection with the caret at 0 again.
        QTest::newRow("Shift+Left back to the cursor")
            << KeyList{key(Qt::Key_Home), shift(Qt::Key_Right), shift(Qt::Key_Left)} << 0 << "";
        // Left from the end puts the cursor on the last character, offset 7. Shift+Home keeps that
        // character in the selection, so all eight are selected while the caret sits at the low
        // end.
        QTest::newRow("Shift+Home, caret at the start")
            << KeyList{key(Qt::Key_Left), shift(Qt::Key_Home)} << 0 << "8000A0C1";
        QTest::newRow("typed over") << KeyList{key(Qt::Key_Home), key(Qt::Key_5)} << 1 << "";
        QTest::newRow("Up moves nothing") << KeyList{key(Qt::Key_Up)} << 8 << "";
    }
    void entryFieldIsFollowedByCaretAndSelection() {
        QFETCH(KeyList, keys);
        QFETCH(int, caret);
        QFETCH(QString, selected);
        auto form = widgettest::ShowMainWindow();
        widgettest::TypeCode(*form, "8000A0C1");
        QWidget* widget = widgettest::WidgetOf(form->MaskEdit1);
        QAccessibleInterface* field = Accessible(widget);
        QAccessibleTextInterface* text = field->textInterface();
        // Confirms the starting point of every row: after eight typed characters the caret is
        // behind the last one, at offset 8.
        QCOMPARE(text->cursorPosition(), 8);

        for (const auto& [key, modifiers] : keys)
            QTest::keyClick(widget, key, modifiers);
        QCOMPARE(text->cursorPosition(), caret);
        QCOMPARE(text->selectionCount(), selected.isEmpty() ? 0 : 1);
        int start = -1, end = -1;
        // Rows without a selection go through here too, so the offsets left in start and end must
        // then span no text.
        text->selection(0, &start, &end);
        QCOMPARE(text->text(start, end), selected);
    }

    // Flat review and the mouse read the field by its characters' places on the screen.
    void entryFieldCharactersHaveTheirBoxes() {
        auto form = widgettest::ShowMainWindow();
        widgettest::TypeCode(*form, "8000A0C1");
        QAccessibleTextInterface* text =
            Accessible(widgettest::WidgetOf(form->MaskEdit1))->textInterface();
        const QRect field = Accessible(widgettest::WidgetOf(form->MaskEdit1))->rect();
        // QRect::right() is the last column inside the rectangle, so a box that touches its
        // predecessor begins at previousRight + 1. Starting from the field's left edge makes the
        // same comparison work for the first character.
        int previousRight = field.left();
        for (int i = 0; i < 8; ++i) {
            const QRect box = text->characterRect(i);
            QVERIFY(!box.isEmpty());
            QVERIFY(field.contains(box));
            QVERIFY(box.left() >= previousRight);
            previousRight = box.right();
            // The centre of each box has to lead back to its own index, so that the
            // offset-to-place and place-to-offset queries agree.
            QCOMPARE(text->offsetAtPoint(box.center()), i);
            int start = -1, end = -1;
            QCOMPARE(text->textAtOffset(i, QAccessible::CharBoundary, &start, &end),
                     QString("8000A0C1").mid(i, 1));
            QCOMPARE(std::pair(start, end), std::pair(i, i + 1));
        }
        // At the end, the caret's place, where a magnifier follows it.
        QCOMPARE(text->characterRect(8).left(), previousRight + 1);
        // A point just outside the field's top left corner belongs to no character and gives -1.
        QCOMPARE(text->offsetAtPoint(field.topLeft() - QPoint(1, 1)), -1);
        int start = -1, end = -1;
        // The edges of the text: nothing lies before offset 0, the character after offset 6 is the
        // last one, "1", and offset 8 is the caret's place at the end, with no character of its
        // own.
        QCOMPARE(text->textBeforeOffset(0, QAccessible::CharBoundary, &start, &end), QString());
        QCOMPARE(text->textAfterOffset(6, QAccessible::CharBoundary, &start, &end), QString("1"));
        QCOMPARE(text->textAtOffset(8, QAccessible::CharBoundary, &start, &end), QString());
    }

    // Both systems read the same states: labels and the logo read-only, cells read-only
    // check boxes, the field focusable and editable.
    void statesAreTheControlsOwn() {
        auto form = widgettest::ShowMainWindow();
        for (QAccessibleInterface* readOnly :
             {Accessible(form->Label1), Accessible(form->lblErrorTable),
              Accessible(form->Image1)}) {
            QVERIFY(readOnly->state().readOnly);
            QVERIFY(!readOnly->state().focusable);
        }
        // Focus is expected without any click or key from this test: the field has it once the
        // window is shown.
        const QAccessible::State field = Accessible(widgettest::WidgetOf(form->MaskEdit1))->state();
        QVERIFY(field.focusable && field.focused && field.editable && !field.readOnly);
    }

    void cellsAreNamedByTheirCaptionOrTheirBit_data() {
        QTest::addColumn<bool>("table");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QStringList>("names");
        QStringList bits;
        for (int bit = 0; bit < TForm1::kCells; ++bit)
            bits << QString("Bit %1").arg(bit);
        // Starts from the fallback names, so that only cells with a line in the table differ from
        // "Bit n".
        QStringList table = bits;
        table[0] = "Supply voltage low";
        table[1] = "Pump & valve fault";
        table[2] = "Fuse blown";
        QTest::newRow("three lines") << true << QByteArray() << table;
        QStringList partial = bits;
        // An empty line still uses up its cell: cell 2 keeps "Bit 1" and the third line goes to
        // cell 3 instead of moving up.
        partial[0] = "Alpha";
        partial[2] = "Gamma & delta";
        QTest::newRow("short table, empty line")
            << true << QByteArray("Alpha\r\n\r\nGamma && delta\r\n") << partial;
        // What is read is what is drawn: a lone "&" at the end is neither.
        QStringList ampersands = bits;
        // The first line, a lone "&", draws nothing, so cell 1 keeps "Bit 0". "A&" loses its
        // ampersand, and in "&&&" the first two make one "&" while the third is dropped.
        ampersands[1] = "A";
        ampersands[2] = "&";
        QTest::newRow("lone trailing ampersands")
            << true << QByteArray("&\r\nA&\r\n&&&\r\n") << ampersands;
        QTest::newRow("no table") << false << QByteArray() << bits;
    }
    void cellsAreNamedByTheirCaptionOrTheirBit() {
        QFETCH(bool, table);
        QFETCH(QByteArray, contents);
        QFETCH(QStringList, names);
        // Empty contents with table set do not mean an empty file: the table that init wrote stays
        // in place.
        if (!table)
            widgettest::RemoveErrorTable();
        else if (!contents.isEmpty())
            widgettest::WriteErrorTable(contents.toStdString());
        std::unique_ptr<TForm1> form;
        // The form is created inside the helper because a modal box opened during creation would
        // hold up the call until something answered it.
        widgettest::AnswerModalBoxes([&] { form = widgettest::CreateMainWindow(); });
        QCOMPARE(CellNames(*form), names);
        // Only the cell falls back to its bit number. The caption label of such a cell has an
        // empty name, since it shows nothing.
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(Name(form->lblRealTimeErrors[i]),
                     names[i - 1].startsWith("Bit ") ? QString() : names[i - 1]);
    }

    void cellStateFollowsEveryDecodingAndTheFill() {
        auto form = widgettest::ShowMainWindow();
        QCOMPARE(CheckedBits(*form), Bits("00000000"));
        // One form goes through all the codes, so each must clear what the one before it set as
        // well as set its own bits: 0F0F0F0F after FFFFFFFF unchecks half the cells, and the last
        // code unchecks the rest.
        for (std::string_view code : {"000000A5", "80000001", "FFFFFFFF", "0F0F0F0F", "00000000"}) {
            widgettest::TypeCode(*form, code);
            QCOMPARE(CheckedBits(*form), Bits(code));
            for (int i = 1; i <= TForm1::kCells; ++i) {
                // Ties the state to the pixels: a cell must be checked exactly when it is drawn
                // red, so fill and accessible state cannot drift apart.
                const bool red = widgettest::DrawnCellColor(*form, i) == QColor(Qt::red);
                QCOMPARE(Accessible(form->shpRealTimeErrors[i])->state().checked, red);
            }
        }
    }

    // A reader meets each cell once, as a check box named by its caption, in cell order, and
    // finds it anywhere in the cell, over its caption too; the caption is no object of its own.
    void treeHasOneObjectPerCellInCellOrder() {
        auto form = widgettest::ShowMainWindow();
        QWidget* panelWidget = widgettest::WidgetOf(form->Panel13);
        QAccessibleInterface* panel = Accessible(panelWidget);
        // The extra child is the heading at index 0, which makes the child index of a cell equal
        // to its number.
        QCOMPARE(panel->childCount(), TForm1::kCells + 1);
        QCOMPARE(panel->child(0)->text(QAccessible::Name), QString("Error table"));
        for (int i = 1; i <= TForm1::kCells; ++i) {
            QCOMPARE(panel->child(i), Accessible(form->shpRealTimeErrors[i]));
            QCOMPARE(panel->child(i)->role(), QAccessible::CheckBox);
            QCOMPARE(panel->indexOfChild(Accessible(form->shpRealTimeErrors[i])), i);
        }
        // With the table of init, cell 1 has a caption while cells 6 and 32 have none, so the
        // lookup is tried over filled and empty labels.
        for (int i : {1, 6, 32}) {
            const QRect caption = widgettest::Geometry(form->lblRealTimeErrors[i]);
            // Inside the outline, which neighbours share.
            const QRect inside =
                widgettest::Geometry(form->shpRealTimeErrors[i]).adjusted(1, 1, -1, -1);
            for (const QPoint at : {caption.center(), caption.topLeft(), inside.bottomLeft()}) {
                // The geometry is in the panel's coordinates, whereas childAt expects screen
                // coordinates.
                const QPoint global = panelWidget->mapToGlobal(at);
                QCOMPARE(panel->childAt(global.x(), global.y()),
                         Accessible(form->shpRealTimeErrors[i]));
            }
        }
    }

    // The logo is a graphic named by what it reads. The application is named by its title,
    // while its id stays the X11 window class and the Wayland app id.
    void logoAndApplicationAreNamed() {
        auto form = widgettest::ShowMainWindow();
        QAccessibleInterface* logo = Accessible(form->Image1);
        QCOMPARE(logo->role(), QAccessible::Graphic);
        QCOMPARE(logo->text(QAccessible::Name), QString("ULVOX Error Codes"));
        QAccessibleInterface* client = Accessible(widgettest::WidgetOf(form->Image1->Parent()));
        // indexOfChild gives -1 for an object that is not a child, so this shows that the logo can
        // be reached from its parent in the tree.
        QVERIFY(client->indexOfChild(logo) >= 0);

        QCOMPARE(Accessible(QCoreApplication::instance())->text(QAccessible::Name),
                 QString("Duzar Ozedozo ULVOX"));
        QCOMPARE(QCoreApplication::applicationName(), QString("org.duzarozedozo.ulvox"));
        QCOMPARE(QGuiApplication::desktopFileName(), QString("org.duzarozedozo.ulvox"));
    }

    void cellsTakeNoInput() {
        auto form = widgettest::ShowMainWindow();
        for (int i : {1, 32}) {
            QAccessibleInterface* cell = Accessible(form->shpRealTimeErrors[i]);
            const QAccessible::State state = cell->state();
            // A cell is checkable so that its checked state means something to a reader, yet
            // read-only and outside the focus order, as the code alone decides it.
            QVERIFY(state.checkable);
            QVERIFY(state.readOnly);
            QVERIFY(!state.focusable);
            QAccessibleActionInterface* actions = cell->actionInterface();
            // Either no action interface or one with an empty list is accepted; in both cases a
            // reader is offered nothing to press or toggle.
            QVERIFY(!actions || actions->actionNames().isEmpty());
        }
    }
};

ULVOX_WIDGET_TEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
