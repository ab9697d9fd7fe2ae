// A modeless dialog beside the calculator that follows it live (the disk planner, the
// comparison): owned by it, shown by its shell, refreshed by every change of its
// window. A derived dialog starts following at the end of its OnInitDialog and
// destroys its window in its own destructor, where its handlers still exist.
#pragma once

#include "Dialog.h"
#include "Reports.h"

#include <memory>

namespace rpc {

class CRPCDlg;

class CBesideDlg : public dk::CDialog, public dk::WindowObserver {
  public:
    CBesideDlg(const dk::DialogTemplate& tmpl, CRPCDlg& owner);

    // The calculator's window changed: the dialog follows.
    void Apply(const dk::ChangeBatch& batch) override;
    // Shows what it shows for the calculator as it stands.
    virtual void Refresh() = 0;

    void OnClose();
    void OnDestroy() override;

  protected:
    // From now on every change of the calculator's window refreshes the dialog.
    void FollowOwner();
    // Fills the window's statics and lists from its report, in one batch.
    void Show(const dk::Report& report) { dk::ShowReport(GetWindow(), report); }

    CRPCDlg& m_owner;
};

// The dialog kept in slot, its window made (and initialised) where it has none: the
// command that opens it then has the shell show it.
template <class Beside> Beside& OpenBeside(std::unique_ptr<Beside>& slot, CRPCDlg& owner) {
    if (!slot) slot = std::make_unique<Beside>(owner);
    if (!slot->IsOpen()) {
        slot->DestroyWindow(); // ended since it was last shown
        slot->Create();
    }
    return *slot;
}
// The dialog kept in slot while its window is open, else null.
template <class Beside> Beside* OpenOrNull(const std::unique_ptr<Beside>& slot) {
    return slot && slot->IsOpen() ? slot.get() : nullptr;
}

} // namespace rpc
