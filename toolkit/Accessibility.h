#pragma once

#include <string>
#include <vector>

namespace toolkit {

class TControl;
class TWinControl;

// The children of `control` that assistive technology reads, in creation order: every one but
// a label that captions a shape (TLabel::CaptionedShape). The shape, named by its owner after
// the caption, stands for both, so a reader hears the caption once, with the cell's state, and
// hit-testing anywhere in the cell finds the cell.
std::vector<TControl*> AccessibleChildren(const TWinControl& control);
// Whether assistive technology reads `control`: whether it is among its parent's
// AccessibleChildren.
bool IsAccessible(const TControl& control);

// What a control is to assistive technology; each backend gives it its platform's role.
enum class AccessibleRole { StaticText, CheckButton, Graphic, EditableText, Client };
AccessibleRole RoleOf(const TControl& control);
// The name that assistive technology reads for a graphic control: a label's caption as it is
// shown, the name of a cell's shape or of the logo. A windowed control is named by its label.
std::string GraphicControlName(const TControl& control);

} // namespace toolkit
