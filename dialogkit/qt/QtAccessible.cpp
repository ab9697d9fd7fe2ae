#include "QtAccessible.h"

#include "QtView.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace dk::qt {

namespace {

// Text that the user reads but cannot change: the selected entry of a list, an output.
class ReadOnlyText : public QAccessibleTextInterface {
  public:
    void selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    [[nodiscard]] int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    [[nodiscard]] int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    [[nodiscard]] QString text(int startOffset, int endOffset) const override {
        const QString shown = Shown();
        if (endOffset < 0 || endOffset > shown.size()) endOffset = static_cast<int>(shown.size());
        if (startOffset < 0 || startOffset > endOffset) return {};
        return shown.mid(startOffset, endOffset - startOffset);
    }
    [[nodiscard]] int characterCount() const override { return static_cast<int>(Shown().size()); }
    [[nodiscard]] QRect characterRect(int /*offset*/) const override { return {}; }
    [[nodiscard]] int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    [[nodiscard]] QString attributes(int /*offset*/, int* startOffset,
                                     int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

  protected:
    [[nodiscard]] virtual QString Shown() const = 0;
};

// The spoken name the view gave the control, else its own text.
QString SpokenName(const QWidget* widget, const QString& ownText) {
    return widget->accessibleName().isEmpty() ? ownText : widget->accessibleName();
}

// A drop-down list: named by its row and column, its selected entry is its value.
class ListInterface : public QAccessibleWidget, public ReadOnlyText {
  public:
    explicit ListInterface(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}
    using ReadOnlyText::text;

    [[nodiscard]] QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return SpokenName(widget(), Combo()->currentText());
        if (t == QAccessible::Value) return Combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    [[nodiscard]] QStringList actionNames() const override {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override {
        if (actionName == showMenuAction()) {
            Combo()->showPopup();
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

  private:
    [[nodiscard]] QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
    [[nodiscard]] QString Shown() const override { return Combo()->currentText(); }
};

// A radio button: the view turns Qt's own exclusivity off (the kit decides the
// groups), which would make Qt announce it as a check box.
class RadioInterface : public QAccessibleWidget {
  public:
    explicit RadioInterface(QRadioButton* radio)
        : QAccessibleWidget(radio, QAccessible::RadioButton) {}

    [[nodiscard]] QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return SpokenName(widget(), Radio()->text());
        return QAccessibleWidget::text(t);
    }
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = Radio()->isChecked();
        return s;
    }
    [[nodiscard]] QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override {
        if (actionName == pressAction()) {
            Radio()->click(); // the same road as a mouse click: the kit's user action
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

  private:
    [[nodiscard]] QRadioButton* Radio() const { return static_cast<QRadioButton*>(widget()); }
};

// A static text. With a spoken name of its own it is an output (a per-row result):
// read-only text whose value is what it shows. Without one it is a label whose
// name is its visible text.
class StaticInterface : public QAccessibleWidget, public ReadOnlyText {
  public:
    explicit StaticInterface(QLabel* label) : QAccessibleWidget(label) {}
    using ReadOnlyText::text;

    [[nodiscard]] QAccessible::Role role() const override {
        return IsOutput() ? QAccessible::EditableText : QAccessible::StaticText;
    }
    [[nodiscard]] QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return SpokenName(widget(), Label()->text());
        if (t == QAccessible::Value) return Label()->text();
        return QAccessibleWidget::text(t);
    }
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && IsOutput()) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

  private:
    [[nodiscard]] QLabel* Label() const { return static_cast<QLabel*>(widget()); }
    [[nodiscard]] bool IsOutput() const { return !widget()->accessibleName().isEmpty(); }
    [[nodiscard]] QString Shown() const override { return Label()->text(); }
};

QAccessibleInterface* Factory(const QString& /*classname*/, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (dynamic_cast<QtDialogView*>(widget) != nullptr) {
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    }
    // Only the view's own controls; a list's popup is a window of its own.
    if (widget->isWindow() || dynamic_cast<QtDialogView*>(widget->window()) == nullptr) {
        return nullptr;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return new ListInterface(combo);
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) return new RadioInterface(radio);
    if (auto* label = qobject_cast<QLabel*>(widget)) return new StaticInterface(label);
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

} // namespace dk::qt
