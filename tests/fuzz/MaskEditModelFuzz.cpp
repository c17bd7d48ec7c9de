// Random operation sequences on the edit model. After every operation: eight positions, a
// selection inside them with the caret at one of its ends, "changed" exactly when the text
// differs. Every editing operation is also checked against a plain statement of its effect on
// the text and the cursor, the paste in both of its steps.
#include "FuzzCheck.h"
#include "core/FilterEntryChar.h"
#include "toolkit/MaskEditModel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <string>

using toolkit::MaskEditModel;

namespace {

constexpr int kPositions = MaskEditModel::kPositions;

void CheckState(const MaskEditModel& m) {
    FUZZ_CHECK(m.Chars().size() == kPositions);
    const int start = m.SelStart();
    const int length = m.SelLength();
    FUZZ_CHECK(start >= 0 && start <= kPositions);
    FUZZ_CHECK(length >= 0 && start + length <= kPositions);
    // At the end nothing is selected; anywhere else at least the cursor's position is.
    FUZZ_CHECK((length == 0) == (start == kPositions));
    if (length == 1)
        FUZZ_CHECK(m.Caret() == start + 1);
    else
        FUZZ_CHECK(m.Caret() == start || m.Caret() == start + length);
    FUZZ_CHECK(m.AtEnd() == (start == kPositions));
    FUZZ_CHECK(m.SelectedChars() == m.Chars().substr(start, length));

    std::string text = m.Chars();
    std::replace(text.begin(), text.end(), '0', ' ');
    FUZZ_CHECK(m.Text() == text);
}

// The cursor on `position`, or at the end.
void CheckCursor(const MaskEditModel& m, int position) {
    FUZZ_CHECK(m.SelStart() == position);
    FUZZ_CHECK(m.SelLength() == (position < kPositions ? 1 : 0));
}

// The text as one operation should leave it, and where its cursor should be.
struct Expected {
    std::string chars;
    int cursor;
};

// What typing, Delete and the clearing step of a paste all start with: the selected positions
// (or the one at the cursor) become blanks, the cursor on the first of them.
Expected Cleared(const MaskEditModel& m) {
    Expected e{m.Chars(), m.SelStart()};
    std::fill_n(e.chars.begin() + m.SelStart(), m.SelLength(), '0');
    return e;
}

// Runs one operation that may alter the text and checks its result against the text.
template <class Edit> void CheckEdit(MaskEditModel& m, const Expected& expected, Edit edit) {
    const std::string before = m.Chars();
    const bool changed = edit();
    CheckState(m);
    FUZZ_CHECK(changed == (m.Chars() != before));
    FUZZ_CHECK(m.Chars() == expected.chars);
    CheckCursor(m, expected.cursor);
}

// A character as the field gets it from the key filter, mostly hexadecimal digits.
char TypedChar(FuzzedDataProvider& input) {
    return FilterEntryChar(input.PickValueInArray({'0', '7', 'a', 'F', 'x', '\r', '\x7f'}));
}

void Type(MaskEditModel& m, char c) {
    Expected e = m.SelLength() >= 2 ? Cleared(m) : Expected{m.Chars(), m.SelStart()};
    if (e.cursor < kPositions)
        e.chars[e.cursor++] = c;
    CheckEdit(m, e, [&] { return m.Type(c); });
}

void Backspace(MaskEditModel& m) {
    Expected e = Cleared(m);
    if (m.SelLength() < 2 && m.SelStart() > 0) {
        e = Expected{m.Chars(), m.SelStart() - 1};
        e.chars[e.cursor] = '0';
    } else if (m.SelLength() < 2) {
        e = Expected{m.Chars(), 0};
    }
    CheckEdit(m, e, [&] { return m.BackspaceDown(); });
    // The key also types the character it produces, which the filter makes '0'.
    Type(m, FilterEntryChar('\b'));
}

void Paste(MaskEditModel& m, const std::optional<std::string>& clipboard) {
    const std::string beforeChars = m.Chars();
    const Expected cleared = Cleared(m);
    int changes = 0;
    CheckEdit(m, cleared, [&] {
        const bool changed = m.PasteClear();
        changes += changed;
        return changed;
    });

    Expected filled = cleared;
    if (clipboard) {
        const auto count = std::min<std::size_t>(
            clipboard->size(), kPositions - static_cast<std::size_t>(cleared.cursor));
        std::copy_n(clipboard->begin(), count, filled.chars.begin() + cleared.cursor);
        filled.cursor += static_cast<int>(count);
    }
    CheckEdit(m, filled, [&] {
        const bool changed = m.PasteFill(clipboard);
        changes += changed;
        return changed;
    });
    // One change for the clearing when it altered the text, one for the filling when it did.
    FUZZ_CHECK(changes == (beforeChars != cleared.chars) + (cleared.chars != filled.chars));
}

void SetText(MaskEditModel& m, const std::string& text) {
    Expected e{std::string(kPositions, '0'), 0};
    for (std::size_t i = 0; i < text.size() && i < kPositions; ++i)
        e.chars[i] = text[i] == ' ' ? '0' : text[i];
    CheckEdit(m, e, [&] { return m.SetText(text); });
}

// An operation that only moves the cursor or the selection.
template <class Move> void CheckMove(MaskEditModel& m, Move move) {
    const std::string before = m.Chars();
    move();
    CheckState(m);
    FUZZ_CHECK(m.Chars() == before);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    MaskEditModel m;
    CheckState(m);
    CheckCursor(m, 0);
    FUZZ_CHECK(m.Chars() == "00000000");

    while (input.remaining_bytes() > 0) {
        switch (input.ConsumeIntegralInRange(0, 16)) {
        case 0:
            Type(m, TypedChar(input));
            break;
        case 1:
            CheckEdit(m, Cleared(m), [&] { return m.Delete(); });
            break;
        case 2:
            Backspace(m);
            break;
        case 3:
            CheckMove(m, [&] { m.Left(); });
            break;
        case 4:
            CheckMove(m, [&] { m.Right(); });
            break;
        case 5:
            CheckMove(m, [&] { m.Home(); });
            CheckCursor(m, 0);
            break;
        case 6:
            CheckMove(m, [&] { m.End(); });
            CheckCursor(m, kPositions);
            break;
        case 7:
            CheckMove(m, [&] { m.ShiftLeft(); });
            break;
        case 8:
            CheckMove(m, [&] { m.ShiftRight(); });
            break;
        case 9:
            CheckMove(m, [&] { m.ShiftHome(); });
            break;
        case 10:
            CheckMove(m, [&] { m.ShiftEnd(); });
            break;
        case 11: {
            const int position = input.ConsumeIntegralInRange(0, kPositions);
            CheckMove(m, [&] { m.Click(position); });
            CheckCursor(m, position);
            break;
        }
        case 12: {
            const int from = input.ConsumeIntegralInRange(0, kPositions);
            const int to = input.ConsumeIntegralInRange(0, kPositions);
            CheckMove(m, [&] { m.Drag(from, to); });
            break;
        }
        case 13:
            CheckMove(m, [&] { m.SelectAll(); });
            FUZZ_CHECK(m.SelStart() == 0 && m.SelLength() == kPositions);
            break;
        case 14: {
            std::optional<std::string> clipboard;
            if (input.ConsumeBool())
                clipboard = input.ConsumeRandomLengthString(12);
            Paste(m, clipboard);
            break;
        }
        case 15: {
            const std::string selected = m.Chars().substr(m.SelStart(), m.SelLength());
            FUZZ_CHECK(m.SelectedChars() == selected);
            CheckEdit(m, Cleared(m), [&] { return m.Cut(); });
            break;
        }
        case 16:
            SetText(m, input.ConsumeRandomLengthString(12));
            break;
        }
    }
    return 0;
}
