#pragma once

#include <string_view>

namespace toolkit {

// What the toolkit's text rules need to know of one font, in whole pixels; each backend answers
// from its own text engine. Texts are bytes of the program's code page.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;

    // How far the pen moves when `text` is drawn as one run.
    virtual int Advance(std::string_view text) const = 0;
    // How many whole pixels the ink of `c` may reach past its advance on the right, and before
    // its pen position on the left.
    virtual int RightOverhang(char c) const = 0;
    virtual int LeftOverhang(char c) const = 0;
    // The average width of a character, the unit of tab stops.
    virtual int AverageCharWidth() const = 0;
    // Ascent plus descent: the distance from one line's top to the next.
    virtual int Height() const = 0;
    virtual int Ascent() const = 0;
    // Where an underline lies below the baseline, and how thick it is.
    virtual int UnderlinePosition() const = 0;
    virtual int LineThickness() const = 0;
};

} // namespace toolkit
