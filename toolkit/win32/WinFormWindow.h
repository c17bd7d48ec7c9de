#pragma once

#include "toolkit/FormWindow.h"
#include "toolkit/win32/WinApi.h"
#include "toolkit/win32/WinWindow.h"
#include "toolkit/win32/WinWindowClass.h"

#include <memory>
#include <optional>

namespace toolkit {

// A form's top-level window: its frame, and the window of the form's client area inside it,
// moved by the scroll bars while the window is smaller than the client area.
class WinFormWindow : public FormWindow, public WinMessageTarget {
public:
    WinFormWindow();
    ~WinFormWindow() override;
    WinFormWindow(const WinFormWindow&) = delete;
    WinFormWindow& operator=(const WinFormWindow&) = delete;

    HWND Handle() const { return window_; }
    WinWindow& Client() const { return *client_; }

    PlatformWindow& ClientWindow() override { return *client_; }
    void SetClientControl(TWinControl* root) override;
    void SetName(std::string_view name) override;
    void SetCaption(std::string_view caption) override;
    void SetDesignedBounds(const TRect& outer) override;
    void SetColor(TColor color) override;
    void SetFont(const TFont& font) override;
    int TextHeight() const override;
    int PixelsPerInch() const override;
    void SetClientSize(int width, int height) override;
    void Show() override;

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // A size of the layout, in pixels at 96 pixels per inch, on this window's screen.
    int OnScreen(int pixels) const;
    void FitOuterSize();
    // The window was moved to a monitor of the resolution `dpi`, or the monitor's scale was
    // changed: the form scales again and the window takes the place Windows suggests.
    void ChangeDpi(int dpi, const RECT& suggested);
    // The height of a line in the window's font, in the screen's pixels.
    int LineHeight() const;
    void UpdateScrollBars();
    void Scroll(int bar, WORD request, int amount);
    void PlaceClient();
    void Paint();

    HWND window_ = nullptr;
    std::unique_ptr<WinWindow> client_;
    TRect designed_;
    TColor color_ = clBtnFace;
    // The window's font in pixels at 96 pixels per inch, and the resolution of its screen.
    TFont font_;
    int dpi_ = 96;
    // Where the window goes once its form has scaled again to a new resolution.
    std::optional<RECT> suggested_;
    SIZE extent_{};
    POINT scroll_{};
    HWND focus_ = nullptr;
    bool updatingScrollBars_ = false;
};

// The program's icon, large and small, for the title bars of the forms: set before the first
// form is created, whose window class takes it.
void SetFormIcons(HICON large, HICON small);

} // namespace toolkit
