#pragma once

#include <string>
#include <string_view>

namespace toolkit {

// Joins UTF-16 units, as keys, input methods and the clipboard bring them, into characters: a
// surrogate pair is one character, a surrogate without its partner stands for itself.
class Utf16Joiner {
public:
    // The characters that `unit` completes: none while a high surrogate waits for its partner,
    // two when a waiting one is followed by something else.
    std::u32string Add(char16_t unit);
    // A high surrogate still waiting, given up on.
    std::u32string Flush();

private:
    char16_t high_ = 0;
};

std::u32string JoinUtf16(std::u16string_view units);

} // namespace toolkit
