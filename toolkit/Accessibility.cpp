#include "toolkit/Accessibility.h"

#include "toolkit/Control.h"

#include <algorithm>

namespace toolkit {

TextRange CharacterRange(int length, int offset, TextStep step) {
    const int at = step == TextStep::Before  ? offset - 1
                   : step == TextStep::After ? offset + 1
                                             : offset;
    if (at < 0 || at >= length)
        return {};
    return {at, at + 1};
}

bool IsAccessible(const TControl& control) {
    return control.ReadAsObject();
}

std::vector<TControl*> AccessibleChildren(const TWinControl& control) {
    std::vector<TControl*> children;
    const auto& first = control.ReadingOrder();
    for (TControl* child : first)
        if (IsAccessible(*child))
            children.push_back(child);
    for (TControl* child : control.Controls())
        if (IsAccessible(*child) && std::find(first.begin(), first.end(), child) == first.end())
            children.push_back(child);
    return children;
}

TControl* AccessibleChildAt(const TWinControl& control, int x, int y) {
    const auto& drawn = control.Controls();
    for (auto child = drawn.rbegin(); child != drawn.rend(); ++child) {
        const TRect& b = (*child)->BoundsRect();
        if (IsAccessible(**child) && x >= b.left && x < b.Right() && y >= b.top && y < b.Bottom())
            return *child;
    }
    return nullptr;
}

} // namespace toolkit
