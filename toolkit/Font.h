#pragma once

#include <string>

namespace toolkit {

// A font of the layout: `family` at a character height of `height` pixels. The backend
// realises it, replacing a family that is not installed by a stand-in.
struct TFont {
    std::string family;
    int height = 0;
    bool bold = false;

    bool operator==(const TFont&) const = default;
};

} // namespace toolkit
