#include "toolkit/win32/WinMaskEditWindow.h"

#include "os/windows/Handles.h"
#include "toolkit/win32/WinAccessibility.h"
#include "toolkit/win32/WinCanvas.h"
#include "toolkit/win32/WinText.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace toolkit {

namespace {

constexpr wchar_t kClassName[] = L"UlvoxMaskEdit";

// The virtual keys with a meaning of their own in the field.
constexpr std::pair<WPARAM, FieldKey> kFieldKeys[] = {
    {VK_LEFT, FieldKey::Left},     {VK_RIGHT, FieldKey::Right},   {VK_HOME, FieldKey::Home},
    {VK_END, FieldKey::End},       {VK_UP, FieldKey::Up},         {VK_DOWN, FieldKey::Down},
    {VK_DELETE, FieldKey::Delete}, {VK_INSERT, FieldKey::Insert}, {VK_BACK, FieldKey::Backspace},
    {VK_RETURN, FieldKey::Return}, {VK_ESCAPE, FieldKey::Escape},
};

bool KeyIsDown(int virtualKey) {
    // GetKeyState sets the top bit of its SHORT for a key held down, which makes it negative; the
    // state is that of the message being handled, not of this instant.
    return ::GetKeyState(virtualKey) < 0;
}

} // namespace

WinMaskEditWindow::WinMaskEditWindow(HWND parent, HWND root, TMaskEdit& field)
    : WinWindow(parent, root,
                {kClassName, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CLIENTEDGE, IDC_IBEAM}),
      field_(field) {
    if (!Handle())
        throw std::runtime_error("the entry field's window could not be created");
    // From here on the window's messages are the field's; until now they were the system's.
    SetControl(field_);
}

WinMaskEditWindow::~WinMaskEditWindow() {
    if (Handle() && Focused())
        ::DestroyCaret();
}

LRESULT WinMaskEditWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!Control())
        return WinWindow::HandleMessage(window, message, wParam, lParam);
    switch (message) {
    case WM_GETTEXT:
        return CopyText(wParam, lParam);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(WideFromAnsi(field_.Model().Chars()).size());
    case EM_GETSEL:
    case EM_POSFROMCHAR:
    case EM_CHARFROMPOS:
    case EM_LINEFROMCHAR:
    case EM_LINEINDEX:
    case EM_LINELENGTH:
    case EM_GETLINECOUNT:
        return EditQuery(message, wParam, lParam);
    case WM_SIZE:
        // The text is centred in the height: a new size repaints it.
        ::InvalidateRect(Handle(), nullptr, FALSE);
        return 0;
    case WM_KEYDOWN:
        if (KeyDown(wParam))
            return 0;
        break;
    case WM_CHAR:
        Character(static_cast<wchar_t>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        MouseDown(static_cast<short>(LOWORD(lParam)));
        return 0;
    case WM_MOUSEMOVE:
        if (wParam & MK_LBUTTON)
            field_.MouseMove(static_cast<short>(LOWORD(lParam)));
        return 0;
    case WM_LBUTTONUP:
        field_.MouseUp();
        if (::GetCapture() == Handle())
            ::ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED:
        field_.MouseUp();
        return 0;
    case WM_CONTEXTMENU:
        ContextMenu(lParam);
        return 0;
    case WM_SETFOCUS:
        FocusIn();
        return 0;
    case WM_KILLFOCUS:
        field_.FocusOut();
        ::DestroyCaret();
        caretShown_ = false;
        return 0;
    default:
        break;
    }
    return WinWindow::HandleMessage(window, message, wParam, lParam);
}

bool WinMaskEditWindow::KeyDown(WPARAM virtualKey) {
    // Alt chords are the system's; Ctrl with Alt is AltGr on many layouts, whose characters
    // come as characters.
    if (KeyIsDown(VK_MENU))
        return false;
    const bool shift = KeyIsDown(VK_SHIFT);
    const bool ctrl = KeyIsDown(VK_CONTROL);
    const auto* known =
        std::find_if(std::begin(kFieldKeys), std::end(kFieldKeys),
                     [virtualKey](const auto& row) { return row.first == virtualKey; });
    if (known != std::end(kFieldKeys)) {
        field_.KeyDown(known->second, shift, ctrl);
        return true;
    }
    // Virtual keys for letters have the values of the capitals, so Ctrl+C passes 'C' with or
    // without Shift.
    if (ctrl && virtualKey >= 'A' && virtualKey <= 'Z') {
        field_.ControlChord(static_cast<char>(virtualKey));
        return true;
    }
    return false;
}

void WinMaskEditWindow::Character(wchar_t unit) {
    // A Ctrl chord without Alt types nothing: its character, if any, was acted on at key-down.
    if (KeyIsDown(VK_CONTROL) && !KeyIsDown(VK_MENU) && unit >= 0x20 && unit != 0x7F)
        return;
    // Control codes get this far even with Ctrl down, so TypeText receives them too: Backspace as
    // 8, Ctrl+Backspace as 0x7F.
    const char16_t typed = static_cast<char16_t>(unit);
    field_.TypeText(std::u16string_view(&typed, 1));
}

void WinMaskEditWindow::MouseDown(int x) {
    if (!Focused()) {
        clicking_ = true;
        ::SetFocus(Handle());
        clicking_ = false;
    }
    ::SetCapture(Handle());
    field_.MouseDown(x);
}

void WinMaskEditWindow::ContextMenu(LPARAM screenPoint) {
    POINT at{static_cast<short>(LOWORD(screenPoint)), static_cast<short>(HIWORD(screenPoint))};
    // From the keyboard: below the cursor.
    if (at.x == -1 && at.y == -1) {
        const TRect caret = field_.CaretRect();
        at = {caret.left, caret.Bottom()};
        ::ClientToScreen(Handle(), &at);
    }
    const os::PopupMenu menu;
    if (!menu.get())
        return;
    const std::vector<FieldMenuItem> items = field_.ContextMenu();
    // Each item's command is its place in the menu, counted from 1: 0 is no choice.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].text.empty()) {
            ::AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
            continue;
        }
        ::AppendMenuW(menu.get(), MF_STRING | (items[i].enabled ? MF_ENABLED : MF_GRAYED), i + 1,
                      WideFromAnsi(items[i].text).c_str());
    }
    const auto chosen = static_cast<std::size_t>(
        ::TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0,
                         Handle(), nullptr));
    if (chosen >= 1 && chosen <= items.size())
        field_.Choose(items[chosen - 1].command);
}

void WinMaskEditWindow::FocusIn() {
    caretHeight_ = field_.CaretRect().height;
    ::CreateCaret(Handle(), nullptr, 1, caretHeight_);
    caretShown_ = false;
    field_.FocusIn(clicking_);
}

void WinMaskEditWindow::PlaceCaret(const TRect& caret, bool shown) {
    if (!Focused())
        return;
    if (caret.height != caretHeight_) {
        // The field's font changed with its scale: a caret of the new line's height.
        caretHeight_ = caret.height;
        ::CreateCaret(Handle(), nullptr, 1, caretHeight_);
        caretShown_ = false;
    }
    ::SetCaretPos(caret.left, caret.top);
    if (shown && !caretShown_)
        caretShown_ = ::ShowCaret(Handle()) != FALSE;
    else if (!shown && caretShown_)
        caretShown_ = ::HideCaret(Handle()) == FALSE;
}

void WinMaskEditWindow::PaintClient(Canvas& canvas, std::span<const TRect> damage) {
    // The field repaints one stretch at a time: what it is asked to paint is their bounds.
    TRect area = damage.front();
    for (const TRect& rect : damage.subspan(1)) {
        const int right = std::max(area.Right(), rect.Right());
        const int bottom = std::max(area.Bottom(), rect.Bottom());
        area.left = std::min(area.left, rect.left);
        area.top = std::min(area.top, rect.top);
        area.width = right - area.left;
        area.height = bottom - area.top;
    }
    const TRect client = ClientRect();
    canvas.SetViewport({0, 0, client.width, client.height});
    field_.PaintClient(canvas, area);
}

LRESULT WinMaskEditWindow::CopyText(WPARAM capacity, LPARAM buffer) const {
    if (capacity == 0 || !buffer)
        return 0;
    const std::wstring text = WideFromAnsi(field_.Model().Chars());
    // The capacity counts the terminator, and zero was turned away above, so the subtraction
    // cannot wrap. "ABCDE" into 4 units copies "ABC", ends it at out[3] and returns 3.
    const std::size_t copied = std::min<std::size_t>(text.size(), capacity - 1);
    auto* out = reinterpret_cast<wchar_t*>(buffer);
    std::copy_n(text.begin(), copied, out);
    out[copied] = L'\0';
    return static_cast<LRESULT>(copied);
}

LRESULT WinMaskEditWindow::EditQuery(UINT message, WPARAM wParam, LPARAM lParam) const {
    // The answers of a single-line edit, from what the field tells assistive technology:
    // offsets are characters, points client coordinates, the one line is line 0.
    const AccessibleText& text = field_;
    const int length = static_cast<int>(text.Characters().size());
    const TRect client = ClientRect();
    switch (message) {
    case EM_GETSEL: {
        const TextRange selected = text.Selection();
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(selected.start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(selected.end);
        return MAKELRESULT(selected.start, selected.end);
    }
    case EM_POSFROMCHAR: {
        // An edit has no place for the end.
        if (wParam >= static_cast<WPARAM>(length))
            return -1;
        const TRect box = text.CharacterBounds(static_cast<int>(wParam));
        return MAKELRESULT(box.left - client.left, box.top - client.top);
    }
    case EM_CHARFROMPOS: {
        const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
        int offset = text.OffsetAtPoint(x + client.left, y + client.top);
        // The nearest character: before the text the first, past it the end.
        if (offset < 0)
            offset =
                text.CharacterBounds(0).Empty() || x < text.CharacterBounds(0).left - client.left
                    ? 0
                    : length;
        return MAKELRESULT(offset, 0);
    }
    case EM_LINEFROMCHAR:
        return 0;
    case EM_LINEINDEX:
        return static_cast<int>(wParam) <= 0 ? 0 : -1;
    case EM_LINELENGTH:
        return length;
    case EM_GETLINECOUNT:
        return 1;
    default:
        return 0;
    }
}

TRect WinMaskEditWindow::ClientRect() const {
    // The client area lies inside the window's edge, `ClientRect` in the window's outer box.
    RECT window{};
    ::GetWindowRect(Handle(), &window);
    POINT origin{0, 0};
    ::ClientToScreen(Handle(), &origin);
    RECT client{};
    ::GetClientRect(Handle(), &client);
    return {origin.x - window.left, origin.y - window.top, client.right, client.bottom};
}

void WinMaskEditWindow::Invalidate(const TRect& rect) {
    if (!Shown())
        return;
    const TRect client = ClientRect();
    const RECT area{rect.left - client.left, rect.top - client.top, rect.Right() - client.left,
                    rect.Bottom() - client.top};
    ::InvalidateRect(Handle(), &area, FALSE);
}

} // namespace toolkit
