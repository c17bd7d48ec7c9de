/*
 * Converts layout colours for GDI; clearing kSystemColor leaves the index that GetSysColor takes.
 */
#include "toolkit/win32/WinColors.h"

namespace toolkit {

COLORREF ToColorRef(TColor color) {
    if (IsSystemColor(color))
        return ::GetSysColor(static_cast<int>(color & ~kSystemColor));
    return RGB(RedOf(color), GreenOf(color), BlueOf(color));
}

} // namespace toolkit
