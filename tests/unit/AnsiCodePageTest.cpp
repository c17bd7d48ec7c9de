/*
 * Checks the conversions between one ANSI byte and one Unicode character, and the letter-or-digit
 * test on bytes. A round trip over the 256 bytes shows that the two directions agree, and a table
 * of fixed pairs pins down which characters they agree on. Characters without a byte must give an
 * empty optional. The tests share no state.
 */
#include "toolkit/AnsiCodePage.h"

#include <gtest/gtest.h>
#include <optional>

using toolkit::AnsiToUnicode;
using toolkit::IsAnsiLetterOrDigit;
using toolkit::UnicodeToAnsi;

namespace {

TEST(AnsiCodePage, EveryByteRoundTrips) {
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const auto b = static_cast<unsigned char>(byte);
        // Passing for all bytes also means that no two bytes share a character.
        EXPECT_EQ(UnicodeToAnsi(AnsiToUnicode(b)), std::optional<unsigned char>(b));
    }
}

TEST(AnsiCodePage, KnownMappings) {
    // Bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D keep their own number as a control character, while
    // 0x80 between them and ASCII maps to U+20AC.
    const struct {
        unsigned char byte;
        char32_t character;
    } cases[] = {
        {0x00, U'\u0000'}, {0x0D, U'\r'},     {'A', U'A'},       {0x7F, U'\u007F'},
        {0x80, U'\u20AC'}, {0x81, U'\u0081'}, {0x8A, U'\u0160'}, {0x8D, U'\u008D'},
        {0x8F, U'\u008F'}, {0x90, U'\u0090'}, {0x92, U'\u2019'}, {0x99, U'\u2122'},
        {0x9D, U'\u009D'}, {0x9F, U'\u0178'}, {0xA0, U'\u00A0'}, {0xE9, U'\u00E9'},
        {0xFF, U'\u00FF'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(AnsiToUnicode(c.byte), c.character);
        EXPECT_EQ(UnicodeToAnsi(c.character), std::optional<unsigned char>(c.byte));
    }
}

// Cut to its low byte, U+0100 or U+1F600 would come out as 0x00 instead of no byte. U+20AD is the
// neighbour of the mapped U+20AC.
TEST(AnsiCodePage, CharactersOutsideThePageHaveNoByte) {
    // U+0080 and U+0099 are C1 controls whose bytes carry other characters here.
    for (char32_t c : {U'\u0080', U'\u0099', U'\u0100', U'\u20AD', U'\uFFFD', U'\U0001F600'}) {
        SCOPED_TRACE(static_cast<unsigned>(c));
        EXPECT_EQ(UnicodeToAnsi(c), std::nullopt);
    }
}

// Some ASCII rows sit just outside the digit and letter ranges, such as '/' and ':' around '0' to
// '9'. Superscript digits and fractions do not count as digits.
TEST(AnsiCodePage, LettersAndDigits) {
    const struct {
        unsigned char byte;
        bool letterOrDigit;
    } cases[] = {
        {'0', true},   {'9', true},  {'A', true},   {'z', true},  {' ', false},
        {'_', false},  {'/', false}, {':', false},  {'@', false}, {'[', false},
        {'`', false},  {'{', false}, {0x80, false}, // €
        {0x81, false},                              // a C1 control
        {0x83, true},                               // ƒ
        {0x88, true},                               // ˆ, a modifier letter
        {0x8A, true},                               // Š
        {0x8C, true},                               // Œ
        {0x98, false},                              // ˜, a modifier symbol
        {0x9C, true},                               // œ
        {0x9F, true},                               // Ÿ
        {0xA0, false},                              // no-break space
        {0xAA, true},                               // ª
        {0xB2, false},                              // ²
        {0xB5, true},                               // µ
        {0xB9, false},                              // ¹
        {0xBA, true},                               // º
        {0xBC, false},                              // ¼
        {0xC0, true},                               // À
        {0xD7, false},                              // ×
        {0xDF, true},                               // ß
        {0xF7, false},                              // ÷
        {0xFF, true},                               // ÿ
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(IsAnsiLetterOrDigit(c.byte), c.letterOrDigit);
    }
}

} // namespace
