#include "toolkit/Accessibility.h"

#include "toolkit/AnsiText.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/MaskEdit.h"
#include "toolkit/Shape.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>

namespace toolkit {

namespace {

constexpr const char* kLabelProperty = "toolkitAccessibleLabel";

const TLabel* LabelOf(const QWidget* control) {
    return dynamic_cast<const TLabel*>(control->property(kLabelProperty).value<QObject*>());
}

// Read-only for assistive technology: what the field shows, its cursor and its selection.
// Typing stays the keyboard's.
class MaskEditAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit MaskEditAccessible(TMaskEdit* field)
        : QAccessibleWidget(field, QAccessible::EditableText), shown_(Shown()) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            if (const TLabel* label = LabelOf(widget()))
                return label->DisplayText();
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
            if (const TLabel* label = LabelOf(widget())) {
                auto* object = const_cast<TLabel*>(label);
                found.append(
                    {QAccessible::queryAccessibleInterface(object), QAccessible::Labelled});
            }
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
    QRect characterRect(int) const override { return {}; }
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
    const MaskEditModel& Model() const { return static_cast<const TMaskEdit*>(widget())->Model(); }
    QString Shown() const { return FromAnsi(Model().Chars()); }

    QString shown_;
};

// A cell of the grid: no focus and no action, only a name and whether it is set.
class ShapeAccessible : public QAccessibleWidget {
public:
    explicit ShapeAccessible(TShape* shape) : QAccessibleWidget(shape, QAccessible::CheckBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return Shape()->AccessibleName();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Shape()->AccessibleChecked();
        s.readOnly = true;
        return s;
    }

private:
    const TShape* Shape() const { return static_cast<const TShape*>(widget()); }
};

// Static text named by what the label shows, mnemonic markers resolved.
class LabelAccessible : public QAccessibleWidget {
public:
    explicit LabelAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const TLabel*>(widget())->DisplayText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    if (auto* label = dynamic_cast<TLabel*>(object))
        return new LabelAccessible(label);
    if (auto* form = dynamic_cast<TForm*>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    if (auto* field = dynamic_cast<TMaskEdit*>(object))
        return new MaskEditAccessible(field);
    if (auto* shape = dynamic_cast<TShape*>(object))
        return new ShapeAccessible(shape);
    return nullptr;
}

} // namespace

void InstallAccessibility() {
    QAccessible::installFactory(Factory);
}

void SetAccessibleLabel(QWidget* control, const TLabel* label) {
    control->setProperty(kLabelProperty,
                         QVariant::fromValue(static_cast<QObject*>(const_cast<TLabel*>(label))));
}

void NotifyAccessibleTextChanged(TMaskEdit* field) {
    if (!QAccessible::isActive())
        return;
    auto* iface = dynamic_cast<MaskEditAccessible*>(QAccessible::queryAccessibleInterface(field));
    QString before, after;
    if (!iface || !iface->TakeChange(before, after))
        return;
    QAccessibleTextUpdateEvent event(field, 0, before, after);
    QAccessible::updateAccessibility(&event);
}

} // namespace toolkit
