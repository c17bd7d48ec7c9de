#pragma once

#include "toolkit/Colors.h"

#include <QWidget>

namespace toolkit {

// A rectangle outlined by a one-pixel pen on its outermost pixels and filled with its brush.
// Neighbouring shapes that overlap by one pixel share their outline.
class TShape : public QWidget {
public:
    explicit TShape(QWidget* parent);

    TColor BrushColor() const { return brushColor_; }
    // Repaints the interior only, and only when the colour really changes.
    void SetBrushColor(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect Interior() const { return rect().adjusted(1, 1, -1, -1); }

    TColor penColor_ = clBlack;
    TColor brushColor_ = clWhite;
};

} // namespace toolkit
