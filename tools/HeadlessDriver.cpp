/*
 * Carries out the script's actions on the kit's dialog objects directly, with no widgets or events
 * between. An identifier is looked up among the open modeless dialogs the shell has recorded and
 * then in the main dialog, and the window found performs the user action. The dialog acted on last
 * is remembered, because keys and typed characters name no control. The shell must be attached to
 * the dialog for as long as the driver lives, since it collects the messages, the clipboard and
 * the dialogs shown.
 */
#include "HeadlessDriver.h"

#include "EstimateTable.h"
#include "Files.h"
#include "PlanFile.h"
#include "PlannerText.h"

#include <algorithm>

namespace rpc::drive {

// Also works for a dialog without a window: the caption is then empty and the figures count as not
// current, and the window is not touched.
DialogSnapshot MembersOf(const CRPCDlg& dlg) {
    DialogSnapshot d;
    d.open = dlg.IsOpen();
    d.caption = dlg.HasWindow() ? dlg.GetWindow().Caption() : std::string();
    d.values = DialogLineValues(dlg);
    d.figuresCurrent = dlg.HasWindow() && dlg.FiguresCurrent();
    return d;
}

std::vector<int> HeadlessDriver::Identifiers() const {
    std::vector<int> ids;
    for (const auto& c : m_dlg.GetWindow().Controls()) {
        if (c.Id() != dk::kNoId) ids.push_back(c.Id());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The first open dialog that has the control is taken. An unknown identifier still yields the main
// window, so the result alone does not prove that the control exists.
dk::Window& HeadlessDriver::WindowWith(int id) const {
    for (dk::CDialog* shown : m_shell->Shown()) {
        // Closed dialogs stay in the list, so being open is tested before the window is asked for.
        if (shown->IsOpen() && shown->GetWindow().Exists(id)) return shown->GetWindow();
    }
    return m_dlg.GetWindow();
}

dk::CDialog& HeadlessDriver::Active() const {
    return m_active != nullptr && m_active->IsOpen() ? *m_active : m_dlg;
}

void HeadlessDriver::Activate(int id) {
    dk::CDialog* next = &m_dlg;
    for (dk::CDialog* shown : m_shell->Shown()) {
        if (shown->IsOpen() && shown->GetWindow().Exists(id)) next = shown;
    }
    SetActive(next);
}

// The list only grows, and a dialog brought forward is added again. A count of 1 before and 2
// after therefore means the last entry is now in front.
void HeadlessDriver::ActivateShown(std::size_t shownBefore) {
    if (m_shell->Shown().size() > shownBefore) SetActive(m_shell->Shown().back());
}

void HeadlessDriver::SetActive(dk::CDialog* next) {
    // Taken before m_active changes, because Active reads that member.
    dk::CDialog& before = Active();
    m_active = next;
    // The window that goes to the back takes the focus from its control with it.
    if (&before != &Active() && before.IsOpen())
        before.UserFocusLeft(before.GetWindow().Focus(), dk::kNoId);
}

bool HeadlessDriver::Exists(int id) const {
    return WindowWith(id).Exists(id);
}

ControlSnapshot HeadlessDriver::State(int id) const {
    return SnapshotOf(WindowWith(id), id);
}

ControlSnapshot SnapshotOf(const dk::Window& w, int id) {
    const auto& c = w.At(id);
    ControlSnapshot s;
    s.id = id;
    s.kind = dk::KindName(c.Kind());
    s.visible = c.visible;
    s.enabled = c.enabled;
    s.text = w.Text(id);
    const bool isButton =
        c.Kind() == dk::ControlKind::CheckBox || c.Kind() == dk::ControlKind::RadioButton;
    // Only check boxes and radio buttons report a check state; other kinds give 0.
    s.checked = isButton ? c.check : 0;
    if (c.Kind() == dk::ControlKind::ComboBox) {
        s.sel = c.sel;
        s.items = c.items;
    }
    if (c.Kind() == dk::ControlKind::ListView) {
        s.sel = c.sel;
        for (const dk::ListColumn& column : c.columns)
            s.columns.push_back(column.heading);
        for (const dk::ListRow& row : c.rows)
            s.rows.push_back(row.cells);
    }
    return s;
}

DialogSnapshot HeadlessDriver::Dialog() const {
    return MembersOf(m_dlg);
}

ActionResult HeadlessDriver::Click(int id) {
    Activate(id);
    return WindowWith(id).UserClick(id);
}

ActionResult HeadlessDriver::Select(int id, int index) {
    Activate(id);
    return WindowWith(id).UserPick(id, index);
}

ActionResult HeadlessDriver::Type(int id, const std::string& text) {
    Activate(id);
    return WindowWith(id).UserType(id, text);
}

// The count of shown dialogs is taken before the key is handled, so a dialog it opens becomes
// active. The copying below happens only if the kit left the key alone and the dialog is still
// open.
void HeadlessDriver::Key(std::uint32_t virtualKey, unsigned mods) {
    dk::CDialog& active = Active();
    const std::size_t shown = m_shell->Shown().size();
    const dk::KeyOutcome outcome = active.KeyDown(virtualKey, mods);
    ActivateShown(shown);
    if (outcome != dk::KeyOutcome::Native || !active.IsOpen()) return;
    // What the platform's own edit does with the keys the kit leaves to it: copy its
    // selection. (Typed text arrives through Chars.)
    const dk::Window& w = active.GetWindow();
    // The modifiers must be exactly Ctrl: Ctrl+Shift+C does not copy.
    const bool copy = mods == dk::mod::kCtrl && (virtualKey == 'C' || virtualKey == dk::VK_INSERT);
    if (!copy || !w.Exists(w.Focus()) || w.At(w.Focus()).Kind() != dk::ControlKind::Edit) return;
    const dk::ControlState& edit = w.At(w.Focus());
    m_shell->SetClipboardText(dk::Utf16Slice(edit.text, edit.editSel));
}

std::optional<MenuSnapshot> HeadlessDriver::OpenMenu() const {
    const dk::CommandMenu& menu = m_dlg.Menu();
    if (!menu.IsOpen()) return std::nullopt;
    MenuSnapshot snapshot;
    for (const auto& item : menu.Items())
        snapshot.items.push_back({item.label, item.shortcut, item.enabled});
    snapshot.highlighted = menu.Highlighted();
    return snapshot;
}

std::vector<MenuBarSnapshot> HeadlessDriver::MenuBar() const {
    std::vector<MenuBarSnapshot> bar;
    for (const dk::ShownMenu& menu : dk::MenuBarOf(m_dlg)) {
        MenuBarSnapshot snapshot{dk::WithoutMnemonic(menu.title), {}};
        for (const auto& item : menu.items) {
            // Separators are left out, so the items compare with those of the windowed driver.
            if (item.id != dk::kMenuSeparator) snapshot.items.push_back(item.label);
        }
        bar.push_back(std::move(snapshot));
    }
    return bar;
}

dk::ActionResult HeadlessDriver::Chars(const std::string& text) {
    return Active().GetWindow().UserChars(text);
}

void HeadlessDriver::Close() {
    m_dlg.UserClose();
}

// Commands go to the main dialog even while a modeless one is active; what they show becomes
// active afterwards.
bool HeadlessDriver::Command(int commandId) {
    const std::size_t shown = m_shell->Shown().size();
    const bool done = m_dlg.RunCommand(commandId);
    ActivateShown(shown);
    return done;
}

void HeadlessDriver::Wheel(int id, int notches) {
    Activate(id);
    WindowWith(id).UserWheelDelta(id, notches * dk::Window::kWheelNotch);
}

} // namespace rpc::drive
