/*
 * Checks that FailureReportText appends a full stop only when the last character of the message
 * sorts after '.'. The rows pair a message with its expected text, and an empty message stays
 * empty.
 */
#include "toolkit/FailureReportText.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

struct StopCase {
    const char* name;
    std::string_view message;
    std::string_view text;
};

class FailureReportTextTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(FailureReportTextTest, AddsAFullStopAfterACharacterSortingAfterIt) {
    EXPECT_EQ(toolkit::FailureReportText(GetParam().message), GetParam().text);
}

// '-' is 0x2D and '/' is 0x2F, the neighbours of '.' at 0x2E. The 0xE9 row needs an unsigned
// comparison, as that byte would be negative in a signed char.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailureReportTextTest,
    ::testing::Values(
        StopCase{"Letter", "'$xyz00000' is not a valid integer value",
                 "'$xyz00000' is not a valid integer value."},
        StopCase{"Digit", "error 5", "error 5."}, StopCase{"Colon", "reason:", "reason:."},
        StopCase{"ClosingBracket", "failed [EFOpenError]", "failed [EFOpenError]."},
        StopCase{"Slash", "a/", "a/."}, StopCase{"EightBitLetter", "caf\xe9", "caf\xe9."},
        StopCase{"FullStop", "Done.", "Done."}, StopCase{"Exclamation", "failed!", "failed!"},
        StopCase{"Comma", "one,", "one,"}, StopCase{"ClosingParenthesis", "(x)", "(x)"},
        StopCase{"Apostrophe", "'x'", "'x'"}, StopCase{"Space", "x ", "x "},
        StopCase{"Hyphen", "x-", "x-"}, StopCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<StopCase>& info) { return info.param.name; });

} // namespace
