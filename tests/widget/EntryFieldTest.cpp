/*
 * Drives the main window's eight-character hex field through real key, mouse, input method,
 * clipboard and context menu events and compares what the user would see. A Field opens the window
 * and hooks the change event, then Place() brings the text and the cursor to a known state and
 * sets the change count back to zero. The test sends its input, through Reports() where a message
 * box may open, and checks characters, selection, number of changes and reports. Some tests also
 * read the colours of the drawn cells, which show the last code that could be decoded. Most checks
 * come in pairs, a _data function with the rows and a function that runs one row.
 */
#include "WidgetTestSupport.h"
#include "toolkit/qt/QtAnsiText.h"
#include "toolkit/qt/QtFormWindow.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QRegularExpression>
#include <QTimer>

using toolkit::TMaskEdit;

namespace {

// The real window with the entry field's change events counted on their way to the decoding.
struct Field {
    // The order of these members matters: the initializers of `field` and `edit` read `form`,
    // which therefore has to be declared first. Only `form` owns anything; the other two point
    // into the window and are valid as long as it lives.
    std::unique_ptr<TForm1> form = widgettest::ShowMainWindow();
    TMaskEdit* field = form->MaskEdit1;
    QWidget* edit = widgettest::WidgetOf(field);
    int changes = 0;

    // The capture takes the window's own handler before the assignment replaces it, so decoding
    // still runs after the count. Counting comes first, so a change whose decoding fails is
    // counted as well.
    Field() {
        field->OnChange = [this, decode = field->OnChange](toolkit::TObject* sender) {
            ++changes;
            decode(sender);
        };
    }
    // The installed handler holds this object's address, so a copy would leave it counting in the
    // first object. Declaring the copy operations also keeps the compiler from supplying a move.
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    // The characters as the field holds them, blanks as '0'.
    QString Chars() const { return toolkit::FromAnsi(field->Model().Chars()); }

    // Positions as the user counts them: "4" for the cursor on position 4, "2-5" for a
    // selection, "end" for the cursor after position 8.
    QString Selection() const {
        // The model counts from 0 and the result from 1: SelStart 1 with SelLength 4 gives "2-5".
        // The end is asked for first because no position number describes it.
        const toolkit::MaskEditModel& m = field->Model();
        if (m.AtEnd())
            return "end";
        // A cursor on a character is a selection of length 1, so "4" and a one-character selection
        // at position 4 are the same state.
        if (m.SelLength() == 1)
            return QString::number(m.SelStart() + 1);
        return QString("%1-%2").arg(m.SelStart() + 1).arg(m.SelStart() + m.SelLength());
    }

    // The offscreen platform activates no window when a box or a menu closes, where a window
    // manager gives the activation back to the main window; this does what the manager does.
    void ReturnToWindow() {
        toolkit::WidgetOf(*form)->activateWindow();
        // QVERIFY returns only from this helper. If the window doesn't become active the test is
        // marked as failed, but the calling function carries on.
        QVERIFY(QTest::qWaitForWindowActive(toolkit::WidgetOf(*form)));
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(edit, key, modifiers);
    }

    // Runs the input and gives the texts of the failure reports that it brought, in order.
    QStringList Reports(const std::function<void()>& input) {
        // A modal box holds up the code that opened it until it is answered, so input that can
        // bring one up has to be run through here. The size of the list is the number of reports,
        // and an empty list means that none came.
        QStringList texts;
        for (const widgettest::ModalBox& box : widgettest::AnswerModalBoxes(input))
            texts << box.text;
        return texts;
    }

    // Puts `chars` into the field (typed, or pasted when they are no hex code) and the cursor or
    // selection on `at`, written as Selection() gives it; the change count starts from there.
    void Place(const QString& chars, const QString& at) {
        // Text that isn't eight hex digits, such as "x0345678", can only get in by pasting,
        // because a typed character of that kind ends up as '0'. Pasting overwrites the clipboard,
        // so a test has to set its own clipboard content after calling Place().
        static const QRegularExpression hexCode("^[0-9a-fA-F]{8}$");
        if (hexCode.match(chars).hasMatch()) {
            widgettest::TypeCode(*form, chars.toStdString());
        } else {
            QGuiApplication::clipboard()->setText(chars);
            // Home followed by Shift+End selects all eight positions, so the paste replaces the
            // whole text. The paste leaves a non-hex letter behind and so brings reports;
            // Reports() answers them and the result is dropped, as they belong to the preparation.
            Key(Qt::Key_Home);
            Key(Qt::Key_End, Qt::ShiftModifier);
            Reports([&] { Key(Qt::Key_Insert, Qt::ShiftModifier); });
        }
        if (at == "end") {
            Key(Qt::Key_End);
        } else {
            // A single position gives a list of one entry, so front and back are the same and the
            // second loop doesn't run. For "2-5", Home goes to position 1, one Right to position
            // 2, and three Shift+Right (p = 2, 3, 4) stretch the selection to position 5.
            const QStringList ends = at.split('-');
            const int first = ends.front().toInt();
            Key(Qt::Key_Home);
            for (int p = 1; p < first; ++p)
                Key(Qt::Key_Right);
            for (int p = first; p < ends.back().toInt(); ++p)
                Key(Qt::Key_Right, Qt::ShiftModifier);
        }
        // Typing or pasting the start text raised change events of its own, which must not count
        // towards the test's input.
        changes = 0;
    }
};

// One letter per cell, 'R' red, 'W' white, '?' anything else, cell 1 first.
QString DrawnCells(TForm1& form) {
    QString cells;
    for (int i = 1; i <= TForm1::kCells; ++i) {
        // Cell numbers start at 1, so the letter for cell i stands at index i - 1, as in
        // RedCells().
        const QColor c = widgettest::DrawnCellColor(form, i);
        // The '?' makes a cell of an unexpected colour fail the comparison instead of passing as
        // white.
        cells += c == QColor(Qt::red) ? 'R' : c == QColor(Qt::white) ? 'W' : '?';
    }
    return cells;
}

// Builds the expected counterpart of DrawnCells(): all white, then 'R' for each listed cell. Cell
// 29 goes to index 28, an empty list means all white, and the numbers must lie between 1 and
// kCells.
QString RedCells(const QList<int>& red) {
    QString cells(TForm1::kCells, 'W');
    for (int i : red)
        cells[i - 1] = 'R';
    return cells;
}

// Both ends belong to the range: CellRange(5, 8) gives 5, 6, 7, 8.
QList<int> CellRange(int first, int last) {
    QList<int> cells;
    for (int i = first; i <= last; ++i)
        cells << i;
    return cells;
}

// `converted` is the field's text with its blanks as '0', without the '$' that the message puts in
// front.
QString Report(const QString& converted) {
    return QString("'$%1' is not a valid integer value.").arg(converted);
}

// A key whose layout produces `text`, which QTest::keyClick cannot give beyond ASCII.
class TextKeyEvent : public QTestEvent {
public:
    // The text must not be empty, since simulate() takes the key code from its first character.
    explicit TextKeyEvent(const QString& text) : text_(text) {}
    void simulate(QWidget* w) override {
        // Qt's key codes for Latin letters are the code points of the capitals, hence toUpper():
        // "é" gives U+00C9. toUcs4() joins a surrogate pair into one code point, so an emoji is
        // one key press whose text still holds both halves.
        const auto key = static_cast<Qt::Key>(text_.toUpper().toUcs4().front());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text_);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text_);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
    // QTestEventList clones its events when it is copied, which happens when a list is put into a
    // data row. Without the clone the row would have no event of its own.
    QTestEvent* clone() const override { return new TextKeyEvent(*this); }

private:
    QString text_;
};

// Text that an input method commits.
class CommitEvent : public QTestEvent {
public:
    explicit CommitEvent(const QString& text) : text_(text) {}
    // Commits the text with no key event around it, so this reaches the field by another way than
    // typing does.
    void simulate(QWidget* w) override {
        QInputMethodEvent event;
        event.setCommitString(text_);
        QApplication::sendEvent(w, &event);
    }
    QTestEvent* clone() const override { return new CommitEvent(*this); }

private:
    QString text_;
};

// The modifiers are held for every key in the list, so mixed sequences such as Home followed by
// Shift+Right can't be built with one call.
QTestEventList Keys(std::initializer_list<Qt::Key> keys,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTestEventList events;
    for (Qt::Key key : keys)
        events.addKeyClick(key, modifiers);
    return events;
}

// Makes one click per character, and fits characters that QTest can turn into keys, which means
// ASCII; TextKeyEvent covers the rest.
QTestEventList Typed(const QString& text) {
    QTestEventList events;
    events.addKeyClicks(text);
    return events;
}

// The list takes over the event and deletes it, so callers pass a fresh `new` object and don't
// keep it.
QTestEventList With(QTestEvent* event) {
    QTestEventList events;
    events.append(event);
    return events;
}

// Picks the item of the context menu that the field opens when it gets the menu key, or with
// `shiftF10` when Shift+F10 is pressed in it.
bool ChooseFromContextMenu(QWidget* edit, const QString& item, bool shiftF10 = false) {
    // The timer is set before the menu opens because opening it blocks: the callback runs inside
    // the menu's event loop, while this function is still waiting. That is also what allows the
    // callback to write to the local `chosen` by reference.
    bool chosen = false;
    QTimer::singleShot(0, edit, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            // The '&' that marks the mnemonic is removed from a copy of the text, so callers name
            // items plainly, as in "Copy". A disabled item doesn't count as found, and the
            // function then returns false.
            if (action->text().remove('&') == item && action->isEnabled()) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
                return;
            }
        }
        // Without a match the menu has to be closed here, or its event loop would go on and the
        // test would hang.
        menu->close();
    });
    if (shiftF10) {
        QTest::keyClick(edit, Qt::Key_F10, Qt::ShiftModifier);
        return chosen;
    }
    // The event is sent straight to the field, with a keyboard reason and a point just inside the
    // widget, given in local and in screen coordinates.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2),
                            edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(edit, &event);
    return chosen;
}

// A default-constructed QString is null, which isNull() tells apart from an empty string. paste()
// clears the clipboard for it instead of setting a text.
const QString kNoText; // for a clipboard that holds no text at all

} // namespace

// Each test function makes its own Field and with it a new window, so no text or selection passes
// from row to row. The clipboard belongs to the whole application and does carry over, which is
// why tests that depend on it set it themselves.
class EntryFieldTest : public QObject {
    Q_OBJECT
private slots:
    void startsFocusedWithEverythingSelected() {
        Field f;
        QCOMPARE(QApplication::focusWidget(), f.edit);
        QCOMPARE(f.Selection(), QString("1-8"));
        // The field really holds eight blanks; Chars() shows them as zeros, as the check after
        // typing '5' does with "50000000".
        QCOMPARE(f.field->Text(), std::string("        "));
        QCOMPARE(DrawnCells(*f.form), RedCells({}));

        QTest::keyClick(f.edit, '5');
        QCOMPARE(f.Chars(), QString("50000000"));
        QCOMPARE(f.Selection(), QString("2"));
        QCOMPARE(f.changes, 1);
    }

    // Eight like characters are drawn alike, one whole pixel pitch apart: a glyph placed at a
    // fraction of a pixel would be drawn differently from its neighbours and stand unevenly.
    void drawsLikeCharactersAlikeAtOnePitch() {
        Field f;
        f.edit->clearFocus();
        const QImage image = f.edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // This point has to lie to the right of the last character. If it hit ink, the comparison
        // below would take the background for ink.
        const QRgb background = image.pixel(image.width() - 4, image.height() / 2);
        int first = -1, last = -1;
        // Two pixels are left out on each side to keep the field's edge out of the search. As x
        // only grows, the first hit is the left end of the ink and the latest hit the right end.
        for (int x = 2; x < image.width() - 2; ++x)
            for (int y = 2; y < image.height() - 2; ++y)
                if (image.pixel(x, y) != background) {
                    first = first < 0 ? x : first;
                    last = x;
                }
        QVERIFY(first >= 0);
        const int extent = last - first + 1;
        // A glyph no wider than the pitch means that eight pitches cover the ink, so the search
        // can start at an eighth of it. With a pitch of 8 and glyphs 6 wide the ink is 62: the
        // search tries 7, then finds 8, where 62 - 56 leaves the glyph width 6.
        bool alike = false;
        // With a pitch p, the ink runs 7 p plus one glyph's width.
        for (int pitch = std::max(1, extent / 8); 7 * pitch < extent && !alike; ++pitch) {
            // With this width the eighth glyph, moved by 7 pitches, ends exactly on the last
            // column of ink.
            const QRect glyph(first, 2, extent - 7 * pitch, image.height() - 4);
            alike = true;
            for (int i = 1; i < 8 && alike; ++i)
                alike = image.copy(glyph.translated(i * pitch, 0)) == image.copy(glyph);
        }
        QVERIFY2(alike, qPrintable(QString("ink from x %1 to %2").arg(first).arg(last)));
    }

    void keyboard_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QTestEventList>("keys");
        QTest::addColumn<QString>("chars");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<int>("changes");

        // These inputs are all taken as a character that isn't allowed: position 3 becomes '0',
        // the cursor moves on to 4 and one change is raised. Return, Escape and Ctrl+V are among
        // them, so Ctrl+V doesn't paste although the clipboard holds text.
        const auto filtered = [](const char* name, QTestEventList keys) {
            QTest::newRow(name) << "12345678"
                                << "3" << keys << "12045678"
                                << "4" << 1;
        };
        filtered("G", Typed("G"));
        filtered("Space", Keys({Qt::Key_Space}));
        filtered("Return", Keys({Qt::Key_Return}));
        filtered("keypad Enter", Keys({Qt::Key_Enter}, Qt::KeypadModifier));
        filtered("Escape", Keys({Qt::Key_Escape}));
        filtered("Ctrl+V", Keys({Qt::Key_V}, Qt::ControlModifier));
        filtered("e acute typed", With(new TextKeyEvent("é")));
        filtered("omega, outside the code page", With(new TextKeyEvent("Ω")));
        filtered("surrogate pair", With(new TextKeyEvent("😀")));
        filtered("e acute committed by an input method", With(new CommitEvent("é")));

        QTest::newRow("hex letter a") << "12345678"
                                      << "3" << Typed("a") << "12a45678"
                                      << "4" << 1;

        // Backspace on position 5 clears position 4, and the cursor stays on 5. Neither Backspace
        // nor Delete closes the gap; the characters behind keep their places.
        QTest::newRow("Backspace") << "12345678"
                                   << "5" << Keys({Qt::Key_Backspace}) << "12305678"
                                   << "5" << 1;
        QTest::newRow("Delete") << "12345678"
                                << "1" << Keys({Qt::Key_Delete}) << "02345678"
                                << "1" << 1;
        QTest::newRow("End, Left") << "12345678"
                                   << "3" << Keys({Qt::Key_End, Qt::Key_Left}) << "12345678"
                                   << "8" << 0;
        QTest::newRow("Home, Right") << "12345678"
                                     << "6" << Keys({Qt::Key_Home, Qt::Key_Right}) << "12345678"
                                     << "2" << 0;
        // The character under the cursor stays in the selection, so two steps left from 3 give
        // "1-3".
        QTest::newRow("Shift+Left")
            << "12345678"
            << "3" << Keys({Qt::Key_Left, Qt::Key_Left}, Qt::ShiftModifier) << "12345678"
            << "1-3" << 0;
        QTest::newRow("Up, Down") << "12345678"
                                  << "3" << Keys({Qt::Key_Up, Qt::Key_Down}) << "12345678"
                                  << "3" << 0;
        // Tab and Shift+Tab change nothing, and keyboard() also checks that the focus is still in
        // the field afterwards.
        QTest::newRow("Tab") << "12345678"
                             << "3" << Keys({Qt::Key_Tab}) << "12345678"
                             << "3" << 0;
        QTest::newRow("Tab on a selection") << "12345678"
                                            << "2-5" << Keys({Qt::Key_Tab}) << "12345678"
                                            << "2-5" << 0;
        QTest::newRow("Shift+Tab")
            << "12345678"
            << "3" << Keys({Qt::Key_Backtab}, Qt::ShiftModifier) << "12345678"
            << "3" << 0;
    }

    void keyboard() {
        QFETCH(QString, start);
        QFETCH(QString, at);
        QFETCH(QTestEventList, keys);
        Field f;
        f.Place(start, at);
        QCOMPARE(f.Selection(), at);
        // Set after Place(), which may use the clipboard itself. The last check finds the same
        // text, so no key in the rows may copy or cut.
        QGuiApplication::clipboard()->setText("ABCD");

        QCOMPARE(f.Reports([&] { keys.simulate(f.edit); }), QStringList());

        QTEST(f.Chars(), "chars");
        QTEST(f.Selection(), "selection");
        QTEST(f.changes, "changes");
        QCOMPARE(QApplication::focusWidget(), f.edit);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("ABCD"));
    }

    void mouse_data() {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to"); // 9: right of the last character
        QTest::addColumn<QString>("selection");

        QTest::newRow("click while all is selected") << "1-8"
                                                     << "click" << 4 << 4 << "4";
        QTest::newRow("click on position 1") << "end"
                                             << "click" << 1 << 1 << "1";
        QTest::newRow("click on position 8") << "3"
                                             << "click" << 8 << 8 << "8";
        QTest::newRow("click right of the text") << "3"
                                                 << "click" << 9 << 9 << "end";
        QTest::newRow("double click") << "end"
                                      << "double click" << 6 << 6 << "6";
        QTest::newRow("drag right") << "end"
                                    << "drag" << 2 << 5 << "2-5";
        // Both the pressed and the released position are selected whatever the direction: from 6
        // to 3 gives "3-6".
        QTest::newRow("drag left") << "end"
                                   << "drag" << 6 << 3 << "3-6";
        QTest::newRow("drag past the text") << "1"
                                            << "drag" << 3 << 9 << "3-8";
    }

    void mouse() {
        QFETCH(QString, at);
        QFETCH(QString, gesture);
        QFETCH(int, from);
        QFETCH(int, to);
        Field f;
        // Entered with everything selected, the cursor rectangle starts at position 1.
        const QWidget* widget = f.edit;
        // Has to be read before Place() moves the cursor, because the rectangle's left edge is the
        // start of the text only while the cursor rectangle is at position 1.
        const int textLeft = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
        f.Place("12345678", at);
        const QFontMetrics metrics(f.edit->font());
        const QString shown = f.Chars();
        const int textRight = textLeft + metrics.horizontalAdvance(shown);
        // Makes sure that the point used for position 9, two pixels to the right of the text, is
        // still inside the widget.
        QVERIFY(textRight + 3 < f.edit->width());
        const auto pointAt = [&](int position) {
            if (position > 8)
                return QPoint(textRight + 2, f.edit->height() / 2);
            // Aims at the middle of the character: for position 4, the width of the first three
            // characters plus half of the fourth.
            const int left = textLeft + metrics.horizontalAdvance(shown.left(position - 1));
            const int width = metrics.horizontalAdvance(shown.mid(position - 1, 1));
            return QPoint(left + width / 2, f.edit->height() / 2);
        };

        if (gesture == "click") {
            QTest::mouseClick(f.edit, Qt::LeftButton, Qt::NoModifier, pointAt(from));
        } else if (gesture == "double click") {
            QTest::mouseDClick(f.edit, Qt::LeftButton, Qt::NoModifier, pointAt(from));
        } else {
            // The drag goes by way of a position between the two ends, as a real one does: from 2
            // to 5 it passes 3.
            QTest::mousePress(f.edit, Qt::LeftButton, Qt::NoModifier, pointAt(from));
            QTest::mouseMove(f.edit, pointAt((from + to) / 2));
            QTest::mouseMove(f.edit, pointAt(to));
            QTest::mouseRelease(f.edit, Qt::LeftButton, Qt::NoModifier, pointAt(to));
        }

        QTEST(f.Selection(), "selection");
        QCOMPARE(f.Chars(), QString("12345678"));
        QCOMPARE(f.changes, 0);
    }

    void paste_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("chars");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<int>("changes");
        QTest::addColumn<int>("reports");

        // A paste first clears the selection, or the character under the cursor, and then fills
        // in. Clearing counts as a change only if it alters the text, so pasting over zeros gives
        // 1 and pasting over "FFFFFFFF" gives 2. A character that isn't taken, like '-', still
        // uses up a position and leaves '0' there.
        QTest::newRow("short") << "00000000"
                               << "1"
                               << "1a-B"
                               << "1a0B0000"
                               << "5" << 1 << 0;
        QTest::newRow("long") << "00000000"
                              << "3"
                              << "DEADBEEF12"
                              << "00DEADBE"
                              << "end" << 1 << 0;
        QTest::newRow("over everything selected") << "FFFFFFFF"
                                                  << "1-8"
                                                  << "12"
                                                  << "12000000"
                                                  << "3" << 2 << 0;
        // Clearing happens even when there is nothing to fill in: the '4' is gone after one
        // change.
        QTest::newRow("no text") << "12345678"
                                 << "4" << kNoText << "12305678"
                                 << "4" << 1 << 0;
        QTest::newRow("space and line break") << "00000000"
                                              << "1"
                                              << "1 2\r\n3"
                                              << "10200300"
                                              << "7" << 1 << 0;
        QTest::newRow("outside the code page") << "00000000"
                                               << "1"
                                               << "Ωé"
                                               << "0é000000"
                                               << "3" << 1 << 1;
        // The pair uses one position, not two, so the '1' lands on position 2.
        QTest::newRow("surrogate pair") << "00000000"
                                        << "1"
                                        << "😀1"
                                        << "01000000"
                                        << "3" << 1 << 0;
        QTest::newRow("non-hex letters") << "00000000"
                                         << "1"
                                         << "xyz"
                                         << "xyz00000"
                                         << "4" << 1 << 1;
        // Clearing gives "x0005678" and filling gives "x0125678"; both still hold the 'x', so each
        // of the two changes is reported.
        QTest::newRow("both changes leave a non-hex letter") << "x0345678"
                                                             << "3-4"
                                                             << "12"
                                                             << "x0125678"
                                                             << "5" << 2 << 2;
    }

    void paste() {
        QFETCH(QString, start);
        QFETCH(QString, at);
        QFETCH(QString, clipboard);
        Field f;
        f.Place(start, at);
        QCOMPARE(f.Selection(), at);
        if (clipboard.isNull())
            QGuiApplication::clipboard()->clear();
        else
            QGuiApplication::clipboard()->setText(clipboard);

        const QStringList reports = f.Reports([&] { f.Key(Qt::Key_Insert, Qt::ShiftModifier); });

        QTEST(f.Chars(), "chars");
        QTEST(f.Selection(), "selection");
        QTEST(f.changes, "changes");
        // QTEST needs the type of the data column, which is int, while size() returns qsizetype.
        QTEST(int(reports.size()), "reports");
    }

    void copyAndCut_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("chars");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<int>("changes");

        // The field starts with 12005678 and the clipboard with 9a.
        QTest::newRow("Ctrl+Insert, cursor") << "Ctrl+Insert"
                                             << "3"
                                             << "0"
                                             << "12005678"
                                             << "3" << 0;
        QTest::newRow("Ctrl+Insert, selection") << "Ctrl+Insert"
                                                << "2-5"
                                                << "2005"
                                                << "12005678"
                                                << "2-5" << 0;
        // There is no character under the cursor at the end, so nothing is copied and the
        // clipboard keeps its old text.
        QTest::newRow("Ctrl+Insert at the end") << "Ctrl+Insert"
                                                << "end"
                                                << "9a"
                                                << "12005678"
                                                << "end" << 0;
        QTest::newRow("menu Copy") << "Copy"
                                   << "2-5"
                                   << "2005"
                                   << "12005678"
                                   << "2-5" << 0;
        QTest::newRow("menu Cut") << "Cut"
                                  << "2-5"
                                  << "2005"
                                  << "10000678"
                                  << "2" << 1;
        QTest::newRow("menu Cut, cursor") << "Cut"
                                          << "8"
                                          << "8"
                                          << "12005670"
                                          << "8" << 1;
        // Two changes: clearing position 2 gives "10005678", then filling gives "19a05678".
        QTest::newRow("menu Paste") << "Paste"
                                    << "2"
                                    << "9a"
                                    << "19a05678"
                                    << "4" << 2;
        // The keyboard's other way to the menu, where a screen reader takes Insert.
        QTest::newRow("Shift+F10 Paste") << "Shift+F10 Paste"
                                         << "2"
                                         << "9a"
                                         << "19a05678"
                                         << "4" << 2;
    }

    void copyAndCut() {
        QFETCH(QString, command);
        QFETCH(QString, at);
        Field f;
        f.Place("12005678", at);
        QCOMPARE(f.Selection(), at);
        QGuiApplication::clipboard()->setText("9a");

        // "Shift+F10 " is ten characters long, so mid(10) leaves the name of the menu item.
        if (command == "Ctrl+Insert")
            f.Key(Qt::Key_Insert, Qt::ControlModifier);
        else if (command.startsWith("Shift+F10 "))
            QVERIFY2(ChooseFromContextMenu(f.edit, command.mid(10), true), qPrintable(command));
        else
            QVERIFY2(ChooseFromContextMenu(f.edit, command), qPrintable(command));
        f.ReturnToWindow();
        QCOMPARE(QApplication::focusWidget(), f.edit);

        QTEST(QGuiApplication::clipboard()->text(), "clipboard");
        QTEST(f.Chars(), "chars");
        QTEST(f.Selection(), "selection");
        QTEST(f.changes, "changes");
    }

    void reportsEachChangeThatLeavesANonHexLetter_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("pasteChanges");
        QTest::addColumn<QStringList>("pasteReports");
        QTest::addColumn<QList<int>>("redAfterPaste");
        QTest::addColumn<QStringList>("typingReports");
        QTest::addColumn<QList<int>>("redAtEnd");

        QTest::newRow("paste on zeros")
            << "00000000" << 1 << QStringList{Report("xyz00000")} << QList<int>{}
            << QStringList{Report("0yz00000"), Report("00z00000")} << QList<int>{};
        // Clearing position 1 leaves a valid code, which is decoded before the filling fails.
        QTest::newRow("clearing decodes")
            << "F00000F0" << 2 << QStringList{Report("xyz000F0")} << CellRange(5, 8)
            << QStringList{Report("0yz000F0"), Report("00z000F0")} << CellRange(5, 8);
    }

    // Pastes "xyz", then types three zeros over it. Each key removes one letter, so the first two
    // changes still leave one and are reported, while the third gives a valid code and brings no
    // report.
    void reportsEachChangeThatLeavesANonHexLetter() {
        QFETCH(QString, start);
        QFETCH(QList<int>, redAfterPaste);
        QFETCH(QList<int>, redAtEnd);
        Field f;
        f.Place(start, "1");
        QGuiApplication::clipboard()->setText("xyz");

        QTEST(f.Reports([&] { f.Key(Qt::Key_Insert, Qt::ShiftModifier); }), "pasteReports");
        QTEST(f.changes, "pasteChanges");
        f.ReturnToWindow();
        QCOMPARE(QApplication::focusWidget(), f.edit);
        QCOMPARE(f.Selection(), QString("4"));
        // A failed decoding leaves the cells as they were. From "F00000F0", clearing gives
        // "000000F0" and paints cells 5 to 8; the filled text "xyz000F0" fails and doesn't disturb
        // them.
        QCOMPARE(DrawnCells(*f.form), RedCells(redAfterPaste));

        QTEST(f.Reports([&] {
            f.Key(Qt::Key_Home);
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(f.edit, '0');
        }),
              "typingReports");
        QCOMPARE(f.Chars(), "000" + start.mid(3));
        QCOMPARE(DrawnCells(*f.form), RedCells(redAtEnd));
    }

    void cellsFollowTheText_data() {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QList<int>>("red");

        // The lowest bit of the code is cell 1 and the highest is cell 32, so the last digit
        // covers cells 1 to 4 and the first digit 29 to 32.
        QTest::newRow("00000001") << QStringList{"00000001"} << QList<int>{1};
        QTest::newRow("00000008") << QStringList{"00000008"} << QList<int>{4};
        QTest::newRow("10000000") << QStringList{"10000000"} << QList<int>{29};
        QTest::newRow("80000000") << QStringList{"80000000"} << QList<int>{32};
        QTest::newRow("0000F000") << QStringList{"0000F000"} << CellRange(13, 16);
        // Read from the right: 8 is cell 4, 7 is 5 to 7, 6 is 10 and 11, 5 is 13 and 15, 4 is 19,
        // 3 is 21 and 22, 2 is 26 and 1 is 29.
        QTest::newRow("12345678") << QStringList{"12345678"}
                                  << QList<int>{4, 5, 6, 7, 10, 11, 13, 15, 19, 21, 22, 26, 29};
        QTest::newRow("ffffffff") << QStringList{"ffffffff"} << CellRange(1, 32);
        QTest::newRow("back to 00000000") << QStringList{"FFFFFFFF", "00000000"} << QList<int>{};
    }

    void cellsFollowTheText() {
        QFETCH(QStringList, codes);
        QFETCH(QList<int>, red);
        Field f;
        // The codes are typed one after another into the same window and only the last picture is
        // checked, so the row with two codes shows that red cells turn white again.
        for (const QString& code : codes)
            widgettest::TypeCode(*f.form, code.toStdString());
        QCOMPARE(DrawnCells(*f.form), RedCells(red));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// below it.
ULVOX_WIDGET_TEST_MAIN(EntryFieldTest)
#include "EntryFieldTest.moc"
