#pragma once

// What the window probe and the screen reader print: text of Windows in UTF-8 on standard
// output, flushed at once so that a test reading the output line by line sees it as it comes.

#include "os/windows/WideText.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <windows.h>

inline void Print(std::wstring_view text) {
    const std::string bytes = os::Utf8FromWide(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

inline std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}
