#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace os {

// Paths travel through the portable code as UTF-8 bytes on Windows; the system takes them in
// UTF-16. Bytes that are not UTF-8 give none: a replacement character would name another file.
std::optional<std::wstring> WideFromUtf8(std::string_view text);
// Unpaired surrogates, which Windows allows in file names, become U+FFFD.
std::string Utf8FromWide(std::wstring_view text);

} // namespace os
