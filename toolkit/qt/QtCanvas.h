#pragma once

#include "toolkit/Canvas.h"
#include "toolkit/FontMetrics.h"
#include "toolkit/Picture.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPalette>
#include <QRegion>
#include <QStaticText>
#include <optional>
#include <string>
#include <unordered_map>

class QPainter;

namespace toolkit {

// The Qt font that realises a font of the layout.
QFont ToQFont(const TFont& font);

// The metrics of a Qt font. Each text's advance is measured once: measuring shapes the text,
// and the captions that one paint lays out in a font ask for the same spaces and words again
// and again.
class QtFontMetrics : public FontMetrics {
public:
    explicit QtFontMetrics(const QFont& font) : metrics_(font), exact_(font) {}

    int Advance(std::string_view text) const override;
    int RightOverhang(char c) const override;
    int LeftOverhang(char c) const override;
    int AverageCharWidth() const override { return metrics_.averageCharWidth(); }
    int Height() const override { return metrics_.height(); }
    int Ascent() const override { return metrics_.ascent(); }
    int UnderlinePosition() const override;
    int LineThickness() const override { return metrics_.lineWidth(); }

private:
    QFontMetrics metrics_;
    QFontMetricsF exact_;
    mutable std::unordered_map<std::string, int> advances_;
};

// Texts that one control draws again and again in one font, each shaped once: a caption is
// drawn anew whenever its cell changes colour, and shaping its lines each time would cost more
// than the rest of a keystroke. A text is prepared the second time it is drawn: the first paint
// draws every caption once, and preparing a static text costs more than drawing it directly,
// which places the glyphs where the prepared text does.
class QtTextRuns : public TextCache {
public:
    QtTextRuns() { Slot().Fill<QtTextRuns>(*this); }

    // `text` shaped in `font` if it was drawn in it before, or null the first time.
    const QStaticText* Prepared(std::string_view text, const QFont& font);
    int Ascent() const { return ascent_; }

private:
    std::unordered_map<std::string, std::optional<QStaticText>> prepared_;
    QFont font_;
    int ascent_ = 0;
};

// A picture as Qt holds it.
class QtPicture : public TPicture {
public:
    explicit QtPicture(QImage image) : image_(std::move(image)) {
        Slot().Fill<const QtPicture>(*this);
    }
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    const QImage& Image() const { return image_; }

private:
    QImage image_;
};

// A canvas over a painter that is active on a widget; system colours come from `palette`.
class QtCanvas : public Canvas {
public:
    // Draws in the painter's font, texts as shaped in `runs`.
    QtCanvas(QPainter& painter, const QPalette& palette, QtTextRuns& runs)
        : painter_(painter), palette_(palette), runs_(&runs) {}
    // Draws what a window repaints: `damage`, in the window's coordinates.
    QtCanvas(QPainter& painter, const QPalette& palette, const QRegion& damage)
        : painter_(painter), palette_(palette), damage_(damage) {}

    void FillRect(const TRect& rect, TColor color) override;
    void DrawText(int x, int baseline, std::string_view text, TColor color) override;
    void DrawPicture(const TRect& target, const TPicture& picture) override;
    TColor Resolve(TColor color) const override;
    void SetFont(const TFont& font, std::unique_ptr<TextCache>& cache) override;
    const FontMetrics& Metrics() const override { return *metrics_; }
    void SetViewport(const TRect& bounds) override;

private:
    QPainter& painter_;
    const QPalette& palette_;
    QtTextRuns* runs_ = nullptr;
    QRegion damage_;
    std::optional<TFont> font_;
    std::optional<QtFontMetrics> metrics_;
};

} // namespace toolkit
