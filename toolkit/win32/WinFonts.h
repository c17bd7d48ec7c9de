#pragma once

#include "toolkit/Font.h"
#include "toolkit/win32/WinApi.h"

namespace toolkit {

// The font of the layout font `font`: its family, or what the system puts in its place, at a
// character height of `font.height` pixels of the screen, as the form scaled it. Kept for the
// program's life; the caller never deletes it.
HFONT WinLayoutFont(const TFont& font);

} // namespace toolkit
