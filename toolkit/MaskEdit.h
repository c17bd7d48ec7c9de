#pragma once

#include "toolkit/Control.h"
#include "toolkit/Events.h"
#include "toolkit/MaskEditModel.h"

#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// What the field asks of the platform window that shows it, besides what every window does.
class FieldWindow {
public:
    virtual ~FieldWindow() = default;
    // The model's characters, selection or focus may look otherwise than last painted.
    virtual void ModelChanged() = 0;
    // The field's text changed: assistive technology is told.
    virtual void TextChanged() = 0;
    // The first `count` characters of the clipboard's text, or nullopt when it holds none.
    virtual std::optional<std::u32string> ClipboardText(std::size_t count) const = 0;
    virtual void SetClipboardText(std::string_view ansi) = 0;
};

// The keys with a meaning of their own in the field, besides the characters typed.
enum class FieldKey { Left, Right, Home, End, Up, Down, Delete, Insert, Backspace, Return, Escape };

// The masked entry field: eight positions in overwrite mode with '0' as the blank character.
// Every editing rule lives in the edit model; the field's window draws it and brings it keys,
// the mouse and the clipboard. Every character that reaches the field passes OnKeyPress first;
// every change of the text raises OnChange, and nothing else does.
class TMaskEdit : public TWinControl {
public:
    explicit TMaskEdit(TWinControl* parent);

    // Accepts a mask of letter-or-digit positions with literals kept and a blank character,
    // such as "AAAAAAAA;1;0"; the field is built for eight positions blanked with '0'.
    void SetEditMask(std::string_view mask);
    void SetMaxLength(int maxLength);

    // Every blank reads as a space.
    std::string Text() const { return model_.Text(); }
    // Setting the text it already holds is no change and raises nothing.
    void SetText(std::string_view text);

    const MaskEditModel& Model() const { return model_; }

    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnChange;

    void Paste();
    void Copy() const;
    void Cut();
    void ClearSelected();
    void SelectAll();

    // A key with a meaning of its own pressed in the field.
    void KeyDown(FieldKey key, bool shift, bool ctrl);
    // A character as it reaches the field: through OnKeyPress, then typed unless cleared.
    void KeyPress(char key);
    // A character typed on the keyboard; one outside the code page arrives as '?'.
    void TypeCharacter(char32_t c);
    // The mouse pressed on, or dragged from the press to, a position.
    void Click(int position);
    void Drag(int from, int to);
    // The field got the focus: `entered` when the user came to it other than by a click.
    void FocusEntered(bool entered);
    // The focus or anything else the look depends on changed without an edit.
    void Moved();

private:
    // Applies one editing operation's outcome: repaint, and a change event when it changed.
    void Edited(bool changed);
    FieldWindow& Field() const { return *fieldWindow_; }

    MaskEditModel model_;
    FieldWindow* fieldWindow_ = nullptr;
};

} // namespace toolkit
