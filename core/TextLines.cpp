#include "core/TextLines.h"

std::vector<std::string_view> SplitTextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    const std::size_t end = text.size();
    std::size_t pos = 0;
    while (pos < end && text[pos] != '\0') {
        const std::size_t start = pos;
        while (pos < end && text[pos] != '\r' && text[pos] != '\n' && text[pos] != '\0')
            ++pos;
        lines.push_back(text.substr(start, pos - start));
        if (pos < end && text[pos] == '\r')
            ++pos;
        if (pos < end && text[pos] == '\n')
            ++pos;
    }
    return lines;
}
