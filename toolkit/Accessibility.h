#pragma once

namespace toolkit {

class TLabel;
class TWinControl;

// Names `control` for assistive technology by what `label` shows, as a field is named by the
// caption in front of it.
void SetAccessibleLabel(TWinControl* control, const TLabel* label);

} // namespace toolkit
