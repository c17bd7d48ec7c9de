#include "toolkit/Label.h"

#include "toolkit/AnsiText.h"
#include "toolkit/Fonts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

namespace toolkit {

namespace {

class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const TLabel*>(widget())->DisplayText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* LabelAccessibleFactory(const QString&, QObject* object) {
    if (auto* label = dynamic_cast<TLabel*>(object))
        return new LabelAccessible(label);
    return nullptr;
}

} // namespace

void InstallLabelAccessibility() {
    QAccessible::installFactory(LabelAccessibleFactory);
}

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
    QFont f = LayoutFont(family, height);
    f.setBold(bold);
    setFont(f);
    color_ = color;
    AdjustSize();
    update();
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
    const QFontMetrics metrics(font());
    resize(metrics.horizontalAdvance(DisplayText()), metrics.height());
}

void TLabel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!transparent_)
        painter.fillRect(event->rect(), palette().window());
    painter.setPen(ToQColor(color_, palette()));
    painter.drawText(rect(), DrawFlags(), text_);
}

} // namespace toolkit
