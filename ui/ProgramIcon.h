#pragma once

#include <array>
#include <string_view>

// The program's icon in each size it is drawn in, as compiled in from resources/ (the one list
// of those files is in ui/CMakeLists.txt).
inline constexpr std::array<std::string_view, 7> kProgramIcon = {
    "icons/mainicon-16.png", "icons/mainicon-24.png", "icons/mainicon-32.png",
    "icons/mainicon-48.png", "icons/mainicon-64.png", "icons/mainicon-128.png",
    "icons/mainicon-256.png"};
