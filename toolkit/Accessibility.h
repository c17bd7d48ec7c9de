#pragma once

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

} // namespace toolkit
