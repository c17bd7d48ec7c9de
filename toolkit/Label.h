#pragma once

#include "toolkit/CaptionLayout.h"
#include "toolkit/Control.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

class TShape;

// A caption drawn by its parent's rules: wrapped between words, each line aligned, starting at
// the top, tabs expanded, "&" marking a mnemonic, clipped to the label's box. An opaque label
// fills its box with its parent's colour; a transparent one lets what is below show through.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TWinControl* parent) : TGraphicControl(parent) {}

    void SetCaption(std::string_view caption);
    const std::string& Caption() const { return caption_; }

    void SetAlignment(TAlignment alignment);
    void SetAutoSize(bool autoSize);
    void SetTransparent(bool transparent);
    void SetWordWrap(bool wordWrap);
    // The label's own font and colour; without a font of its own it uses its parent's.
    void SetFont(std::string_view family, int height, bool bold, TColor color);

    // An auto-sized label takes the size of its caption once the layout is loaded and scaled.
    void Loaded() override { AdjustSize(); }
    void FontChanged() override { AdjustSize(); }

    // The caption as shown, mnemonic markers resolved; what assistive technology reads.
    std::string ShownCaption() const;
    // The shape whose caption this label is: for a transparent label, the last shape drawn
    // before it that holds its whole box, as a cell's caption lies on its shape; else none.
    const TShape* CaptionedShape() const;
    // A cell's caption is read with its shape, not as an object of its own.
    bool ReadAsObject() const override { return !CaptionedShape(); }

    void Paint(Canvas& canvas) override;

protected:
    AccessibleDescription DescribeSelf() const override;

private:
    void AdjustSize();
    // What the text is drawn over: the captioned shape's fill, or the parent's colour.
    TColor Backdrop() const;
    // Whether the caption's lines were laid out for this caption, font and box: they are laid
    // out again only when one of them changed.
    bool LinesCurrent() const;

    std::string caption_;
    TAlignment alignment_ = TAlignment::taLeftJustify;
    bool autoSize_ = true;
    bool transparent_ = false;
    bool wordWrap_ = false;
    TColor color_ = clWindowText;

    std::vector<CaptionLine> lines_;
    bool linesValid_ = false;
    TFont linesFont_;
    CaptionBox linesBox_;
    std::unique_ptr<TextCache> runs_;
};

} // namespace toolkit
