#pragma once

#include "toolkit/Control.h"

namespace toolkit {

// A panel with a lowered one-pixel bevel along its edge, filled with its colour. Its children
// take that colour as their parent's.
class TPanel : public TWinControl {
public:
    explicit TPanel(TWinControl* parent) : TWinControl(parent) {}

protected:
    void PaintBackground(Canvas& canvas) override;
};

} // namespace toolkit
