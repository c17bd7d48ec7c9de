#pragma once

#include "toolkit/BackendSlot.h"
#include "toolkit/Colors.h"
#include "toolkit/Font.h"
#include "toolkit/FontMetrics.h"
#include "toolkit/Geometry.h"

#include <memory>
#include <string_view>

namespace toolkit {

class TPicture;

// What the backend keeps for one control's texts between two paints, so that drawing the same
// text again costs little. The control holds it; the canvas fills it.
class TextCache {
public:
    virtual ~TextCache() = default;

    // The backend's own object of this cache.
    BackendSlot& Slot() { return slot_; }

private:
    BackendSlot slot_;
};

// Where a control draws itself: a surface of the backend, clipped to what is to be repainted,
// in the control's own coordinates. Texts are bytes of the program's code page, drawn in the
// canvas's font.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void FillRect(const TRect& rect, TColor color) = 0;
    // Draws `text` as one run, its pen starting at `x` on the baseline `baseline`.
    virtual void DrawText(int x, int baseline, std::string_view text, TColor color) = 0;
    // Draws `picture` opaque, stretched to `target` where that is not its own size.
    virtual void DrawPicture(const TRect& target, const TPicture& picture) = 0;
    // The colour that `color` draws in: a system colour as the desktop's scheme gives it.
    virtual TColor Resolve(TColor color) const = 0;

    // The font of the texts drawn from now on, and where their shaped runs are kept.
    virtual void SetFont(const TFont& font, std::unique_ptr<TextCache>& cache) = 0;
    virtual const FontMetrics& Metrics() const = 0;

    // Puts the origin at the top-left corner of `bounds`, in the coordinates of the window
    // being painted, and clips to `bounds` within what is repainted; until the next call.
    virtual void SetViewport(const TRect& bounds) = 0;
};

} // namespace toolkit
