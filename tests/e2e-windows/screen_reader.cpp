// A screen reader's view of a program under Wine, from a second process as a real one has it:
// Active Accessibility only, through WM_GETOBJECT. Output is UTF-8 on standard output.
//
//   screen_reader tree TITLE SECONDS   the accessible tree of the visible top-level window
//                                      titled TITLE, one object a line, indented two spaces a
//                                      level: ROLE "NAME" [= "VALUE"] [checked] [focused]
//                                      [described "DESCRIPTION"], as tests/e2e/read_tree.py
//                                      prints AT-SPI's; ROLE is window (the window's own line),
//                                      client, label, graphic, checkbox or text
//   screen_reader places TITLE SECONDS the tree's objects, one a line, each as its rectangle in
//                                      the window's client area, then its description:
//                                      X Y WIDTH HEIGHT ROLE "NAME"; last the system caret of
//                                      the window's thread and the client area of the window it
//                                      stands in, "caret X Y WIDTH HEIGHT in X Y WIDTH HEIGHT",
//                                      or "caret none"
//   screen_reader hit TITLE SECONDS X Y
//                                      the object at point X, Y of the window's client area
//   screen_reader field TITLE SECONDS
//                                      the focused edit as a reader that follows the caret reads
//                                      it: "caret N selection A-B", N the character under the
//                                      system caret (EM_CHARFROMPOS at its place), A-B what
//                                      EM_GETSEL answers
//   screen_reader events TITLE VALUE SECONDS
//                                      prints "ready", then one line for each focus, name,
//                                      description, state, value or text selection change event
//                                      in a top-level window titled TITLE (which may open later),
//                                      resolved with AccessibleObjectFromEvent: EVENT ROLE "NAME"
//                                      ...; ends half a second after a value change to VALUE
//
// Exit status: 0 when done, 1 when the window or its object cannot be had (the failure on
// standard error), 2 on bad use.

#include "tests/e2e-windows/ProbeText.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <oleacc.h>
#include <string>
#include <string_view>
#include <windows.h>

namespace {

struct Search {
    std::wstring_view title;
    HWND found = nullptr;
};

BOOL CALLBACK MatchTopLevel(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    wchar_t kind[16] = {};
    GetClassNameW(window, kind, 16);
    if (IsWindowVisible(window) && TextOf(window) == search.title &&
        std::wcscmp(kind, L"#32770") != 0) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForWindow(std::wstring_view title, double seconds) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    for (;;) {
        Search search{title};
        EnumWindows(MatchTopLevel, reinterpret_cast<LPARAM>(&search));
        if (search.found != nullptr || GetTickCount64() >= deadline)
            return search.found;
        Sleep(50);
    }
}

// One reference to a COM object, released when it goes.
template <typename Interface> class Ref {
public:
    Ref() = default;
    explicit Ref(Interface* held) : held_(held) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    ~Ref() {
        if (held_)
            held_->Release();
    }
    Interface* operator->() const { return held_; }
    Interface* get() const { return held_; }
    Interface** out() { return &held_; }
    explicit operator bool() const { return held_ != nullptr; }

private:
    Interface* held_ = nullptr;
};

VARIANT ChildId(long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

std::wstring TakeText(BSTR text) {
    std::wstring taken = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return taken;
}

// The roles by the words that read_tree.py gives AT-SPI's.
std::wstring RoleName(long role) {
    switch (role) {
    case ROLE_SYSTEM_CLIENT:
        return L"client";
    case ROLE_SYSTEM_WINDOW:
        return L"window";
    case ROLE_SYSTEM_STATICTEXT:
        return L"label";
    case ROLE_SYSTEM_CHECKBUTTON:
        return L"checkbox";
    case ROLE_SYSTEM_GRAPHIC:
        return L"graphic";
    case ROLE_SYSTEM_TEXT:
        return L"text";
    default:
        return L"role" + std::to_wstring(role);
    }
}

// The states that both systems tell alike.
std::wstring StateNames(long state) {
    std::wstring names;
    if (state & STATE_SYSTEM_CHECKED)
        names += L" checked";
    if (state & STATE_SYSTEM_FOCUSED)
        names += L" focused";
    return names;
}

// ROLE "NAME" = "VALUE" STATES of one object or simple element.
std::wstring Describe(IAccessible& object, long id) {
    const VARIANT child = ChildId(id);
    VARIANT role, state;
    VariantInit(&role);
    VariantInit(&state);
    BSTR name = nullptr, value = nullptr;
    std::wstring line;
    line +=
        object.get_accRole(child, &role) == S_OK && role.vt == VT_I4 ? RoleName(role.lVal) : L"?";
    const HRESULT named = object.get_accName(child, &name);
    line += L" \"" + TakeText(named == S_OK ? name : nullptr) + L"\"";
    if (object.get_accValue(child, &value) == S_OK)
        line += L" = \"" + TakeText(value) + L"\"";
    if (object.get_accState(child, &state) == S_OK && state.vt == VT_I4)
        line += StateNames(state.lVal);
    BSTR description = nullptr;
    if (object.get_accDescription(child, &description) == S_OK && description)
        line += L" described \"" + TakeText(description) + L"\"";
    VariantClear(&role);
    VariantClear(&state);
    return line;
}

// A window object, whose role is window or, in Wine's, not told.
bool IsWindowObject(IAccessible& object) {
    VARIANT role;
    VariantInit(&role);
    const HRESULT hr = object.get_accRole(ChildId(CHILDID_SELF), &role);
    return hr == E_NOTIMPL || (hr == S_OK && role.vt == VT_I4 && role.lVal == ROLE_SYSTEM_WINDOW);
}

// Where the tree's lines go: indented descriptions, or the objects' places in the client area
// of `placesOf` when it is set.
HWND placesOf = nullptr;

std::wstring Place(IAccessible& object, long id) {
    long left = 0, top = 0, width = 0, height = 0;
    if (object.accLocation(&left, &top, &width, &height, ChildId(id)) != S_OK)
        return L"? ? ? ? ";
    POINT origin{0, 0};
    ClientToScreen(placesOf, &origin);
    return std::to_wstring(left - origin.x) + L" " + std::to_wstring(top - origin.y) + L" " +
           std::to_wstring(width) + L" " + std::to_wstring(height) + L" ";
}

void PrintLine(IAccessible& object, long id, int depth) {
    Print((placesOf ? Place(object, id) : std::wstring(static_cast<size_t>(depth) * 2, L' ')) +
          Describe(object, id) + L"\n");
}

void PrintTree(IAccessible& object, int depth);

// A window object stands for a child window and holds its client area, where its content is:
// a reader goes straight on to that, as this does.
void PrintWindowChild(IAccessible& window, int depth) {
    HWND handle = nullptr;
    Ref<IAccessible> client;
    if (WindowFromAccessibleObject(&window, &handle) == S_OK &&
        AccessibleObjectFromWindow(handle, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(client.out())) == S_OK &&
        client) {
        PrintTree(*client.get(), depth);
        return;
    }
    PrintTree(window, depth);
}

void PrintChildren(IAccessible& object, int depth);

void PrintTree(IAccessible& object, int depth) {
    PrintLine(object, CHILDID_SELF, depth);
    PrintChildren(object, depth);
}

void PrintChildren(IAccessible& object, int depth) {
    long count = 0;
    if (object.get_accChildCount(&count) != S_OK || count <= 0)
        return;
    const auto children = std::make_unique<VARIANT[]>(static_cast<size_t>(count));
    long obtained = 0;
    if (FAILED(AccessibleChildren(&object, 0, count, children.get(), &obtained)))
        return;
    for (long i = 0; i < obtained; ++i) {
        VARIANT& child = children[static_cast<size_t>(i)];
        if (child.vt == VT_DISPATCH && child.pdispVal) {
            Ref<IAccessible> element;
            if (child.pdispVal->QueryInterface(IID_IAccessible,
                                               reinterpret_cast<void**>(element.out())) == S_OK) {
                if (IsWindowObject(*element.get()))
                    PrintWindowChild(*element.get(), depth + 1);
                else
                    PrintTree(*element.get(), depth + 1);
            }
        } else if (child.vt == VT_I4) {
            PrintLine(object, child.lVal, depth + 1);
        }
        VariantClear(&child);
    }
}

int Tree(HWND window) {
    Ref<IAccessible> client;
    const HRESULT hr =
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                   reinterpret_cast<void**>(client.out()));
    if (hr != S_OK || !client) {
        std::fprintf(stderr, "screen_reader: AccessibleObjectFromWindow failed (0x%08lx)\n",
                     static_cast<unsigned long>(hr));
        return 1;
    }
    // The top-level window's client area stands for the window, named by its title.
    BSTR name = nullptr;
    client->get_accName(ChildId(CHILDID_SELF), &name);
    Print((placesOf ? Place(*client.get(), CHILDID_SELF) : std::wstring()) + L"window \"" +
          TakeText(name) + L"\"\n");
    PrintChildren(*client.get(), 0);
    return 0;
}

// The focused edit as a reader that follows the caret finds it: the character under the system
// caret and the selection, as an edit answers them.
int Field(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) || !info.hwndCaret) {
        std::fprintf(stderr, "screen_reader: the window's thread shows no caret\n");
        return 1;
    }
    const LRESULT at =
        SendMessageW(info.hwndCaret, EM_CHARFROMPOS, 0,
                     MAKELPARAM(info.rcCaret.left, (info.rcCaret.top + info.rcCaret.bottom) / 2));
    const LRESULT selection = SendMessageW(info.hwndCaret, EM_GETSEL, 0, 0);
    Print(L"caret " + std::to_wstring(LOWORD(at)) + L" selection " +
          std::to_wstring(LOWORD(selection)) + L"-" + std::to_wstring(HIWORD(selection)) + L"\n");
    return 0;
}

// A rectangle of `from`'s client area in the client area of `placesOf`.
std::wstring InClient(HWND from, RECT rect) {
    MapWindowPoints(from, placesOf, reinterpret_cast<POINT*>(&rect), 2);
    return std::to_wstring(rect.left) + L" " + std::to_wstring(rect.top) + L" " +
           std::to_wstring(rect.right - rect.left) + L" " + std::to_wstring(rect.bottom - rect.top);
}

int Places(HWND window) {
    placesOf = window;
    const int status = Tree(window);
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread) && thread.hwndCaret) {
        RECT client{};
        GetClientRect(thread.hwndCaret, &client);
        Print(L"caret " + InClient(thread.hwndCaret, thread.rcCaret) + L" in " +
              InClient(thread.hwndCaret, client) + L"\n");
    } else {
        Print(L"caret none\n");
    }
    return status;
}

// What a reader finds under the mouse: the deepest object at the point.
int Hit(HWND window, long x, long y) {
    POINT at{x, y};
    ClientToScreen(window, &at);
    Ref<IAccessible> found;
    VARIANT child;
    VariantInit(&child);
    if (AccessibleObjectFromPoint(at, found.out(), &child) != S_OK || !found) {
        std::fprintf(stderr, "screen_reader: nothing at %ld, %ld\n", x, y);
        return 1;
    }
    Print(Describe(*found.get(), child.vt == VT_I4 ? child.lVal : CHILDID_SELF) + L"\n");
    VariantClear(&child);
    return 0;
}

struct EventWatch {
    std::wstring title;
    std::wstring untilValue;
    ULONGLONG endAt = 0;
};
EventWatch watch;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                      DWORD) {
    const wchar_t* kind = event == EVENT_OBJECT_FOCUS                  ? L"focus"
                          : event == EVENT_OBJECT_STATECHANGE          ? L"statechange"
                          : event == EVENT_OBJECT_VALUECHANGE          ? L"valuechange"
                          : event == EVENT_OBJECT_NAMECHANGE           ? L"namechange"
                          : event == EVENT_OBJECT_DESCRIPTIONCHANGE    ? L"descriptionchange"
                          : event == EVENT_OBJECT_TEXTSELECTIONCHANGED ? L"selectionchange"
                                                                       : nullptr;
    if (!kind || !window || TextOf(GetAncestor(window, GA_ROOT)) != watch.title)
        return;
    Ref<IAccessible> source;
    VARIANT id;
    VariantInit(&id);
    const HRESULT hr = AccessibleObjectFromEvent(window, static_cast<DWORD>(object),
                                                 static_cast<DWORD>(child), source.out(), &id);
    if (hr != S_OK || !source) {
        Print(std::wstring(kind) + L" unresolved\n");
        return;
    }
    const long element = id.vt == VT_I4 ? id.lVal : CHILDID_SELF;
    Print(std::wstring(kind) + L" " + Describe(*source.get(), element) + L"\n");
    if (event == EVENT_OBJECT_VALUECHANGE && watch.endAt == 0) {
        BSTR value = nullptr;
        if (source->get_accValue(ChildId(element), &value) == S_OK &&
            TakeText(value) == watch.untilValue)
            watch.endAt = GetTickCount64() + 500;
    }
    VariantClear(&id);
}

// Out of context, as a reader hooks: the events come as messages to this thread.
int Events(std::wstring_view title, std::wstring_view untilValue, double seconds) {
    watch.title = title;
    watch.untilValue = untilValue;
    HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_TEXTSELECTIONCHANGED,
                                         nullptr, OnEvent, 0, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook) {
        std::fprintf(stderr, "screen_reader: SetWinEventHook failed (error %lu)\n", GetLastError());
        return 1;
    }
    Print(L"ready\n");
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        const ULONGLONG end = watch.endAt != 0 ? watch.endAt : deadline;
        if (now >= end)
            break;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
    }
    UnhookWinEvent(hook);
    if (watch.endAt == 0) {
        std::fprintf(stderr, "screen_reader: no value change to the awaited value\n");
        return 1;
    }
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const std::wstring_view command = argc > 1 ? argv[1] : L"";
    if (!(((command == L"tree" || command == L"places" || command == L"field") && argc == 4) ||
          (command == L"hit" && argc == 6) || (command == L"events" && argc == 5))) {
        std::fprintf(stderr, "usage: screen_reader tree TITLE SECONDS\n"
                             "       screen_reader places TITLE SECONDS\n"
                             "       screen_reader hit TITLE SECONDS X Y\n"
                             "       screen_reader field TITLE SECONDS\n"
                             "       screen_reader events TITLE VALUE SECONDS\n");
        return 2;
    }
    CoInitialize(nullptr);
    int status = 0;
    if (command == L"events") {
        status = Events(argv[2], argv[3], std::wcstod(argv[4], nullptr));
    } else if (HWND window = WaitForWindow(argv[2], std::wcstod(argv[3], nullptr))) {
        status = command == L"tree"     ? Tree(window)
                 : command == L"places" ? Places(window)
                 : command == L"field"  ? Field(window)
                                        : Hit(window, std::wcstol(argv[4], nullptr, 10),
                                              std::wcstol(argv[5], nullptr, 10));
    } else {
        std::fprintf(stderr, "screen_reader: no window with that title\n");
        status = 1;
    }
    CoUninitialize();
    return status;
}
