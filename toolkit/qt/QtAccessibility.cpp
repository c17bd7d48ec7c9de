#include "toolkit/qt/QtAccessibility.h"

#include "toolkit/Accessibility.h"
#include "toolkit/Application.h"
#include "toolkit/Image.h"
#include "toolkit/Label.h"
#include "toolkit/Shape.h"
#include "toolkit/qt/QtAnsiText.h"
#include "toolkit/qt/QtFormWindow.h"
#include "toolkit/qt/QtMaskEditWindow.h"
#include "toolkit/qt/QtWindow.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QVariant>
#include <unordered_map>

namespace toolkit {

namespace {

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

constexpr const char* kLabelProperty = "toolkitAccessibleLabel";

const TLabel* LabelOf(const QWidget* control) {
    return reinterpret_cast<const TLabel*>(control->property(kLabelProperty).value<quintptr>());
}

// The interfaces of the controls without a window, each registered once with Qt, which
// then owns it; dropped when its control goes.
std::unordered_map<const TControl*, QAccessible::Id>& GraphicIds() {
    static std::unordered_map<const TControl*, QAccessible::Id> ids;
    return ids;
}

// A control that its parent's window draws: a label is static text, a shape a read-only check
// box, a picture a graphic named by its owner.
class GraphicAccessible : public QAccessibleInterface {
public:
    explicit GraphicAccessible(TGraphicControl& control) : control_(control) {}

    bool isValid() const override { return control_.Parent() != nullptr; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return Host()->window()->windowHandle(); }

    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(Host());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name)
            return {};
        return FromAnsi(GraphicControlName(control_));
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const TRect& b = control_.BoundsRect();
        return {Host()->mapToGlobal(QPoint(b.left, b.top)), QSize(b.width, b.height)};
    }
    QAccessible::Role role() const override { return QtRole(RoleOf(control_)); }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!Host()->isVisible())
            s.invisible = true;
        if (const auto* shape = dynamic_cast<const TShape*>(&control_)) {
            s.checkable = true;
            s.checked = shape->AccessibleChecked();
            s.readOnly = true;
        }
        return s;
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

    int childCount() const override { return Client() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? Client() : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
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

// A windowed control: its own widgets and, in creation order, the controls it draws that
// assistive technology reads (AccessibleChildren: a cell's caption is left out, its shape named
// after it). Hit-testing takes the first child whose box holds the point, so anywhere in a cell
// is the cell.
class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(QtWindow* window) : QAccessibleWidget(window, QAccessible::Client) {}

    // A form's client area belongs to the form's window, past the scroll area.
    QAccessibleInterface* parent() const override {
        for (QWidget* above = widget()->parentWidget(); above; above = above->parentWidget())
            if (auto* form = dynamic_cast<QtFormWindow*>(above);
                form && form->ClientWidget() == widget())
                return QAccessible::queryAccessibleInterface(form);
        return QAccessibleWidget::parent();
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

private:
    QList<QAccessibleInterface*> Children() const {
        QList<QAccessibleInterface*> children;
        auto* window = static_cast<QtWindow*>(widget());
        QList<QWidget*> shown;
        if (TWinControl* control = window->Control()) {
            for (TControl* child : AccessibleChildren(*control)) {
                if (auto* windowed = dynamic_cast<TWinControl*>(child))
                    shown << WidgetOf(*windowed);
                children << AccessibleOf(*child);
            }
        }
        for (QObject* object : window->children()) {
            auto* widget = qobject_cast<QWidget*>(object);
            if (widget && !widget->isWindow() && !shown.contains(widget))
                if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget))
                    children << iface;
        }
        return children;
    }
};

// Read-only for assistive technology: what the field shows, its cursor and its selection.
// Typing stays the keyboard's.
class MaskEditAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit MaskEditAccessible(QtMaskEditWindow* field)
        : QAccessibleWidget(field, QAccessible::EditableText), shown_(Shown()) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (const TLabel* label = LabelOf(widget()))
                return FromAnsi(label->ShownCaption());
        }
        if (t == QAccessible::Value)
            return Shown();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        return s;
    }

    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled) {
            if (const TLabel* label = LabelOf(widget()))
                found.append({AccessibleOf(const_cast<TLabel&>(*label)), QAccessible::Labelled});
        }
        return found;
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionIndex == 0 && selectionCount() == 1) {
            *startOffset = Model().SelStart();
            *endOffset = Model().SelStart() + Model().SelLength();
        }
    }
    int selectionCount() const override { return Model().SelLength() >= 2 ? 1 : 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return Model().Caret(); }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        return Shown().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    // On the screen, as a magnifier follows the caret.
    QRect characterRect(int offset) const override {
        const auto* field = static_cast<const QtMaskEditWindow*>(widget());
        const TRect client = field->ClientRect();
        const TRect r = field->Field().CharacterRect(offset);
        return QRect(field->mapToGlobal(QPoint(client.left + r.left, client.top + r.top)),
                     QSize(r.width, r.height));
    }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

    // The text last announced, and the text now shown when that differs.
    bool TakeChange(QString& before, QString& after) {
        after = Shown();
        if (after == shown_)
            return false;
        before = std::exchange(shown_, after);
        return true;
    }

private:
    const MaskEditModel& Model() const {
        return static_cast<const QtMaskEditWindow*>(widget())->Field().Model();
    }
    QString Shown() const { return FromAnsi(Model().Chars()); }

    QString shown_;
};

// The application, named for a reader by its title: Qt names it by the application name, which
// is the program's id here (the X11 window class and the Wayland app id follow it).
class ApplicationAccessible : public QAccessibleApplication {
public:
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && Application && !Application->Title().empty())
            return FromAnsi(Application->Title());
        return QAccessibleApplication::text(t);
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (object == QGuiApplication::instance())
        return new ApplicationAccessible;
    if (auto* form = dynamic_cast<QtFormWindow*>(object))
        return new FormAccessible(form);
    if (auto* field = dynamic_cast<QtMaskEditWindow*>(object))
        return new MaskEditAccessible(field);
    if (auto* window = dynamic_cast<QtWindow*>(object))
        return new WindowAccessible(window);
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    QAccessible::installFactory(Factory);
}

QAccessibleInterface* AccessibleOf(TControl& control) {
    if (auto* windowed = dynamic_cast<TWinControl*>(&control))
        return QAccessible::queryAccessibleInterface(WidgetOf(*windowed));
    auto& ids = GraphicIds();
    const auto known = ids.find(&control);
    if (known != ids.end())
        return QAccessible::accessibleInterface(known->second);
    auto* iface = new GraphicAccessible(static_cast<TGraphicControl&>(control));
    ids.emplace(&control, QAccessible::registerAccessibleInterface(iface));
    return iface;
}

void SetQtAccessibleLabel(TWinControl& control, const TLabel* label) {
    WidgetOf(control)->setProperty(kLabelProperty,
                                   QVariant::fromValue(reinterpret_cast<quintptr>(label)));
}

void NotifyAccessibleTextChanged(QtMaskEditWindow* field) {
    if (!QAccessible::isActive())
        return;
    auto* iface = dynamic_cast<MaskEditAccessible*>(QAccessible::queryAccessibleInterface(field));
    QString before, after;
    if (!iface || !iface->TakeChange(before, after))
        return;
    QAccessibleTextUpdateEvent event(field, 0, before, after);
    QAccessible::updateAccessibility(&event);
}

void NotifyAccessibleChange(TControl& control, AccessibleChange change) {
    if (!QAccessible::isActive() || !IsAccessible(control))
        return;
    QAccessibleInterface* iface = AccessibleOf(control);
    if (change == AccessibleChange::Name) {
        QAccessibleEvent event(iface, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
        return;
    }
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(iface, changed);
    QAccessible::updateAccessibility(&event);
}

void ForgetAccessible(TControl& control) {
    auto& ids = GraphicIds();
    const auto known = ids.find(&control);
    if (known == ids.end())
        return;
    QAccessible::deleteAccessibleInterface(known->second);
    ids.erase(known);
}

} // namespace toolkit
