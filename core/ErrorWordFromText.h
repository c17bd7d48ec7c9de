#pragma once

#include <cstdint>
#include <string_view>

// The error word of the entry field's text: the characters read as one hexadecimal number,
// the leftmost the most significant digit, a space counting as '0', letters in either case.
// Throws EConvertError "'$<text>' is not a valid integer value" for any other character, or
// for a value that does not fit in 32 bits.
std::uint32_t ErrorWordFromText(std::string_view text);
