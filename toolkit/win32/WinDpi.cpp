#include "toolkit/win32/WinDpi.h"

#include "os/windows/Handles.h"

namespace toolkit {

namespace {

// A function of user32 that older systems lack (GetDpiForSystem, GetDpiForWindow and
// AdjustWindowRectExForDpi came with Windows 10 1607), or null; through a function type that any
// other converts to without a warning.
template <class Function> Function UserFunction(const char* name) {
    const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    const FARPROC proc = user32 ? ::GetProcAddress(user32, name) : nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(proc));
}

} // namespace

int WinSystemDpi() {
    // Older systems and Wine's older releases answer through the screen's device context.
    using GetDpiForSystemFunction = UINT(WINAPI*)();
    static const auto getDpiForSystem = UserFunction<GetDpiForSystemFunction>("GetDpiForSystem");
    if (getDpiForSystem)
        if (const UINT dpi = getDpiForSystem(); dpi > 0)
            return static_cast<int>(dpi);
    const os::WindowDC screen;
    const int dpi = screen.get() ? ::GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
    return dpi > 0 ? dpi : 96;
}

int WinWindowDpi(HWND window) {
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = UserFunction<GetDpiForWindowFunction>("GetDpiForWindow");
    if (getDpiForWindow && window)
        if (const UINT dpi = getDpiForWindow(window); dpi > 0)
            return static_cast<int>(dpi);
    return WinSystemDpi();
}

RECT WinOuterRect(const RECT& client, DWORD style, int dpi) {
    using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
    static const auto adjustForDpi = UserFunction<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
    RECT outer = client;
    if (!adjustForDpi || !adjustForDpi(&outer, style, FALSE, 0, static_cast<UINT>(dpi))) {
        outer = client;
        ::AdjustWindowRectEx(&outer, style, FALSE, 0);
    }
    return outer;
}

} // namespace toolkit
