/*
 * Builds the word four bits per character, from a copy of the text that starts with "$" and has
 * its spaces as '0'; the error messages quote that copy.
 */
#include "core/ErrorWordFromText.h"

#include "core/Exceptions.h"

#include <optional>
#include <string>

namespace {

std::optional<std::uint32_t> HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

} // namespace

std::uint32_t ErrorWordFromText(std::string_view text) {
    std::string hex = "$";
    for (char c : text)
        hex += c == ' ' ? '0' : c;

    // Without this check the loop would not run and empty text would give 0.
    if (text.empty())
        throw EConvertError("'" + hex + "' is not a valid integer value");
    std::uint32_t word = 0;
    for (char c : std::string_view(hex).substr(1)) {
        const auto digit = HexDigitValue(c);
        // Above 0x0FFFFFFF the shift would drop the top digit: "100000000" fails at its ninth
        // digit, "000000001" gives 1.
        if (!digit || word > (UINT32_MAX >> 4))
            throw EConvertError("'" + hex + "' is not a valid integer value");
        word = (word << 4) | *digit;
    }
    return word;
}
