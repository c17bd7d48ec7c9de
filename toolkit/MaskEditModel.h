#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace toolkit {

// The editing rules of an eight-position masked edit in overwrite mode, without any widget.
//
// Positions are indexed 0 to 7 here (the user's positions 1 to 8). Every position always holds
// one 8-bit character; a position without input holds the blank character '0'. The selection
// is the half-open range [SelStart(), SelStart() + SelLength()):
//   - the cursor on position p is the one-position selection (p, 1);
//   - the cursor at the end, after the last position, is (kPositions, 0);
//   - a selection of two or more positions has SelLength() >= 2.
// Caret() is the boundary (0..kPositions) at the selection's moving end; Shift+arrows move it.
//
// Every operation that can alter the text returns true exactly when the text differs
// afterwards; the widget raises one change event per true.
class MaskEditModel {
public:
    static constexpr int kPositions = 8;
    static constexpr char kBlank = '0';

    MaskEditModel();

    // The characters as stored, blanks as '0'.
    const std::string& Chars() const { return chars_; }
    // The text as read: every blank read as a space.
    std::string Text() const;
    // Stores text; each space becomes the blank, missing positions are blanks, characters
    // past the last position are dropped. The cursor goes to position 0.
    bool SetText(std::string_view text);

    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    int Caret() const { return caret_; }
    bool AtEnd() const { return selStart_ == kPositions; }

    // A character that came out of the key filter.
    bool Type(char c);
    bool Delete();
    // The key-down step of Backspace; the character it also produces comes through Type().
    bool BackspaceDown();

    void Left();
    void Right();
    void Home();
    void End();
    void ShiftLeft();
    void ShiftRight();
    void ShiftHome();
    void ShiftEnd();

    // position 0..kPositions, kPositions meaning right of the last character.
    void Click(int position);
    // The mouse went down on `from` and is now over `to` (both 0..kPositions; kPositions counts
    // as the last position unless both are kPositions, which leaves the cursor at the end).
    void Drag(int from, int to);
    // Entering the field other than by a click: everything selected, caret at the start.
    void SelectAll();

    // Paste in two changes: first the selected positions (or the one at the cursor) are
    // cleared, then they are filled from the clipboard text. `text` holds one character per
    // position already mapped by the platform (letters and digits unchanged, anything else
    // '0'); nullopt means the clipboard holds no text.
    bool PasteClear();
    bool PasteFill(std::optional<std::string_view> text);

    // The selected characters as stored (one at the cursor, none at the end).
    std::string SelectedChars() const;
    // Cut: the caller copies SelectedChars() first; this clears them as Delete does.
    bool Cut() { return Delete(); }

private:
    // The fixed end of the selection; for the cursor on p that is p, at the end kPositions.
    int Anchor() const;
    // The position at the caret's end of the selection (the cursor's own position, or
    // kPositions at the end).
    int CaretPosition() const;
    // kPositions puts the cursor at the end.
    void SetCursor(int position);
    // Both are boundaries 0..kPositions.
    void Select(int anchor, int caret);
    // Blanks the selected positions and puts the cursor on the first of them.
    void BlankSelection();

    std::string chars_;
    int selStart_ = 0;
    int selLength_ = 1;
    int caret_ = 1;
};

} // namespace toolkit
