#pragma once

#include <string_view>
#include <vector>

// Cuts 8-bit text into lines. CR, LF and CR LF each end a line (so LF CR ends two), a NUL ends
// the text, and a line end at the very end adds no empty line. Lines are not trimmed. The
// views point into `text`.
std::vector<std::string_view> SplitTextLines(std::string_view text);
