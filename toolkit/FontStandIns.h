#pragma once

#include <array>
#include <string_view>

namespace toolkit {

// What takes the place of a layout font's family that is not installed, in order of
// preference. The first draws "0" 13 pixels high at 11 pixels, as the layout was designed, and
// its headings within a pixel of their designed widths.
inline constexpr std::array<std::string_view, 3> kFontStandIns = {"DejaVu Sans Condensed",
                                                                  "DejaVu Sans", "Liberation Sans"};

} // namespace toolkit
