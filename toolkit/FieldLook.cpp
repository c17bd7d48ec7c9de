/*
 * Captures what an entry field shows and finds the first position at which two such captures
 * differ.
 */
#include "toolkit/FieldLook.h"

namespace toolkit {

namespace {

constexpr int kEnd = MaskEditModel::kPositions;

// Position p is highlighted while selected; the end shows the caret.
bool Lit(const FieldLook& look, int p) {
    // An empty selection before the end lights nothing, since no p satisfies both bounds.
    return look.focused &&
           (p == kEnd ? look.selStart == kEnd : p >= look.selStart && p < look.selEnd);
}

} // namespace

FieldLook LookOf(const MaskEditModel& model, bool focused) {
    return {model.Chars(), model.SelStart(), model.SelStart() + model.SelLength(), focused};
}

int FirstChangedPosition(const FieldLook& before, const FieldLook& now) {
    if (now.focused != before.focused || now.chars.size() != before.chars.size())
        return 0;
    // Moving the selection from 2..3 to 3..4 returns 2, which has lost its highlight. Both texts
    // must hold at least kEnd characters, as only their equal length is checked.
    for (int p = 0; p <= kEnd; ++p) {
        const bool differs = Lit(now, p) != Lit(before, p) ||
                             (p < kEnd && now.chars[static_cast<std::size_t>(p)] !=
                                              before.chars[static_cast<std::size_t>(p)]);
        if (differs)
            return p;
    }
    return kEnd + 1;
}

} // namespace toolkit
