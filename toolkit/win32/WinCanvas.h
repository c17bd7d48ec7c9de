#pragma once

#include "os/windows/Handles.h"
#include "toolkit/Canvas.h"
#include "toolkit/FontMetrics.h"

#include <optional>
#include <span>

namespace toolkit {

// Fills `rect` with `color` without a brush to make: the opaque background of an empty text.
void FillSolid(HDC dc, const RECT& rect, COLORREF color);

// The metrics of a layout font as GDI realises it, measured in a device context of its own.
class WinFontMetrics : public FontMetrics {
public:
    explicit WinFontMetrics(const TFont& font);

    int Advance(std::string_view text) const override;
    int RightOverhang(char c) const override;
    int LeftOverhang(char c) const override;
    int AverageCharWidth() const override { return text_.tmAveCharWidth; }
    int Height() const override { return text_.tmHeight; }
    int Ascent() const override { return text_.tmAscent; }
    int UnderlinePosition() const override { return underlinePosition_; }
    int LineThickness() const override { return lineThickness_; }

private:
    // A bitmap font's characters stay within their boxes.
    std::optional<ABC> Widths(char c) const;

    os::MemoryDC dc_;
    TEXTMETRICW text_{};
    bool outline_ = false;
    int underlinePosition_ = 1;
    int lineThickness_ = 1;
};

// A canvas over a device context that shows the part `origin`.. of a window: coordinates are
// the window's, less `origin`, and drawing is clipped to `damage` (in the window's coordinates).
class WinCanvas : public Canvas {
public:
    WinCanvas(HDC dc, POINT origin, std::span<const TRect> damage);
    ~WinCanvas() override;
    WinCanvas(const WinCanvas&) = delete;
    WinCanvas& operator=(const WinCanvas&) = delete;

    void FillRect(const TRect& rect, TColor color) override;
    void DrawText(int x, int baseline, std::string_view text, TColor color) override;
    void DrawPicture(const TRect& target, const TPicture& picture) override;
    TColor Resolve(TColor color) const override;
    void SetFont(const TFont& font, std::unique_ptr<TextCache>& cache) override;
    const FontMetrics& Metrics() const override { return *metrics_; }
    void SetViewport(const TRect& bounds) override;

private:
    HDC dc_;
    POINT origin_;
    os::RegionHandle damage_;
    int savedState_ = 0;
    std::optional<TFont> font_;
    std::optional<WinFontMetrics> metrics_;
};

} // namespace toolkit
