// FilterEntryChar: every byte is either one of the 22 hexadecimal digit characters, passed
// unchanged, or becomes '0'.
#include "FuzzCheck.h"
#include "core/FilterEntryChar.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::string_view kHexDigits = "0123456789abcdefABCDEF";
    for (std::size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(data[i]);
        const bool hex = kHexDigits.find(c) != std::string_view::npos;
        FUZZ_CHECK(FilterEntryChar(c) == (hex ? c : '0'));
    }
    return 0;
}
