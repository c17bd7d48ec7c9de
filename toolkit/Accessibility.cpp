#include "toolkit/Accessibility.h"

#include "toolkit/Control.h"
#include "toolkit/Label.h"

namespace toolkit {

bool IsAccessible(const TControl& control) {
    const auto* label = dynamic_cast<const TLabel*>(&control);
    return !label || !label->CaptionedShape();
}

std::vector<TControl*> AccessibleChildren(const TWinControl& control) {
    std::vector<TControl*> children;
    for (TControl* child : control.Controls())
        if (IsAccessible(*child))
            children.push_back(child);
    return children;
}

} // namespace toolkit
