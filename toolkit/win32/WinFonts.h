#pragma once

#include "toolkit/Font.h"
#include "toolkit/win32/WinApi.h"

namespace toolkit {

// The font of the layout font `font`: its family, or what the system puts in its place, at a
// character height of `font.height` pixels. Kept for the program's life; the caller never
// deletes it.
//
// The window's font is given in pixels at 96 pixels per inch and realised at the screen's
// resolution: how high it then measures is what scales the layout when it is loaded. A
// control's own font is scaled with the layout at that time, so its height is already the
// screen's and is realised as it stands.
HFONT WinLayoutFont(const TFont& font);

// The font of the windows' client areas, which a control without a font of its own uses.
void SetWinWindowFont(const TFont& font);

// The resolution of the screen in pixels per inch: 96 unless the system says otherwise.
int WinScreenDpi();

} // namespace toolkit
