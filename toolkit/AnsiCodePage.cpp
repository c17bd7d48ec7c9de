#include "toolkit/AnsiCodePage.h"

#include <array>
#include <cstddef>

namespace toolkit {

namespace {

// Bytes below 0x80 and from 0xA0 up are the Unicode character of the same value; only this
// row differs.
constexpr unsigned char kFirstSpecial = 0x80;
constexpr std::array<char32_t, 32> kSpecial = {
    U'\u20AC', U'\u0081', U'\u201A', U'\u0192', U'\u201E', U'\u2026', U'\u2020', U'\u2021',
    U'\u02C6', U'\u2030', U'\u0160', U'\u2039', U'\u0152', U'\u008D', U'\u017D', U'\u008F',
    U'\u0090', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2013', U'\u2014',
    U'\u02DC', U'\u2122', U'\u0161', U'\u203A', U'\u0153', U'\u009D', U'\u017E', U'\u0178',
};

bool IsSpecial(char32_t value) {
    return value >= kFirstSpecial && value < kFirstSpecial + kSpecial.size();
}

constexpr std::array<bool, 256> kLetterOrDigit = [] {
    std::array<bool, 256> table{};
    const auto mark = [&table](int first, int last) {
        for (int byte = first; byte <= last; ++byte)
            table[byte] = true;
    };
    mark('0', '9');
    mark('A', 'Z');
    mark('a', 'z');
    // ƒ ˆ (a modifier letter) Š Œ Ž š œ ž Ÿ ª µ º
    for (int byte : {0x83, 0x88, 0x8A, 0x8C, 0x8E, 0x9A, 0x9C, 0x9E, 0x9F, 0xAA, 0xB5, 0xBA})
        table[byte] = true;
    mark(0xC0, 0xD6); // À to Ö, then × is a symbol
    mark(0xD8, 0xF6); // Ø to ö, then ÷
    mark(0xF8, 0xFF); // ø to ÿ
    return table;
}();

} // namespace

char32_t AnsiToUnicode(unsigned char byte) {
    return IsSpecial(byte) ? kSpecial[byte - kFirstSpecial] : char32_t{byte};
}

std::optional<unsigned char> UnicodeToAnsi(char32_t c) {
    if (c <= 0xFF && !IsSpecial(c))
        return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kSpecial.size(); ++i) {
        if (kSpecial[i] == c)
            return static_cast<unsigned char>(kFirstSpecial + i);
    }
    return std::nullopt;
}

bool IsAnsiLetterOrDigit(unsigned char byte) {
    return kLetterOrDigit[byte];
}

} // namespace toolkit
