/*
 * Checks the reading of an eight-character hex field into a 32-bit word. Valid rows compare the
 * word, with upper and lower case mixed and spaces read as '0'; invalid rows compare the class and
 * the message of the EConvertError thrown.
 */
#include "core/ErrorWordFromText.h"

#include "core/Exceptions.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

TEST(ErrorWordFromText, ReadsEightHexDigits) {
    // In "1 3 5 7 " each space becomes '0', the trailing one too, which gives 0x10305070.
    const struct {
        std::string_view text;
        std::uint32_t word;
    } cases[] = {
        {"00000000", 0x00000000u},
        {"FFFFFFFF", 0xFFFFFFFFu},
        {"ffffffff", 0xFFFFFFFFu},
        {"aBcDeF09", 0xABCDEF09u},
        {"12345678", 0x12345678u},
        {"80000001", 0x80000001u},
        // The field reads every blank '0' as a space.
        {"      A5", 0x000000A5u},
        {"        ", 0x00000000u},
        {"1 3 5 7 ", 0x10305070u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(ErrorWordFromText(c.text), c.word);
    }
}

TEST(ErrorWordFromText, FailsWithTheConvertedTextInTheMessage) {
    // The literal with \xE9 is split because a hex escape would otherwise take in the zeros that
    // follow it.
    const struct {
        std::string_view text;
        std::string message;
    } cases[] = {
        // The spaces have become '0' in the text the message shows.
        {"xyz     ", "'$xyz00000' is not a valid integer value"},
        {"0000000g", "'$0000000g' is not a valid integer value"},
        {"\xE9       ", "'$\xE9"
                        "0000000' is not a valid integer value"},
        {"", "'$' is not a valid integer value"},
        {"100000000", "'$100000000' is not a valid integer value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        try {
            ErrorWordFromText(c.text);
            // Reached only when nothing was thrown; without it a missing failure would pass
            // unnoticed.
            ADD_FAILURE() << "no failure";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.ClassName(), "EConvertError");
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

} // namespace
