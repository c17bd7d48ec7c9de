#pragma once

#include "toolkit/FormWindow.h"

#include <QWidget>

class QScrollArea;

namespace toolkit {

class QtWindow;
class TForm;

// A form's top-level Qt window: a scroll area over the window of the form's client area.
class QtFormWindow : public QWidget, public FormWindow {
public:
    QtFormWindow();

    PlatformWindow& ClientWindow() override;
    void SetClientControl(TWinControl* root) override;
    void SetName(std::string_view name) override;
    void SetCaption(std::string_view caption) override;
    void SetDesignedBounds(const TRect& outer) override;
    void SetColor(TColor color) override;
    void SetFont(const TFont& font) override;
    int TextHeight() const override;
    // Qt sizes in device-independent pixels, which are the layout's.
    int PixelsPerInch() const override { return 96; }
    void SetClientSize(int width, int height) override;
    void Show() override;

    // The widget that shows the client area.
    QWidget* ClientWidget() const;

protected:
    bool event(QEvent* event) override;

private:
    void FitOuterSize();
    // Keeps the window's size in device-independent pixels when it moves to a screen of
    // another scale; returns whether it resized.
    bool KeepSizeAcrossScales();

    QScrollArea* scrollArea_ = nullptr;
    QtWindow* client_ = nullptr;
    QRect designedBounds_;
    bool outerSizeFitted_ = false;
    // The size last shown, and the screen's scale it was shown at.
    QSize shownSize_;
    qreal shownScale_ = 0;
};

// The top-level widget that shows `form`; null for a form shown by another backend.
QtFormWindow* WidgetOf(const TForm& form);

} // namespace toolkit
