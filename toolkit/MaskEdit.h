#pragma once

#include "toolkit/Control.h"
#include "toolkit/Events.h"
#include "toolkit/FieldLook.h"
#include "toolkit/MaskEditModel.h"
#include "toolkit/Utf16.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// What the field asks of the platform window that shows it, besides what every window does. A
// backend's field window is also its generic window, whose PlatformWindow it shares.
class FieldWindow : public virtual PlatformWindow {
public:
    // The client area, inside the window's frame, in the field's own coordinates.
    virtual TRect ClientRect() const = 0;
    // Where the caret stands, in client coordinates, and whether it shows.
    virtual void PlaceCaret(const TRect& caret, bool shown) = 0;
};

// The keys with a meaning of their own in the field, besides the characters typed.
enum class FieldKey { Left, Right, Home, End, Up, Down, Delete, Insert, Backspace, Return, Escape };

// What the field's context menu offers.
enum class FieldCommand { Cut, Copy, Paste, Delete, SelectAll };

// One item of the context menu: a separator when it has no text.
struct FieldMenuItem {
    std::string_view text;
    FieldCommand command = FieldCommand::SelectAll;
    bool enabled = false;
};

// The masked entry field: eight positions in overwrite mode with '0' as the blank character.
// The editing rules live in the edit model; the field lays out, paints and hit-tests its
// characters, and decides what its window repaints. Its window brings it keys, characters, the
// mouse and the focus, shows its caret and its menu. Every character that reaches the field
// passes OnKeyPress first; every change of the text raises OnChange, and nothing else does.
class TMaskEdit : public TWinControl, public AccessibleText {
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
    bool Focused() const { return focused_; }

    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnChange;

    void Paste();
    void Copy() const;
    void Cut();
    void ClearSelected();
    void SelectAll();

    // A key with a meaning of its own pressed in the field.
    void KeyDown(FieldKey key, bool shift, bool ctrl);
    // Ctrl with a letter 'A' to 'Z': its control character, whatever the keyboard layout maps.
    void ControlChord(char letter);
    // A character as it reaches the field: through OnKeyPress, then typed unless cleared.
    void KeyPress(char key);
    // Text typed on the keyboard or committed by an input method, in UTF-16 units, which may
    // come one by one. A character outside the code page arrives as '?'; control characters
    // come from keys already acted on at key-down, or from Tab, and type nothing.
    void TypeText(std::u16string_view units);

    // The mouse, at `x` in client coordinates: pressed, moved while pressed, released.
    void MouseDown(int x);
    void MouseMove(int x);
    void MouseUp();
    // The focus came to the field, by a click or otherwise, or left it. The field is entered
    // once, when it first gets the focus: unless by a click, that selects its whole text. It
    // keeps the focus for the whole run, so the focus coming back after a box, a menu or
    // another window is no new entry and keeps what was selected.
    void FocusIn(bool byClick);
    void FocusOut();

    // The context menu as it stands now, and what choosing an item does.
    std::vector<FieldMenuItem> ContextMenu() const;
    void Choose(FieldCommand command);

    // Once the layout is loaded or scaled again, the caret goes where the characters are now.
    void Loaded(const LayoutScale& scale) override;

    // Paints the part `damage` (client coordinates) of the client area on `canvas`, whose
    // origin is the client's top-left corner: the window's colour, the selected positions
    // highlighted while focused, the characters.
    void PaintClient(Canvas& canvas, const TRect& damage);
    // The caret, in client coordinates, before the cursor's position or at the moving end of
    // a selection; it shows while the field has the focus and the cursor is at the end (on a
    // position, the highlight shows it), and stands where readers that follow it look. It
    // never leaves the client area: where the characters fill it to the last pixel, as glyphs
    // that grow faster than the scale can, it stands on that pixel.
    TRect CaretRect() const;
    // Where the character at `offset` (0 to kPositions - 1) is drawn, in client coordinates;
    // at kPositions, the end, the caret's place.
    TRect CharacterRect(int offset) const;
    bool CaretShown() const { return focused_ && model_.AtEnd(); }

    // What assistive technology is told besides the text: which conditions the code sets, as
    // its owner words it. Nothing that the field shows changes.
    void SetAccessibleDescription(std::string_view description);
    const AccessibleText* TextForAccessibility() const override { return this; }

    std::string_view Characters() const override { return model_.Chars(); }
    int CaretOffset() const override;
    TextRange Selection() const override;
    // In the field's own coordinates, its frame included.
    TRect CharacterBounds(int offset) const override;
    int OffsetAtPoint(int x, int y) const override;

protected:
    AccessibleDescription DescribeSelf() const override;

private:
    using CharLefts = std::array<int, MaskEditModel::kPositions + 1>;
    // The characters last measured in the field's font: where each position's character
    // begins, and the end, in client coordinates, and how far the ink of any of them may reach
    // beyond its own box. Measuring is most of a keystroke's cost, so it is done again only
    // from the first character that differs, and anew for another font.
    struct Measures {
        std::string chars;
        TFont font;
        CharLefts lefts{};
        int overhang = 0;
    };
    const Measures& Measured() const;
    int PositionAt(int x) const;
    // The caret before boundary `boundary` (0 to kPositions), kept inside the client area.
    TRect CaretAt(int boundary) const;
    // The top of the text line, centred in the client area.
    int TextTop(const FontMetrics& metrics) const;
    const FontMetrics& Metrics() const;

    // Applies one editing operation's outcome: repaint, and a change event when it changed.
    void Edited(bool changed);
    // Repaints what differs from the look last asked for, from the first position whose
    // character or highlight changed to the right edge, places the caret and tells assistive
    // technology where the caret and the selection went.
    void LookChanged();
    FieldWindow& Field() const { return *fieldWindow_; }

    // First, so that it goes last: what the window hears as it is destroyed finds the field
    // whole.
    std::unique_ptr<FieldWindow> fieldWindow_;
    MaskEditModel model_;
    bool focused_ = false;
    bool entered_ = false;
    std::string accessibleDescription_;
    // Where assistive technology was last told the caret and the selection stand.
    int toldCaret_ = 0;
    TextRange toldSelection_;
    int pressPosition_ = -1;
    Utf16Joiner typed_;
    FieldLook requested_;
    // How far the ink of the characters of requested_ may reach beyond their boxes.
    int requestedOverhang_ = 0;
    // The metrics of the font they were made for.
    mutable std::unique_ptr<FontMetrics> metrics_;
    mutable TFont metricsFont_;
    mutable Measures measured_;
    std::unique_ptr<TextCache> textCache_;
};

} // namespace toolkit
