/*
 * Gives a control its child window and turns the system's messages into painting of that control.
 * WM_PAINT collects the damaged rectangles, WM_PRINTCLIENT takes the whole client area, and both
 * end in PaintBuffered, which draws into a bitmap through the virtual PaintClient and copies the
 * result out. Until SetControl has been called, painting draws nothing. The window handle is
 * shared by all of this and becomes null once the system has destroyed the window.
 */
#include "toolkit/win32/WinWindow.h"

#include "os/windows/Handles.h"
#include "toolkit/win32/WinAccessibility.h"
#include "toolkit/win32/WinCanvas.h"
#include "toolkit/win32/WinColors.h"
#include "toolkit/win32/WinMaskEditWindow.h"

#include <vector>

namespace toolkit {

namespace {

constexpr wchar_t kWindowClass[] = L"UlvoxWindow";
constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;

// The rectangles of `region`, in the window's coordinates.
std::vector<TRect> RegionRects(HRGN region) {
    const DWORD size = ::GetRegionData(region, 0, nullptr);
    if (size == 0)
        return {};
    // The size is in bytes; the division rounds down, so one more element covers any remainder: 48
    // bytes give 13 DWORDs. DWORD elements also align the buffer for the region header.
    std::vector<DWORD> buffer(size / sizeof(DWORD) + 1);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (::GetRegionData(region, size, data) == 0)
        return {};
    const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
    std::vector<TRect> result;
    for (DWORD i = 0; i < data->rdh.nCount; ++i) {
        const RECT& r = rects[i];
        // RECT holds exclusive right and bottom edges, TRect a width and height: 10, 20, 30, 25
        // becomes left 10, top 20, width 20, height 5.
        result.push_back({r.left, r.top, r.right - r.left, r.bottom - r.top});
    }
    return result;
}

} // namespace

WinWindow::WinWindow(HWND parent, HWND root)
    : WinWindow(parent, root, {kWindowClass, kChildStyle, 0, IDC_ARROW}) {}

WinWindow::WinWindow(HWND parent, HWND root, const Kind& kind)
    : window_(CreateTargetWindow(kind.className, kind.style, kind.exStyle, RECT{0, 0, 0, 0}, parent,
                                 *this, kind.cursor)),
      root_(root) {
    Slot().Fill<WinWindow>(*this);
}

WinWindow::~WinWindow() {
    // The handle is already null if the window went first, for instance along with its parent.
    // Otherwise the target is detached before DestroyWindow, so that the messages sent during
    // destruction do not reach an object being torn down.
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

std::unique_ptr<PlatformWindow> WinWindow::CreateChildWindow(TWinControl& control) {
    auto child = std::make_unique<WinWindow>(window_, root_);
    child->SetControl(control);
    return child;
}

std::unique_ptr<FieldWindow> WinWindow::CreateFieldWindow(TMaskEdit& field) {
    return std::make_unique<WinMaskEditWindow>(window_, root_, field);
}

WinWindow* WindowOf(const TWinControl& control) {
    const PlatformWindow* window = control.Window();
    return window ? window->Slot().Get<WinWindow>() : nullptr;
}

LRESULT WinWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_PRINTCLIENT: {
        RECT client{};
        ::GetClientRect(window, &client);
        PaintBuffered(reinterpret_cast<HDC>(wParam), client, {{0, 0, client.right, client.bottom}});
        return 0;
    }
    case WM_GETOBJECT:
        if (const LRESULT object = AnswerGetObject(window, wParam, lParam))
            return object;
        break;
    case WM_ERASEBKGND:
        // The control paints its own background.
        return 1;
    // The last message a window receives: clearing the handle here keeps the destructor from using
    // a dead window.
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
    // The region has to be read before the paint session begins, since beginning to paint
    // validates the window and empties its update region.
    const bool damaged = ::GetUpdateRgn(window_, update.get(), FALSE) > NULLREGION;
    const os::PaintSession session(window_);
    const RECT& area = session.Rect();
    std::vector<TRect> damage = damaged ? RegionRects(update.get()) : std::vector<TRect>{};
    // Without a list of rectangles, the bounding rectangle of the paint session counts as the
    // damage.
    if (damage.empty())
        damage.push_back({area.left, area.top, area.right - area.left, area.bottom - area.top});
    PaintBuffered(session.Dc(), area, damage);
}

void WinWindow::PaintBuffered(HDC dc, const RECT& area, const std::vector<TRect>& damage) {
    const int width = area.right - area.left, height = area.bottom - area.top;
    if (!control_ || width <= 0 || height <= 0)
        return;
    const os::BitmapHandle bitmap(::CreateCompatibleBitmap(dc, width, height));
    const os::MemoryDC buffer(dc);
    if (!bitmap || !buffer.get())
        return;
    ::SelectObject(buffer.get(), bitmap.get());
    // What no control paints shows the control's colour, as the window's background would.
    FillSolid(buffer.get(), {0, 0, width, height}, ToColorRef(control_->Color()));
    {
        // The bitmap covers only `area`, so its corner stands for the area's corner: with
        // area.left at 40, client x 50 falls in bitmap column 10. The inner block ends the canvas
        // before the bitmap is copied.
        WinCanvas canvas(buffer.get(), {area.left, area.top}, damage);
        PaintClient(canvas, damage);
    }
    ::BitBlt(dc, area.left, area.top, width, height, buffer.get(), 0, 0, SRCCOPY);
}

void WinWindow::PaintClient(Canvas& canvas, std::span<const TRect> damage) {
    control_->PaintWindow(canvas, damage);
}

} // namespace toolkit
