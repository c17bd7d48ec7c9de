#pragma once

#include "toolkit/CaptionLayout.h"
#include "toolkit/Control.h"

#include <memory>
#include <optional>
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
    // In a scaled layout its caption keeps within its scaled box, as it does within its box at
    // the design's scale: where glyphs grow faster than the factor, the label is shown in the
    // largest font at or below its scaled one in which the caption fits that box.
    void Loaded(const LayoutScale& scale) override;
    void FontChanged() override { AdjustSize(); }

    // The font the caption is drawn in: the label's font, or the smaller one it was fitted to.
    const TFont& ShownFont() const { return fitted_ ? *fitted_ : Font(); }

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
    // The font that fits the caption into `box`, when the label's own does not.
    std::optional<TFont> FontFitting(const TRect& box) const;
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
    LayoutScale scale_;
    // The scaled box that an auto-sized label's caption keeps within, in a scaled layout.
    std::optional<TRect> fitBox_;
    std::optional<TFont> fitted_;

    std::vector<CaptionLine> lines_;
    bool linesValid_ = false;
    TFont linesFont_;
    CaptionBox linesBox_;
    std::unique_ptr<TextCache> runs_;
};

} // namespace toolkit
