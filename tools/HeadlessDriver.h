// Drives the dialog through the kit's control model, with no window system.
#pragma once

#include "Driver.h"
#include "RPCDlg.h"

namespace rpc::drive {

[[nodiscard]] std::string KindName(dk::ControlKind kind);
[[nodiscard]] DialogSnapshot MembersOf(const CRPCDlg& dlg);

class HeadlessDriver : public Driver {
  public:
    explicit HeadlessDriver(CRPCDlg& dlg) : m_dlg(dlg) {}

    [[nodiscard]] std::vector<int> Identifiers() const override;
    [[nodiscard]] bool Exists(int id) const override;
    [[nodiscard]] ControlSnapshot State(int id) const override;
    [[nodiscard]] DialogSnapshot Dialog() const override;
    ActionResult Click(int id) override;
    ActionResult Select(int id, int index) override;
    ActionResult Type(int id, const std::string& text) override;
    void KeyReturn() override;
    void KeyEscape() override;
    void Press(std::uintptr_t virtualKey, bool shift) override;
    void Close() override;
    std::string CopyEstimate() override;

  private:
    CRPCDlg& m_dlg;
};

} // namespace rpc::drive
