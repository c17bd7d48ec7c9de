/*
 * Maps the toolkit's system colours to palette roles, so that they follow the desktop's theme; the
 * default label makes an unknown value fall back to the window role.
 */
#include "toolkit/qt/QtColors.h"

namespace toolkit {

QPalette::ColorRole PaletteRole(TColor systemColor) {
    switch (systemColor) {
    case clWindow:
        return QPalette::Base;
    case clWindowText:
        return QPalette::WindowText;
    case clHighlight:
        return QPalette::Highlight;
    case clHighlightText:
        return QPalette::HighlightedText;
    case clBtnShadow:
        return QPalette::Dark;
    case clBtnHighlight:
        return QPalette::Light;
    case clBtnFace:
    default:
        return QPalette::Window;
    }
}

} // namespace toolkit
