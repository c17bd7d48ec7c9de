#pragma once

#include "toolkit/Control.h"

#include <string>
#include <string_view>

namespace toolkit {

// A rectangle outlined by a one-pixel pen on its outermost pixels and filled with its brush.
// Neighbouring shapes that overlap by one pixel share their outline.
class TShape : public TGraphicControl {
public:
    explicit TShape(TWinControl* parent) : TGraphicControl(parent) {}

    TColor BrushColor() const { return brushColor_; }
    // Repaints the interior only, and only when the colour really changes.
    void SetBrushColor(TColor color);

    // What the shape stands for, as assistive technology reads it, in the program's code
    // page; neither changes what is drawn.
    const std::string& AccessibleName() const { return accessibleName_; }
    void SetAccessibleName(std::string_view name);
    void SetAccessibleChecked(bool checked);

    void Paint(Canvas& canvas) override;

protected:
    // A read-only check button: the cell that it is.
    AccessibleDescription DescribeSelf() const override;

private:
    TRect Interior() const { return {1, 1, Width() - 2, Height() - 2}; }

    TColor penColor_ = clBlack;
    TColor brushColor_ = clWhite;
    std::string accessibleName_;
    bool accessibleChecked_ = false;
};

} // namespace toolkit
