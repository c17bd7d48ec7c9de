/*
 * Holds the field's characters and cursor for overwrite editing. Characters are replaced in place,
 * so chars_ keeps its length and deletion writes kBlank. SetCursor and Select keep selStart_,
 * selLength_ and caret_ consistent: one position is selected under the cursor, none at the end,
 * two or more in a range. The edit calls report whether a character changed, not whether the
 * cursor moved.
 */
#include "toolkit/MaskEditModel.h"

#include <algorithm>

namespace toolkit {

MaskEditModel::MaskEditModel() : chars_(kPositions, kBlank) {}

std::string MaskEditModel::Text() const {
    std::string text = chars_;
    std::replace(text.begin(), text.end(), kBlank, ' ');
    return text;
}

bool MaskEditModel::SetText(std::string_view text) {
    const std::string before = chars_;
    chars_.assign(kPositions, kBlank);
    const auto count = std::min(text.size(), chars_.size());
    // Short text is padded with blanks, long text is cut off, and spaces become blanks: "AB C"
    // turns into AB0C0000.
    std::replace_copy(text.begin(), text.begin() + count, chars_.begin(), ' ', kBlank);
    SetCursor(0);
    return chars_ != before;
}

bool MaskEditModel::Type(char c) {
    const std::string before = chars_;
    // With positions 1 to 3 of ABCDEFGH selected, typing X first gives A000EFGH, then AX00EFGH
    // with the cursor on 2.
    if (selLength_ >= 2)
        BlankSelection();
    if (!AtEnd()) {
        chars_[selStart_] = c;
        SetCursor(selStart_ + 1);
    }
    return chars_ != before;
}

bool MaskEditModel::Delete() {
    const std::string before = chars_;
    BlankSelection();
    return chars_ != before;
}

bool MaskEditModel::BackspaceDown() {
    const std::string before = chars_;
    if (selLength_ < 2) {
        if (selStart_ == 0)
            return false;
        // From the end this lands on the last position.
        SetCursor(selStart_ - 1);
    }
    BlankSelection();
    return chars_ != before;
}

void MaskEditModel::Left() {
    // A range collapses onto the caret's position without stepping further.
    SetCursor(selLength_ >= 2 ? CaretPosition() : std::max(selStart_ - 1, 0));
}

void MaskEditModel::Right() {
    SetCursor(selLength_ >= 2 ? CaretPosition() : std::min(selStart_ + 1, kPositions));
}

void MaskEditModel::Home() {
    SetCursor(0);
}

void MaskEditModel::End() {
    SetCursor(kPositions);
}

void MaskEditModel::ShiftLeft() {
    // The cursor's own position stays selected, so its far side becomes the anchor.
    const int anchor = selLength_ == 1 ? selStart_ + 1 : Anchor();
    // From cursor 3 this selects 2 and 3: anchor 4, caret 2. From 0 the caret would be -1, so
    // nothing happens.
    const int caret = selLength_ == 1 ? selStart_ - 1 : caret_ - 1;
    if (caret >= 0)
        Select(anchor, caret);
}

void MaskEditModel::ShiftRight() {
    if (caret_ < kPositions)
        Select(Anchor(), caret_ + 1);
}

void MaskEditModel::ShiftHome() {
    Select(std::min(CaretPosition() + 1, kPositions), 0);
}

void MaskEditModel::ShiftEnd() {
    if (!AtEnd())
        Select(CaretPosition(), kPositions);
}

void MaskEditModel::Click(int position) {
    SetCursor(std::clamp(position, 0, kPositions));
}

void MaskEditModel::Drag(int from, int to) {
    if (from == to) {
        Click(to);
        return;
    }
    // Both end positions are included: 2 to 5 selects with caret 6, 5 to 2 selects the same
    // positions with caret 2. The end counts as the last position here.
    const int a = std::clamp(from, 0, kPositions - 1);
    const int b = std::clamp(to, 0, kPositions - 1);
    if (b >= a)
        Select(a, b + 1);
    else
        Select(a + 1, b);
}

void MaskEditModel::SelectAll() {
    Select(kPositions, 0);
}

bool MaskEditModel::PasteClear() {
    return Delete();
}

bool MaskEditModel::PasteFill(std::optional<std::string_view> text) {
    if (!text)
        return false;
    const std::string before = chars_;
    // Text beyond the last position is dropped: ABCD pasted at 6 places AB and leaves the cursor
    // at the end.
    const auto count = std::min(text->size(), static_cast<std::size_t>(kPositions - selStart_));
    std::copy_n(text->begin(), count, chars_.begin() + selStart_);
    SetCursor(selStart_ + static_cast<int>(count));
    return chars_ != before;
}

std::string MaskEditModel::SelectedChars() const {
    return chars_.substr(selStart_, selLength_);
}

int MaskEditModel::Anchor() const {
    return caret_ == selStart_ ? selStart_ + selLength_ : selStart_;
}

int MaskEditModel::CaretPosition() const {
    // caret_ is a boundary from 0 to kPositions, not a position; at a selection's right edge the
    // position is the one before it.
    return caret_ == selStart_ ? selStart_ : caret_ - 1;
}

void MaskEditModel::SetCursor(int position) {
    // Does not clamp, so callers must pass 0 to kPositions.
    selStart_ = position;
    selLength_ = position < kPositions ? 1 : 0;
    caret_ = std::min(position + 1, kPositions);
}

void MaskEditModel::Select(int anchor, int caret) {
    const int first = std::min(anchor, caret);
    const int past = std::max(anchor, caret);
    // Fewer than two positions left: the cursor on the one between anchor and caret.
    if (past - first < 2) {
        SetCursor(std::min(first, kPositions - 1));
        return;
    }
    selStart_ = first;
    selLength_ = past - first;
    caret_ = caret;
}

void MaskEditModel::BlankSelection() {
    std::fill_n(chars_.begin() + selStart_, selLength_, kBlank);
    SetCursor(selStart_);
}

} // namespace toolkit
