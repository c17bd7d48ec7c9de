#pragma once

#include "toolkit/Font.h"

#include <windows.h>

namespace toolkit {

// The GDI font of a layout font: its family, or the system's substitute for it, at a character
// height of `font.height` pixels. Made once per font and kept for the program's life.
HFONT WinLayoutFont(const TFont& font);

} // namespace toolkit
