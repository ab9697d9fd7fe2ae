/*
 * Gives assistive technology an adapter for each kind of control the dialog view shows. Qt calls
 * Factory with an object; its runtime type picks the adapter, and null leaves the object to Qt's
 * own handling. Adapters keep no copy of names, values or states but read them from the widget at
 * each query, so they follow the view without being told of changes. Press, toggle and pick run
 * the other way: ViewOf finds the owning view, IdOf the control, and the view's UserClick or
 * UserPick gets the action. Install the factory before Qt first asks about a widget, because Qt
 * caches the interface it made for an object.
 */
#include "QtAccessible.h"

#include "QtView.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

namespace dk::qt {

namespace {

// Text that the user reads but cannot change: the selected entry of a list, an output.
class ReadOnlyText : public QAccessibleTextInterface {
  public:
    // An empty range at 0, in keeping with a selectionCount of 0.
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
    // An end that is negative or past the text means the end of the text; a start that is negative
    // or past that end gives an empty string. With "12.5" shown, text(1, -1) becomes 1 to 4 and
    // returns "2.5", while text(5, 9) has its end cut to 4 and returns nothing.
    [[nodiscard]] QString text(int startOffset, int endOffset) const override {
        const QString shown = Shown();
        if (endOffset < 0 || endOffset > shown.size()) endOffset = static_cast<int>(shown.size());
        if (startOffset < 0 || startOffset > endOffset) return {};
        return shown.mid(startOffset, endOffset - startOffset);
    }
    [[nodiscard]] int characterCount() const override { return static_cast<int>(Shown().size()); }
    [[nodiscard]] QRect characterRect(int /*offset*/) const override { return {}; }
    // No character geometry is kept, so no point maps to an offset; characterRect is empty for the
    // same reason.
    [[nodiscard]] int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    // The whole text is reported as one run without attributes, so a reader stepping from run to
    // run reaches the end in one step.
    [[nodiscard]] QString attributes(int /*offset*/, int* startOffset,
                                     int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

  protected:
    // Asked afresh by text() and characterCount(), so an offset is good only until the control's
    // text changes.
    [[nodiscard]] virtual QString Shown() const = 0;
};

// The view that owns a control's widget, and the control's identifier: what an
// accessibility action becomes a user action of.
QtDialogView* ViewOf(const QWidget* widget) {
    // Null when the widget's top-level window is not a dialog view; the callers test for it and
    // then drop the action.
    return dynamic_cast<QtDialogView*>(widget->window());
}
int IdOf(const QWidget* widget) {
    bool ok = false;
    // The object name carries the identifier as a decimal number: "12" gives 12. toInt returns 0
    // on failure, which could pass for an identifier, so ok decides and a name like "menubar"
    // gives kNoId.
    const int id = widget->objectName().toInt(&ok);
    return ok ? id : kNoId;
}

// The spoken name the view gave the control, else its own text.
QString SpokenName(const QWidget* widget, const QString& ownText) {
    return widget->accessibleName().isEmpty() ? ownText : widget->accessibleName();
}

// One entry of a drop-down list: a screen reader lists them, hears which one is
// selected, and picks one with its action, which is the user's pick.
class ListEntryInterface : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    ListEntryInterface(QComboBox* combo, int index) : m_combo(combo), m_index(index) {}

    // An entry can outlast its place in the list: the one with index 4 turns invalid when the list
    // shrinks to 3 entries, and valid again, with the new text, once there are 5.
    [[nodiscard]] bool isValid() const override {
        return !m_combo.isNull() && m_index < m_combo->count();
    }
    // An entry has no QObject behind it. Qt therefore cannot find or free its interface through an
    // object, and ListInterface registers and deletes it by id.
    [[nodiscard]] QObject* object() const override { return nullptr; }
    [[nodiscard]] QWindow* window() const override {
        return m_combo.isNull() ? nullptr : m_combo->window()->windowHandle();
    }
    [[nodiscard]] QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_combo.data());
    }
    [[nodiscard]] QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    [[nodiscard]] int childCount() const override { return 0; }
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* /*child*/) const override {
        return -1;
    }
    [[nodiscard]] QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override {
        return nullptr;
    }
    [[nodiscard]] QString text(QAccessible::Text t) const override {
        if (!isValid() || t != QAccessible::Name) return {};
        return m_combo->itemText(m_index);
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    [[nodiscard]] QRect rect() const override { return {}; }
    [[nodiscard]] QAccessible::Role role() const override { return QAccessible::ListItem; }
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State s;
        s.selectable = true;
        // Compared with the combo at each query, so the old and the new entry both report
        // correctly right after a change.
        s.selected = isValid() && m_combo->currentIndex() == m_index;
        s.invisible = m_combo.isNull() || m_combo->isHidden();
        s.disabled = m_combo.isNull() || !m_combo->isEnabled();
        return s;
    }
    // The cast to the exact base matters: the result travels as void*, and the action base lies at
    // another address than the object's first base.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }
    [[nodiscard]] QStringList actionNames() const override { return {pressAction()}; }
    [[nodiscard]] QStringList keyBindingsForAction(const QString& /*name*/) const override {
        return {};
    }
    void doAction(const QString& actionName) override {
        // The list may have shrunk or been disabled since the reader fetched this entry, so both
        // are checked again at the moment of the action.
        if (actionName != pressAction() || !isValid() || !m_combo->isEnabled()) return;
        // The combo's index is not set here; the entry reports itself selected only once the
        // combo's current index has changed.
        if (QtDialogView* view = ViewOf(m_combo)) view->UserPick(IdOf(m_combo), m_index);
    }

  private:
    QPointer<QComboBox> m_combo;
    int m_index;
};

// A drop-down list: named by its row and column, its selected entry is its value,
// and its entries are its children.
class ListInterface : public QAccessibleWidget, public ReadOnlyText {
  public:
    explicit ListInterface(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}
    // The entries have no object whose end would make Qt drop them, so they would stay registered
    // after the combo is gone.
    ~ListInterface() override {
        for (const QAccessible::Id id : m_entries)
            QAccessible::deleteAccessibleInterface(id);
    }
    // A copy would hold the same ids, and both destructors would delete them.
    ListInterface(const ListInterface&) = delete;
    ListInterface& operator=(const ListInterface&) = delete;
    using ReadOnlyText::text;

    [[nodiscard]] QString text(QAccessible::Text t) const override {
        // Without a spoken name, name and value are the same text: the current entry.
        if (t == QAccessible::Name) return SpokenName(widget(), Combo()->currentText());
        if (t == QAccessible::Value) return Combo()->currentText();
        return QAccessibleWidget::text(t);
    }
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.expandable = true;
        return s;
    }
    [[nodiscard]] int childCount() const override { return Combo()->count(); }
    // Entries are made on demand and in order, so that position in m_entries equals list index: a
    // first child(2) creates 0, 1 and 2, and a later child(1) returns the one already made. When
    // the list shrinks, the extra entries stay registered but the range check no longer hands them
    // out.
    [[nodiscard]] QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= Combo()->count()) return nullptr;
        while (static_cast<int>(m_entries.size()) <= index) {
            auto* entry = new ListEntryInterface(Combo(), static_cast<int>(m_entries.size()));
            m_entries.push_back(QAccessible::registerAccessibleInterface(entry));
        }
        return QAccessible::accessibleInterface(m_entries[static_cast<std::size_t>(index)]);
    }
    // Searches only the entries made so far. That is enough, since a reader gets an entry from
    // child(), which registers it first.
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (QAccessible::accessibleInterface(m_entries[i]) == child) return static_cast<int>(i);
        }
        return -1;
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
    // Owned registrations, released in the destructor. Mutable because the const child() fills it.
    mutable std::vector<QAccessible::Id> m_entries;
};

// A push button or check box: its press and toggle actions are the user's click,
// which the kit answers as it answers the mouse (the widget itself never toggles).
class ButtonInterface : public QAccessibleWidget {
  public:
    ButtonInterface(QAbstractButton* button, QAccessible::Role role)
        : QAccessibleWidget(button, role) {}

    [[nodiscard]] QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return SpokenName(widget(), Button()->text());
        return QAccessibleWidget::text(t);
    }
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (Button()->isCheckable()) {
            s.checkable = true;
            const auto* box = qobject_cast<const QCheckBox*>(Button());
            s.checked = Button()->isChecked();
            // A partly checked box reports both checked and mixed, because Qt's isChecked is true
            // for anything but unchecked. For a button that is no QCheckBox, box is null and mixed
            // stays false.
            s.checkStateMixed = box != nullptr && box->checkState() == Qt::PartiallyChecked;
        }
        return s;
    }
    [[nodiscard]] QStringList actionNames() const override {
        QStringList names{pressAction()};
        if (Button()->isCheckable()) names.push_back(toggleAction());
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& actionName) override {
        // Press and toggle take the same path; which state follows from the click is not decided
        // here.
        if (actionName == pressAction() || actionName == toggleAction()) {
            // An action request does not pass through Qt's mouse handling, which would ignore a
            // disabled button, so the check is made here.
            if (!Button()->isEnabled()) return;
            if (QtDialogView* view = ViewOf(Button())) view->UserClick(IdOf(Button()));
        } else {
            QAccessibleWidget::doAction(actionName);
        }
    }

  private:
    [[nodiscard]] QAbstractButton* Button() const {
        return static_cast<QAbstractButton*>(widget());
    }
};

// A radio button: the view turns Qt's own exclusivity off (the kit decides the
// groups), which would make Qt announce it as a check box.
class RadioInterface : public ButtonInterface {
  public:
    explicit RadioInterface(QRadioButton* radio)
        : ButtonInterface(radio, QAccessible::RadioButton) {}

    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State s = ButtonInterface::state();
        s.checkable = true;
        // Goes through widget() because Button() is private to the base class.
        s.checked = static_cast<QAbstractButton*>(widget())->isChecked();
        return s;
    }
    // Goes past ButtonInterface's list to leave out toggle, which that one adds for a checkable
    // button. The inherited doAction still takes a toggle as a press.
    [[nodiscard]] QStringList actionNames() const override {
        return QStringList{pressAction()} + QAccessibleWidget::actionNames();
    }
};

// A static text. With a spoken name of its own it is an output (a per-row result):
// read-only text whose value is what it shows. Without one it is a label whose
// name is its visible text.
class StaticInterface : public QAccessibleWidget, public ReadOnlyText {
  public:
    explicit StaticInterface(QLabel* label) : QAccessibleWidget(label) {}
    using ReadOnlyText::text;

    // Worked out at each call, not fixed in the constructor, so a spoken name set later turns the
    // label into an output.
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
        // Only an output offers the text interface; a plain label is read through its name alone.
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

// The class name is ignored because Qt can ask several times for one object, once for each class
// up its hierarchy, and the object's type already settles the answer.
QAccessibleInterface* Factory(const QString& /*classname*/, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    // Must come before the window test below, which would turn the view away as a window itself.
    if (dynamic_cast<QtDialogView*>(widget) != nullptr) {
        return new QAccessibleWidget(widget, QAccessible::Dialog);
    }
    // Only the view's own controls; a list's popup is a window of its own.
    if (widget->isWindow() || dynamic_cast<QtDialogView*>(widget->window()) == nullptr) {
        return nullptr;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return new ListInterface(combo);
    if (auto* radio = qobject_cast<QRadioButton*>(widget)) return new RadioInterface(radio);
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        return new ButtonInterface(box, QAccessible::CheckBox);
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
        return new ButtonInterface(button, QAccessible::Button);
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) return new StaticInterface(label);
    // Other widgets, such as line edits, get the interface Qt provides.
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    // A local static is initialised at the first call only, and the language makes threads that
    // arrive together wait for it.
    static const bool installed = [] {
        QAccessible::installFactory(&Factory);
        return true;
    }();
    (void)installed;
}

} // namespace dk::qt
