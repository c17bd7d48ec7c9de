#pragma once

#include "toolkit/Colors.h"

#include <windows.h>

namespace toolkit {

// The GDI colour of a layout colour; a system colour is read from the desktop's scheme now.
COLORREF ToColorRef(TColor color);

} // namespace toolkit
