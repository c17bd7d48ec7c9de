/*
 * Draws a window's controls through one QPainter, with system colours looked up in the palette.
 * For a control, SetViewport moves the origin and narrows the clip, while SetFont selects the
 * font, its metrics and the text cache that DrawText then draws from. The canvas keeps only a
 * pointer to that cache, so the cache must outlive the drawing. On a canvas built from damage,
 * SetFont must come before DrawText and Metrics, because until then the pointer is null and the
 * metrics are empty.
 */
#include "toolkit/qt/QtCanvas.h"

#include "toolkit/Backend.h"
#include "toolkit/Control.h"
#include "toolkit/qt/QtAnsiText.h"
#include "toolkit/qt/QtColors.h"
#include "toolkit/qt/QtFonts.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace toolkit {

QFont ToQFont(const TFont& font) {
    QFont realised = LayoutFont(font.family, font.height);
    realised.setBold(font.bold);
    return realised;
}

int QtFontMetrics::Advance(std::string_view text) const {
    // A paint's captions hold a few dozen different words; a metrics object kept longer
    // forgets them all rather than grow.
    constexpr std::size_t kRemembered = 512;
    if (advances_.size() >= kRemembered)
        advances_.clear();
    auto [known, added] = advances_.try_emplace(std::string(text));
    if (added)
        known->second = metrics_.horizontalAdvance(FromAnsi(text));
    return known->second;
}

int QtFontMetrics::RightOverhang(char c) const {
    const QString shown = FromAnsi(std::string_view(&c, 1));
    // A negative bearing means ink beyond the advance: -1.2 gives 2 pixels, and a positive bearing
    // gives 0.
    return std::max(0, static_cast<int>(std::ceil(-exact_.rightBearing(shown[0]))));
}

int QtFontMetrics::LeftOverhang(char c) const {
    const QString shown = FromAnsi(std::string_view(&c, 1));
    return std::max(0, static_cast<int>(std::ceil(-exact_.leftBearing(shown[0]))));
}

int QtFontMetrics::UnderlinePosition() const {
    // As Qt places its own underlines: the offset rounded up, away from the text above it,
    // but within the descent.
    const qreal offset = exact_.underlinePos();
    const int below = static_cast<int>(std::ceil(offset));
    // With a descent of 4, an offset of 1.3 gives 2, while 3.6 rounds up to 4 and is held at 3,
    // the last row of the descent.
    return offset <= exact_.descent() ? std::min(below, metrics_.descent() - 1) : below;
}

void QtCanvas::FillRect(const TRect& rect, TColor color) {
    painter_.fillRect(QRect(rect.left, rect.top, rect.width, rect.height),
                      ToQColor(color, palette_));
}

const QStaticText* QtTextRuns::Prepared(std::string_view text, const QFont& font) {
    // The prepared glyphs belong to one font, so another font drops them all, and with them every
    // pointer handed out earlier.
    if (font != font_) {
        prepared_.clear();
        font_ = font;
        ascent_ = QFontMetrics(font).ascent();
    }
    // The first request only leaves an empty entry, the second fills it and later ones reuse it.
    auto [known, added] = prepared_.try_emplace(std::string(text));
    if (added)
        return nullptr;
    if (!known->second) {
        QStaticText& prepared = known->second.emplace();
        prepared.setText(FromAnsi(text));
        prepared.setTextFormat(Qt::PlainText);
        prepared.prepare(QTransform(), font);
    }
    return &*known->second;
}

void QtCanvas::DrawText(int x, int baseline, std::string_view text, TColor color) {
    painter_.setPen(ToQColor(color, palette_));
    // A static text is placed by its top left corner, not its baseline: baseline 20 with ascent 12
    // draws at 8. Prepared must run first, as it brings the ascent up to date with the font.
    if (const QStaticText* prepared = runs_->Prepared(text, painter_.font()))
        painter_.drawStaticText(QPoint(x, baseline - runs_->Ascent()), *prepared);
    else
        painter_.drawText(QPoint(x, baseline), FromAnsi(text));
}

TColor QtCanvas::Resolve(TColor color) const {
    const QColor resolved = ToQColor(color, palette_);
    // Red goes in the lowest byte: red 0x12, green 0x34 and blue 0x56 give 0x563412.
    return static_cast<TColor>(resolved.red()) | static_cast<TColor>(resolved.green()) << 8 |
           static_cast<TColor>(resolved.blue()) << 16;
}

void QtCanvas::DrawPicture(const TRect& target, const TPicture& picture) {
    const QtPicture* own = picture.Slot().Get<const QtPicture>();
    if (!own)
        return;
    const QImage& image = own->Image();
    // At its own size the picture needs no scaling, so its pixels are drawn without smoothing.
    if (target.width == image.width() && target.height == image.height()) {
        painter_.drawImage(QPoint(target.left, target.top), image);
        return;
    }
    // Saving the state keeps the smoothing hint from reaching later drawing.
    painter_.save();
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    painter_.drawImage(QRect(target.left, target.top, target.width, target.height), image);
    painter_.restore();
}

void QtCanvas::SetFont(const TFont& font, std::unique_ptr<TextCache>& cache) {
    // A control's first paint, or one after its lines were laid out anew, brings no runs.
    if (!cache || !cache->Slot().Get<QtTextRuns>())
        cache = std::make_unique<QtTextRuns>();
    // Taken before the early return below, since a control with the same font as the last one can
    // still bring its own cache.
    runs_ = cache->Slot().Get<QtTextRuns>();
    // An unchanged font keeps the metrics object, and so the advances it has already measured.
    if (font_ == font)
        return;
    font_ = font;
    const QFont realised = ToQFont(font);
    painter_.setFont(realised);
    metrics_.emplace(realised);
}

void QtCanvas::SetViewport(const TRect& bounds) {
    const QRect box(bounds.left, bounds.top, bounds.width, bounds.height);
    // The painter reads a clip region in its current coordinates, so the last control's offset
    // must go before the clip is set in window coordinates; the new offset follows.
    painter_.resetTransform();
    painter_.setClipRegion(damage_.intersected(box));
    painter_.translate(bounds.left, bounds.top);
}

} // namespace toolkit
