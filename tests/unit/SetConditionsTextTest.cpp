/*
 * Checks the text made from a 32-bit word of condition bits and a list of names: the count of set
 * bits, then a label for each, lowest bit first.
 */
#include "core/SetConditionsText.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(SetConditionsText, CountsAndNamesTheSetBitsInBitOrder) {
    // The names cover bits 0 to 3, and the last is empty, so bit 3 falls back to its number just
    // like the bits past the list: 0x80000001 ends in "Bit 31".
    const std::vector<std::string> names = {"Supply voltage low", "Pump & valve fault",
                                            "Fuse blown", ""};
    const struct {
        const char* row;
        std::uint32_t word;
        std::string text;
    } cases[] = {
        {"nothing set", 0x00000000u, "none set"},
        {"one", 0x00000002u, "1 set: Pump & valve fault"},
        {"lowest bit first", 0x00000005u, "2 set: Supply voltage low, Fuse blown"},
        {"past the names", 0x80000001u, "2 set: Supply voltage low, Bit 31"},
        {"an empty name", 0x00000008u, "1 set: Bit 3"},
        {"every bit", 0xFFFFFFFFu,
         "32 set: Supply voltage low, Pump & valve fault, Fuse blown, Bit 3, Bit 4, Bit 5, Bit 6, "
         "Bit 7, Bit 8, Bit 9, Bit 10, Bit 11, Bit 12, Bit 13, Bit 14, Bit 15, Bit 16, Bit 17, "
         "Bit 18, Bit 19, Bit 20, Bit 21, Bit 22, Bit 23, Bit 24, Bit 25, Bit 26, Bit 27, Bit 28, "
         "Bit 29, Bit 30, Bit 31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(SetConditionsText(c.word, names), c.text);
    }
}

} // namespace
