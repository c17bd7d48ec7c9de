#pragma once

#include "toolkit/Colors.h"
#include "toolkit/Geometry.h"

#include <string_view>

namespace toolkit {

// Where a control draws itself: a surface of the backend, already clipped to what is to be
// repainted, in the control's own coordinates. Texts are bytes of the program's code page,
// drawn in the canvas's font.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void FillRect(const TRect& rect, TColor color) = 0;
    // Draws `text` as one run, its pen starting at `x` on the baseline `baseline`.
    virtual void DrawText(int x, int baseline, std::string_view text, TColor color) = 0;
};

} // namespace toolkit
