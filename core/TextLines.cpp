/*
 * Marks the line breaks of each 64-byte chunk in a bit mask, which LineBreaks::Next hands out
 * lowest bit first, and gathers the lines ForEachTextLine cuts there.
 */
#include "core/TextLines.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr bool IsLineBreak(char c) {
    return c == '\r' || c == '\n' || c == '\0';
}

} // namespace

// `chunk` must not exceed text_.size(), or the subtraction wraps; Next checks that first.
std::uint64_t LineBreaks::FindInChunk(std::size_t chunk) const {
    const char* const bytes = text_.data() + chunk;
    const std::size_t size = std::min<std::size_t>(text_.size() - chunk, 64);
    std::uint64_t found = 0;
#if defined(__SSE2__)
    // Only a full chunk can take four 16-byte loads without reading past the text; a shorter tail
    // uses the byte loop.
    if (size == 64) {
        const __m128i cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n'), nul = _mm_setzero_si128();
        for (int i = 0; i < 4; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * i));
            const __m128i breaks = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)), _mm_cmpeq_epi8(v, nul));
            // An LF at byte 5 of block i = 2 sets bit 37.
            found |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(breaks))}
                     << (16 * i);
        }
        return found;
    }
#endif
    for (std::size_t i = 0; i < size; ++i)
        found |= std::uint64_t{IsLineBreak(bytes[i])} << i;
    return found;
}

std::vector<std::string_view> SplitTextLines(std::string_view text) {
    std::vector<std::string_view> lines;
    lines.reserve(text.size() / kShortLine);
    ForEachTextLine(text, [&](std::size_t begin, std::size_t end) {
        lines.push_back(text.substr(begin, end - begin));
    });
    return lines;
}
