#include "toolkit/win32/WinClipboard.h"

#include "os/windows/Handles.h"
#include "toolkit/win32/WinApi.h"

#include <algorithm>
#include <cstring>

namespace toolkit {

namespace {

// The clipboard is opened for a window of the program, which owns what is put on it: the one
// with the keyboard focus, the field that the user copies from.
HWND Owner() {
    const HWND focus = ::GetFocus();
    return focus ? focus : ::GetActiveWindow();
}

} // namespace

bool WinClipboardHasText() {
    return ::IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
}

std::optional<std::u16string> WinClipboardText() {
    const os::OpenedClipboard clipboard(Owner());
    if (!clipboard.open())
        return std::nullopt;
    const HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    if (!data)
        return std::nullopt;
    const os::GlobalLockGuard lock(data);
    if (!lock.get())
        return std::nullopt;
    // The text ends at its NUL or, should it have none, with its memory.
    const auto* text = static_cast<const char16_t*>(lock.get());
    const std::size_t units = ::GlobalSize(data) / sizeof(char16_t);
    return std::u16string(text, std::find(text, text + units, u'\0'));
}

void SetWinClipboardText(std::u16string_view text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
    os::GlobalMemory memory(bytes);
    if (!memory.get())
        return;
    {
        const os::GlobalLockGuard lock(memory.get());
        if (!lock.get())
            return;
        std::memcpy(lock.get(), text.data(), text.size() * sizeof(char16_t));
        static_cast<char16_t*>(lock.get())[text.size()] = u'\0';
    }
    const os::OpenedClipboard clipboard(Owner());
    if (!clipboard.open() || !::EmptyClipboard())
        return;
    // The clipboard owns the memory once it took it.
    if (::SetClipboardData(CF_UNICODETEXT, memory.get()))
        memory.release();
}

} // namespace toolkit
