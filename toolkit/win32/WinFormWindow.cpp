#include "toolkit/win32/WinFormWindow.h"

#include "os/windows/Handles.h"
#include "toolkit/win32/WinCanvas.h"
#include "toolkit/win32/WinColors.h"
#include "toolkit/win32/WinDpi.h"
#include "toolkit/win32/WinText.h"

#include <algorithm>

namespace toolkit {

namespace {

constexpr wchar_t kFormClass[] = L"UlvoxForm";
// Without scroll bars: SetScrollInfo shows each bar when the window is smaller than the client
// area, and hiding bars the window was created with costs two changes of its frame, each a round
// trip to the window system, before the window is first shown.
constexpr DWORD kFrameStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

HICON formLargeIcon = nullptr;
HICON formSmallIcon = nullptr;

// The first control in tab order that takes the focus: the system lists a window's
// descendants in creation order.
HWND FirstTabStop(HWND window) {
    HWND found = nullptr;
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM result) -> BOOL {
            const LONG_PTR style = ::GetWindowLongPtrW(child, GWL_STYLE);
            if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) {
                *reinterpret_cast<HWND*>(result) = child;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// A bar over `extent` pixels of which `page` are shown, from `position` on.
void SetScrollBar(HWND window, int bar, int extent, int page, int position) {
    SCROLLINFO info{sizeof(SCROLLINFO),
                    SIF_RANGE | SIF_PAGE | SIF_POS,
                    0,
                    extent - 1,
                    static_cast<UINT>(page),
                    position,
                    0};
    ::SetScrollInfo(window, bar, &info, TRUE);
}

} // namespace

void SetFormIcons(HICON large, HICON small) {
    formLargeIcon = large;
    formSmallIcon = small;
}

WinFormWindow::WinFormWindow()
    // Placed and sized by the layout, before it is shown.
    // The icons are the class's: the window system reads them once, as it makes the frame,
    // where each WM_SETICON afterwards converts both for the frame once more.
    : window_(CreateTargetWindow(kFormClass, kFrameStyle, 0, RECT{0, 0, 0, 0}, nullptr, *this,
                                 IDC_ARROW, {formLargeIcon, formSmallIcon})),
      client_(std::make_unique<WinWindow>(window_, window_)), dpi_(WinWindowDpi(window_)) {
    Slot().Fill<WinFormWindow>(*this);
}

int WinFormWindow::OnScreen(int pixels) const {
    return ::MulDiv(pixels, dpi_, 96);
}

WinFormWindow::~WinFormWindow() {
    client_.reset();
    if (window_) {
        DetachTarget(window_);
        ::DestroyWindow(window_);
    }
}

void WinFormWindow::SetClientControl(TWinControl* root) {
    if (root)
        client_->SetControl(*root);
    else
        client_->ClearControl();
}

void WinFormWindow::SetName(std::string_view name) {
    (void)name;
}

void WinFormWindow::SetCaption(std::string_view caption) {
    ::SetWindowTextW(window_, WideFromAnsi(caption).c_str());
}

void WinFormWindow::SetDesignedBounds(const TRect& outer) {
    designed_ = outer;
    ::SetWindowPos(window_, nullptr, outer.left, outer.top, OnScreen(outer.width),
                   OnScreen(outer.height), SWP_NOZORDER | SWP_NOACTIVATE);
}

void WinFormWindow::SetColor(TColor color) {
    color_ = color;
    ::InvalidateRect(window_, nullptr, TRUE);
}

void WinFormWindow::SetFont(const TFont& font) {
    font_ = font;
}

int WinFormWindow::TextHeight() const {
    return ::MulDiv(LineHeight(), 96, dpi_);
}

int WinFormWindow::PixelsPerInch() const {
    return dpi_;
}

int WinFormWindow::LineHeight() const {
    TFont shown = font_;
    shown.height = OnScreen(font_.height);
    return WinFontMetrics(shown).Height();
}

void WinFormWindow::SetClientSize(int width, int height) {
    extent_ = {width, height};
    FitOuterSize();
    UpdateScrollBars();
}

void WinFormWindow::FitOuterSize() {
    // At a new resolution the window takes the place Windows suggests, once scaled.
    if (suggested_)
        return;
    // The designed outer size, unless the frame leaves less than the whole client area.
    const RECT needed = WinOuterRect({0, 0, extent_.cx, extent_.cy}, kFrameStyle, dpi_);
    const int width = std::max(OnScreen(designed_.width), int(needed.right - needed.left));
    const int height = std::max(OnScreen(designed_.height), int(needed.bottom - needed.top));
    RECT current{};
    ::GetWindowRect(window_, &current);
    if (current.right - current.left == width && current.bottom - current.top == height)
        return;
    ::SetWindowPos(window_, nullptr, 0, 0, width, height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void WinFormWindow::ChangeDpi(int dpi, const RECT& suggested) {
    scroll_ = {::MulDiv(scroll_.x, dpi, dpi_), ::MulDiv(scroll_.y, dpi, dpi_)};
    dpi_ = dpi;
    // Scaling and the new place only invalidate: the window is repainted once, after both.
    suggested_ = suggested;
    ScaleChanged();
    suggested_.reset();
    ::SetWindowPos(window_, nullptr, suggested.left, suggested.top,
                   suggested.right - suggested.left, suggested.bottom - suggested.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void WinFormWindow::Show() {
    ::ShowWindow(window_, SW_SHOWNORMAL);
    ::UpdateWindow(window_);
    if (HWND first = FirstTabStop(window_))
        ::SetFocus(first);
}

void WinFormWindow::UpdateScrollBars() {
    // Showing or hiding one bar changes the room of the other and resizes the window's client
    // area, which comes back here: that nested call is left to this one.
    if (updatingScrollBars_)
        return;
    updatingScrollBars_ = true;
    for (int pass = 0; pass < 3; ++pass) {
        RECT before{};
        ::GetClientRect(window_, &before);
        scroll_.x = std::clamp<LONG>(scroll_.x, 0, std::max<LONG>(0, extent_.cx - before.right));
        scroll_.y = std::clamp<LONG>(scroll_.y, 0, std::max<LONG>(0, extent_.cy - before.bottom));
        SetScrollBar(window_, SB_HORZ, extent_.cx, before.right, scroll_.x);
        SetScrollBar(window_, SB_VERT, extent_.cy, before.bottom, scroll_.y);
        RECT after{};
        ::GetClientRect(window_, &after);
        if (after.right == before.right && after.bottom == before.bottom)
            break;
    }
    updatingScrollBars_ = false;
    PlaceClient();
}

void WinFormWindow::PlaceClient() {
    client_->SetBounds({-scroll_.x, -scroll_.y, extent_.cx, extent_.cy});
}

void WinFormWindow::Scroll(int bar, WORD request, int amount) {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(window_, bar, &info);
    int position = info.nPos;
    const int line = std::max(1, LineHeight());
    switch (request) {
    case SB_LINEUP:
        position -= line;
        break;
    case SB_LINEDOWN:
        position += line;
        break;
    case SB_PAGEUP:
        position -= static_cast<int>(info.nPage);
        break;
    case SB_PAGEDOWN:
        position += static_cast<int>(info.nPage);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = info.nMin;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    default:
        position += amount;
        break;
    }
    (bar == SB_HORZ ? scroll_.x : scroll_.y) = position;
    UpdateScrollBars();
}

void WinFormWindow::Paint() {
    // What the client area leaves uncovered, when the window is larger than it.
    const os::PaintSession paint(window_);
    FillSolid(paint.Dc(), paint.Rect(), ToColorRef(color_));
}

LRESULT WinFormWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        UpdateScrollBars();
        return 0;
    case WM_HSCROLL:
        Scroll(SB_HORZ, LOWORD(wParam), 0);
        return 0;
    case WM_VSCROLL:
        Scroll(SB_VERT, LOWORD(wParam), 0);
        return 0;
    case WM_MOUSEWHEEL:
        Scroll(SB_VERT, SB_ENDSCROLL,
               -GET_WHEEL_DELTA_WPARAM(wParam) * 3 * std::max(1, LineHeight()) / WHEEL_DELTA);
        return 0;
    case WM_ACTIVATE:
        // The focus leaves with the window and comes back to the same control.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = ::GetFocus();
            if (focus && ::IsChild(window_, focus))
                focus_ = focus;
        }
        break;
    case WM_SETFOCUS:
        if (HWND target = (focus_ && ::IsWindow(focus_)) ? focus_ : FirstTabStop(window_))
            ::SetFocus(target);
        return 0;
    case WM_DPICHANGED:
        ChangeDpi(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_SYSCOLORCHANGE:
        // The desktop's colour scheme changed: every system colour is looked up anew.
        ::RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return 0;
    case WM_DESTROY:
        ::PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        window_ = nullptr;
        break;
    default:
        break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

} // namespace toolkit
