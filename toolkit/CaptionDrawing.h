#pragma once

#include "toolkit/Canvas.h"
#include "toolkit/CaptionLayout.h"

#include <span>

namespace toolkit {

// Draws laid-out caption lines with the box's top-left corner at `left`, `top`.
void DrawCaption(Canvas& canvas, std::span<const CaptionLine> lines, const FontMetrics& metrics,
                 int left, int top, TColor color);

} // namespace toolkit
