/*
 * Picks a text colour that stays legible on its backdrop, and paints caption lines already laid
 * out relative to their box's corner.
 */
#include "toolkit/CaptionDrawing.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(TColor color) {
    return 0.2126 * Linear(RedOf(color)) + 0.7152 * Linear(GreenOf(color)) +
           0.0722 * Linear(BlueOf(color));
}

// The lighter colour is the numerator, so argument order does not matter: 1 for equal luminance,
// 21 for black on white.
double Contrast(TColor a, TColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

TColor ReadableTextColor(TColor text, TColor backdrop) {
    constexpr double kReadable = 4.5;
    if (Contrast(text, backdrop) >= kReadable)
        return text;
    // White on yellow (255, 255, 0) contrasts about 1.07, so black, at about 19.6, is returned; a
    // tie also gives black.
    return Contrast(clBlack, backdrop) >= Contrast(clWhite, backdrop) ? clBlack : clWhite;
}

// Sets no font: the canvas must already hold the one that `metrics` and the lines were measured
// with.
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
