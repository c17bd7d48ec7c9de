#include "toolkit/Form.h"

#include "toolkit/Backend.h"
#include "toolkit/FormWindow.h"

#include <algorithm>

namespace toolkit {

namespace {

int Scaled(int value, int measured, int designed) {
    return static_cast<int>((static_cast<long long>(value) * measured + designed / 2) / designed);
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
    const int measured = window_->TextHeight();
    if (designTextHeight_ > 0 && measured != designTextHeight_)
        ScaleControls(*root_, measured, designTextHeight_);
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

void TForm::Show() {
    window_->Show();
}

} // namespace toolkit
