#include "toolkit/Form.h"

#include "toolkit/AnsiText.h"
#include "toolkit/Fonts.h"
#include "toolkit/Label.h"
#include "toolkit/QtCanvas.h"
#include "toolkit/QtColors.h"
#include "toolkit/QtWindow.h"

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
    client_ = new QtWindow(nullptr);
    root_ = std::make_unique<TWinControl>(*client_);
    root_->SetLoading(true);
    client_->SetControl(*root_);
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

TForm::~TForm() {
    // The controls go before the widgets that show them.
    root_.reset();
    client_->ClearControl();
}

QWidget* TForm::ClientWidget() const {
    return client_;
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
    root_->SetColor(color);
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
    root_->SetRootFont({fontFamily_, fontHeight_, false});
    if (!loading_)
        setFont(LayoutFont(fontFamily_, fontHeight_));
}

void TForm::AfterConstruction() {
    loading_ = false;
    root_->SetLoading(false);
    if (fontHeight_ > 0)
        setFont(LayoutFont(fontFamily_, fontHeight_));
    for (int i = 0; i < root_->ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TControl*>(root_->Component(i)))
            control->Loaded();

    const int measured = QFontMetrics(font()).height();
    if (designTextHeight_ > 0 && measured != designTextHeight_)
        ScaleLayout(measured, designTextHeight_);

    QRect extent;
    for (const TControl* control : root_->Controls()) {
        const TRect& b = control->BoundsRect();
        extent |= QRect(b.left, b.top, b.width, b.height);
    }
    root_->SetBounds(0, 0, extent.right() + 1, extent.bottom() + 1);
    client_->setFixedSize(extent.right() + 1, extent.bottom() + 1);

    if (OnCreate)
        CallHandler([this] { OnCreate(this); });
}

void TForm::ScaleControls(TWinControl& parent, int measured, int designed) {
    for (TControl* control : parent.Controls()) {
        // The font first: an auto-sized label fits its caption when its font changes, and the
        // scaled bounds are the ones that count.
        const TRect r = control->BoundsRect();
        if (control->HasOwnFont()) {
            TFont f = control->Font();
            f.height = Scaled(f.height, measured, designed);
            control->SetOwnFont(f);
        }
        control->SetBounds(Scaled(r.left, measured, designed), Scaled(r.top, measured, designed),
                           Scaled(r.width, measured, designed),
                           Scaled(r.height, measured, designed));
        if (auto* windowed = dynamic_cast<TWinControl*>(control))
            ScaleControls(*windowed, measured, designed);
    }
}

void TForm::ScaleLayout(int measured, int designed) {
    ScaleControls(*root_, measured, designed);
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
