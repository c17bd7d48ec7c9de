#include "toolkit/Form.h"

#include "toolkit/AnsiText.h"
#include "toolkit/Fonts.h"
#include "toolkit/Label.h"
#include "toolkit/QtColors.h"

#include <QEvent>
#include <QFontMetrics>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace toolkit {

namespace {

int Scaled(int value, int measured, int designed) {
    return static_cast<int>((static_cast<long long>(value) * measured + designed / 2) / designed);
}

} // namespace

TForm::TForm() {
    // Created here, not in the initialiser list: a child announces itself to this window with
    // an event, and event() reads members that must be initialised by then.
    scrollArea_ = new QScrollArea(this);
    client_ = new QWidget;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);

    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    scrollArea_->setWidgetResizable(false);
    scrollArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scrollArea_->setWidget(client_);
    scrollArea_->viewport()->setAutoFillBackground(false);
    client_->setAutoFillBackground(false);
    setAutoFillBackground(true);
}

void TForm::SetName(std::string_view name) {
    setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

void TForm::SetCaption(std::string_view caption) {
    setWindowTitle(FromAnsi(caption));
}

void TForm::SetBounds(int left, int top, int width, int height) {
    designedBounds_ = QRect(left, top, width, height);
    move(left, top);
    resize(width, height);
}

void TForm::SetColor(TColor color) {
    if (IsSystemColor(color)) {
        setBackgroundRole(PaletteRole(color));
        return;
    }
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(color, p));
    setPalette(p);
}

void TForm::SetFont(std::string_view family, int height) {
    fontFamily_ = family;
    fontHeight_ = height;
    if (!loading_)
        setFont(LayoutFont(fontFamily_, fontHeight_));
}

void TForm::AfterConstruction() {
    loading_ = false;
    if (fontHeight_ > 0)
        setFont(LayoutFont(fontFamily_, fontHeight_));
    // The toolkit's controls carry no meta-object of their own, so the type is checked here.
    for (QWidget* control : client_->findChildren<QWidget*>())
        if (auto* label = dynamic_cast<TLabel*>(control))
            label->Loaded();

    const int measured = QFontMetrics(font()).height();
    if (designTextHeight_ > 0 && measured != designTextHeight_)
        ScaleLayout(measured, designTextHeight_);

    QRect extent;
    for (QWidget* child : client_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        extent |= child->geometry();
    client_->setFixedSize(extent.right() + 1, extent.bottom() + 1);

    if (OnCreate)
        CallHandler([this] { OnCreate(this); });
}

void TForm::ScaleLayout(int measured, int designed) {
    for (QWidget* control : client_->findChildren<QWidget*>()) {
        const QRect r = control->geometry();
        control->setGeometry(Scaled(r.x(), measured, designed), Scaled(r.y(), measured, designed),
                             Scaled(r.width(), measured, designed),
                             Scaled(r.height(), measured, designed));
        if (control->testAttribute(Qt::WA_SetFont)) {
            QFont f = control->font();
            f.setPixelSize(Scaled(f.pixelSize(), measured, designed));
            control->setFont(f);
        }
    }
}

void TForm::Show() {
    show();
    for (QWidget* control = nextInFocusChain(); control != this;
         control = control->nextInFocusChain()) {
        if (control->isEnabled() && control->isVisible() &&
            (control->focusPolicy() & Qt::TabFocus)) {
            control->setFocus(Qt::ActiveWindowFocusReason);
            break;
        }
    }
}

bool TForm::event(QEvent* e) {
    const bool result = QWidget::event(e);
    // The window manager's frame is only known once the window is on screen: then the client
    // area is fitted so that the outer size is the designed one, never smaller than the
    // controls' extent.
    if (!outerSizeFitted_ &&
        (e->type() == QEvent::Move || e->type() == QEvent::Resize ||
         e->type() == QEvent::WindowActivate) &&
        isVisible())
        FitOuterSize();
    return result;
}

void TForm::FitOuterSize() {
    const QRect frame = frameGeometry();
    const int frameWidth = frame.width() - width();
    const int frameHeight = frame.height() - height();
    if (frameWidth <= 0 && frameHeight <= 0)
        return;
    outerSizeFitted_ = true;
    resize(std::max(client_->width(), designedBounds_.width() - frameWidth),
           std::max(client_->height(), designedBounds_.height() - frameHeight));
}

} // namespace toolkit
