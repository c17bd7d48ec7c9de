/*
 * Builds benchmark text from a generator with a fixed seed, then cuts it to size.
 */
#include "MixedText.h"

#include <random>
#include <string_view>

namespace bench {

std::string MixedLineText(std::size_t size) {
    static constexpr std::string_view kEnds[] = {"\r\n", "\r", "\n"};
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> length(8, 60), letter(' ', '~'), end(0, 2);
    std::string text;
    // The last line can overshoot by at most 61 bytes, so the text never reallocates.
    text.reserve(size + 64);
    while (text.size() < size) {
        for (int n = length(random); n > 0; --n)
            text += static_cast<char>(letter(random));
        text += kEnds[end(random)];
    }
    text.resize(size);
    return text;
}

} // namespace bench
