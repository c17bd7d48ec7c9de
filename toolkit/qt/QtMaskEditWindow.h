#pragma once

#include "toolkit/FieldLook.h"
#include "toolkit/MaskEdit.h"
#include "toolkit/qt/QtWindow.h"

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <QString>
#include <array>
#include <optional>
#include <string>
#include <string_view>

class QPainter;

namespace toolkit {

// The Qt window of the entry field: it paints the field's model and turns Qt's keys, mouse,
// input method and clipboard into calls on the field.
class QtMaskEditWindow : public QtWindow, public FieldWindow {
public:
    QtMaskEditWindow(QWidget* parent, TMaskEdit& field);

    TMaskEdit& Field() const { return field_; }

    void ModelChanged() override { UpdateChanged(); }
    void TextChanged() override;
    std::optional<std::u32string> ClipboardText(std::size_t count) const override;
    void SetClipboardText(std::string_view ansi) override;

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
    int PositionAt(int x) const;
    int CharLeft(int position) const;
    QRect TextArea() const;

    FieldLook CurrentLook() const;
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

    const MaskEditModel& Model() const { return field_.Model(); }

    TMaskEdit& field_;
    int pressPosition_ = -1;
    bool everFocused_ = false;
    FieldLook requested_;
    mutable std::array<int, MaskEditModel::kPositions + 1> charLefts_{};
    mutable std::string measuredChars_;
    mutable QFont measuredFont_;
    mutable std::array<std::optional<CharGlyphs>, 256> glyphs_;
};

} // namespace toolkit
