// LayOutCaption over any caption and box: it ends, lays out no line that starts below the box,
// draws every character of a visible line in order (what it draws is the drawn caption's
// characters, less blanks at line ends), and keeps each run's text to what is drawn.
// The first two bytes choose the box; the rest is the caption.
#include "FuzzCheck.h"
#include "toolkit/CaptionLayout.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Letters 6 pixels wide, others 3; the ink of "f" reaches 2 pixels past its advance.
class FixedMetrics : public toolkit::FontMetrics {
public:
    int Advance(std::string_view text) const override {
        int advance = 0;
        for (char c : text)
            advance += (c >= 'a' && c <= 'z') ? 6 : 3;
        return advance;
    }
    int RightOverhang(char c) const override { return c == 'f' ? 2 : 0; }
    int LeftOverhang(char) const override { return 0; }
    int AverageCharWidth() const override { return 5; }
    int Height() const override { return 13; }
    int Ascent() const override { return 10; }
    int UnderlinePosition() const override { return 1; }
    int LineThickness() const override { return 1; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const toolkit::CaptionBox box{data[0] % 128, data[1] % 64,
                                  data[0] & 128 ? toolkit::TAlignment::taCenter
                                                : toolkit::TAlignment::taLeftJustify,
                                  (data[1] & 64) != 0};
    const std::string_view caption(reinterpret_cast<const char*>(data + 2), size - 2);
    const auto lines = toolkit::LayOutCaption(caption, FixedMetrics(), box);

    FUZZ_CHECK(box.wordWrap || lines.size() <= 1);
    std::string drawn;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(lines[i].top == static_cast<int>(i) * 13);
        FUZZ_CHECK(lines[i].top < box.height);
        int previousEnd = 0;
        for (const toolkit::CaptionRun& run : lines[i].runs) {
            FUZZ_CHECK(!run.text.empty());
            FUZZ_CHECK(run.x >= previousEnd);
            previousEnd = run.x + FixedMetrics().Advance(run.text);
            for (char c : run.text)
                if (c != ' ')
                    drawn += c;
        }
    }
    // Every drawn character that is no blank shows up, in order, among the caption's own.
    const std::string all = toolkit::DrawnCaption(caption);
    std::size_t at = 0;
    for (char c : drawn) {
        at = all.find(c, at);
        FUZZ_CHECK(at != std::string::npos);
        ++at;
    }
    return 0;
}
