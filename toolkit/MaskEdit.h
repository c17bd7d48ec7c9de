#pragma once

#include "toolkit/Control.h"
#include "toolkit/Events.h"
#include "toolkit/MaskEditModel.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <string_view>

class QPainter;

namespace toolkit {

// The masked entry field: eight positions in overwrite mode with '0' as the blank character.
// Every editing rule lives in the edit model; this widget draws it and feeds it keys, the
// mouse and the clipboard. Every character that reaches the field passes OnKeyPress first;
// every change of the text raises OnChange, and nothing else does.
class TMaskEdit : public QWidget {
public:
    explicit TMaskEdit(QWidget* parent);
    // A field in the client area of `parent`, named and placed as a layout gives it.
    TMaskEdit(TWinControl* parent, std::string_view name, const TRect& bounds);

    // Accepts a mask of letter-or-digit positions with literals kept and a blank character,
    // such as "AAAAAAAA;1;0"; the field is built for eight positions blanked with '0'.
    void SetEditMask(std::string_view mask);
    void SetMaxLength(int maxLength);

    // Every blank reads as a space.
    std::string Text() const { return model_.Text(); }
    // Setting the text it already holds is no change and raises nothing.
    void SetText(std::string_view text);

    const MaskEditModel& Model() const { return model_; }

    TKeyPressEvent OnKeyPress;
    TNotifyEvent OnChange;

    void Paste();
    void Copy() const;
    void Cut();
    void ClearSelected();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent* event) override;

private:
    // A character as it reaches the field: through OnKeyPress, then typed unless cleared.
    void KeyPress(char key);
    // Applies one editing operation's outcome: repaint, and a change event when it changed.
    void Edited(bool changed);
    void Moved();
    bool NavigationKey(QKeyEvent* event);
    int PositionAt(int x) const;
    int CharLeft(int position) const;
    QRect TextArea() const;

    // What a repaint of the field depends on, besides its font, palette and size.
    struct Look {
        std::string chars;
        int selStart = 0, selEnd = 0;
        bool focused = false;
        bool operator==(const Look&) const = default;
    };
    Look CurrentLook() const;
    // Repaints what differs from the look last asked for: from the first position whose
    // character or highlight changed to the right edge. Nothing when nothing changed.
    void UpdateChanged();
    // Where each position's character begins; measured again only from the first character
    // that differs from those measured last.
    const std::array<int, MaskEditModel::kPositions + 1>& CharLefts() const;
    // How far the ink of any of these characters may reach beyond its own box.
    int Overhang(const std::string& chars) const;

    // One character of the field's font as drawn: its glyphs and how far its ink reaches out.
    struct CharGlyphs {
        QString text;
        bool laidOut = false;
        QList<QGlyphRun> runs;
        qreal ascent = 0;
        int overhang = 0;
    };
    const CharGlyphs& GlyphsOf(char c) const;
    void DrawChar(QPainter& painter, char c, QPoint baselineStart) const;
    // Measures and glyphs hold for one font only.
    void ForgetMeasuresOfOtherFont() const;

    MaskEditModel model_;
    int pressPosition_ = -1;
    bool everFocused_ = false;
    Look requested_;
    mutable std::array<int, MaskEditModel::kPositions + 1> charLefts_{};
    mutable std::string measuredChars_;
    mutable QFont measuredFont_;
    mutable std::array<std::optional<CharGlyphs>, 256> glyphs_;
};

} // namespace toolkit
