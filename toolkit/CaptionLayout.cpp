#include "toolkit/CaptionLayout.h"

#include <algorithm>
#include <optional>

namespace toolkit {

namespace {

constexpr int kTabStopChars = 8;
// A word longer than this is measured piece by piece, and only until it passes the right edge:
// what lies beyond can never show.
constexpr std::size_t kMeasuredPiece = 64;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// One character as drawn, and where the next one starts in the caption.
struct DrawnChar {
    char c = 0;
    bool underlined = false;
    std::size_t next = 0;
};

// Whether a drawn character starts at `pos`; a lone "&" at the end is none.
bool AtEnd(std::string_view caption, std::size_t pos) {
    return pos >= caption.size() || (pos + 1 == caption.size() && caption[pos] == '&');
}

DrawnChar ReadChar(std::string_view caption, std::size_t pos) {
    if (caption[pos] != '&')
        return {caption[pos], false, pos + 1};
    const char marked = caption[pos + 1];
    return {marked, marked != '&', pos + 2};
}

// Whether the drawn character at `pos` is a space or a tab, marked or not.
bool BlankAt(std::string_view caption, std::size_t pos) {
    return IsBlank(caption[pos]) ||
           (caption[pos] == '&' && pos + 1 < caption.size() && IsBlank(caption[pos + 1]));
}

// Where the drawn character that holds the next space or tab at or after `pos` starts: a run of
// "&" before it pairs off into drawn "&"s, and an odd one out marks the blank itself.
std::size_t EndOfWord(std::string_view caption, std::size_t pos) {
    // Two searches for one character each are many times faster than one for either.
    const std::size_t space = std::min(caption.find(' ', pos), caption.size());
    const std::size_t blank = std::min(space, caption.substr(0, space).find('\t', pos));
    if (blank == caption.size())
        return blank;
    std::size_t markers = 0;
    while (blank - markers > pos && caption[blank - markers - 1] == '&')
        ++markers;
    return blank - markers % 2;
}

// The advance of a space, measured once per caption.
class SpaceAdvance {
public:
    explicit SpaceAdvance(const FontMetrics& metrics) : metrics_(metrics) {}
    int operator()() {
        if (advance_ < 0)
            advance_ = metrics_.Advance(" ");
        return advance_;
    }

private:
    const FontMetrics& metrics_;
    int advance_ = -1;
};

class LineBuilder {
public:
    LineBuilder(const FontMetrics& metrics, SpaceAdvance& spaceAdvance, int top)
        : metrics_(metrics), spaceAdvance_(spaceAdvance) {
        line_.top = top;
        line_.baseline = top + metrics.Ascent();
    }

    int Pen() const { return pen_; }
    bool HasWord() const { return hasWord_; }

    void Space(bool underlined) {
        const int advance = spaceAdvance_();
        Append(" ", advance, underlined ? std::string_view(" ") : std::string_view());
    }

    void Tab(int tabWidth) {
        runOpen_ = false;
        pen_ = (pen_ / tabWidth + 1) * tabWidth;
    }

    // Text of a word, its advance, and the characters of it that are underlined: offsets into
    // the text.
    void Word(const std::string& text, int advance, const std::vector<std::size_t>& marked) {
        const int start = pen_;
        Append(text, advance, {});
        for (const std::size_t i : marked)
            line_.underlines.push_back(
                {start + metrics_.Advance(std::string_view(text).substr(0, i)),
                 metrics_.Advance(std::string_view(text).substr(i, 1))});
        width_ = pen_;
        hasWord_ = true;
    }

    CaptionLine Finish(const CaptionBox& box) {
        for (CaptionRun& run : line_.runs)
            run.text.erase(run.text.find_last_not_of(' ') + 1);
        std::erase_if(line_.runs, [](const CaptionRun& run) { return run.text.empty(); });
        if (box.alignment == TAlignment::taCenter && width_ < box.width) {
            const int offset = (box.width - width_) / 2;
            for (CaptionRun& run : line_.runs)
                run.x += offset;
            for (CaptionUnderline& underline : line_.underlines)
                underline.x += offset;
        }
        return std::move(line_);
    }

private:
    void Append(std::string_view text, int advance, std::string_view underlinedSpace) {
        if (!runOpen_) {
            line_.runs.push_back({pen_, {}});
            runOpen_ = true;
        }
        if (!underlinedSpace.empty())
            line_.underlines.push_back({pen_, advance});
        line_.runs.back().text += text;
        pen_ += advance;
    }

    const FontMetrics& metrics_;
    SpaceAdvance& spaceAdvance_;
    CaptionLine line_;
    int pen_ = 0;
    int width_ = 0;
    bool runOpen_ = false;
    bool hasWord_ = false;
};

// A word as far as it is measured: all of it, or for a long one what reaches past `room`.
struct MeasuredWord {
    std::string text;
    std::vector<std::size_t> marked;
    int advance = 0;
    std::size_t next = 0;
    // Whether all of it was measured.
    bool whole = true;
};

MeasuredWord MeasureWord(std::string_view caption, std::size_t pos, const FontMetrics& metrics,
                         int room) {
    MeasuredWord word;
    std::size_t measured = 0;
    while (!AtEnd(caption, pos) && !BlankAt(caption, pos)) {
        const DrawnChar c = ReadChar(caption, pos);
        if (c.underlined)
            word.marked.push_back(word.text.size());
        word.text += c.c;
        pos = c.next;
        if (word.text.size() - measured == kMeasuredPiece) {
            word.advance += metrics.Advance(std::string_view(word.text).substr(measured));
            measured = word.text.size();
            if (word.advance > room) {
                word.next = EndOfWord(caption, pos);
                word.whole = false;
                return word;
            }
        }
    }
    word.advance += metrics.Advance(std::string_view(word.text).substr(measured));
    word.next = pos;
    return word;
}

} // namespace

std::vector<CaptionLine> LayOutCaption(std::string_view caption, const FontMetrics& metrics,
                                       const CaptionBox& box) {
    std::vector<CaptionLine> lines;
    const int tabWidth = std::max(1, kTabStopChars * metrics.AverageCharWidth());
    const int height = std::max(1, metrics.Height());
    SpaceAdvance spaceAdvance(metrics);
    // A word that did not fit on the line before begins the next one, measured already.
    std::optional<MeasuredWord> carried;
    std::size_t pos = 0;
    while (!AtEnd(caption, pos)) {
        const int top = static_cast<int>(lines.size()) * height;
        if (top >= box.height || (!box.wordWrap && !lines.empty()))
            break;
        LineBuilder line(metrics, spaceAdvance, top);
        while (!AtEnd(caption, pos)) {
            while (!AtEnd(caption, pos) && BlankAt(caption, pos)) {
                const DrawnChar c = ReadChar(caption, pos);
                c.c == '\t' ? line.Tab(tabWidth) : line.Space(c.underlined);
                pos = c.next;
            }
            if (AtEnd(caption, pos))
                break;
            if (line.Pen() > box.width) {
                // Nothing more of this line can show.
                if (box.wordWrap)
                    break;
                pos = caption.size();
                break;
            }
            MeasuredWord word = carried && carried->whole
                                    ? *std::move(carried)
                                    : MeasureWord(caption, pos, metrics, box.width - line.Pen());
            carried.reset();
            // The last character's ink counts too: a word whose ink would pass the edge moves on.
            if (box.wordWrap && line.HasWord() &&
                line.Pen() + word.advance + metrics.RightOverhang(word.text.back()) > box.width) {
                carried = std::move(word);
                break;
            }
            line.Word(word.text, word.advance, word.marked);
            pos = word.next;
        }
        lines.push_back(line.Finish(box));
    }
    return lines;
}

std::string DrawnCaption(std::string_view caption) {
    std::string drawn;
    drawn.reserve(caption.size());
    for (std::size_t pos = 0; !AtEnd(caption, pos);) {
        const DrawnChar c = ReadChar(caption, pos);
        drawn += c.c;
        pos = c.next;
    }
    return drawn;
}

} // namespace toolkit
