#pragma once

#include "toolkit/Canvas.h"
#include "toolkit/FontMetrics.h"

#include <QFont>
#include <QFontMetrics>
#include <QPalette>
#include <QStaticText>
#include <string>
#include <unordered_map>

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

// Texts that one control draws again and again in one font, each shaped once: a caption is
// drawn anew whenever its cell changes colour, and shaping its lines each time would cost more
// than the rest of a keystroke.
class QtTextRuns {
public:
    // `text` shaped in `font`, and the distance from its top to its baseline.
    const QStaticText& Prepared(std::string_view text, const QFont& font);
    int Ascent() const { return ascent_; }
    void Clear() { prepared_.clear(); }

private:
    std::unordered_map<std::string, QStaticText> prepared_;
    QFont font_;
    int ascent_ = 0;
};

// A canvas over a painter that is active on a widget, drawing text in the painter's font;
// system colours come from `palette`. Texts are drawn as shaped in `runs`.
class QtCanvas : public Canvas {
public:
    QtCanvas(QPainter& painter, const QPalette& palette, QtTextRuns& runs)
        : painter_(painter), palette_(palette), runs_(runs) {}

    void FillRect(const TRect& rect, TColor color) override;
    void DrawText(int x, int baseline, std::string_view text, TColor color) override;

private:
    QPainter& painter_;
    const QPalette& palette_;
    QtTextRuns& runs_;
};

} // namespace toolkit
