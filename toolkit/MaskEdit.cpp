#include "toolkit/MaskEdit.h"

#include "toolkit/AnsiCodePage.h"

#include <stdexcept>

namespace toolkit {

namespace {

// A character typed on the keyboard as the program's code page has it; one outside the page
// arrives as '?', which is no digit either.
char AnsiKey(char32_t c) {
    const auto byte = UnicodeToAnsi(c);
    return byte ? static_cast<char>(*byte) : '?';
}

// The clipboard's text mapped to what a paste puts into positions: a letter or a digit of the
// code page as it is, anything else '0'. No more is converted than can be placed.
std::optional<std::string> PasteText(const std::optional<std::u32string>& text) {
    if (!text)
        return std::nullopt;
    std::string mapped;
    for (std::size_t i = 0; i < text->size() && mapped.size() < MaskEditModel::kPositions; ++i) {
        const auto byte = UnicodeToAnsi((*text)[i]);
        mapped += byte && IsAnsiLetterOrDigit(*byte) ? static_cast<char>(*byte) : '0';
    }
    return mapped;
}

} // namespace

TMaskEdit::TMaskEdit(TWinControl* parent)
    : TWinControl(parent, [this](PlatformWindow& parentWindow) {
          return parentWindow.CreateField(*this);
      }) {
    fieldWindow_ = dynamic_cast<FieldWindow*>(Window());
    if (!fieldWindow_)
        throw std::logic_error("the platform gave the field no field window");
}

void TMaskEdit::SetEditMask(std::string_view mask) {
    const auto fieldEnd = mask.find(';');
    const std::string_view positions = mask.substr(0, fieldEnd);
    const bool eightLetterOrDigit = positions == std::string_view("AAAAAAAA");
    const bool blankZero =
        mask.size() >= 2 && mask.back() == MaskEditModel::kBlank && mask[mask.size() - 2] == ';';
    if (!eightLetterOrDigit || !blankZero)
        throw std::invalid_argument("unsupported edit mask");
}

void TMaskEdit::SetMaxLength(int maxLength) {
    if (maxLength != 0 && maxLength < MaskEditModel::kPositions)
        throw std::invalid_argument("unsupported maximum length");
}

void TMaskEdit::SetText(std::string_view text) {
    Edited(model_.SetText(text));
}

void TMaskEdit::KeyPress(char key) {
    if (OnKeyPress)
        CallHandler([&] { OnKeyPress(this, key); });
    if (key != '\0')
        Edited(model_.Type(key));
}

void TMaskEdit::TypeCharacter(char32_t c) {
    KeyPress(AnsiKey(c));
}

void TMaskEdit::Edited(bool changed) {
    Field().ModelChanged();
    if (changed)
        Field().TextChanged();
    if (changed && OnChange)
        CallHandler([this] { OnChange(this); });
}

void TMaskEdit::Moved() {
    Field().ModelChanged();
}

void TMaskEdit::KeyDown(FieldKey key, bool shift, bool ctrl) {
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
    Moved();
}

void TMaskEdit::Click(int position) {
    model_.Click(position);
    Moved();
}

void TMaskEdit::Drag(int from, int to) {
    model_.Drag(from, to);
    Moved();
}

void TMaskEdit::FocusEntered(bool entered) {
    if (entered)
        model_.SelectAll();
    Moved();
}

void TMaskEdit::SelectAll() {
    model_.SelectAll();
    Moved();
}

void TMaskEdit::Paste() {
    Edited(model_.PasteClear());
    Edited(model_.PasteFill(PasteText(Field().ClipboardText(MaskEditModel::kPositions))));
}

void TMaskEdit::Copy() const {
    const std::string selected = model_.SelectedChars();
    if (!selected.empty())
        fieldWindow_->SetClipboardText(selected);
}

void TMaskEdit::Cut() {
    Copy();
    Edited(model_.Cut());
}

void TMaskEdit::ClearSelected() {
    Edited(model_.Delete());
}

} // namespace toolkit
