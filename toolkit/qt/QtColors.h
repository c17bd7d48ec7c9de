#pragma once

#include "toolkit/Colors.h"

#include <QColor>
#include <QPalette>

namespace toolkit {

// The palette's role for a system colour; the window's own colour for one it does not know.
QPalette::ColorRole PaletteRole(TColor systemColor);

inline QColor ToQColor(TColor color, const QPalette& palette) {
    if (IsSystemColor(color))
        return palette.color(PaletteRole(color));
    return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

} // namespace toolkit
