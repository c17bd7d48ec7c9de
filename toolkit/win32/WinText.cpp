#include "toolkit/win32/WinText.h"

#include "os/windows/WideText.h"
#include "toolkit/AnsiCodePage.h"

namespace toolkit {

std::wstring WideFromAnsi(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    // Every character of the code page lies in the Basic Multilingual Plane: one UTF-16 unit.
    for (const char byte : text)
        wide += static_cast<wchar_t>(AnsiToUnicode(static_cast<unsigned char>(byte)));
    return wide;
}

std::wstring WideFromMessage(std::string_view text) {
    if (auto utf8 = os::WideFromUtf8(text))
        return *std::move(utf8);
    return WideFromAnsi(text);
}

} // namespace toolkit
