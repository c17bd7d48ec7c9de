/*
 * Draws an outlined box and describes it to assistive technology as a read-only check button,
 * whose checked state is independent of the brush colour: setting one leaves the other unchanged.
 */
#include "toolkit/Shape.h"

namespace toolkit {

void TShape::SetBrushColor(TColor color) {
    if (color == brushColor_)
        return;
    brushColor_ = color;
    // The outline is drawn in penColor_, so a new brush colour leaves it valid.
    InvalidateRect(Interior());
}

void TShape::SetAccessibleName(std::string_view name) {
    if (name == accessibleName_)
        return;
    accessibleName_ = name;
    AccessibleChanged(AccessibleChange::Name);
}

void TShape::SetAccessibleChecked(bool checked) {
    if (checked == accessibleChecked_)
        return;
    accessibleChecked_ = checked;
    AccessibleChanged(AccessibleChange::State);
}

AccessibleDescription TShape::DescribeSelf() const {
    AccessibleDescription description;
    description.role = AccessibleRole::CheckButton;
    description.name = accessibleName_;
    description.states.readOnly = true;
    description.states.checkable = true;
    description.states.checked = accessibleChecked_;
    return description;
}

void TShape::Paint(Canvas& canvas) {
    // Covers the whole shape, so it must come first; what the second fill leaves uncovered is the
    // outline.
    canvas.FillRect({0, 0, Width(), Height()}, penColor_);
    canvas.FillRect(Interior(), brushColor_);
}

} // namespace toolkit
