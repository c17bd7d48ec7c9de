/*
 * Carries a high surrogate from one unit to the next in high_, where 0 means none waits; the
 * whole-string function feeds the same joiner and flushes it at the end.
 */
#include "toolkit/Utf16.h"

namespace toolkit {

namespace {

bool IsHigh(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLow(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::u32string Utf16Joiner::Add(char16_t unit) {
    if (high_ && IsLow(unit)) {
        // D83D then DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        const char32_t joined = 0x10000 + ((static_cast<char32_t>(high_) - 0xD800) << 10) +
                                (static_cast<char32_t>(unit) - 0xDC00);
        high_ = 0;
        return {joined};
    }
    // No partner came, so a waiting surrogate goes out ahead of this unit.
    std::u32string completed = Flush();
    if (IsHigh(unit))
        high_ = unit;
    else
        completed += unit;
    return completed;
}

std::u32string Utf16Joiner::Flush() {
    if (!high_)
        return {};
    const char32_t lone = high_;
    high_ = 0;
    return {lone};
}

std::u32string JoinUtf16(std::u16string_view units) {
    Utf16Joiner joiner;
    std::u32string chars;
    for (const char16_t unit : units)
        chars += joiner.Add(unit);
    chars += joiner.Flush();
    return chars;
}

} // namespace toolkit
