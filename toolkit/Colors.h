#pragma once

#include <cstdint>

namespace toolkit {

// A colour value as the layout states it: red in the lowest byte, green in the next, blue in
// the third. Values with the top bit set name a system colour by its index in the desktop's
// colour scheme; the backend looks it up, so the window follows the scheme.
using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clWhite = 0xFFFFFF;

inline constexpr TColor kSystemColor = 0x80000000;
inline constexpr TColor clWindow = kSystemColor | 5;
inline constexpr TColor clWindowText = kSystemColor | 8;
inline constexpr TColor clHighlight = kSystemColor | 13;
inline constexpr TColor clHighlightText = kSystemColor | 14;
inline constexpr TColor clBtnFace = kSystemColor | 15;
inline constexpr TColor clBtnShadow = kSystemColor | 16;
inline constexpr TColor clBtnHighlight = kSystemColor | 20;

inline constexpr bool IsSystemColor(TColor color) {
    return (color & kSystemColor) != 0;
}

inline constexpr std::uint8_t RedOf(TColor color) {
    return color & 0xFF;
}
inline constexpr std::uint8_t GreenOf(TColor color) {
    return (color >> 8) & 0xFF;
}
inline constexpr std::uint8_t BlueOf(TColor color) {
    return (color >> 16) & 0xFF;
}

} // namespace toolkit
