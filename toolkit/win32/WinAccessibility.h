#pragma once

#include "toolkit/Control.h"
#include "toolkit/win32/WinApi.h"

#include <oleacc.h>

namespace toolkit {

// Assistive technology reads the program's windows through Active Accessibility. A window that
// shows a windowed control answers WM_GETOBJECT for its client area with that control's object:
// a plain client area whose simple children, numbered from 1 in creation order, are its
// controls as AccessibleChildren lists them (a cell's caption is left out: its shape, named
// after it, is the cell); a label is static text named by what it shows, a shape a read-only
// check button named and checked by its owner, a picture a graphic named by its owner, the
// entry field editable text whose value is what it shows, named by the label in front of it.
// Windowed children are their own windows.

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

// Tells assistive technology that `control`, drawn in the registered `window`, changed.
void NotifyAccessibleChange(HWND window, TControl& control, AccessibleChange change);
// Tells assistive technology that the value of the registered field window changed.
void NotifyAccessibleValueChange(HWND field);
// Names `control` by what `label` shows (none when null).
void SetWinAccessibleLabel(TWinControl& control, const TLabel* label);

} // namespace toolkit
