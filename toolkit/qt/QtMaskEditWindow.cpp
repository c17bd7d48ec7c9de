#include "toolkit/qt/QtMaskEditWindow.h"

#include "toolkit/AnsiCodePage.h"
#include "toolkit/qt/QtAccessibility.h"
#include "toolkit/qt/QtAnsiText.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <optional>

namespace toolkit {

namespace {

constexpr int kBorder = 2;
constexpr int kMargin = 1;

// The field's meaning of a key of Qt, if it has one.
std::optional<FieldKey> FieldKeyOf(int key) {
    switch (key) {
    case Qt::Key_Left:
        return FieldKey::Left;
    case Qt::Key_Right:
        return FieldKey::Right;
    case Qt::Key_Home:
        return FieldKey::Home;
    case Qt::Key_End:
        return FieldKey::End;
    case Qt::Key_Up:
        return FieldKey::Up;
    case Qt::Key_Down:
        return FieldKey::Down;
    case Qt::Key_Delete:
        return FieldKey::Delete;
    case Qt::Key_Insert:
        return FieldKey::Insert;
    case Qt::Key_Backspace:
        return FieldKey::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return FieldKey::Return;
    case Qt::Key_Escape:
        return FieldKey::Escape;
    default:
        return std::nullopt;
    }
}

} // namespace

QtMaskEditWindow::QtMaskEditWindow(QWidget* parent, TMaskEdit& field)
    : QtWindow(parent), field_(field) {
    SetControl(field);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression, false);
    setCursor(Qt::IBeamCursor);
    setBackgroundRole(QPalette::Base);
}

void QtMaskEditWindow::TextChanged() {
    NotifyAccessibleTextChanged(this);
}

std::optional<std::u32string> QtMaskEditWindow::ClipboardText(std::size_t count) const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return std::nullopt;
    std::u32string chars;
    const QString text = data->text();
    for (qsizetype i = 0; i < text.size() && chars.size() < count; ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        chars += c;
    }
    return chars;
}

void QtMaskEditWindow::SetClipboardText(std::string_view ansi) {
    QGuiApplication::clipboard()->setText(FromAnsi(ansi));
}

QSize QtMaskEditWindow::sizeHint() const {
    const QFontMetrics metrics(font());
    return {CharLeft(MaskEditModel::kPositions) + kMargin + kBorder + 2,
            metrics.height() + 2 * (kBorder + kMargin) + 2};
}

QRect QtMaskEditWindow::TextArea() const {
    return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
}

int QtMaskEditWindow::CharLeft(int position) const {
    return CharLefts()[static_cast<std::size_t>(position)];
}

const std::array<int, MaskEditModel::kPositions + 1>& QtMaskEditWindow::CharLefts() const {
    const std::string& chars = Model().Chars();
    ForgetMeasuresOfOtherFont();
    // A character's place depends only on those before it.
    std::size_t same = 0;
    while (same < measuredChars_.size() && same < chars.size() &&
           measuredChars_[same] == chars[same])
        ++same;
    if (same == chars.size() && measuredChars_.size() == chars.size())
        return charLefts_;
    const QFontMetrics metrics(font());
    const QString shown = FromAnsi(chars);
    charLefts_[0] = kBorder + kMargin;
    for (std::size_t i = same + 1; i < charLefts_.size(); ++i)
        charLefts_[i] =
            kBorder + kMargin + metrics.horizontalAdvance(shown.left(static_cast<qsizetype>(i)));
    measuredChars_ = chars;
    return charLefts_;
}

void QtMaskEditWindow::ForgetMeasuresOfOtherFont() const {
    if (font() == measuredFont_)
        return;
    measuredFont_ = font();
    measuredChars_.clear();
    glyphs_ = {};
}

const QtMaskEditWindow::CharGlyphs& QtMaskEditWindow::GlyphsOf(char c) const {
    ForgetMeasuresOfOtherFont();
    std::optional<CharGlyphs>& known = glyphs_[static_cast<unsigned char>(c)];
    if (!known) {
        CharGlyphs glyphs;
        glyphs.text = FromAnsi(std::string_view(&c, 1));
        const QFontMetrics metrics(font());
        for (const QChar q : glyphs.text)
            glyphs.overhang =
                std::max({glyphs.overhang, -metrics.leftBearing(q), -metrics.rightBearing(q)});
        // Laid out once, as drawText lays out a string of this one character; drawn from this
        // layout the pixels are the same. Other characters (a soft hyphen is one) are drawn by
        // drawText itself.
        glyphs.laidOut = glyphs.text.size() == 1 && glyphs.text[0].isLetterOrNumber();
        if (glyphs.laidOut) {
            QTextLayout layout(glyphs.text, font());
            layout.beginLayout();
            QTextLine line = layout.createLine();
            line.setPosition(QPointF(0, 0));
            layout.endLayout();
            glyphs.runs = layout.glyphRuns();
            glyphs.ascent = line.ascent();
        }
        known = std::move(glyphs);
    }
    return *known;
}

void QtMaskEditWindow::DrawChar(QPainter& painter, char c, QPoint baselineStart) const {
    const CharGlyphs& glyphs = GlyphsOf(c);
    if (!glyphs.laidOut) {
        painter.drawText(baselineStart, glyphs.text);
        return;
    }
    for (const QGlyphRun& run : glyphs.runs)
        painter.drawGlyphRun(QPointF(baselineStart.x(), baselineStart.y() - glyphs.ascent), run);
}

int QtMaskEditWindow::Overhang(const std::string& chars) const {
    int overhang = 0;
    for (const char c : chars)
        overhang = std::max(overhang, GlyphsOf(c).overhang);
    return overhang + 1;
}

FieldLook QtMaskEditWindow::CurrentLook() const {
    return LookOf(Model(), hasFocus());
}

void QtMaskEditWindow::UpdateChanged() {
    const FieldLook now = CurrentLook();
    if (now == requested_)
        return;
    // A hidden field is painted whole when it is shown; nothing to measure before.
    if (!isVisible()) {
        requested_ = now;
        return;
    }
    const int first = FirstChangedPosition(requested_, now);
    const int overhang = std::max(Overhang(requested_.chars), Overhang(now.chars));
    requested_ = now;
    if (first > MaskEditModel::kPositions)
        return;
    const int left = first == 0 ? 0 : std::max(0, CharLeft(first) - overhang);
    update(QRect(left, 0, width() - left, height()));
}

int QtMaskEditWindow::PositionAt(int x) const {
    for (int p = 0; p < MaskEditModel::kPositions; ++p) {
        if (x < CharLeft(p + 1))
            return p;
    }
    return MaskEditModel::kPositions;
}

void QtMaskEditWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    const QRect r = rect();
    const QPalette& p = palette();

    // A sunken two-pixel edge, as an edit field has on the face colour.
    painter.fillRect(r, p.base());
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), p.dark());
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), p.dark());
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), p.light());
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), p.light());
    painter.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 2, 1), p.shadow());
    painter.fillRect(QRect(r.left() + 1, r.top() + 1, 1, r.height() - 2), p.shadow());
    painter.fillRect(QRect(r.left() + 1, r.bottom() - 1, r.width() - 2, 1), p.midlight());
    painter.fillRect(QRect(r.right() - 1, r.top() + 1, 1, r.height() - 2), p.midlight());

    const QRect area = TextArea();
    painter.setClipRect(area, Qt::IntersectClip);
    const QFontMetrics metrics(font());
    const int top = r.top() + (r.height() - metrics.height()) / 2;
    const int baseline = top + metrics.ascent();
    const bool focused = hasFocus();
    const int selEnd = Model().SelStart() + Model().SelLength();

    const auto& lefts = CharLefts();
    // Only the characters whose ink can reach the part to be repainted.
    const QRect dirty = event->rect();
    const int overhang = Overhang(Model().Chars());
    for (int i = 0; i < MaskEditModel::kPositions; ++i) {
        const int left = lefts[static_cast<std::size_t>(i)];
        const int right = lefts[static_cast<std::size_t>(i) + 1];
        if (right + overhang <= dirty.left() || left - overhang > dirty.right())
            continue;
        const bool selected = focused && i >= Model().SelStart() && i < selEnd;
        if (selected)
            painter.fillRect(QRect(left, top, right - left, metrics.height()), p.highlight());
        painter.setPen(selected ? p.highlightedText().color() : p.text().color());
        DrawChar(painter, Model().Chars()[static_cast<std::size_t>(i)], QPoint(left, baseline));
    }
    if (focused && Model().AtEnd())
        painter.fillRect(QRect(lefts[MaskEditModel::kPositions], top, 1, metrics.height()),
                         p.text());
}

void QtMaskEditWindow::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    event->accept();
    if (alt)
        return event->ignore();
    const int key = event->key();
    if (const auto fieldKey = FieldKeyOf(key))
        return field_.KeyDown(*fieldKey, shift, ctrl);
    if (ctrl) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            field_.KeyPress(static_cast<char>(key - Qt::Key_A + 1));
        return;
    }
    for (char32_t c : event->text().toUcs4())
        field_.TypeCharacter(c);
}

void QtMaskEditWindow::inputMethodEvent(QInputMethodEvent* event) {
    for (char32_t c : event->commitString().toUcs4())
        field_.TypeCharacter(c);
    event->accept();
}

QVariant QtMaskEditWindow::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImCursorRectangle:
        return QRect(CharLeft(Model().SelStart()), 0, 1, height());
    case Qt::ImEnabled:
        return true;
    default:
        return QtWindow::inputMethodQuery(query);
    }
}

void QtMaskEditWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    pressPosition_ = PositionAt(event->position().toPoint().x());
    field_.Click(pressPosition_);
}

void QtMaskEditWindow::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || pressPosition_ < 0)
        return;
    field_.Drag(pressPosition_, PositionAt(event->position().toPoint().x()));
}

void QtMaskEditWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    // No word selection: a double click is two clicks.
    mousePressEvent(event);
}

void QtMaskEditWindow::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    const bool onText = !Model().AtEnd();
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    menu.addAction(tr("Cu&t"), this, [this] { field_.Cut(); })->setEnabled(onText);
    menu.addAction(tr("&Copy"), this, [this] { field_.Copy(); })->setEnabled(onText);
    menu.addAction(tr("&Paste"), this, [this] { field_.Paste(); })
        ->setEnabled(clipboard && clipboard->hasText());
    menu.addAction(tr("&Delete"), this, [this] { field_.ClearSelected(); })->setEnabled(onText);
    menu.addSeparator();
    menu.addAction(tr("Select &All"), this, [this] { field_.SelectAll(); });
    menu.exec(event->globalPos());
}

void QtMaskEditWindow::focusInEvent(QFocusEvent* event) {
    // Entering the field other than by a click selects its whole text; coming back to it
    // after a box or a menu keeps what was selected.
    const Qt::FocusReason reason = event->reason();
    const bool entered = !everFocused_ || reason == Qt::TabFocusReason ||
                         reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    everFocused_ = true;
    field_.FocusEntered(reason != Qt::MouseFocusReason && entered);
    QtWindow::focusInEvent(event);
}

void QtMaskEditWindow::focusOutEvent(QFocusEvent* event) {
    field_.Moved();
    QtWindow::focusOutEvent(event);
}

bool QtMaskEditWindow::focusNextPrevChild(bool) {
    // The field is the window's only tab stop: Tab and Shift+Tab leave the focus here.
    return true;
}

bool QtMaskEditWindow::event(QEvent* event) {
    // Every key belongs to the field while it has the focus; no shortcut may take one.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QtWindow::event(event);
}

} // namespace toolkit
