#include "toolkit/CaptionDrawing.h"

namespace toolkit {

void DrawCaption(Canvas& canvas, std::span<const CaptionLine> lines, const FontMetrics& metrics,
                 int left, int top, TColor color) {
    for (const CaptionLine& line : lines) {
        const int baseline = top + line.baseline;
        for (const CaptionRun& run : line.runs)
            canvas.DrawText(left + run.x, baseline, run.text, color);
        for (const CaptionUnderline& underline : line.underlines)
            canvas.FillRect({left + underline.x, baseline + metrics.UnderlinePosition(),
                             underline.width, metrics.LineThickness()},
                            color);
    }
}

} // namespace toolkit
