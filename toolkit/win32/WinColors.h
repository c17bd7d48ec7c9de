#pragma once

#include "toolkit/Colors.h"
#include "toolkit/win32/WinApi.h"

namespace toolkit {

// The GDI colour of a layout colour; a system colour is looked up in the desktop's scheme.
COLORREF ToColorRef(TColor color);

} // namespace toolkit
