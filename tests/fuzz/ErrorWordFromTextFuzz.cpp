// ErrorWordFromText against a reference conversion: the same word for every hexadecimal text,
// and for every other text EConvertError with the converted text in its message.
#include "FuzzCheck.h"
#include "core/ErrorWordFromText.h"
#include "core/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct Conversion {
    std::string converted; // "$" and the text, spaces as '0'
    std::optional<std::uint32_t> word;
};

Conversion Reference(std::string_view text) {
    Conversion result{"$", std::nullopt};
    for (char c : text)
        result.converted += c == ' ' ? '0' : c;
    if (text.empty())
        return result;

    constexpr std::string_view kDigits = "0123456789abcdefABCDEF";
    std::uint64_t value = 0;
    for (char c : std::string_view(result.converted).substr(1)) {
        const std::size_t at = kDigits.find(c);
        if (at == std::string_view::npos)
            return result;
        value = value * 16 + (at < 16 ? at : at - 6);
        if (value > UINT32_MAX)
            return result;
    }
    result.word = static_cast<std::uint32_t>(value);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Conversion expected = Reference(text);
    try {
        const std::uint32_t word = ErrorWordFromText(text);
        FUZZ_CHECK(expected.word.has_value());
        FUZZ_CHECK(word == *expected.word);
    } catch (const EConvertError& failure) {
        FUZZ_CHECK(!expected.word.has_value());
        FUZZ_CHECK(failure.Message() ==
                   "'" + expected.converted + "' is not a valid integer value");
        FUZZ_CHECK(failure.ClassName() == "EConvertError");
    }
    // Any other exception escapes and is reported by libFuzzer as a crash.
    return 0;
}
