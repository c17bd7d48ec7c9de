#include "toolkit/qt/QtColors.h"

namespace toolkit {

QPalette::ColorRole PaletteRole(TColor systemColor) {
    switch (systemColor) {
    case clWindowText:
        return QPalette::WindowText;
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
