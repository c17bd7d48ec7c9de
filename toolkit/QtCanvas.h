#pragma once

#include "toolkit/Canvas.h"
#include "toolkit/FontMetrics.h"

#include <QFont>
#include <QFontMetrics>
#include <QPalette>

class QPainter;

namespace toolkit {

// The metrics of a Qt font.
class QtFontMetrics : public FontMetrics {
public:
    explicit QtFontMetrics(const QFont& font) : metrics_(font), exact_(font) {}

    int Advance(std::string_view text) const override;
    int RightOverhang(char c) const override;
    int AverageCharWidth() const override { return metrics_.averageCharWidth(); }
    int Height() const override { return metrics_.height(); }
    int Ascent() const override { return metrics_.ascent(); }
    int UnderlinePosition() const override;
    int LineThickness() const override { return metrics_.lineWidth(); }

private:
    QFontMetrics metrics_;
    QFontMetricsF exact_;
};

// A canvas over a painter that is active on a widget; system colours come from `palette`.
class QtCanvas : public Canvas {
public:
    QtCanvas(QPainter& painter, const QPalette& palette) : painter_(painter), palette_(palette) {}

    void FillRect(const TRect& rect, TColor color) override;
    void DrawText(int x, int baseline, std::string_view text, TColor color) override;

private:
    QPainter& painter_;
    const QPalette& palette_;
};

} // namespace toolkit
