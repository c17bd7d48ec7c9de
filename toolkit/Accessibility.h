#pragma once

#include "toolkit/Geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

class TControl;
class TWinControl;

// What a control is to assistive technology; each backend gives it its platform's role.
enum class AccessibleRole { Client, StaticText, CheckButton, Graphic, EditableText };

// The states a control has for assistive technology; both backends map each of them, and only
// these, so a reader meets the same states on either system.
struct AccessibleStates {
    bool focusable = false;
    bool focused = false;
    bool readOnly = false;
    bool editable = false;
    bool checkable = false;
    bool checked = false;

    bool operator==(const AccessibleStates&) const = default;
};

// A control as assistive technology reads it, in the program's code page: written once, by
// the control itself (TControl::Describe), and only mapped by a backend.
struct AccessibleDescription {
    AccessibleRole role = AccessibleRole::Client;
    std::string name;
    std::string description;
    // What an editable control holds; none for the others.
    std::optional<std::string> value;
    AccessibleStates states;
    // The label that names this control, and the control that this label names.
    const TControl* labelledBy = nullptr;
    const TControl* labelFor = nullptr;
};

// What changed of a control, as its one notification to assistive technology tells.
enum class AccessibleChange { Text, Caret, Selection, State, Name, Description };

// A range of character offsets [start, end).
struct TextRange {
    int start = 0;
    int end = 0;

    bool Empty() const { return end <= start; }
    bool operator==(const TextRange&) const = default;
};

// The text of a control that shows editable text, by character offsets 0 to Characters().size():
// one byte of the code page a character.
class AccessibleText {
public:
    virtual ~AccessibleText() = default;

    virtual std::string_view Characters() const = 0;
    // Where the caret stands: before the character at the cursor, at the moving end of a
    // selection, at Characters().size() at the end.
    virtual int CaretOffset() const = 0;
    // The selected characters; empty when only the cursor shows.
    virtual TextRange Selection() const = 0;
    // The box of the character at `offset`, in the control's coordinates; at the end, the
    // caret's place there; empty for an offset outside the text.
    virtual TRect CharacterBounds(int offset) const = 0;
    // The offset of the character at (x, y), in the control's coordinates, or -1 when none is
    // there.
    virtual int OffsetAtPoint(int x, int y) const = 0;
};

// The character, word or line at, before or after `offset` of `text`, as readers ask for text:
// a word is a run of characters without a space, a line the whole text, which never breaks.
// At the end of the text no character is at the offset, the word or line that ends there is.
// Empty where there is none.
enum class TextUnit { Character, Word, Line };
enum class TextStep { At, Before, After };
TextRange TextUnitRange(std::string_view text, int offset, TextUnit unit, TextStep step);

// The children of `control` that assistive technology reads, in reading order: those its layout
// names first (TWinControl::SetReadingOrder), then the rest in creation order; never a label
// that captions a shape (TLabel::CaptionedShape). The shape, named by its owner after the
// caption, stands for both, so a reader hears the caption once, with the cell's state.
std::vector<TControl*> AccessibleChildren(const TWinControl& control);
// Whether assistive technology reads `control`: whether it is among its parent's
// AccessibleChildren.
bool IsAccessible(const TControl& control);
// The accessible child of `control` that lies on top at (x, y) in its client area: the last
// one drawn whose box holds the point, so anywhere in a cell is the cell. Null when none does.
TControl* AccessibleChildAt(const TWinControl& control, int x, int y);

} // namespace toolkit
