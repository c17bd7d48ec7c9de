#include "toolkit/Form.h"

#include "toolkit/Backend.h"
#include "toolkit/FormWindow.h"
#include "toolkit/Image.h"

#include <algorithm>

namespace toolkit {

TForm::TForm() : window_(CreateFormWindow()) {
    root_ = std::make_unique<TWinControl>(window_->ClientWindow());
    root_->SetLoading(true);
    window_->SetClientControl(root_.get());
}

TForm::~TForm() {
    // The controls go before the windows that show them.
    window_->SetClientControl(nullptr);
    root_.reset();
}

void TForm::SetName(std::string_view name) {
    window_->SetName(name);
}

void TForm::SetCaption(std::string_view caption) {
    window_->SetCaption(caption);
}

void TForm::SetBounds(int left, int top, int width, int height) {
    window_->SetDesignedBounds({left, top, width, height});
}

void TForm::SetColor(TColor color) {
    root_->SetColor(color);
    window_->SetColor(color);
}

void TForm::SetFont(std::string_view family, int height) {
    const TFont font{std::string(family), height, false};
    root_->SetRootFont(font);
    window_->SetFont(font);
}

void TForm::AfterConstruction() {
    root_->SetLoading(false);
    // One factor for the whole layout: the screen's resolution over the design's 96, times the
    // measured height of the window's text over the designed one, measured at 96 dpi, which is
    // 1 with the design's font.
    LayoutScale scale;
    if (designTextHeight_ > 0)
        scale = {window_->TextHeight() * window_->PixelsPerInch(), designTextHeight_ * 96};
    if (scale.Scales())
        ScaleControls(*root_, scale);
    // After the scaling: an auto-sized label fits its caption in the font it ends up with, and
    // its fitted size is not scaled a second time.
    for (int i = 0; i < root_->ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TControl*>(root_->Component(i)))
            control->Loaded(scale);

    int right = 0, bottom = 0;
    for (const TControl* control : root_->Controls()) {
        right = std::max(right, control->BoundsRect().Right());
        bottom = std::max(bottom, control->BoundsRect().Bottom());
    }
    root_->SetBounds(0, 0, right, bottom);
    window_->SetClientSize(right, bottom);

    if (OnCreate)
        CallHandler([this] { OnCreate(this); });
}

void TForm::ScaleControls(TWinControl& parent, const LayoutScale& scale) {
    for (TControl* control : parent.Controls()) {
        // The font first: an auto-sized label fits its caption when its font changes, and the
        // scaled bounds are the ones that count.
        const TRect r = control->BoundsRect();
        if (control->HasOwnFont()) {
            TFont f = control->Font();
            f.height = scale.Of(f.height);
            control->SetOwnFont(f);
        }
        control->SetBounds(scale.Of(r.left), scale.Of(r.top), scale.Of(r.width),
                           scale.Of(r.height));
        if (auto* image = dynamic_cast<TImage*>(control))
            image->SetPictureScale(scale.numerator, scale.denominator);
        if (auto* windowed = dynamic_cast<TWinControl*>(control))
            ScaleControls(*windowed, scale);
    }
}

void TForm::Show() {
    window_->Show();
}

} // namespace toolkit
