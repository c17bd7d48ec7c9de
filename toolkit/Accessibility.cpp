#include "toolkit/Accessibility.h"

#include "toolkit/Control.h"

#include <algorithm>

namespace toolkit {

namespace {

// The units of `text`, in order.
std::vector<TextRange> Units(std::string_view text, TextUnit unit) {
    const int length = static_cast<int>(text.size());
    std::vector<TextRange> units;
    if (unit == TextUnit::Line) {
        units.push_back({0, length});
        return units;
    }
    for (int i = 0; i < length;) {
        if (unit == TextUnit::Character) {
            units.push_back({i, i + 1});
            ++i;
        } else if (text[static_cast<std::size_t>(i)] == ' ') {
            ++i;
        } else {
            const int start = i;
            while (i < length && text[static_cast<std::size_t>(i)] != ' ')
                ++i;
            units.push_back({start, i});
        }
    }
    return units;
}

} // namespace

TextRange TextUnitRange(std::string_view text, int offset, TextUnit unit, TextStep step) {
    const int length = static_cast<int>(text.size());
    if (offset < 0 || offset > length)
        return {};
    const std::vector<TextRange> units = Units(text, unit);
    // The unit at `offset`: the one that holds its character, or at the end the word or line
    // that ends there; else none, and the one before it is the last that ends before it.
    int before = -1, at = -1;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const TextRange& u = units[i];
        const bool endsAtTheEnd =
            unit != TextUnit::Character && offset == length && u.end == length;
        if (u.start <= offset && (offset < u.end || endsAtTheEnd))
            at = static_cast<int>(i);
        else if (u.end <= offset)
            before = static_cast<int>(i);
    }
    int wanted = at;
    if (step == TextStep::Before)
        wanted = at >= 0 ? at - 1 : before;
    else if (step == TextStep::After)
        wanted = (at >= 0 ? at : before) + 1;
    if (wanted < 0 || wanted >= static_cast<int>(units.size()))
        return {};
    return units[static_cast<std::size_t>(wanted)];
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
