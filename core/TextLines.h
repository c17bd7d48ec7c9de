#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// Cuts 8-bit text into lines. CR, LF and CR LF each end a line (so LF CR ends two), a NUL ends
// the text, and a line end at the very end adds no empty line. Lines are not trimmed. The
// views point into `text`.
std::vector<std::string_view> SplitTextLines(std::string_view text);

// The offsets of the bytes CR, LF and NUL in a text, one after the other. They are found 64
// bytes at a time: a line is a few dozen bytes long, too short for a search per line to pay off.
class LineBreaks {
public:
    explicit LineBreaks(std::string_view text) : text_(text) {}

    // The offset of the next CR, LF or NUL; text.size() once there is none left.
    std::size_t Next() {
        while (pending_ == 0) {
            if (chunk_ >= text_.size())
                return text_.size();
            pending_ = FindInChunk(chunk_);
            base_ = chunk_;
            chunk_ += 64;
        }
        const auto bit = static_cast<std::size_t>(std::countr_zero(pending_));
        pending_ &= pending_ - 1;
        return base_ + bit;
    }

private:
    // Bit i set when byte chunk + i is CR, LF or NUL.
    std::uint64_t FindInChunk(std::size_t chunk) const;

    std::string_view text_;
    std::size_t chunk_ = 0, base_ = 0;
    std::uint64_t pending_ = 0;
};

// The cut of SplitTextLines in a single pass over the bytes: calls onLine(begin, end) with the
// offsets of each line in `text`, in order, as the line is found.
//
// A table's lines are rarely shorter than this, so a list of lines sized for text.size() /
// kShortLine is mostly made in one allocation; the part never written is never touched.
inline constexpr std::size_t kShortLine = 16;
template <class OnLine> void ForEachTextLine(std::string_view text, OnLine&& onLine) {
    const std::size_t end = text.size();
    LineBreaks breaks(text);
    std::size_t pos = 0;
    while (pos < end && text[pos] != '\0') {
        const std::size_t begin = pos;
        pos = breaks.Next();
        onLine(begin, pos);
        if (pos < end && text[pos] == '\r') {
            ++pos;
            if (pos < end && text[pos] == '\n') {
                breaks.Next(); // the LF of this CR LF
                ++pos;
            }
        } else if (pos < end && text[pos] == '\n') {
            ++pos;
        }
    }
}
