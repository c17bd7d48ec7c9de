/*
 * Answers whether assistive technology reads a control, in what role and under what name, by
 * testing its dynamic type on each call and keeping no state.
 */
#include "toolkit/Accessibility.h"

#include "toolkit/Control.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/MaskEdit.h"
#include "toolkit/Shape.h"

namespace toolkit {

bool IsAccessible(const TControl& control) {
    // The pointer cast gives null for anything but a label, so every other kind of control counts
    // as accessible.
    const auto* label = dynamic_cast<const TLabel*>(&control);
    return !label || !label->CaptionedShape();
}

// Looks at direct children only; the list holds plain pointers, valid while those children live.
std::vector<TControl*> AccessibleChildren(const TWinControl& control) {
    std::vector<TControl*> children;
    for (TControl* child : control.Controls())
        if (IsAccessible(*child))
            children.push_back(child);
    return children;
}

AccessibleRole RoleOf(const TControl& control) {
    if (dynamic_cast<const TLabel*>(&control))
        return AccessibleRole::StaticText;
    if (dynamic_cast<const TShape*>(&control))
        return AccessibleRole::CheckButton;
    if (dynamic_cast<const TImage*>(&control))
        return AccessibleRole::Graphic;
    if (dynamic_cast<const TMaskEdit*>(&control))
        return AccessibleRole::EditableText;
    return AccessibleRole::Client;
}

std::string GraphicControlName(const TControl& control) {
    if (const auto* label = dynamic_cast<const TLabel*>(&control))
        return label->ShownCaption();
    if (const auto* shape = dynamic_cast<const TShape*>(&control))
        return shape->AccessibleName();
    if (const auto* image = dynamic_cast<const TImage*>(&control))
        return image->AccessibleName();
    // A control of any other type, such as the entry field, gets an empty name here.
    return {};
}

} // namespace toolkit
