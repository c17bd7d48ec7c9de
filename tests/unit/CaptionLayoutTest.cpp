/*
 * Checks how LayOutCaption splits a caption into lines, runs and underlines for a box, with font
 * metrics of fixed widths so that positions can be worked out by hand. Table rows give a caption,
 * a box and the full expected result. Two further tests use huge captions and the counters in the
 * metrics object to bound how much text is measured. The last test checks DrawnCaption, which
 * resolves ampersands without a box or metrics.
 */
#include "toolkit/CaptionLayout.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>

using toolkit::CaptionBox;
using toolkit::CaptionLine;
using toolkit::CaptionRun;
using toolkit::CaptionUnderline;
using toolkit::TAlignment;

namespace toolkit {

// Stands in namespace toolkit because GoogleTest finds PrintTo through the namespace of its
// argument. Runs are cut to 40 characters so that a failure on a huge word stays readable.
void PrintTo(const CaptionLine& line, std::ostream* os) {
    *os << "{top " << line.top << ", baseline " << line.baseline << ", runs";
    for (const CaptionRun& run : line.runs)
        *os << " " << run.x << ":\"" << run.text.substr(0, 40) << "\"";
    *os << ", underlines";
    for (const CaptionUnderline& underline : line.underlines)
        *os << " " << underline.x << "+" << underline.width;
    *os << "}";
}

} // namespace toolkit

namespace {

// Every character 5 pixels wide, a space 3; tab stops every 8 * 4 = 32 pixels; lines 10 pixels
// apart with the baseline 8 below their top. The ink of "f" reaches 2 pixels past its advance.
class FixedMetrics : public toolkit::FontMetrics {
public:
    int Advance(std::string_view text) const override {
        // Both counters are mutable because Advance is const; the tests on huge captions read them
        // afterwards.
        ++measured;
        measuredBytes += text.size();
        int advance = 0;
        for (char c : text)
            advance += c == ' ' ? 3 : 5;
        return advance;
    }
    // Only "f" has an overhang: "abcde abf" advances 43 pixels but its ink ends at 45, so in a box
    // 43 wide the last word moves to the next line.
    int RightOverhang(char c) const override { return c == 'f' ? 2 : 0; }
    int LeftOverhang(char) const override { return 0; }
    int AverageCharWidth() const override { return 4; }
    int Height() const override { return 10; }
    int Ascent() const override { return 8; }
    int UnderlinePosition() const override { return 1; }
    int LineThickness() const override { return 1; }

    mutable int measured = 0;
    mutable std::size_t measuredBytes = 0;
};

// Lines are 10 apart, so a box 25 high shows tops 0, 10 and 20, the third only in part; a line at
// 30 would lie below it.
constexpr CaptionBox kCell{40, 25, TAlignment::taCenter, true};
constexpr CaptionBox kLeftCell{40, 25, TAlignment::taLeftJustify, true};
constexpr CaptionBox kOneLine{100, 10, TAlignment::taLeftJustify, false};

CaptionLine Line(int index, std::vector<CaptionRun> runs,
                 std::vector<CaptionUnderline> underlines = {}) {
    return {index * 10, index * 10 + 8, std::move(runs), std::move(underlines)};
}

struct Case {
    const char* name;
    std::string caption;
    CaptionBox box;
    std::vector<CaptionLine> lines;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class LaysOut : public testing::TestWithParam<Case> {};

TEST_P(LaysOut, LinesAndPositions) {
    const Case& c = GetParam();
    FixedMetrics metrics;
    // Whole vectors are compared, so a line, run or underline too many fails the row as well.
    EXPECT_EQ(toolkit::LayOutCaption(c.caption, metrics, c.box), c.lines);
}

// Widths: "ab" 10, "abc" 15, "ab cd" 23, "abcdefghij" 50.
INSTANTIATE_TEST_SUITE_P(
    CaptionLayout, LaysOut,
    testing::Values(
        Case{"empty", "", kCell, {}},
        Case{"one word centred", "abc", kCell, {Line(0, {{12, "abc"}})}},
        Case{"odd room rounds down",
             "ab",
             {41, 25, TAlignment::taCenter, true},
             {Line(0, {{15, "ab"}})}},
        Case{"left aligned", "abc", kLeftCell, {Line(0, {{0, "abc"}})}},
        Case{"words that fit share a line", "ab cd", kCell, {Line(0, {{8, "ab cd"}})}},
        Case{"breaks where the next word passes the edge",
             "abc def gh",
             kCell,
             {Line(0, {{3, "abc def"}}), Line(1, {{15, "gh"}})}},
        Case{"a word that ends on the edge stays",
             "abcde abc",
             {43, 25, TAlignment::taLeftJustify, true},
             {Line(0, {{0, "abcde abc"}})}},
        Case{"a word whose ink passes the edge moves on",
             "abcde abf",
             {43, 25, TAlignment::taLeftJustify, true},
             {Line(0, {{0, "abcde"}}), Line(1, {{0, "abf"}})}},
        Case{"trailing blanks do not count for centring", "ab   ", kCell, {Line(0, {{15, "ab"}})}},
        Case{"leading blanks count", "  ab", kCell, {Line(0, {{12, "  ab"}})}},
        Case{"blanks at a break end the line before",
             "abc def   gh",
             kCell,
             {Line(0, {{3, "abc def"}}), Line(1, {{15, "gh"}})}},
        Case{"a word wider than the box stands alone from the left edge",
             "ab abcdefghij ab",
             kCell,
             {Line(0, {{15, "ab"}}), Line(1, {{0, "abcdefghij"}}), Line(2, {{15, "ab"}})}},
        Case{"stops at the first line below the lower edge",
             "ab ab ab ab ab ab ab ab ab ab",
             kLeftCell,
             {Line(0, {{0, "ab ab ab"}}), Line(1, {{0, "ab ab ab"}}), Line(2, {{0, "ab ab ab"}})}},
        Case{"tab to the next stop before centring",
             "a\tb",
             kCell,
             {Line(0, {{1, "a"}, {33, "b"}})}},
        Case{"tab from a stop goes to the next one",
             "abcdefg\tb",
             {100, 10, TAlignment::taLeftJustify, true},
             {Line(0, {{0, "abcdefg"}, {64, "b"}})}},
        Case{"tab at the start", "\tab", kLeftCell, {Line(0, {{32, "ab"}})}},
        Case{"ampersand underlines the next character",
             "a&bc",
             kLeftCell,
             {Line(0, {{0, "abc"}}, {{5, 5}})}},
        Case{"ampersand pair draws one", "a&&b", kLeftCell, {Line(0, {{0, "a&b"}})}},
        Case{"three ampersands: one drawn, lone one at the end dropped",
             "&&&",
             kLeftCell,
             {Line(0, {{0, "&"}})}},
        Case{"lone trailing ampersand", "a&", kLeftCell, {Line(0, {{0, "a"}})}},
        Case{"only an ampersand", "&", kLeftCell, {}},
        Case{"underlined space", "a& b", kLeftCell, {Line(0, {{0, "a b"}}, {{5, 3}})}},
        Case{"without word wrap one line, past the edge",
             "abc def ghi jkl mno pqr",
             {30, 10, TAlignment::taLeftJustify, false},
             {Line(0, {{0, "abc def"}})}},
        Case{"without word wrap centred",
             "ab cd",
             {33, 10, TAlignment::taCenter, false},
             {Line(0, {{5, "ab cd"}})}},
        Case{"single line box", "ab", kOneLine, {Line(0, {{0, "ab"}})}}),
    [](const testing::TestParamInfo<Case>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so spaces and
        // punctuation become '_'. Two row names must therefore differ in more than punctuation.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(CaptionLayout, VeryLongWordIsMeasuredOnlyToTheEdge) {
    FixedMetrics metrics;
    // The short word after the huge one shows that the layout still finds the next line, which
    // needs the end of the long word but not its width.
    const std::string caption = std::string(100 * 1024 * 1024, 'w') + " ab";
    const auto start = std::chrono::steady_clock::now();
    const auto lines = toolkit::LayOutCaption(caption, metrics, kCell);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].runs.size(), 1u);
    EXPECT_EQ(lines[0].runs[0].x, 0);
    EXPECT_GE(lines[0].runs[0].text.size() * 5, 40u); // reaches the right edge: not blank
    // Eight characters of 5 pixels already reach the edge at 40; the limit of 256 leaves slack but
    // rules out a copy of the whole word.
    EXPECT_LE(lines[0].runs[0].text.size(), 256u);
    EXPECT_EQ(lines[1], Line(1, {{15, "ab"}}));
    EXPECT_LE(metrics.measuredBytes, 1024u);
    EXPECT_LT(elapsed, std::chrono::seconds(1));
}

TEST(CaptionLayout, ManyWordsStopAfterTheLastVisibleLine) {
    FixedMetrics metrics;
    std::string caption;
    for (int i = 0; i < 1000000; ++i)
        caption += "ab ";
    const auto lines = toolkit::LayOutCaption(caption, metrics, kCell);
    EXPECT_EQ(lines.size(), 3u);
    // Three words take 36 pixels and a fourth would need 49, so three lines hold nine words. Fewer
    // than 100 calls shows that the rest of the million is left alone.
    EXPECT_LT(metrics.measured, 100);
}

TEST(CaptionLayout, DrawnCaptionResolvesMnemonicsAsDrawn) {
    // Pairs are read from the left: "&&&" is one pair, drawn as "&", and a lone ampersand at the
    // end that draws nothing, while "&&&&x" is two pairs and gives "&&x".
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},     {"A&B", "AB"}, {"A&&B", "A&B"}, {"&", ""},       {"A&", "A"},
        {"&&&", "&"}, {"&&", "&"},   {"a& b", "a b"}, {"&&&&x", "&&x"}};
    for (const auto& [caption, drawn] : cases)
        EXPECT_EQ(toolkit::DrawnCaption(caption), drawn) << caption;
}

} // namespace
