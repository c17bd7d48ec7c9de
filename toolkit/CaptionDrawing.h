#pragma once

#include "toolkit/Canvas.h"
#include "toolkit/CaptionLayout.h"

#include <span>

namespace toolkit {

// The colour a caption in `text` is drawn in over `backdrop`, both as drawn (no system
// colours): `text` itself where the two contrast at least 4.5 : 1 (the contrast that body
// text needs by the web's accessibility guidelines, from the colours' relative luminance),
// otherwise black or white, whichever contrasts more. A dark or high-contrast scheme may give
// light window text, which would vanish on a white cell.
TColor ReadableTextColor(TColor text, TColor backdrop);

// Draws laid-out caption lines with the box's top-left corner at `left`, `top`.
void DrawCaption(Canvas& canvas, std::span<const CaptionLine> lines, const FontMetrics& metrics,
                 int left, int top, TColor color);

} // namespace toolkit
