#pragma once

#include "toolkit/Control.h"
#include "toolkit/MaskEdit.h"
#include "toolkit/win32/WinApi.h"
#include "toolkit/win32/WinWindowClass.h"

#include <span>
#include <vector>

namespace toolkit {

// The child window of a windowed control: it paints the control and its graphic children where
// it is damaged, into a bitmap first so that nothing flickers, and makes the windows of the
// controls inside it as its own children. Every window of a control is one, the entry field's
// included.
class WinWindow : public virtual PlatformWindow, public WinMessageTarget {
public:
    // A child of `parent`, inside the top-level window `root`.
    WinWindow(HWND parent, HWND root);
    ~WinWindow() override;
    WinWindow(const WinWindow&) = delete;
    WinWindow& operator=(const WinWindow&) = delete;

    HWND Handle() const { return window_; }
    bool Shown() const { return RootShown(root_); }

    // The control shown; set once, by the window that creates it or by the form for its root.
    TWinControl* Control() const { return control_; }
    void SetControl(TWinControl& control);
    void ClearControl();

    void SetBounds(const TRect& bounds) override;
    void Invalidate(const TRect& rect) override;
    std::unique_ptr<PlatformWindow> CreateChildWindow(TWinControl& control) override;
    std::unique_ptr<FieldWindow> CreateFieldWindow(TMaskEdit& field) override;

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    // What sets one kind of window apart: its class, styles and cursor.
    struct Kind {
        const wchar_t* className;
        DWORD style;
        DWORD exStyle;
        const wchar_t* cursor;
    };
    WinWindow(HWND parent, HWND root, const Kind& kind);

    // Draws the damaged part of the client area, `damage` in client coordinates, onto `canvas`,
    // which is clipped to it: the control and its graphic children.
    virtual void PaintClient(Canvas& canvas, std::span<const TRect> damage);

private:
    void Paint();
    // Paints `area` of the client area, `damage` of it, into a bitmap and then onto `dc`.
    void PaintBuffered(HDC dc, const RECT& area, const std::vector<TRect>& damage);

    HWND window_ = nullptr;
    HWND root_ = nullptr;
    TWinControl* control_ = nullptr;
};

// The window that shows `control`; null for a control shown by another backend.
WinWindow* WindowOf(const TWinControl& control);

} // namespace toolkit
