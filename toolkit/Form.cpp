#include "toolkit/Form.h"

#include "toolkit/Backend.h"
#include "toolkit/FormWindow.h"
#include "toolkit/Image.h"

#include <algorithm>

namespace toolkit {

namespace {

int Scaled(int value, int numerator, int denominator) {
    return static_cast<int>((static_cast<long long>(value) * numerator + denominator / 2) /
                            denominator);
}

} // namespace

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
    if (designTextHeight_ > 0) {
        const int numerator = window_->TextHeight() * window_->PixelsPerInch();
        const int denominator = designTextHeight_ * 96;
        if (numerator != denominator)
            ScaleControls(*root_, numerator, denominator);
    }
    // After the scaling: an auto-sized label fits its caption in the font it ends up with, and
    // its fitted size is not scaled a second time.
    for (int i = 0; i < root_->ComponentCount(); ++i)
        if (auto* control = dynamic_cast<TControl*>(root_->Component(i)))
            control->Loaded();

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

void TForm::ScaleControls(TWinControl& parent, int numerator, int denominator) {
    for (TControl* control : parent.Controls()) {
        // The font first: an auto-sized label fits its caption when its font changes, and the
        // scaled bounds are the ones that count.
        const TRect r = control->BoundsRect();
        if (control->HasOwnFont()) {
            TFont f = control->Font();
            f.height = Scaled(f.height, numerator, denominator);
            control->SetOwnFont(f);
        }
        control->SetBounds(
            Scaled(r.left, numerator, denominator), Scaled(r.top, numerator, denominator),
            Scaled(r.width, numerator, denominator), Scaled(r.height, numerator, denominator));
        if (auto* image = dynamic_cast<TImage*>(control))
            image->SetPictureScale(numerator, denominator);
        if (auto* windowed = dynamic_cast<TWinControl*>(control))
            ScaleControls(*windowed, numerator, denominator);
    }
}

void TForm::Show() {
    window_->Show();
}

} // namespace toolkit
