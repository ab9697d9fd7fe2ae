#include "BesideDlg.h"

#include "RPCDlg.h"

namespace rpc {

CBesideDlg::CBesideDlg(const dk::DialogTemplate& tmpl, CRPCDlg& owner)
    : dk::CDialog(tmpl, nullptr), m_owner(owner) {
    SetOwner(&owner);
}

void CBesideDlg::Apply(const dk::ChangeBatch& /*batch*/) {
    // Any change of the channel table may change the figures; computing them is cheap.
    Refresh();
}

void CBesideDlg::FollowOwner() {
    m_owner.GetWindow().AddObserver(this);
}

void CBesideDlg::OnDestroy() {
    if (m_owner.HasWindow()) m_owner.GetWindow().RemoveObserver(this);
    dk::CDialog::OnDestroy();
}

void CBesideDlg::OnClose() {
    OnCancel();
}

} // namespace rpc
