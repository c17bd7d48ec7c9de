#include "toolkit/qt/QtFormWindow.h"

#include "toolkit/Form.h"
#include "toolkit/qt/QtAnsiText.h"
#include "toolkit/qt/QtColors.h"
#include "toolkit/qt/QtFonts.h"
#include "toolkit/qt/QtProgramIcon.h"
#include "toolkit/qt/QtWindow.h"

#include <QEvent>
#include <QFontMetrics>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace toolkit {

QtFormWindow* WidgetOf(const TForm& form) {
    return form.Window().Slot().Get<QtFormWindow>();
}

QtFormWindow::QtFormWindow() {
    Slot().Fill<QtFormWindow>(*this);
    // Created here, not in the initialiser list: a child announces itself to this window with
    // an event, and event() reads members that must be initialised by then.
    scrollArea_ = new QScrollArea(this);
    client_ = new QtWindow(nullptr);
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

PlatformWindow& QtFormWindow::ClientWindow() {
    return *client_;
}

void QtFormWindow::SetClientControl(TWinControl* root) {
    if (root)
        client_->SetControl(*root);
    else
        client_->ClearControl();
}

QWidget* QtFormWindow::ClientWidget() const {
    return client_;
}

void QtFormWindow::SetName(std::string_view name) {
    setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

void QtFormWindow::SetCaption(std::string_view caption) {
    setWindowTitle(FromAnsi(caption));
}

void QtFormWindow::SetDesignedBounds(const TRect& outer) {
    designedBounds_ = QRect(outer.left, outer.top, outer.width, outer.height);
    move(outer.left, outer.top);
    resize(outer.width, outer.height);
}

void QtFormWindow::SetColor(TColor color) {
    if (IsSystemColor(color)) {
        setBackgroundRole(PaletteRole(color));
        return;
    }
    QPalette p = palette();
    p.setColor(QPalette::Window, ToQColor(color, p));
    setPalette(p);
}

void QtFormWindow::SetFont(const TFont& font) {
    setFont(LayoutFont(font.family, font.height));
}

int QtFormWindow::TextHeight() const {
    return QFontMetrics(font()).height();
}

void QtFormWindow::SetClientSize(int width, int height) {
    client_->setFixedSize(width, height);
}

void QtFormWindow::Show() {
    GiveProgramIcon(*this);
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

bool QtFormWindow::event(QEvent* e) {
    if (e->type() == QEvent::Resize && KeepSizeAcrossScales())
        return true;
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

bool QtFormWindow::KeepSizeAcrossScales() {
    // On X11 a window that moves to a screen of another scale keeps its size in the screen's
    // pixels, so in the layout's it shrinks or grows by the ratio of the scales: it is given
    // back the size it had, as a window manager of a scaling desktop gives it.
    const qreal scale = devicePixelRatioF();
    const bool rescaled = isVisible() && shownScale_ > 0 && scale != shownScale_;
    shownScale_ = scale;
    if (rescaled && size() != shownSize_) {
        resize(shownSize_);
        return true;
    }
    shownSize_ = size();
    return false;
}

void QtFormWindow::FitOuterSize() {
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
