#pragma once

#include "toolkit/FontMetrics.h"

#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

enum class TAlignment { taLeftJustify, taCenter };

// The box a caption is laid out in, and how.
struct CaptionBox {
    int width = 0;
    int height = 0;
    TAlignment alignment = TAlignment::taLeftJustify;
    bool wordWrap = false;
    bool operator==(const CaptionBox&) const = default;
};

// Text drawn in one go from `x`, relative to the box's left edge.
struct CaptionRun {
    int x = 0;
    std::string text;
    bool operator==(const CaptionRun&) const = default;
};

// The underline of a mnemonic character.
struct CaptionUnderline {
    int x = 0;
    int width = 0;
    bool operator==(const CaptionUnderline&) const = default;
};

// One line of a caption: its top edge and baseline, relative to the box's top edge.
struct CaptionLine {
    int top = 0;
    int baseline = 0;
    std::vector<CaptionRun> runs;
    std::vector<CaptionUnderline> underlines;
    bool operator==(const CaptionLine&) const = default;
};

// Lays out a caption as a label draws it:
// - with word wrap, lines break between words where the next word would pass the right edge; a
//   word wider than the box stands on a line of its own;
// - each line is centred or left-aligned; a line wider than the box starts at its left edge;
// - lines run downward from the top edge, one font height apart;
// - a tab moves to the next stop, one every eight average character widths from the line's start;
// - "&" marks the next character, which is underlined; "&&" stands for one "&"; a lone "&" at
//   the end is not drawn;
// - only what can show is laid out: no line that starts below the lower edge, and of a line
//   wider than the box only what reaches to its right edge.
// Spaces and tabs at the end of a line do not count for its width.
std::vector<CaptionLine> LayOutCaption(std::string_view caption, const FontMetrics& metrics,
                                       const CaptionBox& box);

// The caption's characters as a label draws them, mnemonic markers resolved.
std::string DrawnCaption(std::string_view caption);

} // namespace toolkit
