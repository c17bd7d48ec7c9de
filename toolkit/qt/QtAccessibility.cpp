#include "toolkit/qt/QtAccessibility.h"

#include "toolkit/Accessibility.h"
#include "toolkit/Application.h"
#include "toolkit/qt/QtAnsiText.h"
#include "toolkit/qt/QtFormWindow.h"
#include "toolkit/qt/QtWindow.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>
#include <unordered_map>

namespace toolkit {

namespace {

// The mapping of a control's description (TControl::Describe) to Qt's: role, states, texts and
// relations. Every interface below answers through these, so a control reads the same on both
// systems.

QAccessible::Role QtRole(AccessibleRole role) {
    switch (role) {
    case AccessibleRole::StaticText:
        return QAccessible::StaticText;
    case AccessibleRole::CheckButton:
        return QAccessible::CheckBox;
    case AccessibleRole::Graphic:
        return QAccessible::Graphic;
    case AccessibleRole::EditableText:
        return QAccessible::EditableText;
    case AccessibleRole::Client:
        break;
    }
    return QAccessible::Client;
}

QAccessible::State QtState(const AccessibleStates& states, bool shown) {
    QAccessible::State s;
    s.invisible = !shown;
    s.focusable = states.focusable;
    s.focused = states.focused;
    s.readOnly = states.readOnly;
    s.editable = states.editable;
    s.checkable = states.checkable;
    s.checked = states.checked;
    return s;
}

QString QtText(const AccessibleDescription& description, QAccessible::Text t) {
    switch (t) {
    case QAccessible::Name:
        return FromAnsi(description.name);
    case QAccessible::Description:
        return FromAnsi(description.description);
    case QAccessible::Value:
        return description.value ? FromAnsi(*description.value) : QString();
    default:
        return {};
    }
}

// Qt names a relation by what the other object is to this one: its Label is the label that
// names this object (labelled-by), its Labelled the object this label names (label-for).
QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
QtRelations(const AccessibleDescription& description, QAccessible::Relation match) {
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> found;
    if ((match & QAccessible::Label) && description.labelledBy)
        found.append(
            {AccessibleOf(const_cast<TControl&>(*description.labelledBy)), QAccessible::Label});
    if ((match & QAccessible::Labelled) && description.labelFor)
        found.append(
            {AccessibleOf(const_cast<TControl&>(*description.labelFor)), QAccessible::Labelled});
    return found;
}

// The interfaces of the controls without a window, each registered once with Qt, which
// then owns it; dropped when its control goes.
std::unordered_map<const TControl*, QAccessible::Id>& GraphicIds() {
    // The key is the control's address, so an entry must go when its control does: a later control
    // at the same address would otherwise be given the old interface.
    static std::unordered_map<const TControl*, QAccessible::Id> ids;
    return ids;
}

// A control that its parent's window draws.
class GraphicAccessible : public QAccessibleInterface {
public:
    explicit GraphicAccessible(TGraphicControl& control) : control_(control) {}

    // The host is reached through the parent, so geometry, window and state may be asked for only
    // while there is one.
    bool isValid() const override { return control_.Parent() != nullptr; }
    // With no QObject to name, events about such a control are built from its interface instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Host()->window()->windowHandle(); }

    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        return QtRelations(control_.Describe(), match);
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(Host());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override { return QtText(control_.Describe(), t); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const TRect& b = control_.BoundsRect();
        return {Host()->mapToGlobal(QPoint(b.left, b.top)), QSize(b.width, b.height)};
    }
    QAccessible::Role role() const override { return QtRole(control_.Describe().role); }
    QAccessible::State state() const override {
        return QtState(control_.Describe().states, Host()->isVisible());
    }

private:
    QWidget* Host() const { return WidgetOf(*control_.Parent()); }

    TGraphicControl& control_;
};

// A form's window holds its client area alone: the scroll area and its viewport around it are
// no objects for a reader, as the Windows frame's scroll bars lie outside its client area.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QtFormWindow* form) : QAccessibleWidget(form, QAccessible::Window) {}

    // Count, child, index and hit test all rest on Client(), so they agree when it is null: no
    // children, and no index for anything.
    int childCount() const override { return Client() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? Client() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // The test for null comes first, since a null child would otherwise equal a null client
        // and get index 0.
        return child && child == Client() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        QAccessibleInterface* client = Client();
        return client && client->rect().contains(x, y) ? client : nullptr;
    }

private:
    QAccessibleInterface* Client() const {
        return QAccessible::queryAccessibleInterface(
            static_cast<QtFormWindow*>(widget())->ClientWidget());
    }
};

// A windowed control: described by the control, its children the controls that assistive
// technology reads, in reading order (AccessibleChildren), then any widget of its own.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QtWindow* window) : QAccessibleWidget(window, QAccessible::Client) {}

    // A form's client area belongs to the form's window, past the scroll area.
    QAccessibleInterface* parent() const override {
        // Keeps the parent in step with FormAccessible, which names the client widget as its
        // child. A window nested deeper in the client area also meets the form on the way up, but
        // fails the comparison and keeps the parent Qt finds.
        for (QWidget* above = widget()->parentWidget(); above; above = above->parentWidget())
            if (auto* form = dynamic_cast<QtFormWindow*>(above);
                form && form->ClientWidget() == widget())
                return QAccessible::queryAccessibleInterface(form);
        return QAccessibleWidget::parent();
    }

    QAccessible::Role role() const override {
        return Control() ? QtRole(Control()->Describe().role) : QAccessible::Client;
    }
    QAccessible::State state() const override {
        if (!Control())
            return QAccessibleWidget::state();
        return QtState(Control()->Describe().states, widget()->isVisible());
    }
    QString text(QAccessible::Text t) const override {
        return Control() ? QtText(Control()->Describe(), t) : QString();
    }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        return Control() ? QtRelations(Control()->Describe(), match)
                         : QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>();
    }

    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const auto children = Children();
        return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto children = Children();
        return static_cast<int>(children.indexOf(const_cast<QAccessibleInterface*>(child)));
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        if (!Control())
            return nullptr;
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        TControl* child = AccessibleChildAt(*Control(), at.x(), at.y());
        return child ? AccessibleOf(*child) : nullptr;
    }

protected:
    TWinControl* Control() const { return static_cast<QtWindow*>(widget())->Control(); }

private:
    QList<QAccessibleInterface*> Children() const {
        QList<QAccessibleInterface*> children;
        QList<QWidget*> shown;
        if (TWinControl* control = Control()) {
            for (TControl* child : AccessibleChildren(*control)) {
                if (auto* windowed = dynamic_cast<TWinControl*>(child))
                    shown << WidgetOf(*windowed);
                children << AccessibleOf(*child);
            }
        }
        for (QObject* object : widget()->children()) {
            auto* widget = qobject_cast<QWidget*>(object);
            if (widget && !widget->isWindow() && !shown.contains(widget))
                if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget))
                    children << iface;
        }
        return children;
    }
};

// A windowed control that shows editable text, read through its text interface. Read-only for
// assistive technology: typing stays the keyboard's.
class TextAccessible : public WindowAccessible, public QAccessibleTextInterface {
public:
    explicit TextAccessible(QtWindow* window) : WindowAccessible(window), told_(Shown()) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return WindowAccessible::interface_cast(type);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        const TextRange selected = Text().Selection();
        if (selectionIndex == 0 && !selected.Empty()) {
            *startOffset = selected.start;
            *endOffset = selected.end;
        }
    }
    int selectionCount() const override { return Text().Selection().Empty() ? 0 : 1; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return Text().CaretOffset(); }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    QString text(QAccessible::Text t) const override { return WindowAccessible::text(t); }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QRect characterRect(int offset) const override {
        const TRect b = Text().CharacterBounds(offset);
        if (b.Empty())
            return {};
        return {widget()->mapToGlobal(QPoint(b.left, b.top)), QSize(b.width, b.height)};
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint at = widget()->mapFromGlobal(point);
        return Text().OffsetAtPoint(at.x(), at.y());
    }
    void scrollToSubstring(int, int) override {}
    // No attributes, over the whole text: a reader that splits the text by the runs of its
    // attributes reads every character.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }
    // Qt's own answers for words and lines are left out: a word at the end of the text hangs
    // them.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        return Unit(offset, type, TextStep::Before, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        return Unit(offset, type, TextStep::At, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        return Unit(offset, type, TextStep::After, startOffset, endOffset);
    }

    // The text last told and the text now shown, the part that differs of each, from
    // `position`; false when nothing differs.
    bool TakeChange(int& position, QString& removed, QString& inserted) {
        const QString now = Shown();
        if (now == told_)
            return false;
        qsizetype first = 0;
        while (first < now.size() && first < told_.size() && now[first] == told_[first])
            ++first;
        qsizetype last = 0;
        while (last < now.size() - first && last < told_.size() - first &&
               now[now.size() - 1 - last] == told_[told_.size() - 1 - last])
            ++last;
        position = static_cast<int>(first);
        removed = told_.mid(first, told_.size() - first - last);
        inserted = now.mid(first, now.size() - first - last);
        told_ = now;
        return true;
    }

private:
    const AccessibleText& Text() const { return *Control()->TextForAccessibility(); }
    QString Shown() const { return FromAnsi(Text().Characters()); }
    QString Unit(int offset, QAccessible::TextBoundaryType type, TextStep step, int* startOffset,
                 int* endOffset) const {
        // Qt's -2 stands for the caret.
        if (offset == -2)
            offset = cursorPosition();
        const TextUnit unit = type == QAccessible::CharBoundary   ? TextUnit::Character
                              : type == QAccessible::WordBoundary ? TextUnit::Word
                                                                  : TextUnit::Line;
        const TextRange range = TextUnitRange(Text().Characters(), offset, unit, step);
        *startOffset = range.start;
        *endOffset = range.end;
        return text(range.start, range.end);
    }

    QString told_;
};

// The application, named for a reader by its title: Qt names it by the application name, which
// is the program's id here (the X11 window class and the Wayland app id follow it). Its
// children are its windows and, while one is open, the popup menu, which Qt leaves out: so a
// reader finds the field's context menu with its items.
class ApplicationAccessible : public QAccessibleApplication {
public:
    QString text(QAccessible::Text t) const override {
        // Before Application exists, or while its title is empty, Qt's own name is used.
        if (t == QAccessible::Name && Application && !Application->Title().empty())
            return FromAnsi(Application->Title());
        return QAccessibleApplication::text(t);
    }

    int childCount() const override {
        return QAccessibleApplication::childCount() + (Popup() ? 1 : 0);
    }
    QAccessibleInterface* child(int index) const override {
        if (QAccessibleInterface* popup = Popup();
            popup && index == QAccessibleApplication::childCount())
            return popup;
        return QAccessibleApplication::child(index);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child && child == Popup())
            return QAccessibleApplication::childCount();
        return QAccessibleApplication::indexOfChild(child);
    }

private:
    static QAccessibleInterface* Popup() {
        QWidget* popup = QApplication::activePopupWidget();
        return popup ? QAccessible::queryAccessibleInterface(popup) : nullptr;
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (object == QGuiApplication::instance())
        return new ApplicationAccessible;
    if (auto* form = dynamic_cast<QtFormWindow*>(object))
        return new FormAccessible(form);
    if (auto* window = dynamic_cast<QtWindow*>(object)) {
        if (window->Control() && window->Control()->TextForAccessibility())
            return new TextAccessible(window);
        return new WindowAccessible(window);
    }
    return nullptr;
}

// Qt 6.4 sends the object, not the new text, with a change of the description, which readers
// cannot speak; the change is sent here as the AT-SPI event it stands for, with the text, on
// the connection and under the object's path that Qt serves the tree on.
void SendDescriptionChanged(QAccessibleInterface* iface) {
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QStringLiteral("/org/a11y/atspi/accessible/") +
            QString::number(QAccessible::uniqueId(iface)),
        QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    signal << QStringLiteral("accessible-description") << 0 << 0
           << QVariant::fromValue(QDBusVariant(iface->text(QAccessible::Description)))
           << QVariantMap();
    bus.send(signal);
}

} // namespace

void InstallAccessibility() {
    // Qt keeps the interface it first makes for an object, so this has to run before the first
    // query about a toolkit widget.
    QAccessible::installFactory(Factory);
}

// Qt finds or creates a windowed control's interface through the factory; any other control must
// be a TGraphicControl and gets one interface, reused on later calls.
QAccessibleInterface* AccessibleOf(TControl& control) {
    if (auto* windowed = dynamic_cast<TWinControl*>(&control))
        return QAccessible::queryAccessibleInterface(WidgetOf(*windowed));
    auto& ids = GraphicIds();
    const auto known = ids.find(&control);
    if (known != ids.end())
        return QAccessible::accessibleInterface(known->second);
    auto* iface = new GraphicAccessible(static_cast<TGraphicControl&>(control));
    // Registering hands the interface to Qt; the id kept here is what ForgetAccessible later needs
    // to delete it.
    ids.emplace(&control, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

void NotifyAccessibleChange(TControl& control, AccessibleChange change) {
    if (!QAccessible::isActive() || !IsAccessible(control))
        return;
    QAccessibleInterface* iface = AccessibleOf(control);
    if (!iface)
        return;
    const AccessibleText* text = control.TextForAccessibility();
    switch (change) {
    case AccessibleChange::Name: {
        QAccessibleEvent event(iface, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
        return;
    }
    case AccessibleChange::Description:
        SendDescriptionChanged(iface);
        return;
    case AccessibleChange::State: {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(iface, changed);
        QAccessible::updateAccessibility(&event);
        return;
    }
    case AccessibleChange::Text: {
        auto* field = dynamic_cast<TextAccessible*>(iface);
        int position = 0;
        QString removed, inserted;
        if (!field || !field->TakeChange(position, removed, inserted))
            return;
        QAccessibleTextUpdateEvent event(iface, position, removed, inserted);
        QAccessible::updateAccessibility(&event);
        return;
    }
    case AccessibleChange::Caret: {
        if (!text)
            return;
        QAccessibleTextCursorEvent event(iface, text->CaretOffset());
        QAccessible::updateAccessibility(&event);
        return;
    }
    case AccessibleChange::Selection: {
        if (!text)
            return;
        const TextRange selected = text->Selection();
        QAccessibleTextSelectionEvent event(iface, selected.Empty() ? -1 : selected.start,
                                            selected.Empty() ? -1 : selected.end);
        event.setCursorPosition(text->CaretOffset());
        QAccessible::updateAccessibility(&event);
        return;
    }
    }
}

// Uses the control only as a key, so it can run while the control is being destroyed. One that was
// never asked about has no entry, and nothing happens.
void ForgetAccessible(TControl& control) {
    auto& ids = GraphicIds();
    const auto known = ids.find(&control);
    if (known == ids.end())
        return;
    // Deletes the interface itself along with its registration; the entry goes afterwards, since
    // its id is read here.
    QAccessible::deleteAccessibleInterface(known->second);
    ids.erase(known);
}

} // namespace toolkit
