/*
 * Checks FilterEntryChar on all 256 byte values: the 22 hex digits come back with their case kept,
 * the others become '0'.
 */
#include "core/FilterEntryChar.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

TEST(FilterEntryChar, PassesTheHexDigitsAndTurnsEveryOtherByteIntoZero) {
    // The view ends before the literal's closing NUL, so value 0 does not count as a hex digit.
    constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";
    for (int value = 0; value < 256; ++value) {
        SCOPED_TRACE(value);
        const char c = static_cast<char>(value);
        const bool hex = kHexDigits.find(c) != std::string_view::npos;
        EXPECT_EQ(FilterEntryChar(c), hex ? c : '0');
    }
}

} // namespace
