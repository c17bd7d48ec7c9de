// SplitTextLines against a plain character-by-character reading of the cutting rule.
#include "FuzzCheck.h"
#include "core/TextLines.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Cuts at CR, LF or CR LF, the pair counting as one break. For "a\r\n\nb" the CR stores "a", the
// LF after it is skipped, the next LF stores an empty line and the end stores "b".
std::vector<std::string> ReferenceLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    bool lineOpen = false;
    bool afterCr = false;
    for (char c : text) {
        // A NUL ends the text, yet the line open at that point is still kept.
        if (c == '\0')
            break;
        if (c == '\n' && afterCr) {
            afterCr = false;
            continue;
        }
        afterCr = false;
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            lineOpen = false;
            afterCr = c == '\r';
            continue;
        }
        line += c;
        lineOpen = true;
    }
    // Text after the last break is a line only if it has characters, so "a\n" gives one line, not
    // two.
    if (lineOpen)
        lines.push_back(line);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string_view> lines = SplitTextLines(text);
    const std::vector<std::string> expected = ReferenceLines(text);

    // The counts come first because the loop indexes expected by positions in lines.
    FUZZ_CHECK(lines.size() == expected.size());
    const char* previousEnd = text.data();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        FUZZ_CHECK(lines[i] == expected[i]);
        // Views into the text, in order, never overlapping.
        FUZZ_CHECK(lines[i].data() >= previousEnd);
        FUZZ_CHECK(lines[i].data() + lines[i].size() <= text.data() + text.size());
        previousEnd = lines[i].data() + lines[i].size();
    }
    return 0;
}
