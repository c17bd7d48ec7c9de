#pragma once

#include <optional>

namespace toolkit {

// The 8-bit code page of the error table and of pasted text: Windows-1252. The five bytes the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control of the
// same value, so every byte has exactly one character and text survives a round trip.
char32_t AnsiToUnicode(unsigned char byte);

// The byte of a character, or nullopt when the code page has none for it.
std::optional<unsigned char> UnicodeToAnsi(char32_t c);

// Whether the byte's character is a Unicode letter (any category L*) or a decimal digit (Nd).
bool IsAnsiLetterOrDigit(unsigned char byte);

} // namespace toolkit
