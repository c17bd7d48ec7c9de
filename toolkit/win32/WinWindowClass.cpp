/*
 * Routes the messages of a window to a C++ object. CreateTargetWindow passes the target's address
 * as the creation parameter; TargetWindowProc stores it in the window's user data on WM_NCCREATE
 * and looks it up for later messages. DetachTarget zeroes that slot, after which DefWindowProcW
 * answers. The target has to outlive the window or be detached first.
 */
#include "toolkit/win32/WinWindowClass.h"

#include "toolkit/Events.h"

#include <set>
#include <string>

namespace toolkit {

namespace {

LRESULT CALLBACK TargetWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA,
                            reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* target = reinterpret_cast<WinMessageTarget*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    // Empty before WM_NCCREATE, as when a top-level window gets WM_GETMINMAXINFO first, and again
    // after DetachTarget.
    if (!target)
        return ::DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        DetachTarget(window);
    LRESULT result = 0;
    // Stays false when an exception cuts the handler short, so the message then gets default
    // processing.
    bool handled = false;
    CallHandler([&] {
        result = target->HandleMessage(window, message, wParam, lParam);
        handled = true;
    });
    return handled ? result : ::DefWindowProcW(window, message, wParam, lParam);
}

void RegisterOnce(const wchar_t* className, const wchar_t* cursor, const ClassIcons& icons) {
    static std::set<std::wstring> registered;
    // Cursor and icons count only in the first call for a class name; later calls return here.
    if (!registered.insert(className).second)
        return;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = TargetWindowProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, cursor);
    windowClass.hIcon = icons.large;
    windowClass.hIconSm = icons.small;
    windowClass.lpszClassName = className;
    ::RegisterClassExW(&windowClass);
}

} // namespace

HWND CreateTargetWindow(const wchar_t* className, DWORD style, DWORD exStyle, const RECT& bounds,
                        HWND parent, WinMessageTarget& target, const wchar_t* cursor,
                        const ClassIcons& icons) {
    RegisterOnce(className, cursor, icons);
    return ::CreateWindowExW(exStyle, className, L"", style, bounds.left, bounds.top,
                             bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                             nullptr, ::GetModuleHandleW(nullptr), &target);
}

bool RootShown(HWND root) {
    // Reads the root's own style bit, so a minimised or covered window still counts as shown.
    return (::GetWindowLongPtrW(root, GWL_STYLE) & WS_VISIBLE) != 0;
}

void DetachTarget(HWND window) {
    ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
}

} // namespace toolkit
