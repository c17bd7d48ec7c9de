/*
 * Keeps a form's layout in step with its window: a scale is measured from the window's text height
 * and resolution, applied to the control tree under the root, and the resulting extent is given
 * back to the window as its client size. The root stays in its loading state from construction to
 * the end of the first scaling, so labels do not fit themselves early. Later scale changes take
 * the same path through Rescale.
 */
#include "toolkit/Form.h"

#include "toolkit/Backend.h"
#include "toolkit/FormWindow.h"

#include <algorithm>

namespace toolkit {

TForm::TForm() : window_(CurrentBackend().CreateFormWindow()) {
    root_ = std::make_unique<TWinControl>(window_->ClientWindow());
    root_->SetLoading(true);
    window_->SetClientControl(root_.get());
    window_->OnScaleChanged([this] { Rescale(); });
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
    designFont_ = {std::string(family), height, false};
    window_->SetFont(designFont_);
    root_->SetRootFont(ShownFont(), designFont_);
}

TFont TForm::ShownFont() const {
    TFont font = designFont_;
    // The resolution alone counts here, not the measured text: a design height of 12 at 144 pixels
    // per inch gives 18.
    font.height = LayoutScale{window_->PixelsPerInch(), 96}.Of(font.height);
    return font;
}

void TForm::AfterConstruction() {
    ScaleTo(MeasuredScale());
    loaded_ = true;
    if (OnCreate)
        CallHandler([this] { OnCreate(this); });
}

LayoutScale TForm::MeasuredScale() const {
    if (designTextHeight_ <= 0)
        return {};
    // Kept as one fraction: text of 13 designed as 13, at 144 pixels per inch, gives 1872/1248,
    // which is one and a half.
    return {window_->TextHeight() * window_->PixelsPerInch(), designTextHeight_ * 96};
}

void TForm::Rescale() {
    // Before the layout is loaded, AfterConstruction measures it.
    if (loaded_)
        ScaleTo(MeasuredScale());
}

void TForm::ScaleTo(const LayoutScale& scale) {
    scale_ = scale;
    // While it is scaled, the layout is not fitted to its text: that is done once, after.
    root_->SetLoading(true);
    root_->SetRootFont(ShownFont(), designFont_);
    root_->ScaleChildren(scale);
    root_->SetLoading(false);
    for (int i = 0; i < root_->ComponentCount(); ++i)
        root_->Component(i)->Loaded(scale);

    // Taken after Loaded, which may have resized auto-sized labels; a form without controls gets
    // an empty client.
    int right = 0, bottom = 0;
    for (const TControl* control : root_->Controls()) {
        right = std::max(right, control->BoundsRect().Right());
        bottom = std::max(bottom, control->BoundsRect().Bottom());
    }
    root_->SetBounds(0, 0, right, bottom);
    window_->SetClientSize(right, bottom);
}

void TForm::Show() {
    window_->Show();
}

} // namespace toolkit
