// What the end-to-end tests under Wine need to know from the Windows side, where X cannot see
// it: a top-level window's outer rectangle, a message box's text and buttons, and a file held
// open for writing by a process other than the program under test. Runs under the same
// wineserver as the program. Output is UTF-8 on standard output.
//
//   window_probe window TITLE SECONDS  outer and client rectangle of the visible top-level
//                                      window titled TITLE, whether it takes input, and its
//                                      window class
//   window_probe box TITLE SECONDS     the buttons, then the text, of the visible message box
//                                      titled TITLE
//   window_probe hold PATH             opens PATH for writing, letting others read and write
//                                      it, prints "holding" and keeps it open until killed
//   window_probe dpi TITLE SECONDS DPI WIDTH HEIGHT
//                                      tells the window titled TITLE that its resolution is
//                                      now DPI, as Windows does when it moves to a monitor of
//                                      another scale, suggesting its place at WIDTH x HEIGHT
//                                      (through dpi_nudge.dll beside the probe, hooked into the
//                                      window's thread), and waits until it has that size
//
// Exit status: 0 when found (or held), 1 when nothing turned up within SECONDS, 2 on bad use.

#include "tests/e2e-windows/ProbeText.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <string_view>
#include <windows.h>

namespace {

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

struct Search {
    std::wstring_view title;
    bool dialog;
    HWND found = nullptr;
};

BOOL CALLBACK MatchTopLevel(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    if (IsWindowVisible(window) && TextOf(window) == search.title &&
        (ClassOf(window) == L"#32770") == search.dialog) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// The visible top-level window titled `title`, a dialog box or any other window, polled for
// `seconds`: a message box may bear the title of the window it belongs to.
HWND WaitForWindow(std::wstring_view title, bool dialog, double seconds) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    for (;;) {
        Search search{title, dialog};
        EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr || GetTickCount64() >= deadline)
            return search.found;
        Sleep(50);
    }
}

int ReportWindow(HWND window) {
    RECT outer{}, client{};
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("outer %ld %ld %ld %ld\n", outer.left, outer.top, outer.right - outer.left,
                outer.bottom - outer.top);
    std::printf("client %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    std::printf("enabled %d\n", IsWindowEnabled(window) ? 1 : 0);
    Print(L"class " + ClassOf(window) + L"\n");
    return 0;
}

struct BoxContent {
    std::wstring buttons, text;
};

// A message box's buttons are Button children; its text is the Static child that is not the
// icon.
BOOL CALLBACK CollectBoxChild(HWND child, LPARAM context) {
    auto& box = *reinterpret_cast<BoxContent*>(context);
    const std::wstring kind = ClassOf(child);
    if (kind == L"Button") {
        box.buttons += (box.buttons.empty() ? L"" : L",") + TextOf(child);
    } else if (kind == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
        box.text += TextOf(child);
    }
    return TRUE;
}

int ReportBox(HWND box) {
    BoxContent content;
    EnumChildWindows(box, CollectBoxChild, reinterpret_cast<LPARAM>(&content));
    Print(L"buttons " + content.buttons + L"\n" + content.text);
    return 0;
}

int Hold(const wchar_t* path) {
    HANDLE file = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "window_probe: cannot open for writing (error %lu)\n", GetLastError());
        return 1;
    }
    std::printf("holding\n");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}

} // namespace

// WM_DPICHANGED carries the address of a rectangle, which means nothing in another process:
// the hook sends it from inside the window's own thread.
int NudgeDpi(HWND window, double seconds, WORD dpi, WORD width, WORD height) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dll(path, length);
    dll = dll.substr(0, dll.find_last_of(L"\\/") + 1) + L"dpi_nudge.dll";
    HMODULE module = LoadLibraryW(dll.c_str());
    const auto hook = module ? reinterpret_cast<HOOKPROC>(
                                   reinterpret_cast<void (*)()>(GetProcAddress(module, "NudgeDpi")))
                             : nullptr;
    HHOOK hooked = hook ? SetWindowsHookExW(WH_GETMESSAGE, hook, module,
                                            GetWindowThreadProcessId(window, nullptr))
                        : nullptr;
    if (!hooked) {
        std::fprintf(stderr, "window_probe: could not hook dpi_nudge.dll (error %lu)\n",
                     GetLastError());
        return 1;
    }
    PostMessageW(window, RegisterWindowMessageW(L"UlvoxNudgeDpi"), dpi, MAKELPARAM(width, height));
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    RECT outer{};
    for (;;) {
        GetWindowRect(window, &outer);
        if ((outer.right - outer.left == width && outer.bottom - outer.top == height) ||
            GetTickCount64() >= deadline)
            break;
        Sleep(50);
    }
    UnhookWindowsHookEx(hooked);
    FreeLibrary(module);
    return outer.right - outer.left == width && outer.bottom - outer.top == height ? 0 : 1;
}

int wmain(int argc, wchar_t** argv) {
    // Lines end in LF alone, as the shell that reads them expects.
    _setmode(_fileno(stdout), _O_BINARY);
    const std::wstring_view command = argc > 1 ? argv[1] : L"";
    if (command == L"hold" && argc == 3)
        return Hold(argv[2]);
    if ((command == L"window" || command == L"box") && argc == 4) {
        const bool box = command == L"box";
        HWND window = WaitForWindow(argv[2], box, std::wcstod(argv[3], nullptr));
        if (window == nullptr)
            return 1;
        return box ? ReportBox(window) : ReportWindow(window);
    }
    if (command == L"dpi" && argc == 7) {
        const double seconds = std::wcstod(argv[3], nullptr);
        HWND window = WaitForWindow(argv[2], false, seconds);
        if (window == nullptr)
            return 1;
        const auto number = [&](int i) {
            return static_cast<WORD>(std::wcstol(argv[i], nullptr, 10));
        };
        return NudgeDpi(window, seconds, number(4), number(5), number(6));
    }
    std::fprintf(stderr, "usage: window_probe window|box TITLE SECONDS | hold PATH\n"
                         "       window_probe dpi TITLE SECONDS DPI WIDTH HEIGHT\n");
    return 2;
}
