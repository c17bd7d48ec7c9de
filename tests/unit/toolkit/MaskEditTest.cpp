// The entry field's behaviour, once for every backend: keys, characters, the mouse, the focus,
// the clipboard and the context menu in; characters, selection, change events, what reached
// the key filter, what is repainted and where the caret stands out. The field runs on the fake
// backend, in its windows, over its font of fixed widths.
#include "toolkit/MaskEdit.h"

#include "core/FilterEntryChar.h"
#include "toolkit/Canvas.h"
#include "toolkit/FontMetrics.h"
#include "toolkit/testing/FakeBackend.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using namespace toolkit;

namespace {

// The layout's font, which FakeFontMetrics measures at 6 pixels a character and 13 a line.
const TFont kFont{"MS Sans Serif", 11};

// One thing the window brings the field.
struct Key {
    FieldKey key;
    bool shift = false, ctrl = false;
};
struct Chord {
    char letter;
};
struct Typed {
    std::u16string units;
};
struct Press {
    int position; // 1..8, 9 right of the text
};
struct DragTo {
    int position;
};
struct Release {};
struct Focus {
    bool in;
    bool byClick = false;
};
struct Menu {
    FieldCommand command;
};
using Input = std::variant<Key, Chord, Typed, Press, DragTo, Release, Focus, Menu>;

Input Shift(FieldKey key) {
    return Key{key, true};
}
Input Ctrl(FieldKey key) {
    return Key{key, false, true};
}

// The field in its window with the program's key filter, entered as the window opens it.
// The clipboard holds "ABCD".
struct Field {
    FakeBackend backend;
    BackendInstallation installed{backend};
    std::optional<std::u16string>& clipboard = backend.clipboard;
    FakeWindow rootWindow;
    TWinControl root{rootWindow};
    TMaskEdit field{&root};
    FakeWindow& window = FakeWindow::Of(field);
    std::string filtered; // what reached the key filter
    int changes = 0;

    Field() {
        clipboard = u"ABCD";
        root.SetRootFont(kFont);
        root.SetBounds(0, 0, 200, 100);
        field.SetBounds(104, 32, 57, 21);
        field.OnKeyPress = [this](TObject*, char& key) {
            filtered += key;
            key = FilterEntryChar(key);
        };
        field.OnChange = [this](TObject*) { ++changes; };
        field.FocusIn(false);
    }

    // Client x of the middle of position p (1..8), or right of the text for 9.
    static int X(int position) { return 1 + 6 * (position - 1) + 3; }

    void Bring(const Input& input) {
        std::visit(
            [this](const auto& in) {
                using T = std::decay_t<decltype(in)>;
                if constexpr (std::is_same_v<T, Key>)
                    field.KeyDown(in.key, in.shift, in.ctrl);
                else if constexpr (std::is_same_v<T, Chord>)
                    field.ControlChord(in.letter);
                else if constexpr (std::is_same_v<T, Typed>)
                    field.TypeText(in.units);
                else if constexpr (std::is_same_v<T, Press>)
                    field.MouseDown(X(in.position));
                else if constexpr (std::is_same_v<T, DragTo>)
                    field.MouseMove(X(in.position));
                else if constexpr (std::is_same_v<T, Release>)
                    field.MouseUp();
                else if constexpr (std::is_same_v<T, Focus>)
                    in.in ? field.FocusIn(in.byClick) : field.FocusOut();
                else
                    field.Choose(in.command);
            },
            input);
    }

    // "4" for the cursor on position 4, "2-5" for a selection, "end" after position 8.
    std::string Selection() const {
        const MaskEditModel& m = field.Model();
        if (m.AtEnd())
            return "end";
        if (m.SelLength() == 1)
            return std::to_string(m.SelStart() + 1);
        return std::to_string(m.SelStart() + 1) + "-" +
               std::to_string(m.SelStart() + m.SelLength());
    }

    // Puts `chars` into the field and the cursor or selection on `at`, as Selection() writes
    // it; the counts start from there.
    void Place(std::string_view chars, std::string_view at) {
        field.SetText(chars);
        if (at == "end") {
            field.KeyDown(FieldKey::End, false, false);
        } else {
            const std::size_t dash = at.find('-');
            const int first = std::stoi(std::string(at.substr(0, dash)));
            const int last = dash == std::string_view::npos
                                 ? first
                                 : std::stoi(std::string(at.substr(dash + 1)));
            field.MouseDown(X(first));
            if (last != first)
                field.MouseMove(X(last));
            field.MouseUp();
        }
        filtered.clear();
        changes = 0;
        window.invalidated.clear();
        backend.changes.clear();
    }

    // How often assistive technology was told of a change of this kind of the field.
    long Told(AccessibleChange change) const {
        return std::count(backend.changes.begin(), backend.changes.end(),
                          FakeBackend::Change{&field, change});
    }
};

struct Row {
    const char* name;
    const char* start;
    const char* at;
    std::vector<Input> inputs;
    // What reached the key filter, then the characters, the selection and the change events.
    std::string filtered;
    const char* chars;
    const char* selection;
    int changes;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

class FieldBehaviour : public ::testing::TestWithParam<Row> {};

const Key kLeft{FieldKey::Left}, kRight{FieldKey::Right}, kHome{FieldKey::Home},
    kEnd{FieldKey::End};

// The key filter turns all of these into '0' on position 3, and the cursor moves on.
#define FILTERED(name, input, seen)                                                                \
    { name, "12345678", "3", {input}, seen, "12045678", "4", 1 }

const Row kRows[] = {
    FILTERED("G", Typed{u"G"}, "G"),
    FILTERED("z", Typed{u"z"}, "z"),
    FILTERED("Space", Typed{u" "}, " "),
    FILTERED("Return", Key{FieldKey::Return}, "\r"),
    FILTERED("CtrlReturn", Ctrl(FieldKey::Return), "\r"),
    FILTERED("Escape", Key{FieldKey::Escape}, "\x1b"),
    FILTERED("CtrlV", Chord{'V'}, "\x16"),
    FILTERED("CtrlC", Chord{'C'}, "\x03"),
    FILTERED("CtrlX", Chord{'X'}, "\x18"),
    FILTERED("CtrlA", Chord{'A'}, "\x01"),
    FILTERED("CtrlZ", Chord{'Z'}, "\x1a"),
    FILTERED("EAcute", Typed{u"\u00E9"}, "\xE9"),
    FILTERED("OmegaOutsideTheCodePage", Typed{u"\u03A9"}, "?"),
    FILTERED("SurrogatePairIsOneCharacter", Typed{u"\U0001F600"}, "?"),
    {"HexLetterA", "12345678", "3", {Typed{u"a"}}, "a", "12a45678", "4", 1},
    {"HexLetterF", "12345678", "3", {Typed{u"F"}}, "F", "12F45678", "4", 1},
    {"TwoCharactersAtOnce", "12345678", "1", {Typed{u"aB"}}, "aB", "aB345678", "3", 2},
    {"ControlCharactersTypeNothing", "12345678", "1", {Typed{u"\t\b\x7f"}}, "", "12345678", "1", 0},
    {"Backspace", "12345678", "5", {Key{FieldKey::Backspace}}, "\b", "12305678", "5", 1},
    {"ShiftBackspaceOnPosition1",
     "12345678",
     "1",
     {Shift(FieldKey::Backspace)},
     "\b",
     "02345678",
     "2",
     1},
    {"CtrlBackspaceAtTheEnd",
     "12345678",
     "end",
     {Ctrl(FieldKey::Backspace)},
     "\x7f",
     "12345670",
     "end",
     1},
    {"BackspaceOnASelection",
     "12345678",
     "2-4",
     {Key{FieldKey::Backspace}},
     "\b",
     "10005678",
     "3",
     1},
    {"Delete", "12345678", "1", {Key{FieldKey::Delete}}, "", "02345678", "1", 1},
    {"DeleteAtTheEnd", "12345678", "end", {Key{FieldKey::Delete}}, "", "12345678", "end", 0},
    {"CtrlDeleteOnASelection", "12345678", "2-4", {Ctrl(FieldKey::Delete)}, "", "10005678", "2", 1},
    {"EndLeft", "12345678", "3", {kEnd, kLeft}, "", "12345678", "8", 0},
    {"HomeRight", "12345678", "6", {kHome, kRight}, "", "12345678", "2", 0},
    {"LeftOnPosition1Stays", "12345678", "1", {kLeft}, "", "12345678", "1", 0},
    {"RightFromPosition8", "12345678", "8", {kRight, kRight}, "", "12345678", "end", 0},
    {"ShiftLeftTwice",
     "12345678",
     "3",
     {Shift(FieldKey::Left), Shift(FieldKey::Left)},
     "",
     "12345678",
     "1-3",
     0},
    {"ShiftLeftFromTheEnd",
     "12345678",
     "end",
     {Shift(FieldKey::Left), Shift(FieldKey::Left)},
     "",
     "12345678",
     "7-8",
     0},
    {"ShiftHome", "12345678", "4", {Shift(FieldKey::Home)}, "", "12345678", "1-4", 0},
    {"ShiftEnd", "12345678", "4", {Shift(FieldKey::End)}, "", "12345678", "4-8", 0},
    {"UpDown", "12345678", "3", {Key{FieldKey::Up}, Key{FieldKey::Down}}, "", "12345678", "3", 0},
    {"TypingOverASelection", "12345678", "7-8", {Typed{u"a"}}, "a", "123456a0", "8", 1},
    {"NinthCharacterChangesNothing", "12345678", "end", {Typed{u"9"}}, "9", "12345678", "end", 0},
    {"Click", "12345678", "1", {Press{4}, Release{}}, "", "12345678", "4", 0},
    {"ClickRightOfTheText", "12345678", "1", {Press{9}, Release{}}, "", "12345678", "end", 0},
    {"DragRight", "12345678", "end", {Press{2}, DragTo{5}}, "", "12345678", "2-5", 0},
    {"DragLeft", "12345678", "end", {Press{6}, DragTo{3}}, "", "12345678", "3-6", 0},
    {"DragPastTheText", "12345678", "1", {Press{3}, DragTo{9}}, "", "12345678", "3-8", 0},
    {"MovingAfterTheReleaseSelectsNothing",
     "12345678",
     "1",
     {Press{3}, DragTo{5}, Release{}, DragTo{7}},
     "",
     "12345678",
     "3-5",
     0},
    // The field is entered once; the focus coming back keeps what was selected.
    {"FocusBackKeepsTheCursor",
     "12345678",
     "3",
     {Focus{false}, Focus{true}},
     "",
     "12345678",
     "3",
     0},
    {"FocusBackByAClickKeepsTheCursor",
     "12345678",
     "end",
     {Focus{false}, Focus{true, true}},
     "",
     "12345678",
     "end",
     0},
    // The clipboard holds "ABCD".
    {"ShiftInsertPastes", "00000000", "3", {Shift(FieldKey::Insert)}, "", "00ABCD00", "7", 1},
    {"MenuPaste", "12345678", "1-8", {Menu{FieldCommand::Paste}}, "", "ABCD0000", "5", 2},
    {"MenuCut", "12345678", "2-3", {Menu{FieldCommand::Cut}}, "", "10045678", "2", 1},
    {"MenuDelete", "12345678", "2-3", {Menu{FieldCommand::Delete}}, "", "10045678", "2", 1},
    {"MenuSelectAll", "12345678", "4", {Menu{FieldCommand::SelectAll}}, "", "12345678", "1-8", 0},
};

#undef FILTERED

TEST_P(FieldBehaviour, Input) {
    const Row& row = GetParam();
    Field f;
    f.Place(row.start, row.at);
    for (const Input& input : row.inputs)
        f.Bring(input);
    EXPECT_EQ(f.filtered, row.filtered);
    EXPECT_EQ(f.field.Model().Chars(), row.chars);
    EXPECT_EQ(f.Selection(), row.selection);
    EXPECT_EQ(f.changes, row.changes);
    // Assistive technology hears of every change of the text, and of nothing else.
    EXPECT_EQ(f.Told(AccessibleChange::Text), row.changes);
}

INSTANTIATE_TEST_SUITE_P(Rows, FieldBehaviour, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Assistive technology is told of each move of the caret and each change of the selection,
// once, after the text: a reader follows the field by these and reads where they went.
TEST(FieldAccessibility, TellsEachMoveOfTheCaretAndTheSelection) {
    using C = AccessibleChange;
    const struct {
        const char* row;
        const char* at;
        std::vector<Input> inputs;
        std::vector<AccessibleChange> told;
        int caret;
        TextRange selection;
    } cases[] = {
        {"Home", "end", {Key{FieldKey::Home}}, {C::Caret}, 0, {0, 0}},
        {"Right", "1", {Key{FieldKey::Right}}, {C::Caret}, 1, {1, 1}},
        {"End", "1", {Key{FieldKey::End}}, {C::Caret}, 8, {8, 8}},
        {"Shift+Right", "1", {Shift(FieldKey::Right)}, {C::Selection, C::Caret}, 2, {0, 2}},
        {"Shift+Right again", "1-2", {Shift(FieldKey::Right)}, {C::Selection, C::Caret}, 3, {0, 3}},
        {"Shift+Left back to the cursor",
         "1-2",
         {Shift(FieldKey::Left)},
         {C::Selection, C::Caret},
         0,
         {0, 0}},
        {"Shift+Home from the end, caret at the start",
         "end",
         {Shift(FieldKey::Home)},
         {C::Selection, C::Caret},
         0,
         {0, 8}},
        {"typed", "1", {Typed{u"5"}}, {C::Text, C::Caret}, 1, {1, 1}},
        {"typed over a selection",
         "2-4",
         {Typed{u"5"}},
         {C::Text, C::Selection, C::Caret},
         2,
         {2, 2}},
        {"Delete, the caret stays", "3", {Key{FieldKey::Delete}}, {C::Text}, 2, {2, 2}},
        {"typed at the end", "end", {Typed{u"5"}}, {}, 8, {8, 8}},
        {"Up", "3", {Key{FieldKey::Up}}, {}, 2, {2, 2}},
        {"a click where the cursor is", "3", {Press{3}, Release{}}, {}, 2, {2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Field f;
        f.Place("12345678", c.at);
        for (const Input& input : c.inputs)
            f.Bring(input);
        std::vector<AccessibleChange> told;
        for (const auto& [control, change] : f.backend.changes)
            if (control == &f.field)
                told.push_back(change);
        EXPECT_EQ(told, c.told);
        EXPECT_EQ(f.field.CaretOffset(), c.caret);
        EXPECT_EQ(f.field.Selection(), c.selection);
    }
}

// Readers ask for the text by character, word and line, at, before and after an offset.
TEST(AccessibleTextUnits, FindTheUnitAtBeforeAndAfterAnOffset) {
    using U = TextUnit;
    using S = TextStep;
    const struct {
        const char* row;
        const char* text;
        int offset;
        TextUnit unit;
        TextStep step;
        TextRange range;
    } cases[] = {
        {"character at the start", "8000A0C1", 0, U::Character, S::At, {0, 1}},
        {"character at the last", "8000A0C1", 7, U::Character, S::At, {7, 8}},
        {"no character at the end", "8000A0C1", 8, U::Character, S::At, {}},
        {"character before the end", "8000A0C1", 8, U::Character, S::Before, {7, 8}},
        {"no character before the start", "8000A0C1", 0, U::Character, S::Before, {}},
        {"character after", "8000A0C1", 6, U::Character, S::After, {7, 8}},
        {"no character after the last", "8000A0C1", 7, U::Character, S::After, {}},
        {"the one word", "8000A0C1", 3, U::Word, S::At, {0, 8}},
        {"the word that ends at the end", "8000A0C1", 8, U::Word, S::At, {0, 8}},
        {"no word after the one", "8000A0C1", 8, U::Word, S::After, {}},
        {"no word before the one", "8000A0C1", 0, U::Word, S::Before, {}},
        {"the second word", "12 34", 3, U::Word, S::At, {3, 5}},
        {"no word at a space", "12 34", 2, U::Word, S::At, {}},
        {"the word before a space", "12 34", 2, U::Word, S::Before, {0, 2}},
        {"the word after a space", "12 34", 2, U::Word, S::After, {3, 5}},
        {"the word before the second", "12 34", 4, U::Word, S::Before, {0, 2}},
        {"the line from its end", "8000A0C1", 8, U::Line, S::At, {0, 8}},
        {"no line before the one", "8000A0C1", 4, U::Line, S::Before, {}},
        {"outside the text", "8000A0C1", 9, U::Word, S::At, {}},
        {"before the text", "8000A0C1", -1, U::Character, S::After, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const TextRange range = TextUnitRange(c.text, c.offset, c.unit, c.step);
        EXPECT_EQ(range.start, c.range.start);
        EXPECT_EQ(range.end, c.range.end);
    }
}

// What a reader reads of the field's characters: their boxes in the field's own coordinates,
// inside its frame, and the character under a point.
TEST(FieldAccessibility, CharactersHaveTheirBoxes) {
    Field f;
    for (int offset = 0; offset < 8; ++offset) {
        const TRect box = f.field.CharacterBounds(offset);
        // The frame is 2 pixels, the text 1 pixel in from the client's edge, 6 pixels a
        // character, centred in the 17 pixels' height.
        EXPECT_EQ(box, (TRect{2 + 1 + 6 * offset, 2 + 2, 6, 13}));
        EXPECT_EQ(f.field.OffsetAtPoint(box.left, box.top), offset);
        EXPECT_EQ(f.field.OffsetAtPoint(box.Right() - 1, box.Bottom() - 1), offset);
    }
    // At the end, the caret's place, where a magnifier follows it.
    EXPECT_EQ(f.field.CharacterBounds(8), f.field.CharacterRect(8).Translated(2, 2));
    EXPECT_TRUE(f.field.CharacterBounds(9).Empty());
    EXPECT_TRUE(f.field.CharacterBounds(-1).Empty());
    // The frame, and the client right of the last character, hold none.
    EXPECT_EQ(f.field.OffsetAtPoint(1, 10), -1);
    EXPECT_EQ(f.field.OffsetAtPoint(2 + 50, 10), -1);
}

TEST(FieldFocus, EnteredFirstOtherThanByAClickSelectsAll) {
    Field f;
    EXPECT_EQ(f.Selection(), "1-8");
    f.Bring(Typed{u"5"});
    EXPECT_EQ(f.field.Model().Chars(), "50000000");
    EXPECT_EQ(f.Selection(), "2");
}

TEST(FieldFocus, EnteredFirstByAClickKeepsTheCursor) {
    FakeBackend backend;
    BackendInstallation installed(backend);
    FakeWindow rootWindow;
    TWinControl root{rootWindow};
    TMaskEdit field{&root};
    field.FocusIn(true);
    EXPECT_EQ(field.Model().SelStart(), 0);
    EXPECT_EQ(field.Model().SelLength(), 1);
}

TEST(FieldSurrogates, AHighSurrogateWaitsForItsPartner) {
    Field f;
    f.Place("12345678", "1");
    f.Bring(Typed{std::u16string(1, u'\xD83D')});
    EXPECT_EQ(f.filtered, "");
    f.Bring(Typed{std::u16string(1, u'\xDE00')});
    EXPECT_EQ(f.filtered, "?");
    // One not followed by its partner is typed as itself, then what followed.
    f.Bring(Typed{u"\xD83D"
                  u"a"});
    EXPECT_EQ(f.filtered, "??a");
    EXPECT_EQ(f.field.Model().Chars(), "00a45678");
}

TEST(FieldClipboard, PasteMapsWhatItCannotPlaceToZeroAndCopiesAsTheCodePage) {
    // From 00000000 with the cursor on position 1.
    const struct {
        const char* name;
        std::optional<std::u16string> text;
        const char* chars;
        const char* selection;
    } pastes[] = {
        {"short", u"1a-B", "1a0B0000", "5"},
        {"long", u"DEADBEEF12", "DEADBEEF", "end"},
        {"no text", std::nullopt, "00000000", "1"},
        {"space and line break", u"a b\r\nc", "a0b00c00", "7"},
        {"outside the code page", u"\u03A9\u00E9",
         "0\xE9"
         "000000",
         "3"},
        {"surrogate pair", u"a\U0001F600b", "a0b00000", "4"},
        {"non-hex letters", u"xyz", "xyz00000", "4"},
    };
    for (const auto& paste : pastes) {
        SCOPED_TRACE(paste.name);
        Field f;
        f.Place("00000000", "1");
        f.clipboard = paste.text;
        f.Bring(Shift(FieldKey::Insert));
        EXPECT_EQ(f.field.Model().Chars(), paste.chars);
        EXPECT_EQ(f.Selection(), paste.selection);
    }

    Field f;
    f.Place("\xE9\x80"
            "345678",
            "1");
    f.Bring(Ctrl(FieldKey::Insert));
    EXPECT_EQ(f.clipboard, u"\u00E9");
    f.Place("\xE9\x80"
            "345678",
            "1-8");
    f.Bring(Shift(FieldKey::Delete));
    EXPECT_EQ(f.clipboard, u"\u00E9\u20AC345678");
    EXPECT_EQ(f.field.Model().Chars(), "00000000");
    // Copying at the end copies nothing.
    f.Place("12345678", "end");
    f.Bring(Ctrl(FieldKey::Insert));
    EXPECT_EQ(f.clipboard, u"\u00E9\u20AC345678");
}

TEST(FieldMenu, ItemsAndWhenTheyAreEnabled) {
    Field f;
    const auto enabled = [&] {
        std::string flags;
        for (const FieldMenuItem& item : f.field.ContextMenu())
            flags += item.text.empty() ? '-' : item.enabled ? 'E' : '.';
        return flags;
    };
    std::vector<std::string_view> texts;
    for (const FieldMenuItem& item : f.field.ContextMenu())
        texts.push_back(item.text);
    EXPECT_EQ(texts, (std::vector<std::string_view>{"Cu&t", "&Copy", "&Paste", "&Delete", "",
                                                    "Select &All"}));
    EXPECT_EQ(enabled(), "EEEE-E");
    f.clipboard.reset();
    EXPECT_EQ(enabled(), "EE.E-E");
    f.Place("12345678", "end");
    EXPECT_EQ(enabled(), "...."
                         "-E");
}

// What is repainted after a change: from the first position whose look changed, less the ink
// that may reach into it, to the right edge of the client area; nothing when nothing changed.
TEST(FieldRepaint, FromTheFirstChangedPositionLessTheOverhang) {
    Field f;
    f.Place("12345678", "3");
    f.Bring(Typed{u"a"});
    // Positions 3 and 4 changed: 3 begins at 1 + 2 × 6, less the 1 pixel every ink may reach.
    ASSERT_EQ(f.window.invalidated.size(), 1u);
    EXPECT_EQ(f.window.invalidated[0], (TRect{2 + 12, 2, 53 - 12, 17}));

    f.Place("1f345678", "4");
    f.Bring(kLeft);
    // The 'f' before position 3 reaches 1 pixel further.
    ASSERT_EQ(f.window.invalidated.size(), 1u);
    EXPECT_EQ(f.window.invalidated[0], (TRect{2 + 11, 2, 53 - 11, 17}));

    f.Place("12345678", "3");
    f.Bring(Key{FieldKey::Up});
    EXPECT_TRUE(f.window.invalidated.empty());

    // The focus changes every highlight: the whole client area.
    f.Bring(Focus{false});
    ASSERT_EQ(f.window.invalidated.size(), 1u);
    EXPECT_EQ(f.window.invalidated[0], (TRect{2, 2, 53, 17}));
}

TEST(FieldCaret, StandsBeforeTheCursorAndShowsAtTheEndWhileFocused) {
    Field f;
    f.Place("12345678", "3");
    EXPECT_EQ(f.window.caret, (TRect{13, 2, 1, 13}));
    EXPECT_FALSE(f.window.caretShown);
    f.Bring(kEnd);
    EXPECT_EQ(f.window.caret, (TRect{49, 2, 1, 13}));
    EXPECT_TRUE(f.window.caretShown);
    f.Bring(Focus{false});
    EXPECT_FALSE(f.window.caretShown);
}

// Where glyphs grow faster than the scale, the characters can fill the client area to its last
// pixel or beyond: the caret at the end still shows, on that last pixel; anywhere else it stands
// where it always does. Assistive technology finds each character, and the end, where it shows.
TEST(FieldCaret, ShowsInsideTheClientAreaWhenTheCharactersFillIt) {
    struct Row {
        int clientWidth;
        int caretAtEnd;
    };
    for (const Row row : {Row{53, 49}, Row{50, 49}, Row{49, 48}, Row{40, 39}}) {
        SCOPED_TRACE(row.clientWidth);
        Field f;
        // The window's frame is 2 pixels on each side.
        f.window.bounds.width = row.clientWidth + 4;
        f.Place("12345678", "end");
        EXPECT_EQ(f.window.caret, (TRect{row.caretAtEnd, 2, 1, 13}));
        EXPECT_TRUE(f.window.caretShown);
        EXPECT_EQ(f.field.CharacterRect(8), f.window.caret);
        EXPECT_EQ(f.field.CharacterRect(0), (TRect{1, 2, 6, 13}));
        EXPECT_EQ(f.field.CharacterRect(7), (TRect{43, 2, 6, 13}));
        f.Place("12345678", "3");
        EXPECT_EQ(f.window.caret, (TRect{13, 2, 1, 13}));
    }
}

// What the field paints, in the order it paints it.
class RecordingCanvas : public Canvas {
public:
    void FillRect(const TRect& rect, TColor color) override { fills.push_back({rect, color}); }
    void DrawText(int x, int baseline, std::string_view text, TColor color) override {
        texts.push_back({x, baseline, std::string(text), color});
    }
    void DrawPicture(const TRect&, const TPicture&) override {}
    TColor Resolve(TColor color) const override { return color; }
    void SetFont(const TFont&, std::unique_ptr<TextCache>&) override {}
    const FontMetrics& Metrics() const override { return metrics_; }
    void SetViewport(const TRect&) override {}

    struct Fill {
        TRect rect;
        TColor color;
        bool operator==(const Fill&) const = default;
    };
    struct Text {
        int x, baseline;
        std::string text;
        TColor color;
        bool operator==(const Text&) const = default;
    };
    std::vector<Fill> fills;
    std::vector<Text> texts;

private:
    FakeFontMetrics metrics_{kFont};
};

// The window's colour, then the highlights, then the characters on one baseline, centred in
// the client's height: (17 - 13) / 2 = 2 from the top, 10 more to the baseline.
TEST(FieldPaint, HighlightsUnderCharactersOnlyWhereDamaged) {
    Field f;
    f.Place("12345678", "2-3");
    RecordingCanvas all;
    f.field.PaintClient(all, {0, 0, 53, 17});
    EXPECT_EQ(all.fills, (std::vector<RecordingCanvas::Fill>{{{0, 0, 53, 17}, clWindow},
                                                             {{7, 2, 6, 13}, clHighlight},
                                                             {{13, 2, 6, 13}, clHighlight}}));
    ASSERT_EQ(all.texts.size(), 8u);
    EXPECT_EQ(all.texts[0], (RecordingCanvas::Text{1, 12, "1", clWindowText}));
    EXPECT_EQ(all.texts[1], (RecordingCanvas::Text{7, 12, "2", clHighlightText}));
    EXPECT_EQ(all.texts[7], (RecordingCanvas::Text{43, 12, "8", clWindowText}));

    // Position 5 alone is damaged: its neighbours' ink may reach into it by 1 pixel.
    RecordingCanvas part;
    f.field.PaintClient(part, {25, 0, 6, 17});
    std::string drawn;
    for (const auto& text : part.texts)
        drawn += text.text;
    EXPECT_EQ(drawn, "456");

    // Without the focus nothing is highlighted.
    f.Bring(Focus{false});
    RecordingCanvas unfocused;
    f.field.PaintClient(unfocused, {0, 0, 53, 17});
    EXPECT_EQ(unfocused.fills.size(), 1u);
    EXPECT_EQ(unfocused.texts[1].color, clWindowText);
}

} // namespace
