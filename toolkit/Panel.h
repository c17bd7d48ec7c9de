#pragma once

#include "toolkit/QtColors.h"

#include <QWidget>

namespace toolkit {

// A panel with a lowered one-pixel bevel along its edge, filled with its colour. Its children
// take that colour as their parent's.
class TPanel : public QWidget {
public:
    explicit TPanel(QWidget* parent);

    void SetColor(TColor color);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace toolkit
