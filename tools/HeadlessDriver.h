// Drives the dialog through the kit's control model, with no window system.
#pragma once

#include "Driver.h"
#include "RPCDlg.h"

namespace rpc::drive {

[[nodiscard]] DialogSnapshot MembersOf(const CRPCDlg& dlg);
// A control of the kit's model as the driver prints it.
[[nodiscard]] ControlSnapshot SnapshotOf(const dk::Window& window, int id);

class HeadlessDriver : public Driver {
  public:
    explicit HeadlessDriver(CRPCDlg& dlg) : m_dlg(dlg) { m_dlg.SetShell(&m_shell); }
    ~HeadlessDriver() override { m_dlg.SetShell(nullptr); }
    HeadlessDriver(const HeadlessDriver&) = delete;
    HeadlessDriver& operator=(const HeadlessDriver&) = delete;

    [[nodiscard]] std::vector<int> Identifiers() const override;
    [[nodiscard]] bool Exists(int id) const override;
    [[nodiscard]] ControlSnapshot State(int id) const override;
    [[nodiscard]] DialogSnapshot Dialog() const override;
    ActionResult Click(int id) override;
    ActionResult Select(int id, int index) override;
    ActionResult Type(int id, const std::string& text) override;
    void Key(std::uint32_t virtualKey, unsigned mods) override;
    ActionResult Chars(const std::string& text) override;
    void Close() override;
    std::string CopyEstimate() override;
    [[nodiscard]] std::string Clipboard() const override { return m_shell.Clipboard(); }
    bool Command(int commandId) override;
    std::string SavePlan(const std::string& path) override;
    std::string OpenPlan(const std::string& path) override;

  protected:
    [[nodiscard]] CRPCDlg& Dlg() { return m_dlg; }

  private:
    // The window (the dialog's, or an open modeless one's) with a control of this
    // identifier; the dialog's when none has it.
    [[nodiscard]] dk::Window& WindowWith(int id) const;
    // The dialog that has the keyboard: the one whose control the user acted on last, or
    // the one a command or a key has shown since; the dialog when that one has closed.
    [[nodiscard]] dk::CDialog& Active() const;
    // The dialog of the control with this identifier becomes the active one.
    void Activate(int id);
    // A modeless dialog that an action showed (or brought to the front) becomes active.
    void ActivateShown(std::size_t shownBefore);

    CRPCDlg& m_dlg;
    dk::MemoryShell m_shell; // the clipboard
    dk::CDialog* m_active = nullptr;
};

} // namespace rpc::drive
