// A modeless dialog beside the calculator that follows it live (the disk planner, the
// comparison): owned by it, shown by its shell, refreshed by every change of its
// window. A derived dialog starts following at the end of its OnInitDialog and
// destroys its window in its own destructor, where its handlers still exist.
#pragma once

#include "Dialog.h"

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

    CRPCDlg& m_owner;
};

} // namespace rpc
