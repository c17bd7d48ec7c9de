/*
 * An entry field whose text, caret and selection live in model_, while this code turns keys,
 * mouse, clipboard and menu commands into model calls. Changes to the text go through Edited,
 * which tells assistive technology, refreshes the look and then runs OnChange; moves of the caret
 * go straight to LookChanged. LookChanged compares the present look with the last one requested
 * and invalidates only from the first difference rightwards. Painting, hit testing and caret
 * placement share the character positions cached by Measured, so they agree on where each
 * character lies.
 */
#include "toolkit/MaskEdit.h"

#include "toolkit/AnsiCodePage.h"
#include "toolkit/Backend.h"

#include <algorithm>
#include <stdexcept>

namespace toolkit {

namespace {

constexpr int kEnd = MaskEditModel::kPositions;
// Between the client edge and the first character.
constexpr int kMargin = 1;

// A character typed on the keyboard as the program's code page has it; one outside the page
// arrives as '?', which is no digit either.
char AnsiKey(char32_t c) {
    const auto byte = UnicodeToAnsi(c);
    return byte ? static_cast<char>(*byte) : '?';
}

// The clipboard's text mapped to what a paste puts into positions: a letter or a digit of the
// code page as it is, anything else '0'. No more is converted than can be placed.
std::optional<std::string> PasteText(const std::optional<std::u16string>& text) {
    // No text on the clipboard stays distinct from an empty text, and PasteFill is handed that
    // difference.
    if (!text)
        return std::nullopt;
    std::string mapped;
    for (const char32_t c : JoinUtf16(*text)) {
        if (mapped.size() == MaskEditModel::kPositions)
            break;
        const auto byte = UnicodeToAnsi(c);
        // For example, "a-1" becomes "a01": a character that is refused still takes up a position.
        mapped += byte && IsAnsiLetterOrDigit(*byte) ? static_cast<char>(*byte) : '0';
    }
    return mapped;
}

std::u16string Utf16FromAnsi(std::string_view ansi) {
    std::u16string units;
    // The cast to unsigned char keeps bytes above 0x7F from turning negative where char is signed.
    for (const char c : ansi)
        units += static_cast<char16_t>(AnsiToUnicode(static_cast<unsigned char>(c)));
    return units;
}

} // namespace

// The field window needs a reference to this control, so the base is built without a window and
// gets it attached here. The starting look is recorded so that the first LookChanged has something
// to compare with.
TMaskEdit::TMaskEdit(TWinControl* parent) : TWinControl(parent, WindowAttachedLater{}) {
    fieldWindow_ = parent->Window()->CreateFieldWindow(*this);
    AttachWindow(*fieldWindow_);
    requested_ = LookOf(model_, focused_);
}

void TMaskEdit::SetEditMask(std::string_view mask) {
    // The mask is checked, not stored. The part before the first ';' must be the eight letters,
    // and the mask must end in ';' and the blank; anything between those two is accepted unread. A
    // mask without ';' fails the second test.
    const auto fieldEnd = mask.find(';');
    const std::string_view positions = mask.substr(0, fieldEnd);
    const bool eightLetterOrDigit = positions == std::string_view("AAAAAAAA");
    const bool blankZero =
        mask.size() >= 2 && mask.back() == MaskEditModel::kBlank && mask[mask.size() - 2] == ';';
    if (!eightLetterOrDigit || !blankZero)
        throw std::invalid_argument("unsupported edit mask");
}

void TMaskEdit::SetMaxLength(int maxLength) {
    // Nothing is stored here either: a limit that would cut the field short is refused, while 0
    // and larger values change nothing.
    if (maxLength != 0 && maxLength < MaskEditModel::kPositions)
        throw std::invalid_argument("unsupported maximum length");
}

void TMaskEdit::SetText(std::string_view text) {
    Edited(model_.SetText(text));
}

void TMaskEdit::KeyPress(char key) {
    // The handler gets the key by reference: it may replace it, or set it to '\0' to keep it from
    // the model. If a failure of the handler goes to the sink, the key is still typed with the
    // value it has by then.
    if (OnKeyPress)
        CallHandler([&] { OnKeyPress(this, key); });
    if (key != '\0')
        Edited(model_.Type(key));
}

void TMaskEdit::ControlChord(char letter) {
    // Expects a capital letter: 'A' gives 1 and 'V' gives 22, the control characters that such
    // chords stand for.
    KeyPress(static_cast<char>(letter - 'A' + 1));
}

void TMaskEdit::TypeText(std::u16string_view units) {
    for (const char16_t unit : units) {
        for (const char32_t c : typed_.Add(unit)) {
            // Control characters are left out because KeyDown already sends Backspace, Return and
            // Escape through KeyPress; taken from the text too, they would act twice.
            if (c >= 0x20 && c != 0x7F)
                KeyPress(AnsiKey(c));
        }
    }
}

void TMaskEdit::Edited(bool changed) {
    if (changed)
        AccessibleChanged(AccessibleChange::Text);
    // Runs even when the text is unchanged, as a key may have moved only the caret. It comes
    // before OnChange, so the handler finds the caret placed and the repaint requested.
    LookChanged();
    if (changed && OnChange)
        CallHandler([this] { OnChange(this); });
}

void TMaskEdit::KeyDown(FieldKey key, bool shift, bool ctrl) {
    // Keys that only move the caret break out to the LookChanged at the end; the others return, as
    // Edited has already called it or nothing visible changed.
    switch (key) {
    case FieldKey::Left:
        shift ? model_.ShiftLeft() : model_.Left();
        break;
    case FieldKey::Right:
        shift ? model_.ShiftRight() : model_.Right();
        break;
    case FieldKey::Home:
        shift ? model_.ShiftHome() : model_.Home();
        break;
    case FieldKey::End:
        shift ? model_.ShiftEnd() : model_.End();
        break;
    case FieldKey::Up:
    case FieldKey::Down:
        break;
    case FieldKey::Delete:
        // Shift with Delete cuts, but with Ctrl held as well it deletes and leaves the clipboard
        // alone.
        shift && !ctrl ? Cut() : Edited(model_.Delete());
        return;
    case FieldKey::Insert:
        if (shift)
            Paste();
        else if (ctrl)
            Copy();
        return;
    case FieldKey::Backspace:
        // Acts on key-down, then also types the character the key produces.
        Edited(model_.BackspaceDown());
        KeyPress(ctrl ? '\x7f' : '\b');
        return;
    case FieldKey::Return:
        KeyPress('\r');
        return;
    case FieldKey::Escape:
        KeyPress('\x1b');
        return;
    }
    LookChanged();
}

void TMaskEdit::MouseDown(int x) {
    // Also the anchor of a drag; -1 means that no button is down, which makes MouseMove do
    // nothing.
    pressPosition_ = PositionAt(x);
    model_.Click(pressPosition_);
    LookChanged();
}

void TMaskEdit::MouseMove(int x) {
    if (pressPosition_ < 0)
        return;
    model_.Drag(pressPosition_, PositionAt(x));
    LookChanged();
}

void TMaskEdit::MouseUp() {
    pressPosition_ = -1;
}

void TMaskEdit::FocusIn(bool byClick) {
    // Only the very first entry selects everything, and not when it is by a click, which places
    // the caret itself. A first entry by click uses this up too.
    if (!entered_ && !byClick)
        model_.SelectAll();
    entered_ = true;
    focused_ = true;
    LookChanged();
}

void TMaskEdit::FocusOut() {
    focused_ = false;
    // Ends a drag in progress, so later mouse moves do not extend the selection of a field without
    // the focus.
    pressPosition_ = -1;
    LookChanged();
}

void TMaskEdit::SelectAll() {
    model_.SelectAll();
    LookChanged();
}

void TMaskEdit::Paste() {
    // A paste is two edits, so OnChange can run after each of them.
    Edited(model_.PasteClear());
    Edited(model_.PasteFill(PasteText(CurrentBackend().ClipboardText())));
}

void TMaskEdit::Copy() const {
    const std::string selected = model_.SelectedChars();
    // With nothing to copy, the clipboard keeps its present content.
    if (!selected.empty())
        CurrentBackend().SetClipboardText(Utf16FromAnsi(selected));
}

void TMaskEdit::Cut() {
    Copy();
    Edited(model_.Cut());
}

void TMaskEdit::ClearSelected() {
    Edited(model_.Delete());
}

std::vector<FieldMenuItem> TMaskEdit::ContextMenu() const {
    // Depends on the caret's place, not on the selection's length: at the end there is no
    // character to act on.
    const bool onText = !model_.AtEnd();
    return {
        {"Cu&t", FieldCommand::Cut, onText},
        {"&Copy", FieldCommand::Copy, onText},
        {"&Paste", FieldCommand::Paste, CurrentBackend().ClipboardHasText()},
        {"&Delete", FieldCommand::Delete, onText},
        {},
        {"Select &All", FieldCommand::SelectAll, true},
    };
}

void TMaskEdit::Choose(FieldCommand command) {
    switch (command) {
    case FieldCommand::Cut:
        return Cut();
    case FieldCommand::Copy:
        return Copy();
    case FieldCommand::Paste:
        return Paste();
    case FieldCommand::Delete:
        return ClearSelected();
    case FieldCommand::SelectAll:
        return SelectAll();
    }
}

const FontMetrics& TMaskEdit::Metrics() const {
    if (!metrics_ || metricsFont_ != Font()) {
        metricsFont_ = Font();
        metrics_ = CurrentBackend().MeasureFont(metricsFont_);
    }
    return *metrics_;
}

const TMaskEdit::Measures& TMaskEdit::Measured() const {
    const std::string& chars = model_.Chars();
    const FontMetrics& metrics = Metrics();
    // Relies on the call of Metrics above, which brings metricsFont_ up to date. Clearing the
    // characters forces every position to be measured again.
    if (measured_.font != metricsFont_) {
        measured_.font = metricsFont_;
        measured_.chars.clear();
    }
    // A character's place depends only on those before it.
    std::size_t same = 0;
    // Going from "12345678" to "12945678" leaves two characters the same, so positions 0 to 2 are
    // kept and measuring resumes at 3. With no common start, position 0 is set as well.
    while (same < measured_.chars.size() && same < chars.size() &&
           measured_.chars[same] == chars[same])
        ++same;
    if (same == chars.size() && measured_.chars.size() == chars.size())
        return measured_;
    // Positions past the field's characters, if it holds fewer, begin where they end.
    for (std::size_t i = same == 0 ? 0 : same + 1; i < measured_.lefts.size(); ++i)
        measured_.lefts[i] = kMargin + metrics.Advance(std::string_view(chars).substr(0, i));
    measured_.overhang = 0;
    for (const char c : chars)
        measured_.overhang =
            std::max({measured_.overhang, metrics.LeftOverhang(c), metrics.RightOverhang(c)});
    // One pixel beyond the largest overhang, which widens both the strip to repaint and the test
    // of what is damaged.
    ++measured_.overhang;
    measured_.chars = chars;
    return measured_;
}

int TMaskEdit::TextTop(const FontMetrics& metrics) const {
    return (Field().ClientRect().height - metrics.Height()) / 2;
}

int TMaskEdit::PositionAt(int x) const {
    const CharLefts& lefts = Measured().lefts;
    // A character owns its whole width: with positions 1, 8 and 15, x = 7 gives 0 and x = 8 gives
    // 1. Anything left of the text gives 0.
    for (int p = 0; p < kEnd; ++p) {
        if (x < lefts[static_cast<std::size_t>(p) + 1])
            return p;
    }
    return kEnd;
}

void TMaskEdit::Loaded(const LayoutScale&) {
    // Scaling may have moved the characters without changing the look, so the caret is placed
    // outright.
    Field().PlaceCaret(CaretRect(), CaretShown());
}

TRect TMaskEdit::CaretAt(int boundary) const {
    const FontMetrics& metrics = Metrics();
    const int left = Measured().lefts[static_cast<std::size_t>(boundary)];
    // Keeps the caret visible when the text is wider than the field: in a client 60 wide, a
    // position of 61 is shown at 59.
    return {std::min(left, Field().ClientRect().width - 1), TextTop(metrics), 1, metrics.Height()};
}

TRect TMaskEdit::CaretRect() const {
    return CaretAt(CaretOffset());
}

TRect TMaskEdit::CharacterRect(int offset) const {
    if (offset < 0 || offset >= kEnd)
        return CaretAt(kEnd);
    const CharLefts& lefts = Measured().lefts;
    const auto i = static_cast<std::size_t>(offset);
    return {lefts[i], TextTop(Metrics()), lefts[i + 1] - lefts[i], Metrics().Height()};
}

int TMaskEdit::CaretOffset() const {
    // One selected position counts as a caret, not a selection: length 1 at 3 gives caret 3 and
    // the empty range 3 to 3, while length 2 gives the range 3 to 5.
    return model_.SelLength() >= 2 ? model_.Caret() : model_.SelStart();
}

TextRange TMaskEdit::Selection() const {
    if (model_.SelLength() < 2)
        return {CaretOffset(), CaretOffset()};
    return {model_.SelStart(), model_.SelStart() + model_.SelLength()};
}

TRect TMaskEdit::CharacterBounds(int offset) const {
    // The offset just past the last character is allowed, and gives the place where text would
    // continue.
    if (offset < 0 || offset > static_cast<int>(model_.Chars().size()))
        return {};
    const TRect client = Field().ClientRect();
    return CharacterRect(offset).Translated(client.left, client.top);
}

int TMaskEdit::OffsetAtPoint(int x, int y) const {
    const TRect client = Field().ClientRect();
    // Right and bottom edges lie outside; a point past the last character also gives -1.
    if (x < client.left || x >= client.Right() || y < client.top || y >= client.Bottom())
        return -1;
    const int position = PositionAt(x - client.left);
    return position < static_cast<int>(model_.Chars().size()) ? position : -1;
}

void TMaskEdit::SetAccessibleDescription(std::string_view description) {
    if (description == accessibleDescription_)
        return;
    accessibleDescription_ = description;
    AccessibleChanged(AccessibleChange::Description);
}

AccessibleDescription TMaskEdit::DescribeSelf() const {
    AccessibleDescription description;
    description.role = AccessibleRole::EditableText;
    description.description = accessibleDescription_;
    description.value = model_.Chars();
    description.states.focusable = true;
    description.states.focused = focused_;
    description.states.editable = true;
    return description;
}

void TMaskEdit::LookChanged() {
    const int caret = CaretOffset();
    const TextRange selection = Selection();
    // A caret moved without anything selected is no change of the selection.
    if (selection != toldSelection_ && !(selection.Empty() && toldSelection_.Empty()))
        AccessibleChanged(AccessibleChange::Selection);
    toldSelection_ = selection;
    if (caret != toldCaret_) {
        toldCaret_ = caret;
        AccessibleChanged(AccessibleChange::Caret);
    }
    const FieldLook now = LookOf(model_, focused_);
    // Nothing to repaint, but the caret may still have moved.
    if (now == requested_) {
        Field().PlaceCaret(CaretRect(), CaretShown());
        return;
    }
    const int first = FirstChangedPosition(requested_, now);
    const TRect client = Field().ClientRect();
    const Measures& measured = Measured();
    int left = 0;
    if (first > 0 && first <= kEnd) {
        // The larger overhang of the old and new text counts, since old ink has to be erased too:
        // a change at a position of 22 with overhangs 3 and 2 repaints from 19.
        const int overhang = std::max(requestedOverhang_, measured.overhang);
        left = std::max(0, measured.lefts[static_cast<std::size_t>(first)] - overhang);
    }
    requested_ = now;
    requestedOverhang_ = measured.overhang;
    // Skipped when the looks differ in a way that shows at no position.
    if (first <= kEnd)
        InvalidateRect({client.left + left, client.top, client.width - left, client.height});
    Field().PlaceCaret(CaretRect(), CaretShown());
}

void TMaskEdit::PaintClient(Canvas& canvas, const TRect& damage) {
    const TRect client = Field().ClientRect();
    canvas.FillRect({0, 0, client.width, client.height}, clWindow);
    canvas.SetFont(Font(), textCache_);
    const FontMetrics& metrics = canvas.Metrics();
    const int top = TextTop(metrics);
    const std::string& chars = model_.Chars();
    const Measures& measured = Measured();
    const CharLefts& lefts = measured.lefts;
    // Only the characters whose ink can reach the damage are drawn.
    const auto damaged = [&](std::size_t i) {
        // A character from 8 to 15 with an overhang of 2 is drawn for damage starting at 16, but
        // not at 17.
        return lefts[i + 1] + measured.overhang > damage.left &&
               lefts[i] - measured.overhang < damage.Right();
    };
    const int selStart = model_.SelStart();
    const int selEnd = selStart + model_.SelLength();
    // Unlike Selection, this includes a single selected position, so the character at the caret is
    // highlighted while the field has the focus.
    const auto selected = [&](int p) { return focused_ && p >= selStart && p < selEnd; };
    // Every highlight under every character: ink that reaches into a neighbour stays visible.
    for (int p = 0; p < kEnd; ++p) {
        const auto i = static_cast<std::size_t>(p);
        if (selected(p) && damaged(i))
            canvas.FillRect({lefts[i], top, lefts[i + 1] - lefts[i], metrics.Height()},
                            clHighlight);
    }
    for (std::size_t i = 0; i < chars.size() && i < static_cast<std::size_t>(kEnd); ++i) {
        if (!damaged(i))
            continue;
        const TColor color = selected(static_cast<int>(i)) ? clHighlightText : clWindowText;
        // Drawn one at a time at the cached positions, so the text lines up with the highlights
        // and the caret.
        canvas.DrawText(lefts[i], top + metrics.Ascent(), std::string_view(chars).substr(i, 1),
                        color);
    }
}

} // namespace toolkit
