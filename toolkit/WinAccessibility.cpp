// Windows has no bridge to assistive technology for the toolkit's controls yet: a field keeps
// no name of its own.
#include "toolkit/Accessibility.h"

namespace toolkit {

void SetAccessibleLabel(TWinControl* control, const TLabel* label) {
    (void)control;
    (void)label;
}

} // namespace toolkit
