/*
 * Turns script actions into Qt events on the widgets of the dialog's view and reads the results
 * back from the same widgets. An action that names a control first activates the window holding
 * it; clicks, picks and typing then check that the widget is of the right kind and can be reached,
 * and the event loop runs before the call returns, so the next read sees the effect. Keys and
 * typed characters name no control: they go to the window remembered in m_active, which is checked
 * against the open views on each use. The QApplication must exist before the host makes a driver.
 */
#include "GuiDriver.h"

#include "AppView.h"
#include "HeadlessDriver.h"
#include "RPCDlg.h"
#include "ScriptRunner.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <iostream>
#include <utility>

namespace rpc::drive {

namespace {

using dk::qt::FromQt;

class GuiDriver : public Driver {
  public:
    // The sink and the deferred close question are set before the window is shown, so nothing
    // raised while it opens can stop the script in a message box. The sink captures this, so the
    // driver must stay at one address while the view lives.
    explicit GuiDriver(CRPCDlg& dlg) : m_view(dlg, CalculatorViewResources()), m_dlg(dlg) {
        // What a message box would say, kept for the script.
        m_view.SetMessageSink([this](std::string_view text) { m_messages.emplace_back(text); });
        // The close question waits for the script's answer instead of a message box.
        m_view.DeferCloseQuestions();
        m_view.ShowCentred();
        // Showing only queues events; running them here means the script's first line meets a
        // window that has been laid out.
        QApplication::processEvents();
    }

    // Lists the main dialog's controls only; those of modeless dialogs beside it are reached by
    // identifier but not listed here.
    [[nodiscard]] std::vector<int> Identifiers() const override {
        // Every control that has an identifier has (or gets) a widget named by it.
        std::vector<int> ids;
        for (const auto& control : m_dlg.GetWindow().Controls()) {
            if (control.Id() == dk::kNoId) continue;
            bool ok = false;
            // The number comes from the widget's object name, not from the model; a name that is
            // not a number leaves ok false and the control is skipped.
            const int id = m_view.WidgetOf(control.Id())->objectName().toInt(&ok);
            if (ok) ids.push_back(id);
        }
        // Sorted by number, so a dump does not depend on the order in which the controls were
        // created.
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    // WidgetOf also looks in the modeless views, so this tells the script runner whether the
    // planner or the cameras window is there yet.
    [[nodiscard]] bool Exists(int id) const override { return WidgetOf(id) != nullptr; }

    // The identifier must exist, since the widget is used without a test; the runner asks Exists
    // first. The casts are tried in turn and the first match fills the snapshot, so a widget of
    // another class keeps the default kind.
    [[nodiscard]] ControlSnapshot State(int id) const override {
        const QWidget* w = WidgetOf(id);
        ControlSnapshot s;
        s.id = id;
        // isHidden asks about the widget itself, while isVisible would also be false whenever a
        // parent window is not shown.
        s.visible = !w->isHidden();
        s.enabled = w->isEnabled();
        if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            s.kind = "combo";
            s.sel = combo->currentIndex();
            // The text follows the selection: at index -1 it is empty, whatever else the box could
            // show.
            s.text = s.sel >= 0 ? FromQt(combo->currentText()) : std::string();
            for (int i = 0; i < combo->count(); ++i)
                s.items.push_back(FromQt(combo->itemText(i)));
        } else if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
            s.kind = "check";
            s.text = FromQt(box->text());
            // The snapshot's numbers are not Qt's: here 1 is checked and 2 is partly checked,
            // while Qt::PartiallyChecked is 1 and Qt::Checked is 2. A plain cast would swap them.
            s.checked = box->checkState() == Qt::Checked            ? 1
                        : box->checkState() == Qt::PartiallyChecked ? 2
                                                                    : 0;
        } else if (const auto* radio = qobject_cast<const QRadioButton*>(w)) {
            s.kind = "radio";
            s.text = FromQt(radio->text());
            s.checked = radio->isChecked() ? 1 : 0;
        } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
            s.kind = "button";
            s.text = FromQt(button->text());
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            s.kind = "edit";
            s.text = FromQt(edit->text());
        } else if (const auto* label = qobject_cast<const QLabel*>(w)) {
            s.kind = "static";
            s.text = FromQt(label->text());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(w)) {
            s.kind = "group";
            s.text = FromQt(group->title());
        } else if (const auto* table = qobject_cast<const QTableWidget*>(w)) {
            s.kind = "list";
            // The current row is -1 while no row is current.
            s.sel = table->currentRow();
            for (int k = 0; k < table->columnCount(); ++k)
                s.columns.push_back(FromQt(table->horizontalHeaderItem(k)->text()));
            for (int r = 0; r < table->rowCount(); ++r) {
                std::vector<std::string> cells;
                for (int k = 0; k < table->columnCount(); ++k) {
                    // A bar's cell has no text to show: it says what the bar draws.
                    const QTableWidgetItem* item = table->item(r, k);
                    const QString shown = item->text();
                    cells.push_back(FromQt(
                        shown.isEmpty() ? item->data(Qt::AccessibleTextRole).toString() : shown));
                }
                s.rows.push_back(std::move(cells));
            }
        }
        return s;
    }

    // Starts from the dialog's own values, then replaces the caption, the open state and the
    // freshness of the figures with what the window really shows, so a window that lags behind its
    // model is seen in the output.
    [[nodiscard]] DialogSnapshot Dialog() const override {
        DialogSnapshot d = MembersOf(m_dlg);
        d.caption = FromQt(m_view.windowTitle());
        d.open = m_view.isVisible();
        // As the window draws the figures.
        const QWidget* total = m_dlg.HasWindow() ? m_view.WidgetOf(IDC_TOTAL_HOUR) : nullptr;
        // A property that was never set converts to false, so a total that was never dimmed counts
        // as current. Without a window there is no total, and the figures count as not current.
        d.figuresCurrent = total != nullptr && !total->property("dimmed").toBool();
        return d;
    }

    // The kind is tested before reachability, and the two end differently in the runner: a click
    // on a label is an error that ends the script, a click on a hidden or disabled button is only
    // a warning.
    ActionResult Click(int id) override {
        Activate(id);
        QWidget* w = WidgetOf(id);
        // QAbstractButton covers push buttons, check boxes and radio buttons alike.
        if (qobject_cast<QAbstractButton*>(w) == nullptr) return ActionResult::WrongKind;
        if (const auto a = Reachable(w); a != ActionResult::Done) return a;
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        Settle();
        return ActionResult::Done;
    }

    // The index counts from 0 and is checked against the entries the box holds now: with five
    // entries 4 is the last one taken and 5 gives BadIndex, even if the box is disabled.
    ActionResult Select(int id, int index) override {
        Activate(id);
        auto* combo = qobject_cast<QComboBox*>(WidgetOf(id));
        if (combo == nullptr) return ActionResult::WrongKind;
        if (index < 0 || index >= combo->count()) return ActionResult::BadIndex;
        if (const auto a = Reachable(combo); a != ActionResult::Done) return a;
        // As a user picks: open the list and click the entry.
        combo->showPopup();
        // The popup has to be laid out before its entries have rectangles to click on.
        Settle();
        QAbstractItemView* list = combo->view();
        const QModelIndex entry = list->model()->index(index, combo->modelColumn());
        // A long list shows only some of its entries; without scrolling, the entry's rectangle
        // could lie outside the viewport and the click would miss it.
        list->scrollTo(entry);
        // visualRect is in the viewport's coordinates, which is why the click below goes to the
        // viewport and not to the list itself.
        const QPoint at = list->visualRect(entry).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        Settle();
        return ActionResult::Done;
    }

    // Replaces the whole text of the edit. A read-only edit is answered like a control of the
    // wrong kind.
    ActionResult Type(int id, const std::string& text) override {
        Activate(id);
        auto* edit = qobject_cast<QLineEdit*>(WidgetOf(id));
        if (edit == nullptr || edit->isReadOnly()) return ActionResult::WrongKind;
        if (const auto a = Reachable(edit); a != ActionResult::Done) return a;
        // A user already in the edit (after Tab) needs no mouse to reach it.
        if (edit->window()->focusWidget() != edit) {
            QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
        }
        // Select all and delete, as key events, clear the old text. With an empty new text this is
        // the whole action, and on an edit that is already empty it changes nothing.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        if (!text.empty()) {
            // The text arrives whole, as from an input method or a paste.
            QInputMethodEvent input;
            // A commit string puts the text in at once, with no composing stage, so characters
            // that have no key of their own need no mapping.
            input.setCommitString(
                QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
            QApplication::sendEvent(edit, &input);
        }
        Settle();
        return ActionResult::Done;
    }

    // Names no control: the key goes to whatever has the focus in the active window, or to an open
    // popup. The kit's modifier bits are translated one by one, so several can be held together.
    void Key(std::uint32_t virtualKey, unsigned mods) override {
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        if ((mods & dk::mod::kShift) != 0) modifiers |= Qt::ShiftModifier;
        if ((mods & dk::mod::kCtrl) != 0) modifiers |= Qt::ControlModifier;
        if ((mods & dk::mod::kAlt) != 0) modifiers |= Qt::AltModifier;
        // As X11 reports them: Shift+Tab arrives as Backtab with Shift held.
        if (virtualKey == dk::VK_TAB && (mods & dk::mod::kShift) != 0) {
            PressKey(Qt::Key_Backtab, modifiers);
            return;
        }
        PressKey(QtKeyOf(virtualKey), modifiers);
    }

    // Types at the caret and keeps the text already there, unlike Type. Without a writable line
    // edit in focus nothing is sent.
    ActionResult Chars(const std::string& text) override {
        auto* edit = qobject_cast<QLineEdit*>(Active().focusWidget());
        if (edit == nullptr || edit->isReadOnly()) return ActionResult::WrongKind;
        // Each character as its own key press, as a user types.
        QTest::keyClicks(edit, dk::qt::ToQt(text));
        Settle();
        return ActionResult::Done;
    }

    // The view may refuse to close while its question waits; the caller then finds that question
    // through CloseQuestion.
    void Close() override {
        m_view.close();
        Settle();
    }

    // Nothing happens for a hidden control, and no result tells the script so.
    void Wheel(int id, int notches) override {
        Activate(id);
        QWidget* w = WidgetOf(id);
        if (w == nullptr || w->isHidden()) return;
        // Qt counts eighths of a degree, 120 a notch, positive away from the user (up).
        const QPointF at = QRectF(w->rect()).center();
        // The sign is turned round, so positive notches scroll down: 2 notches send -240 and -1
        // sends 120.
        QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &wheel);
        Settle();
    }

    [[nodiscard]] std::string Clipboard() const override {
        return FromQt(QGuiApplication::clipboard()->text());
    }

    // The active popup can also be a combo box's list; the cast fails for that one and the menu
    // counts as closed.
    [[nodiscard]] std::optional<MenuSnapshot> OpenMenu() const override {
        const auto* menu = qobject_cast<const QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return std::nullopt;
        MenuSnapshot snapshot;
        for (QAction* action : menu->actions()) {
            if (!action->isVisible()) continue;
            // The shortcut stands after a tab.
            const QStringList parts = action->text().split(QLatin1Char('\t'));
            // The size is read before this action is added, so the index counts only the visible
            // actions and matches its place in items.
            if (action == menu->activeAction())
                snapshot.highlighted = static_cast<int>(snapshot.items.size());
            // A text of "Copy", a tab and "Ctrl+C" gives the label "Copy" and the shortcut
            // "Ctrl+C"; without a tab the shortcut is empty.
            snapshot.items.push_back({parts.front().toStdString(),
                                      parts.size() > 1 ? parts.back().toStdString() : std::string(),
                                      action->isEnabled()});
        }
        return snapshot;
    }

    [[nodiscard]] std::vector<MenuBarSnapshot> MenuBar() const override {
        std::vector<MenuBarSnapshot> bar;
        const auto* menuBar = m_view.findChild<const QMenuBar*>(QStringLiteral("menubar"));
        if (menuBar == nullptr) return bar;
        for (QAction* title : menuBar->actions()) {
            QMenu* menu = title->menu();
            // A title that opens no menu, or is hidden, is left out of the bar.
            if (menu == nullptr || !title->isVisible()) continue;
            // What the user sees once the menu opens.
            emit menu->aboutToShow();
            MenuBarSnapshot snapshot{dk::WithoutMnemonic(FromQt(title->text())), {}};
            for (const QAction* action : menu->actions()) {
                if (action->isSeparator() || !action->isVisible()) continue;
                // Only the part before the tab is kept, so shortcuts do not appear among the
                // items.
                snapshot.items.push_back(FromQt(action->text().split(QLatin1Char('\t')).front()));
            }
            bar.push_back(std::move(snapshot));
        }
        return bar;
    }

    void SetPaper(bool letter) override { m_view.SetPaper(letter); }

    [[nodiscard]] std::optional<std::string> CloseQuestion() const override {
        return m_view.WaitingQuestion();
    }

    // Running the events here lets the closing finish, so that Dialog tells straight afterwards
    // whether the window is still open.
    void AnswerClose(dk::CloseAnswer answer) override {
        m_view.AnswerCloseQuestion(answer);
        Settle();
    }

    // The events run before FollowActivation, because a window the command shows becomes active
    // only as they are handled.
    bool Command(int commandId) override {
        const bool done = m_view.TriggerMenuCommand(commandId);
        Settle();
        FollowActivation();
        return done;
    }

    void AnswerFile(std::optional<std::string> path) override {
        // A file dialog's answer, and where the printer's output goes.
        m_view.SetNextFile(path);
        // The move comes last, since the line above still needs the path. Passing nullopt puts the
        // same empty answer in both places.
        m_view.SetNextPrintFile(std::move(path));
    }

    // Hands over the messages and leaves the list empty, so each one is reported once.
    [[nodiscard]] std::vector<std::string> TakeMessages() override {
        return std::exchange(m_messages, {});
    }

  private:
    // The widget of a control of the dialog or of a modeless dialog beside it.
    [[nodiscard]] QWidget* WidgetOf(int id) const {
        // Null when no view has the identifier, which Exists and the kind tests rely on.
        dk::qt::QtDialogView* view = m_view.ViewWith(id);
        return view != nullptr ? view->WidgetOf(id) : nullptr;
    }

    // Hidden is tested first, so a control that is both hidden and disabled is reported as hidden.
    ActionResult Reachable(const QWidget* w) const {
        if (w->isHidden()) return ActionResult::Hidden;
        if (!w->isEnabled()) return ActionResult::Disabled;
        return ActionResult::Done;
    }

    static Qt::Key QtKeyOf(std::uint32_t vk) {
        switch (vk) {
        case dk::VK_RETURN:
            return Qt::Key_Return;
        case dk::VK_ESCAPE:
            return Qt::Key_Escape;
        case dk::VK_TAB:
            return Qt::Key_Tab;
        case dk::VK_LEFT:
            return Qt::Key_Left;
        case dk::VK_RIGHT:
            return Qt::Key_Right;
        case dk::VK_UP:
            return Qt::Key_Up;
        case dk::VK_DOWN:
            return Qt::Key_Down;
        case dk::VK_SPACE:
            return Qt::Key_Space;
        case dk::VK_HOME:
            return Qt::Key_Home;
        case dk::VK_END:
            return Qt::Key_End;
        case dk::VK_INSERT:
            return Qt::Key_Insert;
        case dk::VK_DELETE:
            return Qt::Key_Delete;
        case dk::VK_APPS:
            return Qt::Key_Menu;
        default:
            // Both sides number the function keys without gaps, so the distance from F1 carries
            // over: VK_F1 + 4 becomes Key_F5. The range covers F1 to F24.
            if (vk >= dk::VK_F1 && vk < dk::VK_F1 + 24) {
                return static_cast<Qt::Key>(Qt::Key_F1 + static_cast<int>(vk - dk::VK_F1));
            }
            return static_cast<Qt::Key>(vk); // letters and digits share their codes
        }
    }

    // The target is the focus widget, or the window itself when nothing has the focus; an open
    // popup goes before both. The key may show another window, so the active one is looked up
    // again afterwards.
    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget& window = Active();
        QWidget* target = window.focusWidget() != nullptr ? window.focusWidget() : &window;
        // An open popup (a menu) has the keyboard.
        if (QWidget* popup = QApplication::activePopupWidget()) target = popup;
        QTest::keyClick(target, key, modifiers);
        Settle();
        FollowActivation();
    }

    // The window that has the keyboard: the one whose control was acted on last, or the
    // one the window system activated since (a modeless dialog a command shows); the
    // dialog's when that one has closed.
    QWidget& Active() {
        // The remembered pointer is only compared here and is followed only if it is among the
        // open views, so one left over from a closed dialog is never used. Null falls back to the
        // main view too.
        const auto& owned = m_view.OwnedViews();
        if (std::find(owned.begin(), owned.end(), m_active) != owned.end()) return *m_active;
        return m_view;
    }

    // As a user's click would, the action activates the window of the control.
    void Activate(int id) {
        // For an unknown identifier this stores null, which Active reads as the main view.
        dk::qt::QtDialogView* view = m_view.ViewWith(id);
        m_active = view;
        if (view != nullptr && !view->isActiveWindow()) {
            view->activateWindow();
            Settle();
        }
    }

    // If some other window, or none, is active, the remembered view stays as it was.
    void FollowActivation() {
        QWidget* active = QApplication::activeWindow();
        for (dk::qt::QtDialogView* view : m_view.OwnedViews()) {
            if (view == active) m_active = view;
        }
        if (active == &m_view) m_active = &m_view;
    }

    // Handles the events that are pending now; it does not wait for timers that are due later.
    static void Settle() { QApplication::processEvents(); }

    // Reading a control may create its widget (hidden controls get theirs late).
    mutable dk::qt::QtDialogView m_view;
    CRPCDlg& m_dlg;
    // Not owned, and it may outlast its view: read it through Active, not directly.
    dk::qt::QtDialogView* m_active = nullptr;
    std::vector<std::string> m_messages;
};

} // namespace

// The application object comes first because widgets cannot be made without it. The style is fixed
// by name, so drawing does not follow the desktop's theme. The host's dialog must be a CRPCDlg, as
// the cast does not check it.
int RunGuiScript(int argc, char** argv, CRPCApp& app) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    ScriptHost host([](dk::CDialog& dialog) {
        return std::make_unique<GuiDriver>(static_cast<CRPCDlg&>(dialog));
    });
    // The driver is made and the script run inside this call, so the exit code has its meaning
    // only after it.
    app.Run(host);
    return host.ExitCode();
}

} // namespace rpc::drive
