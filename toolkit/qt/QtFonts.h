#pragma once

#include <QFont>
#include <string_view>

namespace toolkit {

// A font of the layout: `family` at a character height of `height` pixels. A family that is
// not installed is replaced by the first installed stand-in, chosen so that the layout's
// text measures as it was designed.
QFont LayoutFont(std::string_view family, int height);

} // namespace toolkit
