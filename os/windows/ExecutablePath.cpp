#include "os/ExecutablePath.h"

#include "os/windows/WideText.h"

#include <string>
#include <windows.h>

namespace os {

ExecutablePathResult ExecutablePath() {
    // GetModuleFileNameW cuts a path that does not fit and says so only by filling the buffer:
    // grow it until the path fits with room to spare.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {{}, "error " + std::to_string(::GetLastError())};
        if (length < path.size()) {
            path.resize(length);
            return {Utf8FromWide(path), {}};
        }
        if (path.size() >= 32768) // longer than any path that Windows allows
            return {{}, "too long"};
        path.resize(path.size() * 2);
    }
}

} // namespace os
