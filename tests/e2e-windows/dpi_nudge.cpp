// Hooked into the program's thread by window_probe's "dpi" command, as a monitor of another
// resolution would: on the probe's message it sends the window WM_DPICHANGED with the new
// resolution and a suggested rectangle, the window's place at the size the probe asks, from
// inside the program, where the rectangle's address means something.
#include <windows.h>

extern "C" __declspec(dllexport) LRESULT CALLBACK
    NudgeDpi(int code, WPARAM removed, LPARAM message) {
    const UINT nudge = RegisterWindowMessageW(L"UlvoxNudgeDpi");
    auto* msg = reinterpret_cast<MSG*>(message);
    if (code == HC_ACTION && removed == PM_REMOVE && msg->message == nudge) {
        RECT suggested{};
        GetWindowRect(msg->hwnd, &suggested);
        suggested.right = suggested.left + LOWORD(msg->lParam);
        suggested.bottom = suggested.top + HIWORD(msg->lParam);
        const WORD dpi = LOWORD(msg->wParam);
        SendMessageW(msg->hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                     reinterpret_cast<LPARAM>(&suggested));
        msg->message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, removed, message);
}
