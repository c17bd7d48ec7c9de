#pragma once

#include <QColor>
#include <QPalette>
#include <cstdint>

namespace toolkit {

// A colour value as the layout states it: red in the lowest byte, green in the next, blue in
// the third. Values with the top bit set name a system colour, taken from the palette, so the
// window follows the desktop's colour scheme.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWhite = 0xFFFFFF;

inline constexpr TColor kSystemColor = 0x80000000;
inline constexpr TColor clBtnFace = kSystemColor | QPalette::Window;
inline constexpr TColor clWindowText = kSystemColor | QPalette::WindowText;
inline constexpr TColor clBtnShadow = kSystemColor | QPalette::Dark;
inline constexpr TColor clBtnHighlight = kSystemColor | QPalette::Light;

inline QColor ToQColor(TColor color, const QPalette& palette) {
    if (color & kSystemColor)
        return palette.color(static_cast<QPalette::ColorRole>(color & ~kSystemColor));
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

} // namespace toolkit
