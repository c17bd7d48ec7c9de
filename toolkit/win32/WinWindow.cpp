#include "toolkit/win32/WinWindow.h"

#include "os/windows/Handles.h"
#include "toolkit/Backend.h"
#include "toolkit/win32/WinAccessibility.h"
#include "toolkit/win32/WinCanvas.h"
#include "toolkit/win32/WinColors.h"

#include <vector>

namespace toolkit {

namespace {

constexpr wchar_t kWindowClass[] = L"UlvoxWindow";

// The rectangles of `region`, in the window's coordinates.
std::vector<TRect> RegionRects(HRGN region) {
    const DWORD size = ::GetRegionData(region, 0, nullptr);
    if (size == 0)
        return {};
    std::vector<DWORD> buffer(size / sizeof(DWORD) + 1);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (::GetRegionData(region, size, data) == 0)
        return {};
    const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
    std::vector<TRect> result;
    for (DWORD i = 0; i < data->rdh.nCount; ++i) {
        const RECT& r = rects[i];
        result.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    return result;
}

} // namespace

WinWindow::WinWindow(HWND parent, HWND root, DWORD extraStyle)
    : window_(CreateTargetWindow(
          kWindowClass, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | extraStyle, 0,
          RECT{0, 0, 0, 0}, parent, *this)),
      root_(root) {}

WinWindow::~WinWindow() {
    if (window_) {
        ForgetAccessibleWindow(window_);
        DetachTarget(window_);
        ::DestroyWindow(window_);
    }
}

void WinWindow::SetControl(TWinControl& control) {
    control_ = &control;
    RegisterAccessibleWindow(window_, control);
}

void WinWindow::ClearControl() {
    ForgetAccessibleWindow(window_);
    control_ = nullptr;
}

void WinWindow::SetBounds(const TRect& bounds) {
    ::MoveWindow(window_, bounds.left, bounds.top, bounds.width, bounds.height, TRUE);
}

void WinWindow::Invalidate(const TRect& rect) {
    if (!Shown())
        return;
    const RECT r{rect.left, rect.top, rect.Right(), rect.Bottom()};
    ::InvalidateRect(window_, &r, FALSE);
}

std::unique_ptr<PlatformWindow> CreateChildWindow(PlatformWindow& parent, TWinControl& control) {
    const auto& parentWindow = static_cast<WinWindow&>(parent);
    auto child = std::make_unique<WinWindow>(parentWindow.Handle(), parentWindow.Root());
    child->SetControl(control);
    return child;
}

void AccessibleChanged(TControl& control, AccessibleChange change) {
    NotifyAccessibleChange(control, change);
}

void ControlRemoved(TControl& control) {
    // Its object is found through its parent each time it is asked: nothing is kept of it.
    (void)control;
}

LRESULT WinWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_GETOBJECT:
        if (const LRESULT object = AnswerGetObject(window, wParam, lParam))
            return object;
        break;
    case WM_ERASEBKGND:
        // The control paints its own background.
        return 1;
    case WM_NCDESTROY:
        window_ = nullptr;
        break;
    default:
        break;
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

void WinWindow::Paint() {
    const os::RegionHandle update(::CreateRectRgn(0, 0, 0, 0));
    const bool damaged = ::GetUpdateRgn(window_, update.get(), FALSE) > NULLREGION;
    const os::PaintSession session(window_);
    const RECT& area = session.Rect();
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (!control_ || width <= 0 || height <= 0)
        return;
    std::vector<TRect> damage = damaged ? RegionRects(update.get()) : std::vector<TRect>{};
    if (damage.empty())
        damage.push_back({area.left, area.top, width, height});

    const os::BitmapHandle bitmap(::CreateCompatibleBitmap(session.Dc(), width, height));
    const os::MemoryDC buffer(session.Dc());
    if (!bitmap || !buffer.get())
        return;
    ::SelectObject(buffer.get(), bitmap.get());
    // What no control paints shows the control's colour, as the window's background would.
    FillSolid(buffer.get(), {0, 0, width, height}, ToColorRef(control_->Color()));
    {
        WinCanvas canvas(buffer.get(), {area.left, area.top}, damage);
        control_->PaintWindow(canvas, damage);
    }
    ::BitBlt(session.Dc(), area.left, area.top, width, height, buffer.get(), 0, 0, SRCCOPY);
}

} // namespace toolkit
