#include "toolkit/Label.h"

#include "toolkit/AnsiText.h"
#include "toolkit/CaptionDrawing.h"
#include "toolkit/Fonts.h"
#include "toolkit/Form.h"
#include "toolkit/QtCanvas.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>

namespace toolkit {

TLabel::TLabel(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TLabel::SetCaption(std::string_view caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    linesValid_ = false;
    AdjustSize();
    update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    update();
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void TLabel::SetTransparent(bool transparent) {
    transparent_ = transparent;
    update();
}

void TLabel::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    AdjustSize();
    update();
}

void TLabel::SetFont(std::string_view family, int height, bool bold, TColor color) {
    fontFamily_ = family;
    fontHeight_ = height;
    fontBold_ = bold;
    color_ = color;
    if (!InLoadingLayout())
        ApplyFont();
    update();
}

void TLabel::Loaded() {
    if (fontHeight_ > 0)
        ApplyFont();
    else
        AdjustSize();
}

bool TLabel::InLoadingLayout() const {
    const auto* form = dynamic_cast<const TForm*>(window());
    return form && form->Loading();
}

void TLabel::ApplyFont() {
    QFont f = LayoutFont(fontFamily_, fontHeight_);
    f.setBold(fontBold_);
    setFont(f);
    AdjustSize();
}

std::string TLabel::ShownCaption() const {
    return DrawnCaption(caption_);
}

QString TLabel::DisplayText() const {
    return FromAnsi(ShownCaption());
}

void TLabel::AdjustSize() {
    if (!autoSize_ || wordWrap_)
        return;
    if (InLoadingLayout())
        return;
    const QtFontMetrics metrics(font());
    resize(metrics.Advance(ShownCaption()), metrics.Height());
}

const std::vector<CaptionLine>& TLabel::Lines() {
    const CaptionBox box{width(), height(), alignment_, wordWrap_};
    if (!linesValid_ || linesBox_ != box || linesFont_ != font()) {
        lines_ = LayOutCaption(caption_, QtFontMetrics(font()), box);
        runs_.Clear();
        linesValid_ = true;
        linesBox_ = box;
        linesFont_ = font();
    }
    return lines_;
}

void TLabel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    if (!transparent_)
        painter.fillRect(event->rect(), palette().window());
    painter.setFont(font());
    QtCanvas canvas(painter, palette(), runs_);
    DrawCaption(canvas, Lines(), QtFontMetrics(font()), 0, 0, color_);
}

} // namespace toolkit
