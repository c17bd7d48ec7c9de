#include "toolkit/Label.h"

#include "toolkit/AnsiText.h"
#include "toolkit/Fonts.h"
#include "toolkit/Form.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QTextOption>
#include <QTransform>

namespace toolkit {

TLabel::TLabel(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TLabel::SetCaption(std::string_view caption) {
    if (caption == caption_)
        return;
    caption_ = caption;
    text_ = FromAnsi(caption_);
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
    std::string shown;
    for (std::size_t i = 0; i < caption_.size(); ++i) {
        if (caption_[i] == '&' && i + 1 < caption_.size())
            ++i;
        shown += caption_[i];
    }
    return shown;
}

QString TLabel::DisplayText() const {
    return FromAnsi(ShownCaption());
}

int TLabel::DrawFlags() const {
    int flags = Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextExpandTabs;
    flags |= alignment_ == TAlignment::taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
    flags |= wordWrap_ ? Qt::TextWordWrap : Qt::TextSingleLine;
    return flags;
}

void TLabel::AdjustSize() {
    if (!autoSize_ || wordWrap_)
        return;
    if (InLoadingLayout())
        return;
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(DisplayText()), metrics.height());
}

bool TLabel::PrepareStaticText() {
    // drawText and a static text lay a word-wrapped caption out alike, pixel for pixel, as long
    // as every line fits the width and no "&" or tab is to be processed; any other caption is
    // left to drawText.
    if (!wordWrap_ || text_.contains(u'&') || text_.contains(u'\t'))
        return false;
    if (staticTextOf_ != text_ || staticTextFont_ != font() || staticTextWidth_ != width() ||
        staticTextAlignment_ != alignment_) {
        staticTextOf_ = text_;
        staticTextFont_ = font();
        staticTextWidth_ = width();
        staticTextAlignment_ = alignment_;
        QTextOption option(alignment_ == TAlignment::taCenter ? Qt::AlignHCenter : Qt::AlignLeft);
        option.setWrapMode(QTextOption::WordWrap);
        staticText_ = QStaticText(text_);
        staticText_.setTextFormat(Qt::PlainText);
        staticText_.setTextWidth(width());
        staticText_.setTextOption(option);
        staticText_.prepare(QTransform(), font());
        staticTextFits_ = staticText_.size().width() <= width();
    }
    return staticTextFits_;
}

void TLabel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!transparent_)
        painter.fillRect(event->rect(), palette().window());
    painter.setPen(ToQColor(color_, palette()));
    if (PrepareStaticText())
        painter.drawStaticText(rect().topLeft(), staticText_);
    else
        painter.drawText(rect(), DrawFlags(), text_);
}

} // namespace toolkit
