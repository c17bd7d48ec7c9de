#pragma once

#include "toolkit/win32/WinApi.h"

#include <utility>

namespace toolkit {

// A GDI object (font, bitmap, brush, region), deleted when the owner goes.
template <class Handle> class GdiObject {
public:
    GdiObject() = default;
    explicit GdiObject(Handle handle) : handle_(handle) {}
    ~GdiObject() { Reset(); }
    GdiObject(GdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    Handle get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    void Reset() {
        if (handle_)
            ::DeleteObject(handle_);
        handle_ = nullptr;
    }

    Handle handle_ = nullptr;
};

using FontHandle = GdiObject<HFONT>;
using BitmapHandle = GdiObject<HBITMAP>;
using RegionHandle = GdiObject<HRGN>;

// A memory device context compatible with the screen, deleted with its owner; what was
// selected into it is selected out first, so that the objects can be deleted in turn.
class MemoryDC {
public:
    MemoryDC() : dc_(::CreateCompatibleDC(nullptr)) {
        original_ = {::GetCurrentObject(dc_, OBJ_FONT), ::GetCurrentObject(dc_, OBJ_BITMAP)};
    }
    explicit MemoryDC(HDC compatible) : dc_(::CreateCompatibleDC(compatible)) {
        original_ = {::GetCurrentObject(dc_, OBJ_FONT), ::GetCurrentObject(dc_, OBJ_BITMAP)};
    }
    ~MemoryDC() {
        if (!dc_)
            return;
        ::SelectObject(dc_, original_.first);
        ::SelectObject(dc_, original_.second);
        ::DeleteDC(dc_);
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    HDC get() const { return dc_; }

private:
    HDC dc_;
    std::pair<HGDIOBJ, HGDIOBJ> original_;
};

// The device context of a window, or of the screen for none, for measuring; given back when
// the owner goes.
class WindowDC {
public:
    explicit WindowDC(HWND window = nullptr) : window_(window), dc_(::GetDC(window)) {}
    ~WindowDC() {
        if (dc_)
            ::ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC get() const { return dc_; }

private:
    HWND window_;
    HDC dc_;
};

// A font selected into a device context for as long as the owner lives.
class FontSelection {
public:
    FontSelection(HDC dc, HFONT font) : dc_(dc), old_(::SelectObject(dc, font)) {}
    ~FontSelection() { ::SelectObject(dc_, old_); }
    FontSelection(const FontSelection&) = delete;
    FontSelection& operator=(const FontSelection&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// BeginPaint and EndPaint around one repaint, ended however the repaint ends.
class PaintSession {
public:
    explicit PaintSession(HWND window) : window_(window) { dc_ = ::BeginPaint(window, &paint_); }
    ~PaintSession() { ::EndPaint(window_, &paint_); }
    PaintSession(const PaintSession&) = delete;
    PaintSession& operator=(const PaintSession&) = delete;

    HDC Dc() const { return dc_; }
    const RECT& Rect() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_ = nullptr;
};

// Fills `rect` with `color` without a brush to make: the opaque background of an empty text.
inline void FillSolid(HDC dc, const RECT& rect, COLORREF color) {
    const COLORREF saved = ::SetBkColor(dc, color);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(dc, saved);
}

} // namespace toolkit
