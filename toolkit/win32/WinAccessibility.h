#pragma once

#include "toolkit/Control.h"
#include "toolkit/win32/WinApi.h"

#include <oleacc.h>

namespace toolkit {

// Assistive technology reads the program's windows through Active Accessibility. A window that
// shows a windowed control answers WM_GETOBJECT for its client area with that control's object,
// whose simple children, numbered from 1 in reading order, are its controls as
// AccessibleChildren lists them; windowed children are their own windows. Every object maps
// what its control says of itself (TControl::Describe): role, name, description, value, states.

// `window` shows `control` from now on; called when the window is created.
void RegisterAccessibleWindow(HWND window, TWinControl& control);
// `window` no longer shows a control; called before the control or the window goes. Objects
// that assistive technology still holds then answer that they are gone.
void ForgetAccessibleWindow(HWND window);

// The object of a registered window's client area, as WM_GETOBJECT hands it out; the caller
// holds its one reference.
IAccessible* CreateClientAccessible(HWND window);

// The answer to WM_GETOBJECT for a registered window, or 0 where the system's default object
// answers (then DefWindowProc is to be called).
LRESULT AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam);

// Tells assistive technology what changed of `control`, through the registered window that
// shows it or its parent; nothing before that window is first shown.
void NotifyAccessibleChange(TControl& control, AccessibleChange change);

} // namespace toolkit
