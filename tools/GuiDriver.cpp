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
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <iostream>

namespace rpc::drive {

namespace {

using dk::qt::FromQt;

class GuiDriver : public Driver {
  public:
    explicit GuiDriver(CRPCDlg& dlg) : m_view(dlg, CalculatorViewResources()), m_dlg(dlg) {
        m_view.ShowCentred();
        QApplication::processEvents();
    }

    [[nodiscard]] std::vector<int> Identifiers() const override {
        // Every control that has an identifier has (or gets) a widget named by it.
        std::vector<int> ids;
        for (const auto& control : m_dlg.GetWindow().Controls()) {
            if (control.Id() == dk::kNoId) continue;
            bool ok = false;
            const int id = m_view.WidgetOf(control.Id())->objectName().toInt(&ok);
            if (ok) ids.push_back(id);
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    [[nodiscard]] bool Exists(int id) const override { return m_view.WidgetOf(id) != nullptr; }

    [[nodiscard]] ControlSnapshot State(int id) const override {
        const QWidget* w = m_view.WidgetOf(id);
        ControlSnapshot s;
        s.id = id;
        s.visible = !w->isHidden();
        s.enabled = w->isEnabled();
        if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            s.kind = "combo";
            s.sel = combo->currentIndex();
            s.text = s.sel >= 0 ? FromQt(combo->currentText()) : std::string();
            for (int i = 0; i < combo->count(); ++i)
                s.items.push_back(FromQt(combo->itemText(i)));
        } else if (const auto* box = qobject_cast<const QCheckBox*>(w)) {
            s.kind = "check";
            s.text = FromQt(box->text());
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
        }
        return s;
    }

    [[nodiscard]] DialogSnapshot Dialog() const override {
        DialogSnapshot d = MembersOf(m_dlg);
        d.caption = FromQt(m_view.windowTitle());
        d.open = m_view.isVisible();
        return d;
    }

    ActionResult Click(int id) override {
        QWidget* w = m_view.WidgetOf(id);
        if (qobject_cast<QAbstractButton*>(w) == nullptr) return ActionResult::WrongKind;
        if (const auto a = Reachable(w); a != ActionResult::Done) return a;
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        Settle();
        return ActionResult::Done;
    }

    ActionResult Select(int id, int index) override {
        auto* combo = qobject_cast<QComboBox*>(m_view.WidgetOf(id));
        if (combo == nullptr) return ActionResult::WrongKind;
        if (index < 0 || index >= combo->count()) return ActionResult::BadIndex;
        if (const auto a = Reachable(combo); a != ActionResult::Done) return a;
        // As a user picks: open the list and click the entry.
        combo->showPopup();
        Settle();
        QAbstractItemView* list = combo->view();
        const QModelIndex entry = list->model()->index(index, combo->modelColumn());
        list->scrollTo(entry);
        const QPoint at = list->visualRect(entry).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        Settle();
        return ActionResult::Done;
    }

    ActionResult Type(int id, const std::string& text) override {
        auto* edit = qobject_cast<QLineEdit*>(m_view.WidgetOf(id));
        if (edit == nullptr || edit->isReadOnly()) return ActionResult::WrongKind;
        if (const auto a = Reachable(edit); a != ActionResult::Done) return a;
        // A user already in the edit (after Tab) needs no mouse to reach it.
        if (m_view.focusWidget() != edit) {
            QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
        }
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        if (!text.empty()) {
            // The text arrives whole, as from an input method or a paste.
            QInputMethodEvent input;
            input.setCommitString(
                QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
            QApplication::sendEvent(edit, &input);
        }
        Settle();
        return ActionResult::Done;
    }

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

    ActionResult Chars(const std::string& text) override {
        auto* edit = qobject_cast<QLineEdit*>(m_view.focusWidget());
        if (edit == nullptr || edit->isReadOnly()) return ActionResult::WrongKind;
        // Each character as its own key press, as a user types.
        QTest::keyClicks(edit, dk::qt::ToQt(text));
        Settle();
        return ActionResult::Done;
    }

    void Close() override {
        m_view.close();
        Settle();
    }

    std::string CopyEstimate() override {
        // The command's real menu item, wherever the focus is, and the real clipboard
        // read back.
        QGuiApplication::clipboard()->clear();
        m_view.TriggerMenuCommand(IDM_COPY_ESTIMATE);
        Settle();
        return Clipboard();
    }

    [[nodiscard]] std::string Clipboard() const override {
        return FromQt(QGuiApplication::clipboard()->text());
    }

    PlannerSnapshot Planner() override {
        QWidget* planner = OpenPlanner();
        PlannerSnapshot p;
        auto text = [planner](const char* name) {
            return FromQt(planner->findChild<QLabel*>(QString::fromLatin1(name))->text());
        };
        p.rows = std::stoi(text("rows"));
        p.mbPerHour = text("mb_per_hour");
        p.gbPerDay = text("gb_per_day");
        p.mbitPerSecond = text("mbit_per_s");
        p.targetDays = planner->findChild<QSpinBox*>(QStringLiteral("target_days"))->value();
        p.targetTB = text("target_tb");
        const auto* disks = planner->findChild<QTableWidget*>(QStringLiteral("disks"));
        for (int r = 0; r < disks->rowCount(); ++r) {
            const QString notes = disks->item(r, disks->columnCount() - 1)->text();
            PlannerSnapshot::Disk d{
                FromQt(disks->item(r, 0)->text()), FromQt(disks->item(r, 1)->text()),
                FromQt(disks->item(r, 2)->text()), notes.contains(QStringLiteral("reaches")),
                notes.contains(QStringLiteral("used by CALCULATE"))};
            if (notes.contains(QStringLiteral("smallest"))) p.smallestReaching = d.size;
            p.disks.push_back(std::move(d));
        }
        return p;
    }

    std::optional<std::string> Print(const std::string& path) override {
        std::string message;
        m_view.SetMessageSink([&message](std::string_view text) { message = text; });
        m_view.SetNextPrintFile(path);
        if (!m_view.TriggerMenuCommand(IDM_PRINT)) message = "the Print command is not in the menu";
        Settle();
        m_view.SetMessageSink({});
        return message;
    }

    std::string SavePlan(const std::string& path) override { return WithFile(IDM_SAVE_PLAN, path); }
    std::string OpenPlan(const std::string& path) override { return WithFile(IDM_OPEN_PLAN, path); }

    void SetSite(const std::string& site) override {
        auto* field = OpenPlanner()->findChild<QLineEdit*>(QStringLiteral("site"));
        field->setFocus();
        field->selectAll();
        if (site.empty()) {
            QTest::keyClick(field, Qt::Key_Delete);
        } else {
            // The text arrives whole, as from an input method or a paste.
            QInputMethodEvent input;
            input.setCommitString(dk::qt::ToQt(site));
            QApplication::sendEvent(field, &input);
        }
        Settle();
    }

    void SetTargetDays(int days) override {
        // As a user does: into the field, everything selected, the new number typed.
        auto* field = OpenPlanner()->findChild<QSpinBox*>(QStringLiteral("target_days"));
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::number(days));
        QTest::keyClick(field, Qt::Key_Return);
        Settle();
    }

  private:
    // A plan command run from its menu item, the user picking path in its file dialog;
    // what the user is told instead of a message box.
    std::string WithFile(int command, const std::string& path) {
        std::string message;
        m_view.SetMessageSink([&message](std::string_view text) { message = text; });
        m_view.SetNextFile(path);
        if (!m_view.TriggerMenuCommand(command)) message = "the command is not in the menu";
        Settle();
        m_view.SetMessageSink({});
        return message;
    }

    // The planner window, opened from the command menu where it is not open yet.
    QWidget* OpenPlanner() {
        if (m_view.OpenedWindow(IDW_DISK_PLANNER) == nullptr) {
            m_view.TriggerMenuCommand(IDM_DISK_PLANNER);
            Settle();
        }
        return m_view.OpenedWindow(IDW_DISK_PLANNER);
    }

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
        default:
            return static_cast<Qt::Key>(vk); // letters and digits share their codes
        }
    }

    void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* target = m_view.focusWidget() != nullptr ? m_view.focusWidget() : &m_view;
        QTest::keyClick(target, key, modifiers);
        Settle();
    }

    static void Settle() { QApplication::processEvents(); }

    // Reading a control may create its widget (hidden controls get theirs late).
    mutable dk::qt::QtDialogView m_view;
    CRPCDlg& m_dlg;
};

} // namespace

int RunGuiScript(int argc, char** argv, CRPCApp& app) {
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    ScriptHost host([](dk::CDialog& dialog) {
        return std::make_unique<GuiDriver>(static_cast<CRPCDlg&>(dialog));
    });
    app.Run(host);
    return host.ExitCode();
}

} // namespace rpc::drive
