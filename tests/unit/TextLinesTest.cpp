/*
 * Pins down how SplitTextLines cuts a text: CR LF, a lone CR and a lone LF each end a line, and
 * the first NUL ends the text. Small literal cases spell the rule out, and one test checks that
 * the lines are views into the caller's text. A long generated text is then compared with a plain
 * byte-by-byte split, first whole and then cut by a NUL.
 */
#include "core/TextLines.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

using namespace std::string_view_literals;

namespace {

struct SplitCase {
    const char* name;
    std::string_view text;
    std::vector<std::string_view> lines;
};

class SplitTextLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextLinesTest, CutsLikeTheTableFileRule) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(SplitTextLines(c.text), c.lines);
}

// Only CR followed by LF counts as one end: in "A\n\rB" the LF ends "A" and the CR ends an empty
// line. Texts with a NUL need the sv suffix, because a string_view made from a plain literal stops
// at its first NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTextLinesTest,
    ::testing::Values(
        SplitCase{"CrLf", "one\r\ntwo\r\nthree", {"one", "two", "three"}},
        SplitCase{"CrAlone", "one\rtwo\rthree", {"one", "two", "three"}},
        SplitCase{"LfAlone", "one\ntwo\nthree", {"one", "two", "three"}},
        SplitCase{"MixedEnds", "a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        SplitCase{"LfCrEndsTwoLines", "A\n\rB", {"A", "", "B"}},
        SplitCase{"CrCrLfEndsTwoLines", "A\r\r\nB", {"A", "", "B"}},
        SplitCase{"NoFinalLineEnd", "a\r\nb", {"a", "b"}},
        SplitCase{"OneFinalLineEndAddsNoLine", "a\r\nb\r\n", {"a", "b"}},
        SplitCase{"TwoFinalLineEndsAddOneEmptyLine", "a\r\nb\r\n\r\n", {"a", "b", ""}},
        SplitCase{"EmptyLinesInside", "a\n\n\nb", {"a", "", "", "b"}},
        SplitCase{"OnlyALineEnd", "\r\n", {""}},
        SplitCase{"NulMidLineEndsText", "a\r\nb\0c\r\nd"sv, {"a", "b"}},
        SplitCase{"NulAtLineStartAddsNoLine", "a\r\n\0b\r\n"sv, {"a"}},
        SplitCase{"NulFirst", "\0a"sv, {}}, SplitCase{"EmptyText", "", {}},
        SplitCase{"BlanksKept", " \ta \t\r\n  ", {" \ta \t", "  "}},
        SplitCase{"Utf8SignatureKept", "\xEF\xBB\xBFname\r\n", {"\xEF\xBB\xBFname"}},
        SplitCase{"Utf16LeStopsAtFirstZero", "\xFF\xFEH\0i\0\r\0\n\0x\0"sv, {"\xFF\xFEH"}}),
    [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

TEST(SplitTextLines, LinesViewTheGivenText) {
    const std::string text = "ab\ncd";
    const auto lines = SplitTextLines(text);
    ASSERT_EQ(lines.size(), 2u);
    // "ab" and its LF take bytes 0 to 2, so an uncopied second line begins at offset 3.
    EXPECT_EQ(lines[1].data(), text.data() + 3);
}

// Texts longer than the 64-byte blocks in which line ends are searched: every kind of line end
// and a NUL at each offset around a block's edges, against the rule followed byte by byte.
std::vector<std::string_view> SplitByteByByte(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    // A line starts only where a byte other than NUL is left, so neither a final line end nor a
    // NUL right after one adds an empty line.
    while (at < text.size() && text[at] != '\0') {
        std::size_t end = at;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n' && text[end] != '\0')
            ++end;
        lines.push_back(text.substr(at, end - at));
        at = end;
        if (at < text.size() && text[at] == '\r')
            ++at;
        if (at < text.size() && text[at] == '\n')
            ++at;
    }
    return lines;
}

TEST(SplitTextLines, LongTextsAcrossSearchBlocks) {
    const std::string_view ends[] = {"\r\n", "\r", "\n", "\n\r", "\r\r\n"};
    std::string text;
    // Each line is one x longer than the one before, which shifts the five kinds of end across the
    // block offsets.
    for (int line = 0; text.size() < 1000; ++line)
        text += std::string(static_cast<std::size_t>(line % 70), 'x') + std::string(ends[line % 5]);
    EXPECT_EQ(SplitTextLines(text), SplitByteByByte(text));
    for (std::size_t nul = 60; nul < 200; ++nul) {
        std::string cut = text;
        cut[nul] = '\0';
        EXPECT_EQ(SplitTextLines(cut), SplitByteByByte(cut)) << "NUL at " << nul;
    }
}

} // namespace
