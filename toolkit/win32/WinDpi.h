#pragma once

#include "toolkit/win32/WinApi.h"

namespace toolkit {

// The resolution of the screen in pixels per inch, as the system gives it to a program aware of
// the system's resolution: 96 unless the system says otherwise.
int WinSystemDpi();

// The resolution of the monitor that shows `window`, in pixels per inch, as the system tells a
// program aware of each monitor's resolution; the system's where it tells no more.
int WinWindowDpi(HWND window);

// The outer rectangle of a window of `style` whose client area is `client`, its frame at the
// resolution `dpi`.
RECT WinOuterRect(const RECT& client, DWORD style, int dpi);

} // namespace toolkit
