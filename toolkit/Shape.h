#pragma once

#include "toolkit/QtColors.h"

#include <QString>
#include <QWidget>
#include <string_view>

namespace toolkit {

// A rectangle outlined by a one-pixel pen on its outermost pixels and filled with its brush.
// Neighbouring shapes that overlap by one pixel share their outline.
class TShape : public QWidget {
public:
    explicit TShape(QWidget* parent);

    TColor BrushColor() const { return brushColor_; }
    // Repaints the interior only, and only when the colour really changes.
    void SetBrushColor(TColor color);

    // What the shape stands for, as assistive technology reads it; neither changes what is
    // drawn.
    const QString& AccessibleName() const { return accessibleName_; }
    // `name` is text of the program's code page.
    void SetAccessibleName(std::string_view name);
    bool AccessibleChecked() const { return accessibleChecked_; }
    void SetAccessibleChecked(bool checked);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect Interior() const { return rect().adjusted(1, 1, -1, -1); }

    TColor penColor_ = clBlack;
    TColor brushColor_ = clWhite;
    QString accessibleName_;
    bool accessibleChecked_ = false;
};

} // namespace toolkit
