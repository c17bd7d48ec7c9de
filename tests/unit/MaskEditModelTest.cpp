/*
 * Drives MaskEditModel, an eight-character edit field, through single actions and short sequences
 * and checks the text, the selection and the number of changes. Each table row sets the starting
 * text, reaches the starting selection by click or drag, runs its operations and compares the
 * outcome. Operations that may alter the text go through Field::Edit, which checks the result of
 * the call against the text and counts the changes. A blank position is stored as '0' and read as
 * a space, so clearing a position means writing '0'.
 */
#include "toolkit/MaskEditModel.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

using toolkit::MaskEditModel;

namespace {

// Positions are 0..7 as in the model; the user counts them 1..8.
struct Sel {
    int start;
    int length;
    int caret;
    // Compares the caret too, so the same range selected leftwards and rightwards counts as
    // different.
    bool operator==(const Sel&) const = default;
};

void PrintTo(const Sel& sel, std::ostream* os) {
    *os << "(" << sel.start << ", " << sel.length << ") caret " << sel.caret;
}

// A cursor is a selection of one position with the caret behind it: Cursor(3) is start 3, length
// 1, caret 4.
constexpr Sel Cursor(int position) {
    return {position, 1, position + 1};
}
// Past the last position nothing is selected. Cursor(7) has its caret at 8 as well, so only start
// and length tell the two apart.
constexpr Sel kEnd{8, 0, 8};
// Equal to Backward(0, 7): selecting all leaves the caret in front, so ShiftRight then takes away
// position 0.
constexpr Sel kAll{0, 8, 0};
// Positions first..last with the caret after last, or before first.
constexpr Sel Forward(int first, int last) {
    // Forward(2, 5) is start 2, length 4, caret 6; Backward(2, 5) differs only in its caret, 2.
    return {first, last - first + 1, last + 1};
}
constexpr Sel Backward(int first, int last) {
    return {first, last - first + 1, first};
}

Sel SelOf(const MaskEditModel& m) {
    return {m.SelStart(), m.SelLength(), m.Caret()};
}

// Puts the selection there the way a user would: a click, or a drag towards the caret.
void Establish(MaskEditModel& m, Sel sel) {
    // Length 0 occurs only at the end, which is reached by a click on 8, right of the last
    // character. A drag starts at the side away from the caret: Backward(2, 5) is dragged from 5
    // to 2.
    if (sel.length == 0)
        m.Click(8);
    else if (sel.length == 1)
        m.Click(sel.start);
    else if (sel.caret == sel.start)
        m.Drag(sel.start + sel.length - 1, sel.start);
    else
        m.Drag(sel.start, sel.start + sel.length - 1);
}

struct Field {
    MaskEditModel model;
    // Sums the calls that altered the text, not the characters altered; blanking three positions
    // in one call counts as one.
    int changes = 0;

    // One call that may alter the text: its result must say whether the text differs.
    void Edit(const std::function<bool(MaskEditModel&)>& edit) {
        const std::string before = model.Chars();
        const bool changed = edit(model);
        // A call that blanks a position and refills it must report no change when the text ends up
        // the same.
        EXPECT_EQ(changed, model.Chars() != before) << "from " << before;
        changes += changed;
    }
};

using Op = std::function<void(Field&)>;

// For actions without a result. They are left out of the change count, so if one altered the text,
// only the row's final text would show it.
Op Act(void (MaskEditModel::*action)()) {
    return [action](Field& f) { (f.model.*action)(); };
}
// Takes the member functions that return whether the text changed and sends them through
// Field::Edit, so that the result is checked and counted.
Op EditOp(bool (MaskEditModel::*edit)()) {
    return [edit](Field& f) { f.Edit([edit](MaskEditModel& m) { return (m.*edit)(); }); };
}

const Op Left = Act(&MaskEditModel::Left);
const Op Right = Act(&MaskEditModel::Right);
const Op Home = Act(&MaskEditModel::Home);
const Op End = Act(&MaskEditModel::End);
const Op ShiftLeft = Act(&MaskEditModel::ShiftLeft);
const Op ShiftRight = Act(&MaskEditModel::ShiftRight);
const Op ShiftHome = Act(&MaskEditModel::ShiftHome);
const Op ShiftEnd = Act(&MaskEditModel::ShiftEnd);
const Op SelectAll = Act(&MaskEditModel::SelectAll);
const Op Delete = EditOp(&MaskEditModel::Delete);
const Op BackspaceDown = EditOp(&MaskEditModel::BackspaceDown);
const Op Cut = EditOp(&MaskEditModel::Cut);
// Key-down, then the character 8 the key produces, which the key filter has made '0'.
const Op Backspace = [](Field& f) {
    // From Cursor(4) the first step blanks position 3 and stands there; the typed '0' then changes
    // nothing and moves on to 4 again. On position 0 the first step does nothing, so the '0'
    // blanks that position and the cursor ends on 1.
    BackspaceDown(f);
    f.Edit([](MaskEditModel& m) { return m.Type('0'); });
};

// Characters as they come out of the key filter, one Type() each.
Op Type(std::string keys) {
    // The keys are captured by value because the operation is stored in a table and runs after
    // this function has returned.
    return [keys](Field& f) {
        for (char c : keys)
            f.Edit([c](MaskEditModel& m) { return m.Type(c); });
    };
}
Op Click(int position) {
    return [position](Field& f) { f.model.Click(position); };
}
// Position 8 means right of the last character: Drag(3, 8) selects 3 to 7, but Drag(8, 8) selects
// nothing.
Op Drag(int from, int to) {
    return [from, to](Field& f) { f.model.Drag(from, to); };
}
Op SetText(std::string text) {
    return [text](Field& f) { f.Edit([&text](MaskEditModel& m) { return m.SetText(text); }); };
}
// Clipboard text already mapped by the platform; nullopt for a clipboard without text.
Op Paste(std::optional<std::string> clipboard) {
    return [clipboard](Field& f) {
        // Clearing happens before the clipboard text is handed over, so a clipboard without text
        // still leaves the cursor position blank. Pasting "4" over a '4' is therefore two changes,
        // from '4' to '0' and back.
        f.Edit([](MaskEditModel& m) { return m.PasteClear(); });
        f.Edit([&clipboard](MaskEditModel& m) {
            // The view refers to the string held by the operation, which outlives the call; an
            // empty string stays distinct from no text.
            return m.PasteFill(clipboard ? std::optional<std::string_view>(*clipboard)
                                         : std::nullopt);
        });
    };
}

// One row: the state before, the operations in order, then the text, selection and change count
// expected after the last one.
struct Case {
    const char* name;
    std::string startChars;
    Sel startSel;
    std::vector<Op> ops;
    std::string chars;
    Sel sel;
    int changes;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

const std::string k1to8 = "12345678";
const std::string kZeros = "00000000";
// A letter outside ASCII in the 8-bit code page.
const std::string kE9 = "\xE9";

// Objects in one source file are initialized from top to bottom, so the operations and strings
// that this table copies must be defined above it. In TypeOverSelectionBlanksItFirst, positions 2
// to 5 of "12345678" become '0', then '9' lands on 2, giving "12900078" with the cursor on 3, and
// it all counts as one change.
const std::vector<Case> kCases = {
    // Typing
    {"TypeOverwritesAndMovesOn", k1to8, Cursor(2), {Type("a")}, "12a45678", Cursor(3), 1},
    {"FilteredKeyTypesZero", k1to8, Cursor(2), {Type("0")}, "12045678", Cursor(3), 1},
    {"TypeZeroOverBlankIsNoChange", kZeros, Cursor(0), {Type("0")}, kZeros, Cursor(1), 0},
    {"TypeOnLastPositionGoesToEnd", k1to8, Cursor(7), {Type("f")}, "1234567f", kEnd, 1},
    {"TypeAtEndChangesNothing", k1to8, kEnd, {Type("9")}, k1to8, kEnd, 0},
    {"TypeOverSelectionBlanksItFirst", k1to8, Forward(2, 5), {Type("9")}, "12900078", Cursor(3), 1},
    {"RetypeOverSelectionGivingSameTextIsNoChange",
     "12305678",
     Backward(2, 3),
     {Type("3")},
     "12305678",
     Cursor(3),
     0},
    {"FirstKeyAfterSelectAllLandsOnFirstPosition",
     k1to8,
     Cursor(4),
     {SelectAll, Type("a")},
     "a0000000",
     Cursor(1),
     1},
    {"EightKeysFillTheFieldKeepingCaseAndANinthChangesNothing",
     kZeros,
     kAll,
     {Type("ffffFFFF9")},
     "ffffFFFF",
     kEnd,
     8},

    // Delete, Cut
    {"DeleteBlanksCursorPositionAndStays", k1to8, Cursor(0), {Delete}, "02345678", Cursor(0), 1},
    {"DeleteBlanksSelection", k1to8, Backward(2, 4), {Delete}, "12000678", Cursor(2), 1},
    {"DeleteAtEndChangesNothing", k1to8, kEnd, {Delete}, k1to8, kEnd, 0},
    {"CutBlanksSelection", k1to8, Forward(1, 3), {Cut}, "10005678", Cursor(1), 1},

    // Backspace, both steps and the key-down step alone
    {"BackspaceBlanksLeftOfCursorAndStays",
     k1to8,
     Cursor(4),
     {Backspace},
     "12305678",
     Cursor(4),
     1},
    {"BackspaceOnFirstPositionBlanksItAndMovesOn",
     k1to8,
     Cursor(0),
     {Backspace},
     "02345678",
     Cursor(1),
     1},
    {"BackspaceAtEndBlanksLastPositionAndStays", k1to8, kEnd, {Backspace}, "12345670", kEnd, 1},
    {"BackspaceOnSelectionLandsAfterItsFirst",
     k1to8,
     Forward(2, 4),
     {Backspace},
     "12000678",
     Cursor(3),
     1},
    {"BackspaceDownMovesLeftAndBlanks",
     k1to8,
     Cursor(4),
     {BackspaceDown},
     "12305678",
     Cursor(3),
     1},
    {"BackspaceDownOnFirstPositionDoesNothing",
     k1to8,
     Cursor(0),
     {BackspaceDown},
     k1to8,
     Cursor(0),
     0},

    // Left, Right, Home, End
    {"LeftMovesOne", k1to8, Cursor(3), {Left}, k1to8, Cursor(2), 0},
    {"LeftStaysOnFirstPosition", k1to8, Cursor(0), {Left}, k1to8, Cursor(0), 0},
    {"LeftFromEndGoesToLastPosition", k1to8, kEnd, {Left}, k1to8, Cursor(7), 0},
    {"RightMovesOne", k1to8, Cursor(3), {Right}, k1to8, Cursor(4), 0},
    {"RightFromLastPositionGoesToEnd", k1to8, Cursor(7), {Right}, k1to8, kEnd, 0},
    {"RightAtEndStays", k1to8, kEnd, {Right}, k1to8, kEnd, 0},
    {"LeftOnSelectionGoesToCaretEnd", k1to8, Forward(2, 5), {Left}, k1to8, Cursor(5), 0},
    {"RightOnSelectionGoesToCaretEnd", k1to8, Backward(2, 5), {Right}, k1to8, Cursor(2), 0},
    {"RightAfterSelectAllGoesToFirstPosition",
     k1to8,
     Cursor(5),
     {SelectAll, Right},
     k1to8,
     Cursor(0),
     0},
    {"HomeEndsSelection", k1to8, Forward(2, 5), {Home}, k1to8, Cursor(0), 0},
    {"EndEndsSelection", k1to8, Backward(2, 5), {End}, k1to8, kEnd, 0},

    // Shift+Left, Shift+Right
    {"ShiftRightFromCursor", k1to8, Cursor(3), {ShiftRight}, k1to8, Forward(3, 4), 0},
    {"ShiftLeftFromCursor", k1to8, Cursor(3), {ShiftLeft}, k1to8, Backward(2, 3), 0},
    {"ShiftRightGrows", k1to8, Cursor(3), {ShiftRight, ShiftRight}, k1to8, Forward(3, 5), 0},
    {"ShiftLeftShrinksBackToCursor",
     k1to8,
     Cursor(3),
     {ShiftRight, ShiftLeft},
     k1to8,
     Cursor(3),
     0},
    {"ShiftRightShrinksBackToCursor",
     k1to8,
     Cursor(3),
     {ShiftLeft, ShiftRight},
     k1to8,
     Cursor(3),
     0},
    {"ShiftLeftShrinksAtCaretEnd", k1to8, Forward(2, 5), {ShiftLeft}, k1to8, Forward(2, 4), 0},
    {"ShiftRightShrinksAtCaretStart",
     k1to8,
     Backward(2, 5),
     {ShiftRight},
     k1to8,
     Backward(3, 5),
     0},
    {"ShiftRightShrinksSelectAll", k1to8, kAll, {ShiftRight}, k1to8, Backward(1, 7), 0},
    {"ShiftLeftFromEndSelectsLastPosition", k1to8, kEnd, {ShiftLeft}, k1to8, Cursor(7), 0},
    {"ShiftLeftTwiceFromEnd", k1to8, kEnd, {ShiftLeft, ShiftLeft}, k1to8, Backward(6, 7), 0},
    {"ShiftRightAtEndDoesNothing", k1to8, kEnd, {ShiftRight}, k1to8, kEnd, 0},
    {"ShiftRightOnLastPositionDoesNothing", k1to8, Cursor(7), {ShiftRight}, k1to8, Cursor(7), 0},
    {"ShiftLeftOnFirstPositionDoesNothing", k1to8, Cursor(0), {ShiftLeft}, k1to8, Cursor(0), 0},
    {"ShiftLeftWithCaretAtStartOfFieldDoesNothing", k1to8, kAll, {ShiftLeft}, k1to8, kAll, 0},

    // Shift+Home, Shift+End
    {"ShiftHomeFromCursor", k1to8, Cursor(4), {ShiftHome}, k1to8, Backward(0, 4), 0},
    {"ShiftHomeOnFirstPositionKeepsCursor", k1to8, Cursor(0), {ShiftHome}, k1to8, Cursor(0), 0},
    {"ShiftHomeFromSelectionCaretAtEnd",
     k1to8,
     Forward(2, 5),
     {ShiftHome},
     k1to8,
     Backward(0, 5),
     0},
    {"ShiftHomeFromSelectionCaretAtStart",
     k1to8,
     Backward(3, 5),
     {ShiftHome},
     k1to8,
     Backward(0, 3),
     0},
    {"ShiftHomeAtEndSelectsAll", k1to8, kEnd, {ShiftHome}, k1to8, kAll, 0},
    {"ShiftEndFromCursor", k1to8, Cursor(4), {ShiftEnd}, k1to8, Forward(4, 7), 0},
    {"ShiftEndOnLastPositionKeepsCursor", k1to8, Cursor(7), {ShiftEnd}, k1to8, Cursor(7), 0},
    {"ShiftEndFromSelectionCaretAtStart",
     k1to8,
     Backward(2, 5),
     {ShiftEnd},
     k1to8,
     Forward(2, 7),
     0},
    {"ShiftEndAtEndDoesNothing", k1to8, kEnd, {ShiftEnd}, k1to8, kEnd, 0},

    // Mouse
    {"ClickEndsSelection", k1to8, Forward(2, 5), {Click(6)}, k1to8, Cursor(6), 0},
    {"ClickRightOfLastCharacterGoesToEnd", k1to8, Cursor(2), {Click(8)}, k1to8, kEnd, 0},
    {"DragRightSelectsWithCaretAtEnd", k1to8, kEnd, {Drag(2, 5)}, k1to8, Forward(2, 5), 0},
    {"DragLeftSelectsWithCaretAtStart", k1to8, kEnd, {Drag(5, 2)}, k1to8, Backward(2, 5), 0},
    {"DragToEndReachesLastPosition", k1to8, kEnd, {Drag(3, 8)}, k1to8, Forward(3, 7), 0},
    {"DragFromEndReachesLastPosition", k1to8, kEnd, {Drag(8, 5)}, k1to8, Backward(5, 7), 0},
    {"DragWithinOnePositionIsCursor", k1to8, kEnd, {Drag(4, 4)}, k1to8, Cursor(4), 0},
    {"DragFromLastPositionToEndIsCursor", k1to8, kEnd, {Drag(7, 8)}, k1to8, Cursor(7), 0},
    {"DragStillAtEndStaysAtEnd", k1to8, Cursor(2), {Drag(8, 8)}, k1to8, kEnd, 0},

    // Paste: the clearing and the filling are a change each when they alter the text
    {"PasteShortText", kZeros, Cursor(0), {Paste("1a0B")}, "1a0B0000", Cursor(4), 1},
    {"PasteLongTextDropsWhatPassesTheEnd",
     kZeros,
     Cursor(2),
     {Paste("DEADBEEF12")},
     "00DEADBE",
     kEnd,
     1},
    {"PasteOverSelectionLeavesUnreachedPositionsBlank",
     "FFFFFFFF",
     kAll,
     {Paste("12")},
     "12000000",
     Cursor(2),
     2},
    {"PasteWithoutTextLeavesCursorPositionCleared",
     k1to8,
     Cursor(3),
     {Paste(std::nullopt)},
     "12305678",
     Cursor(3),
     1},
    {"PasteEmptyTextLeavesCursorPositionCleared",
     k1to8,
     Cursor(3),
     {Paste("")},
     "12305678",
     Cursor(3),
     1},
    {"PasteOfTheSameCharacterIsTwoChanges", k1to8, Cursor(3), {Paste("4")}, k1to8, Cursor(4), 2},
    {"PasteKeepsLettersBeyondHex",
     kZeros,
     Cursor(0),
     {Paste("xY" + kE9)},
     "xY" + kE9 + "00000",
     Cursor(3),
     1},
    {"PasteAtEndChangesNothing", k1to8, kEnd, {Paste("99")}, k1to8, kEnd, 0},

    // SetText
    {"SetTextStoresSpacesAsBlanksAndPads", k1to8, kEnd, {SetText("1 3")}, "10300000", Cursor(0), 1},
    {"SetTextDropsCharactersPastTheLast",
     kZeros,
     Cursor(0),
     {SetText("123456789")},
     k1to8,
     Cursor(0),
     1},
    {"SetTextOfTheHeldTextIsNoChange", kZeros, kEnd, {SetText("        ")}, kZeros, Cursor(0), 0},
};

class MaskEditModelEdit : public testing::TestWithParam<Case> {};

TEST_P(MaskEditModelEdit, GivesTextSelectionAndChanges) {
    const Case& c = GetParam();
    Field f;
    // Called on the model directly, so the starting text is not counted. It comes before the
    // selection because SetText puts the cursor back on position 0.
    f.model.SetText(c.startChars);
    Establish(f.model, c.startSel);
    // Ends the test if the click or drag missed the starting selection, as the results after that
    // would mean nothing.
    ASSERT_EQ(SelOf(f.model), c.startSel) << "start";

    for (const Op& op : c.ops)
        op(f);

    EXPECT_EQ(f.model.Chars(), c.chars);
    EXPECT_EQ(SelOf(f.model), c.sel);
    EXPECT_EQ(f.changes, c.changes);
}

// The row names serve as test names unchanged, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, MaskEditModelEdit, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(MaskEditModelTest, StartsBlankAndReadsBlanksAsSpaces) {
    MaskEditModel m;
    EXPECT_EQ(m.Chars(), "00000000");
    EXPECT_EQ(m.Text(), "        ");

    // A '0' put in by the caller is the same as a blank, so it too reads back as a space.
    m.SetText("a0b00c0D");
    EXPECT_EQ(m.Text(), "a b  c D");
}

TEST(MaskEditModelTest, SelectedCharsAreWhatCopyAndCutTake) {
    MaskEditModel m;
    m.SetText("12345678");

    // A plain cursor selects its own position, so there is something to copy without a drag.
    m.Click(3);
    EXPECT_EQ(m.SelectedChars(), "4");
    // Dragged leftwards, yet the characters come in field order.
    m.Drag(5, 1);
    EXPECT_EQ(m.SelectedChars(), "23456");
    m.SelectAll();
    EXPECT_EQ(m.SelectedChars(), "12345678");
    m.End();
    EXPECT_EQ(m.SelectedChars(), "");
}

} // namespace
