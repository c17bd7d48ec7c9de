/*
 * Each setter stores a value only when it differs, then reports it: the brush by a repaint, the
 * accessible values by a notification.
 */
#include "toolkit/Shape.h"

namespace toolkit {

void TShape::SetBrushColor(TColor color) {
    if (color == brushColor_)
        return;
    brushColor_ = color;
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

void TShape::Paint(Canvas& canvas) {
    // The pen fills the whole box first; the brush then leaves only its outline.
    canvas.FillRect({0, 0, Width(), Height()}, penColor_);
    canvas.FillRect(Interior(), brushColor_);
}

} // namespace toolkit
