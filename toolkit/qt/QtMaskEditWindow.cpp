#include "toolkit/qt/QtMaskEditWindow.h"

#include "toolkit/Backend.h"
#include "toolkit/qt/QtAnsiText.h"
#include "toolkit/qt/QtCanvas.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>
#include <iterator>
#include <utility>

namespace toolkit {

namespace {

// The width of the sunken edge on each side. paintEvent draws it as two separate one-pixel rings,
// so another value here needs another number of rings there.
constexpr int kBorder = 2;

// The keys of Qt with a meaning of their own in the field.
constexpr std::pair<int, FieldKey> kFieldKeys[] = {
    {Qt::Key_Left, FieldKey::Left},
    {Qt::Key_Right, FieldKey::Right},
    {Qt::Key_Home, FieldKey::Home},
    {Qt::Key_End, FieldKey::End},
    {Qt::Key_Up, FieldKey::Up},
    {Qt::Key_Down, FieldKey::Down},
    {Qt::Key_Delete, FieldKey::Delete},
    {Qt::Key_Insert, FieldKey::Insert},
    {Qt::Key_Backspace, FieldKey::Backspace},
    {Qt::Key_Return, FieldKey::Return},
    {Qt::Key_Enter, FieldKey::Return},
    {Qt::Key_Escape, FieldKey::Escape},
};

// A view into the string's own storage, not a copy: `text` must live as long as the view is used.
// A temporary string lasts to the end of the full expression, which covers a call that takes the
// view as its argument.
std::u16string_view UnitsOf(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

} // namespace

QtMaskEditWindow::QtMaskEditWindow(QWidget* parent, TMaskEdit& field)
    : QtWindow(parent), field_(field) {
    SetControl(field);
    // Replaces the NoFocus that QtWindow's constructor has just set.
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    // With compression on, Qt may merge quick keystrokes into one event; the field is to get them
    // one by one.
    setAttribute(Qt::WA_KeyCompression, false);
    setCursor(Qt::IBeamCursor);
    setBackgroundRole(QPalette::Base);
}

TRect QtMaskEditWindow::ClientRect() const {
    // A widget of 100 by 20 leaves {2, 2, 96, 16}: position first, then width and height.
    return {kBorder, kBorder, width() - 2 * kBorder, height() - 2 * kBorder};
}

void QtMaskEditWindow::PlaceCaret(const TRect& caret, bool shown) {
    // Painted with the field: the field's repaint covers where it was and where it goes.
    caret_ = caret;
    caretShown_ = shown;
}

QSize QtMaskEditWindow::sizeHint() const {
    // Both sums come to eight pixels more than the text: across, 2 + 1 before it and 1 + 2 + 2
    // after it; down, twice 2 + 1 and 2 more. A text 60 wide in a font 16 high asks for 68 by 24.
    const QFontMetrics metrics(font());
    return {kBorder + 1 + metrics.horizontalAdvance(FromAnsi(field_.Model().Chars())) + 1 +
                kBorder + 2,
            metrics.height() + 2 * (kBorder + 1) + 2};
}

void QtMaskEditWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setClipRegion(event->region());
    const QRect r = rect();
    const QPalette& p = palette();

    // A sunken two-pixel edge, as an edit field has on the face colour.
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), p.dark());
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), p.dark());
    // The light edges come after the dark ones and run the full length, so they own the top right
    // and bottom left corners. The inner ring follows the same order.
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), p.light());
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), p.light());
    painter.fillRect(QRect(r.left() + 1, r.top() + 1, r.width() - 2, 1), p.shadow());
    painter.fillRect(QRect(r.left() + 1, r.top() + 1, 1, r.height() - 2), p.shadow());
    painter.fillRect(QRect(r.left() + 1, r.bottom() - 1, r.width() - 2, 1), p.midlight());
    painter.fillRect(QRect(r.right() - 1, r.top() + 1, 1, r.height() - 2), p.midlight());

    QtCanvas canvas(painter, p, event->region());
    canvas.SetViewport(ClientRect());
    // From widget to client coordinates: a repaint of a whole 100 by 20 widget reaches the field
    // as {-2, -2, 100, 20}, so the rectangle can extend past the client area.
    const QRect damage = event->rect().translated(-kBorder, -kBorder);
    field_.PaintClient(canvas, {damage.x(), damage.y(), damage.width(), damage.height()});
    if (caretShown_)
        canvas.FillRect(caret_, clWindowText);
}

void QtMaskEditWindow::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool ctrl = modifiers & Qt::ControlModifier;
    event->accept();
    if (modifiers & Qt::AltModifier)
        return event->ignore();
    const int key = event->key();
    // Shift+F10 opens the context menu from the keyboard as the Menu key does, as on Windows.
    if (key == Qt::Key_F10 && shift && !ctrl) {
        const QPoint at = inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
        return contextMenuEvent(&menu);
    }
    const auto* known = std::find_if(std::begin(kFieldKeys), std::end(kFieldKeys),
                                     [key](const auto& row) { return row.first == key; });
    if (known != std::end(kFieldKeys))
        return field_.KeyDown(known->second, shift, ctrl);
    if (ctrl) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            field_.ControlChord(static_cast<char>('A' + (key - Qt::Key_A)));
        return;
    }
    field_.TypeText(UnitsOf(event->text()));
}

void QtMaskEditWindow::inputMethodEvent(QInputMethodEvent* event) {
    // Only committed text is typed. The preedit text of a composition still under way is not
    // passed on.
    field_.TypeText(UnitsOf(event->commitString()));
    event->accept();
}

QVariant QtMaskEditWindow::inputMethodQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImCursorRectangle:
        return QRect(kBorder + field_.CaretRect().left, 0, 1, height());
    case Qt::ImEnabled:
        return true;
    default:
        return QtWindow::inputMethodQuery(query);
    }
}

void QtMaskEditWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // Focus comes before the press: in an active window setFocus delivers the focus event at once,
    // so the field's FocusIn runs ahead of MouseDown.
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    field_.MouseDown(event->position().toPoint().x() - kBorder);
}

void QtMaskEditWindow::mouseMoveEvent(QMouseEvent* event) {
    // The held buttons, since button() is empty in a move event. Qt keeps sending moves to the
    // widget while the button is down, so x can be negative or beyond the width.
    if (event->buttons() & Qt::LeftButton)
        field_.MouseMove(event->position().toPoint().x() - kBorder);
}

void QtMaskEditWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        field_.MouseUp();
}

void QtMaskEditWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    // No word selection: a double click is two clicks.
    mousePressEvent(event);
}

void QtMaskEditWindow::contextMenuEvent(QContextMenuEvent* event) {
    // A window of the application's own, as assistive technology finds it (QtAccessibility):
    // a popup takes neither font nor palette from a parent.
    QMenu menu;
    for (const FieldMenuItem& item : field_.ContextMenu()) {
        if (item.text.empty()) {
            menu.addSeparator();
            continue;
        }
        menu.addAction(FromAnsi(item.text), this,
                       [this, command = item.command] { field_.Choose(command); })
            ->setEnabled(item.enabled);
    }
    menu.exec(event->globalPos());
}

void QtMaskEditWindow::focusInEvent(QFocusEvent* event) {
    field_.FocusIn(event->reason() == Qt::MouseFocusReason);
    QtWindow::focusInEvent(event);
}

void QtMaskEditWindow::focusOutEvent(QFocusEvent* event) {
    field_.FocusOut();
    QtWindow::focusOutEvent(event);
}

bool QtMaskEditWindow::focusNextPrevChild(bool) {
    // The field is the window's only tab stop: Tab and Shift+Tab leave the focus here.
    return true;
}

bool QtMaskEditWindow::event(QEvent* event) {
    // Every key belongs to the field while it has the focus; no shortcut may take one.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt send the key on as an ordinary key press, which is how
        // it reaches keyPressEvent.
        event->accept();
        return true;
    }
    return QtWindow::event(event);
}

} // namespace toolkit
