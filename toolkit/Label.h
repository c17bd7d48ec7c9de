#pragma once

#include "toolkit/CaptionLayout.h"
#include "toolkit/QtCanvas.h"
#include "toolkit/QtColors.h"

#include <QFont>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

// A caption drawn by its parent's rules: wrapped between words, each line aligned, starting at
// the top, tabs expanded, "&" marking a mnemonic, clipped to the label's box. An opaque label
// fills its box with its parent's colour; a transparent one lets what is below show through.
class TLabel : public QWidget {
public:
    explicit TLabel(QWidget* parent);

    void SetCaption(std::string_view caption);
    const std::string& Caption() const { return caption_; }

    void SetAlignment(TAlignment alignment);
    void SetAutoSize(bool autoSize);
    void SetTransparent(bool transparent);
    void SetWordWrap(bool wordWrap);
    // The label's own font; without one it uses its parent's. Set while the window's layout
    // loads, the font takes effect when the loading ends; the colour at once.
    void SetFont(std::string_view family, int height, bool bold, TColor color);

    // Called by the window once its layout is loaded: the label takes its own font, and an
    // auto-sized label the size of its caption.
    void Loaded();

    // The caption as shown, mnemonic markers resolved; what assistive technology reads.
    std::string ShownCaption() const;
    QString DisplayText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Whether the window's layout is still loading (TForm::Loading).
    bool InLoadingLayout() const;
    void ApplyFont();
    void AdjustSize();
    // The caption's lines, laid out again only when the caption, the font or the box changed.
    const std::vector<CaptionLine>& Lines();

    std::string caption_;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    bool autoSize_ = true;
    bool transparent_ = false;
    bool wordWrap_ = false;
    TColor color_ = clWindowText;
    std::string fontFamily_;
    int fontHeight_ = 0;
    bool fontBold_ = false;

    std::vector<CaptionLine> lines_;
    QtTextRuns runs_;
    bool linesValid_ = false;
    QFont linesFont_;
    CaptionBox linesBox_;
};

} // namespace toolkit
