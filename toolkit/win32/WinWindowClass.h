#pragma once

#include "toolkit/win32/WinApi.h"

namespace toolkit {

// The object behind one of the toolkit's windows, which its window procedure calls.
class WinMessageTarget {
public:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;

protected:
    ~WinMessageTarget() = default;
};

// The icons of a class of top-level windows, large and small; none for child windows.
struct ClassIcons {
    HICON large = nullptr;
    HICON small = nullptr;
};

// Creates a window of the toolkit's class `className` (registered on first use, showing
// `cursor` over it and `icons` in the frame) whose messages go to `target` until the window is
// destroyed. A failure that escapes `target` goes to the application's failure report: no exception
// unwinds through the system's dispatch.
HWND CreateTargetWindow(const wchar_t* className, DWORD style, DWORD exStyle, const RECT& bounds,
                        HWND parent, WinMessageTarget& target, const wchar_t* cursor = IDC_ARROW,
                        const ClassIcons& icons = {});

// Whether the top-level window `root` is on the screen. Until it is shown nothing in it is
// painted or seen by assistive technology: repainting or announcing a change there then only
// costs a round trip to the window system (under Wine, to its server), and showing the window
// paints all of it. Asks nothing of the window system.
bool RootShown(HWND root);

// Ends the calls to the window's target: from now on the system alone handles its messages.
void DetachTarget(HWND window);

} // namespace toolkit
