#include "toolkit/win32/WinMaskEditWindow.h"

#include "toolkit/AnsiCodePage.h"
#include "toolkit/win32/WinAccessibility.h"
#include "toolkit/win32/WinCanvas.h"
#include "toolkit/win32/WinColors.h"
#include "toolkit/win32/WinFonts.h"
#include "toolkit/win32/WinGdi.h"
#include "toolkit/win32/WinText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace toolkit {

namespace {

constexpr wchar_t kClassName[] = L"UlvoxMaskEdit";
// Between the client edge and the first character.
constexpr int kMargin = 1;

bool KeyIsDown(int virtualKey) {
    return ::GetKeyState(virtualKey) < 0;
}

// The field's meaning of a virtual key, if it has one.
std::optional<FieldKey> FieldKeyOf(WPARAM virtualKey) {
    switch (virtualKey) {
    case VK_LEFT:
        return FieldKey::Left;
    case VK_RIGHT:
        return FieldKey::Right;
    case VK_HOME:
        return FieldKey::Home;
    case VK_END:
        return FieldKey::End;
    case VK_UP:
        return FieldKey::Up;
    case VK_DOWN:
        return FieldKey::Down;
    case VK_DELETE:
        return FieldKey::Delete;
    case VK_INSERT:
        return FieldKey::Insert;
    case VK_BACK:
        return FieldKey::Backspace;
    case VK_RETURN:
        return FieldKey::Return;
    case VK_ESCAPE:
        return FieldKey::Escape;
    default:
        return std::nullopt;
    }
}

char32_t Joined(wchar_t high, wchar_t low) {
    return 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) +
           (static_cast<char32_t>(low) - 0xDC00);
}

// The clipboard, open for as long as the object lives.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) : open_(::OpenClipboard(owner) != FALSE) {}
    ~OpenedClipboard() {
        if (open_)
            ::CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    bool open() const { return open_; }

private:
    bool open_;
};

// Movable global memory, freed unless given to the clipboard.
class GlobalMemory {
public:
    explicit GlobalMemory(std::size_t bytes) : memory_(::GlobalAlloc(GMEM_MOVEABLE, bytes)) {}
    ~GlobalMemory() {
        if (memory_)
            ::GlobalFree(memory_);
    }
    GlobalMemory(const GlobalMemory&) = delete;
    GlobalMemory& operator=(const GlobalMemory&) = delete;
    HGLOBAL get() const { return memory_; }
    void release() { memory_ = nullptr; }

private:
    HGLOBAL memory_;
};

// Global memory locked for as long as the object lives.
class GlobalLockGuard {
public:
    explicit GlobalLockGuard(HGLOBAL memory) : memory_(memory), data_(::GlobalLock(memory)) {}
    ~GlobalLockGuard() {
        if (data_)
            ::GlobalUnlock(memory_);
    }
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;
    void* get() const { return data_; }

private:
    HGLOBAL memory_;
    void* data_;
};

class PopupMenu {
public:
    PopupMenu() : menu_(::CreatePopupMenu()) {}
    ~PopupMenu() {
        if (menu_)
            ::DestroyMenu(menu_);
    }
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;
    HMENU get() const { return menu_; }

private:
    HMENU menu_;
};

TEXTMETRICW TextMetrics(HDC dc) {
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    return metrics;
}

// How many whole pixels the ink of `c` reaches beyond its box on the left and on the right.
std::pair<int, int> InkOverhang(HDC dc, wchar_t c) {
    ABCFLOAT widths{};
    if (!::GetCharABCWidthsFloatW(dc, c, c, &widths))
        return {0, 0};
    return {std::max(0, static_cast<int>(std::ceil(-widths.abcfA))),
            std::max(0, static_cast<int>(std::ceil(-widths.abcfC)))};
}

} // namespace

WinMaskEditWindow::WinMaskEditWindow(HWND parent, TMaskEdit& field) : field_(field) {
    static const ATOM windowClass = [] {
        WNDCLASSEXW description{};
        description.cbSize = sizeof description;
        // The text is centred in the height and measured from the left: a new size repaints it.
        // No double-click style: a double click is two clicks.
        description.style = CS_HREDRAW | CS_VREDRAW;
        description.lpfnWndProc = WindowProc;
        description.hInstance = ::GetModuleHandleW(nullptr);
        description.hCursor = ::LoadCursorW(nullptr, IDC_IBEAM);
        description.lpszClassName = kClassName;
        return ::RegisterClassExW(&description);
    }();
    if (!windowClass)
        throw std::runtime_error("the entry field's window class could not be registered");
    hwnd_ = ::CreateWindowExW(WS_EX_CLIENTEDGE, kClassName, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                              0, 0, 0, 0, parent, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_)
        throw std::runtime_error("the entry field's window could not be created");
    // Attached only now: the field is still being built while its window is created, and
    // nothing of it may be read before.
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    RegisterAccessibleWindow(hwnd_, field_);
}

WinMaskEditWindow::~WinMaskEditWindow() {
    if (!hwnd_)
        return;
    // The field is going: what the window hears while it is destroyed is not the field's.
    ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    ForgetAccessibleWindow(hwnd_);
    if (Focused())
        ::DestroyCaret();
    ::DestroyWindow(hwnd_);
}

LRESULT CALLBACK WinMaskEditWindow::WindowProc(HWND hwnd, UINT message, WPARAM wParam,
                                               LPARAM lParam) noexcept {
    auto* self = reinterpret_cast<WinMaskEditWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self)
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // A failure goes to the application's failure report and never unwinds through the
    // system's dispatch; with no report to take it, the program ends here.
    LRESULT result = 0;
    CallHandler([&] { result = self->HandleMessage(message, wParam, lParam); });
    return result;
}

LRESULT WinMaskEditWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT object = AnswerGetObject(hwnd_, wParam, lParam))
            return object;
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        const PaintSession paint(hwnd_);
        Paint(paint.Dc());
        return 0;
    }
    case WM_PRINTCLIENT:
        Paint(reinterpret_cast<HDC>(wParam));
        return 0;
    case WM_SIZE:
        PlaceCaret();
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
        if ((wParam & MK_LBUTTON) && pressPosition_ >= 0)
            field_.Drag(pressPosition_, PositionAt(static_cast<short>(LOWORD(lParam))));
        return 0;
    case WM_LBUTTONUP:
        pressPosition_ = -1;
        if (::GetCapture() == hwnd_)
            ::ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED:
        pressPosition_ = -1;
        return 0;
    case WM_CONTEXTMENU:
        ContextMenu(lParam);
        return 0;
    case WM_SETFOCUS:
        FocusIn();
        return 0;
    case WM_KILLFOCUS:
        FocusOut();
        return 0;
    default:
        break;
    }
    return ::DefWindowProcW(hwnd_, message, wParam, lParam);
}

bool WinMaskEditWindow::KeyDown(WPARAM virtualKey) {
    // Alt chords are the system's; Ctrl with Alt is AltGr on many layouts, whose characters
    // come as characters.
    if (KeyIsDown(VK_MENU))
        return false;
    const bool shift = KeyIsDown(VK_SHIFT);
    const bool ctrl = KeyIsDown(VK_CONTROL);
    if (const auto fieldKey = FieldKeyOf(virtualKey)) {
        field_.KeyDown(*fieldKey, shift, ctrl);
        return true;
    }
    // A Ctrl+letter chord is its control character, whatever the keyboard layout maps.
    if (ctrl && virtualKey >= 'A' && virtualKey <= 'Z') {
        field_.KeyPress(static_cast<char>(virtualKey - 'A' + 1));
        return true;
    }
    return false;
}

void WinMaskEditWindow::Character(wchar_t unit) {
    if (IS_HIGH_SURROGATE(unit)) {
        if (highSurrogate_)
            field_.TypeCharacter(highSurrogate_);
        highSurrogate_ = unit;
        return;
    }
    char32_t c = unit;
    if (highSurrogate_ && IS_LOW_SURROGATE(unit))
        c = Joined(highSurrogate_, unit);
    else if (highSurrogate_)
        field_.TypeCharacter(highSurrogate_);
    highSurrogate_ = 0;
    // Control characters come from keys already acted on at key-down (Enter, Escape,
    // Backspace, the Ctrl+letter chords) or from Tab, which the field does not take.
    if (c < 0x20 || c == 0x7F)
        return;
    // Any other Ctrl chord types nothing.
    if (KeyIsDown(VK_CONTROL) && !KeyIsDown(VK_MENU))
        return;
    field_.TypeCharacter(c);
}

void WinMaskEditWindow::MouseDown(int x) {
    if (!Focused()) {
        clicking_ = true;
        ::SetFocus(hwnd_);
        clicking_ = false;
    }
    ::SetCapture(hwnd_);
    pressPosition_ = PositionAt(x);
    field_.Click(pressPosition_);
}

void WinMaskEditWindow::ContextMenu(LPARAM screenPoint) {
    POINT at{static_cast<short>(LOWORD(screenPoint)), static_cast<short>(HIWORD(screenPoint))};
    // From the keyboard: below the cursor.
    if (at.x == -1 && at.y == -1) {
        at = {MeasureCharLefts()[static_cast<std::size_t>(Model().SelStart())],
              TextTop() + TextHeight()};
        ::ClientToScreen(hwnd_, &at);
    }
    enum Command : UINT { kCut = 1, kCopy, kPaste, kDelete, kSelectAll };
    const PopupMenu menu;
    if (!menu.get())
        return;
    const UINT onText = Model().AtEnd() ? MF_GRAYED : MF_ENABLED;
    const UINT clipboardText =
        ::IsClipboardFormatAvailable(CF_UNICODETEXT) ? MF_ENABLED : MF_GRAYED;
    ::AppendMenuW(menu.get(), MF_STRING | onText, kCut, L"Cu&t");
    ::AppendMenuW(menu.get(), MF_STRING | onText, kCopy, L"&Copy");
    ::AppendMenuW(menu.get(), MF_STRING | clipboardText, kPaste, L"&Paste");
    ::AppendMenuW(menu.get(), MF_STRING | onText, kDelete, L"&Delete");
    ::AppendMenuW(menu.get(), MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu.get(), MF_STRING, kSelectAll, L"Select &All");
    const auto command = static_cast<UINT>(::TrackPopupMenu(
        menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, hwnd_, nullptr));
    switch (command) {
    case kCut:
        return field_.Cut();
    case kCopy:
        return field_.Copy();
    case kPaste:
        return field_.Paste();
    case kDelete:
        return field_.ClearSelected();
    case kSelectAll:
        return field_.SelectAll();
    default:
        return;
    }
}

void WinMaskEditWindow::FocusIn() {
    // Entering the field other than by a click selects its whole text; coming back to it
    // after a box, a menu or another program keeps what was selected.
    const bool entered = !everFocused_ && !clicking_;
    everFocused_ = true;
    ::CreateCaret(hwnd_, nullptr, 1, TextHeight());
    caretShown_ = false;
    field_.FocusEntered(entered);
}

void WinMaskEditWindow::FocusOut() {
    field_.Moved();
    ::DestroyCaret();
    caretShown_ = false;
}

void WinMaskEditWindow::ModelChanged() {
    InvalidateChanged();
    PlaceCaret();
}

WinMaskEditWindow::CharLefts WinMaskEditWindow::MeasureCharLefts() const {
    const WindowDC dc(hwnd_);
    const FontSelection selection(dc.get(), WinLayoutFont(field_.Font()));
    const std::wstring shown = WideFromAnsi(Model().Chars());
    CharLefts lefts{};
    std::array<int, MaskEditModel::kPositions> extents{};
    SIZE size{};
    const int count = static_cast<int>(std::min(shown.size(), extents.size()));
    if (!::GetTextExtentExPointW(dc.get(), shown.c_str(), count, 0, nullptr, extents.data(), &size))
        extents.fill(0);
    // Positions past the field's characters, if it holds fewer, begin where they end.
    lefts[0] = kMargin;
    for (std::size_t i = 1; i < lefts.size(); ++i)
        lefts[i] = i <= static_cast<std::size_t>(count) ? kMargin + extents[i - 1] : lefts[i - 1];
    return lefts;
}

int WinMaskEditWindow::PositionAt(int x) const {
    const CharLefts lefts = MeasureCharLefts();
    for (int p = 0; p < MaskEditModel::kPositions; ++p) {
        if (x < lefts[static_cast<std::size_t>(p) + 1])
            return p;
    }
    return MaskEditModel::kPositions;
}

int WinMaskEditWindow::TextHeight() const {
    const WindowDC dc(hwnd_);
    const FontSelection selection(dc.get(), WinLayoutFont(field_.Font()));
    return static_cast<int>(TextMetrics(dc.get()).tmHeight);
}

int WinMaskEditWindow::TextTop() const {
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    return (client.bottom - TextHeight()) / 2;
}

int WinMaskEditWindow::Overhang(const std::string& chars) const {
    const WindowDC dc(hwnd_);
    const FontSelection selection(dc.get(), WinLayoutFont(field_.Font()));
    int overhang = 0;
    for (const wchar_t c : WideFromAnsi(chars)) {
        const auto [left, right] = InkOverhang(dc.get(), c);
        overhang = std::max({overhang, left, right});
    }
    return overhang + 1;
}

FieldLook WinMaskEditWindow::CurrentLook() const {
    return LookOf(Model(), Focused());
}

void WinMaskEditWindow::InvalidateChanged() {
    const FieldLook now = CurrentLook();
    if (now == requested_)
        return;
    // A hidden field is painted whole when it is shown; nothing to measure before.
    if (!::IsWindowVisible(hwnd_)) {
        requested_ = now;
        return;
    }
    const int first = FirstChangedPosition(requested_, now);
    const int overhang = std::max(Overhang(requested_.chars), Overhang(now.chars));
    requested_ = now;
    if (first > MaskEditModel::kPositions)
        return;
    RECT changed{};
    ::GetClientRect(hwnd_, &changed);
    if (first > 0)
        changed.left = std::max(0, MeasureCharLefts()[static_cast<std::size_t>(first)] - overhang);
    ::InvalidateRect(hwnd_, &changed, FALSE);
}

void WinMaskEditWindow::PlaceCaret() {
    if (!Focused())
        return;
    ::SetCaretPos(MeasureCharLefts()[static_cast<std::size_t>(Model().SelStart())], TextTop());
    const bool atEnd = Model().AtEnd();
    if (atEnd && !caretShown_)
        caretShown_ = ::ShowCaret(hwnd_) != FALSE;
    else if (!atEnd && caretShown_)
        caretShown_ = ::HideCaret(hwnd_) == FALSE;
}

void WinMaskEditWindow::Paint(HDC dc) const {
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    ::FillRect(dc, &client, ::GetSysColorBrush(COLOR_WINDOW));

    const FontSelection selection(dc, WinLayoutFont(field_.Font()));
    const int height = static_cast<int>(TextMetrics(dc).tmHeight);
    const int top = (client.bottom - height) / 2;
    const CharLefts lefts = MeasureCharLefts();
    const bool focused = Focused();
    const int selStart = Model().SelStart();
    const int selEnd = selStart + Model().SelLength();
    const auto selected = [&](int p) { return focused && p >= selStart && p < selEnd; };
    const std::wstring shown = WideFromAnsi(Model().Chars());

    // Every highlight under every character: ink that reaches into a neighbour stays visible.
    for (int p = 0; p < MaskEditModel::kPositions; ++p) {
        const auto i = static_cast<std::size_t>(p);
        const RECT cell{lefts[i], top, lefts[i + 1], top + height};
        if (selected(p))
            ::FillRect(dc, &cell, ::GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    ::SetBkMode(dc, TRANSPARENT);
    for (int p = 0; p < MaskEditModel::kPositions && static_cast<std::size_t>(p) < shown.size();
         ++p) {
        const auto i = static_cast<std::size_t>(p);
        ::SetTextColor(
            dc, ToColorRef(kSystemColor | (selected(p) ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)));
        ::ExtTextOutW(dc, lefts[i], top, 0, nullptr, &shown[i], 1, nullptr);
    }
}

void WinMaskEditWindow::SetBounds(const TRect& bounds) {
    ::MoveWindow(hwnd_, bounds.left, bounds.top, bounds.width, bounds.height, TRUE);
}

void WinMaskEditWindow::Invalidate(const TRect& rect) {
    // `rect` counts from the window's outer corner; the client area lies inside its edge.
    RECT window{};
    ::GetWindowRect(hwnd_, &window);
    POINT client{0, 0};
    ::ClientToScreen(hwnd_, &client);
    const int dx = client.x - window.left, dy = client.y - window.top;
    const RECT area{rect.left - dx, rect.top - dy, rect.Right() - dx, rect.Bottom() - dy};
    ::InvalidateRect(hwnd_, &area, FALSE);
}

void WinMaskEditWindow::TextChanged() {
    NotifyAccessibleValueChange(hwnd_);
}

std::unique_ptr<FontMetrics> WinMaskEditWindow::Metrics(const TFont& font) const {
    return std::make_unique<WinFontMetrics>(font);
}

std::optional<std::u32string> WinMaskEditWindow::ClipboardText(std::size_t count) const {
    const OpenedClipboard clipboard(hwnd_);
    if (!clipboard.open())
        return std::nullopt;
    const HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
    if (!data)
        return std::nullopt;
    const GlobalLockGuard lock(data);
    if (!lock.get())
        return std::nullopt;
    // The text ends at its NUL or, should it have none, with its memory.
    const auto* text = static_cast<const wchar_t*>(lock.get());
    const std::size_t units = ::GlobalSize(data) / sizeof(wchar_t);
    std::u32string chars;
    for (std::size_t i = 0; i < units && text[i] != L'\0' && chars.size() < count; ++i) {
        char32_t c = text[i];
        if (IS_HIGH_SURROGATE(text[i]) && i + 1 < units && IS_LOW_SURROGATE(text[i + 1])) {
            c = Joined(text[i], text[i + 1]);
            ++i;
        }
        chars += c;
    }
    return chars;
}

void WinMaskEditWindow::SetClipboardText(std::string_view ansi) {
    const std::wstring wide = WideFromAnsi(ansi);
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    GlobalMemory memory(bytes);
    if (!memory.get())
        return;
    {
        const GlobalLockGuard lock(memory.get());
        if (!lock.get())
            return;
        std::memcpy(lock.get(), wide.c_str(), bytes);
    }
    const OpenedClipboard clipboard(hwnd_);
    if (!clipboard.open() || !::EmptyClipboard())
        return;
    // The clipboard owns the memory once it took it.
    if (::SetClipboardData(CF_UNICODETEXT, memory.get()))
        memory.release();
}

} // namespace toolkit
