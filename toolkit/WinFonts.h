#pragma once

#include "toolkit/Font.h"
#include "toolkit/WinApi.h"

namespace toolkit {

// The font of the layout font `font`: its family, or what the system puts in its place, at a
// character height of `font.height` pixels at 96 pixels per inch, realised at the system's
// resolution. Kept for the program's life; the caller never deletes it.
HFONT WinLayoutFont(const TFont& font);

// The resolution of the screen in pixels per inch: 96 unless the system says otherwise.
int WinScreenDpi();

} // namespace toolkit
