/*
 * Fills the panel with its colour, then draws the bevel over it; the highlight edges come last and
 * take the shared corners.
 */
#include "toolkit/Panel.h"

namespace toolkit {

void TPanel::PaintBackground(Canvas& canvas) {
    const int w = Width(), h = Height();
    canvas.FillRect({0, 0, w, h}, Color());
    canvas.FillRect({0, 0, w, 1}, clBtnShadow);
    canvas.FillRect({0, 0, 1, h}, clBtnShadow);
    canvas.FillRect({0, h - 1, w, 1}, clBtnHighlight);
    canvas.FillRect({w - 1, 0, 1, h}, clBtnHighlight);
}

} // namespace toolkit
