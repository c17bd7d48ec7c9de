#include "toolkit/MaskEdit.h"

#include "toolkit/Accessibility.h"
#include "toolkit/AnsiCodePage.h"
#include "toolkit/AnsiText.h"
#include "toolkit/QtWindow.h"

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
#include <stdexcept>

namespace toolkit {

namespace {

constexpr int kBorder = 2;
constexpr int kMargin = 1;

// A character typed on the keyboard as the program's code page has it; one outside the page
// arrives as '?', which is no digit either.
char AnsiKey(char32_t c) {
    const auto byte = UnicodeToAnsi(c);
    return byte ? static_cast<char>(*byte) : '?';
}

// The clipboard's text mapped to what a paste puts into positions: a letter or a digit of the
// code page as it is, anything else '0'. No more is converted than can be placed.
std::optional<std::string> PasteText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return std::nullopt;
    std::string mapped;
    const QString text = data->text();
    for (qsizetype i = 0; i < text.size() && mapped.size() < MaskEditModel::kPositions; ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const auto byte = UnicodeToAnsi(c);
        mapped += byte && IsAnsiLetterOrDigit(*byte) ? static_cast<char>(*byte) : '0';
    }
    return mapped;
}

} // namespace

TMaskEdit::TMaskEdit(TWinControl* parent, std::string_view name, const TRect& bounds)
    : TMaskEdit(WidgetOf(*parent)) {
    setObjectName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    setGeometry(bounds.left, bounds.top, bounds.width, bounds.height);
}

TMaskEdit::TMaskEdit(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression, false);
    setCursor(Qt::IBeamCursor);
    setBackgroundRole(QPalette::Base);
}

void TMaskEdit::SetEditMask(std::string_view mask) {
    const auto fieldEnd = mask.find(';');
    const std::string_view positions = mask.substr(0, fieldEnd);
    const bool eightLetterOrDigit = positions == std::string_view("AAAAAAAA");
    const bool blankZero =
        mask.size() >= 2 && mask.back() == MaskEditModel::kBlank && mask[mask.size() - 2] == ';';
    if (!eightLetterOrDigit || !blankZero)
        throw std::invalid_argument("unsupported edit mask");
}

void TMaskEdit::SetMaxLength(int maxLength) {
    if (maxLength != 0 && maxLength < MaskEditModel::kPositions)
        throw std::invalid_argument("unsupported maximum length");
}

void TMaskEdit::SetText(std::string_view text) {
    Edited(model_.SetText(text));
}

QSize TMaskEdit::sizeHint() const {
    const QFontMetrics metrics(font());
    return {CharLeft(MaskEditModel::kPositions) + kMargin + kBorder + 2,
            metrics.height() + 2 * (kBorder + kMargin) + 2};
}

QRect TMaskEdit::TextArea() const {
    return rect().adjusted(kBorder, kBorder, -kBorder, -kBorder);
}

int TMaskEdit::CharLeft(int position) const {
    return CharLefts()[static_cast<std::size_t>(position)];
}

const std::array<int, MaskEditModel::kPositions + 1>& TMaskEdit::CharLefts() const {
    const std::string& chars = model_.Chars();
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

void TMaskEdit::ForgetMeasuresOfOtherFont() const {
    if (font() == measuredFont_)
        return;
    measuredFont_ = font();
    measuredChars_.clear();
    glyphs_ = {};
}

const TMaskEdit::CharGlyphs& TMaskEdit::GlyphsOf(char c) const {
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

void TMaskEdit::DrawChar(QPainter& painter, char c, QPoint baselineStart) const {
    const CharGlyphs& glyphs = GlyphsOf(c);
    if (!glyphs.laidOut) {
        painter.drawText(baselineStart, glyphs.text);
        return;
    }
    for (const QGlyphRun& run : glyphs.runs)
        painter.drawGlyphRun(QPointF(baselineStart.x(), baselineStart.y() - glyphs.ascent), run);
}

int TMaskEdit::Overhang(const std::string& chars) const {
    int overhang = 0;
    for (const char c : chars)
        overhang = std::max(overhang, GlyphsOf(c).overhang);
    return overhang + 1;
}

TMaskEdit::Look TMaskEdit::CurrentLook() const {
    return {model_.Chars(), model_.SelStart(), model_.SelStart() + model_.SelLength(), hasFocus()};
}

void TMaskEdit::UpdateChanged() {
    const Look now = CurrentLook();
    if (now == requested_)
        return;
    // A hidden field is painted whole when it is shown; nothing to measure before.
    if (!isVisible()) {
        requested_ = now;
        return;
    }
    // Position p is highlighted while selected; the end, kPositions, shows the caret.
    const auto lit = [](const Look& look, int p) {
        return look.focused &&
               (p == MaskEditModel::kPositions ? look.selStart == MaskEditModel::kPositions
                                               : p >= look.selStart && p < look.selEnd);
    };
    int first = 0;
    if (now.focused == requested_.focused && requested_.chars.size() == now.chars.size()) {
        first = MaskEditModel::kPositions + 1;
        for (int p = 0; p <= MaskEditModel::kPositions && first > MaskEditModel::kPositions; ++p) {
            const bool differs = lit(now, p) != lit(requested_, p) ||
                                 (p < MaskEditModel::kPositions &&
                                  now.chars[static_cast<std::size_t>(p)] !=
                                      requested_.chars[static_cast<std::size_t>(p)]);
            if (differs)
                first = p;
        }
    }
    const int overhang = std::max(Overhang(requested_.chars), Overhang(now.chars));
    requested_ = now;
    if (first > MaskEditModel::kPositions)
        return;
    const int left = first == 0 ? 0 : std::max(0, CharLeft(first) - overhang);
    update(QRect(left, 0, width() - left, height()));
}

int TMaskEdit::PositionAt(int x) const {
    for (int p = 0; p < MaskEditModel::kPositions; ++p) {
        if (x < CharLeft(p + 1))
            return p;
    }
    return MaskEditModel::kPositions;
}

void TMaskEdit::paintEvent(QPaintEvent* event) {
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
    const int selEnd = model_.SelStart() + model_.SelLength();

    const auto& lefts = CharLefts();
    // Only the characters whose ink can reach the part to be repainted.
    const QRect dirty = event->rect();
    const int overhang = Overhang(model_.Chars());
    for (int i = 0; i < MaskEditModel::kPositions; ++i) {
        const int left = lefts[static_cast<std::size_t>(i)];
        const int right = lefts[static_cast<std::size_t>(i) + 1];
        if (right + overhang <= dirty.left() || left - overhang > dirty.right())
            continue;
        const bool selected = focused && i >= model_.SelStart() && i < selEnd;
        if (selected)
            painter.fillRect(QRect(left, top, right - left, metrics.height()), p.highlight());
        painter.setPen(selected ? p.highlightedText().color() : p.text().color());
        DrawChar(painter, model_.Chars()[static_cast<std::size_t>(i)], QPoint(left, baseline));
    }
    if (focused && model_.AtEnd())
        painter.fillRect(QRect(lefts[MaskEditModel::kPositions], top, 1, metrics.height()),
                         p.text());
}

void TMaskEdit::KeyPress(char key) {
    if (OnKeyPress)
        CallHandler([&] { OnKeyPress(this, key); });
    if (key != '\0')
        Edited(model_.Type(key));
}

void TMaskEdit::Edited(bool changed) {
    UpdateChanged();
    if (changed)
        NotifyAccessibleTextChanged(this);
    if (changed && OnChange)
        CallHandler([this] { OnChange(this); });
}

void TMaskEdit::Moved() {
    UpdateChanged();
}

bool TMaskEdit::NavigationKey(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        shift ? model_.ShiftLeft() : model_.Left();
        break;
    case Qt::Key_Right:
        shift ? model_.ShiftRight() : model_.Right();
        break;
    case Qt::Key_Home:
        shift ? model_.ShiftHome() : model_.Home();
        break;
    case Qt::Key_End:
        shift ? model_.ShiftEnd() : model_.End();
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        break;
    default:
        return false;
    }
    Moved();
    return true;
}

void TMaskEdit::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    const bool alt = modifiers & Qt::AltModifier;
    event->accept();
    if (alt)
        return event->ignore();
    if (NavigationKey(event))
        return;

    const int key = event->key();
    switch (key) {
    case Qt::Key_Delete:
        return shift && !ctrl ? Cut() : Edited(model_.Delete());
    case Qt::Key_Insert:
        if (shift)
            Paste();
        else if (ctrl)
            Copy();
        return;
    case Qt::Key_Backspace:
        // Acts on key-down, then also types the character the key produces.
        Edited(model_.BackspaceDown());
        return KeyPress(ctrl ? '\x7f' : '\b');
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyPress('\r');
    case Qt::Key_Escape:
        return KeyPress('\x1b');
    default:
        break;
    }
    if (ctrl) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            KeyPress(static_cast<char>(key - Qt::Key_A + 1));
        return;
    }
    for (char32_t c : event->text().toUcs4())
        KeyPress(AnsiKey(c));
}

void TMaskEdit::inputMethodEvent(QInputMethodEvent* event) {
    for (char32_t c : event->commitString().toUcs4())
        KeyPress(AnsiKey(c));
    event->accept();
}

QVariant TMaskEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImCursorRectangle:
        return QRect(CharLeft(model_.SelStart()), 0, 1, height());
    case Qt::ImEnabled:
        return true;
    default:
        return QWidget::inputMethodQuery(query);
    }
}

void TMaskEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    pressPosition_ = PositionAt(event->position().toPoint().x());
    model_.Click(pressPosition_);
    Moved();
}

void TMaskEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) || pressPosition_ < 0)
        return;
    model_.Drag(pressPosition_, PositionAt(event->position().toPoint().x()));
    Moved();
}

void TMaskEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    // No word selection: a double click is two clicks.
    mousePressEvent(event);
}

void TMaskEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    const bool onText = !model_.AtEnd();
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    menu.addAction(tr("Cu&t"), this, [this] { Cut(); })->setEnabled(onText);
    menu.addAction(tr("&Copy"), this, [this] { Copy(); })->setEnabled(onText);
    menu.addAction(tr("&Paste"), this, [this] { Paste(); })
        ->setEnabled(clipboard && clipboard->hasText());
    menu.addAction(tr("&Delete"), this, [this] { ClearSelected(); })->setEnabled(onText);
    menu.addSeparator();
    menu.addAction(tr("Select &All"), this, [this] {
        model_.SelectAll();
        Moved();
    });
    menu.exec(event->globalPos());
}

void TMaskEdit::Paste() {
    Edited(model_.PasteClear());
    Edited(model_.PasteFill(PasteText()));
}

void TMaskEdit::Copy() const {
    const std::string selected = model_.SelectedChars();
    if (!selected.empty())
        QGuiApplication::clipboard()->setText(FromAnsi(selected));
}

void TMaskEdit::Cut() {
    Copy();
    Edited(model_.Cut());
}

void TMaskEdit::ClearSelected() {
    Edited(model_.Delete());
}

void TMaskEdit::focusInEvent(QFocusEvent* event) {
    // Entering the field other than by a click selects its whole text; coming back to it
    // after a box or a menu keeps what was selected.
    const Qt::FocusReason reason = event->reason();
    const bool entered = !everFocused_ || reason == Qt::TabFocusReason ||
                         reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    if (reason != Qt::MouseFocusReason && entered)
        model_.SelectAll();
    everFocused_ = true;
    Moved();
    QWidget::focusInEvent(event);
}

void TMaskEdit::focusOutEvent(QFocusEvent* event) {
    Moved();
    QWidget::focusOutEvent(event);
}

bool TMaskEdit::focusNextPrevChild(bool) {
    // The field is the window's only tab stop: Tab and Shift+Tab leave the focus here.
    return true;
}

bool TMaskEdit::event(QEvent* event) {
    // Every key belongs to the field while it has the focus; no shortcut may take one.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

} // namespace toolkit
