#pragma once

#include "toolkit/Control.h"
#include "toolkit/win32/WinApi.h"
#include "toolkit/win32/WinWindowClass.h"

namespace toolkit {

// The child window of a windowed control: it paints the control and its graphic children where
// it is damaged.
class WinWindow : public PlatformWindow, public WinMessageTarget {
public:
    // A child of `parent`, inside the top-level window `root`.
    WinWindow(HWND parent, HWND root, DWORD extraStyle = 0);
    ~WinWindow() override;
    WinWindow(const WinWindow&) = delete;
    WinWindow& operator=(const WinWindow&) = delete;

    HWND Handle() const { return window_; }
    HWND Root() const { return root_; }
    bool Shown() const { return RootShown(root_); }

    // The control shown; set once, by the window that creates it or by the form for its root.
    TWinControl* Control() const { return control_; }
    void SetControl(TWinControl& control);
    void ClearControl();

    void SetBounds(const TRect& bounds) override;
    void Invalidate(const TRect& rect) override;

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // Paints the damaged part of the window: into a bitmap first, so that nothing flickers.
    void Paint();

private:
    HWND window_ = nullptr;
    HWND root_ = nullptr;
    TWinControl* control_ = nullptr;
};

} // namespace toolkit
