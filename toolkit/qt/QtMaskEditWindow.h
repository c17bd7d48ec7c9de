#pragma once

#include "toolkit/MaskEdit.h"
#include "toolkit/qt/QtWindow.h"

namespace toolkit {

// The Qt window of the entry field: its sunken frame, the field painted inside it with the
// caret, and Qt's keys, mouse, focus, input method and context menu turned into calls on the
// field.
class QtMaskEditWindow : public QtWindow, public FieldWindow {
public:
    QtMaskEditWindow(QWidget* parent, TMaskEdit& field);

    TMaskEdit& Field() const { return field_; }

    TRect ClientRect() const override;
    void PlaceCaret(const TRect& caret, bool shown) override;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent* event) override;

private:
    TMaskEdit& field_;
    TRect caret_;
    bool caretShown_ = false;
};

} // namespace toolkit
