// "SSC ON" and where the disk size comes from: the list or the typed number.
#include "RPCDlg.h"

namespace rpc {

void CRPCDlg::OnSscOn() {
    m_bSscOn = GetWindow().GetCheck(IDC_SSC_ON);
}

void CRPCDlg::OnHddSizeFromList() {
    m_comboHddSize.EnableWindow(dk::TRUE);
    m_edHddSizeGb.EnableWindow(dk::FALSE);
}

void CRPCDlg::OnHddSizeTyped() {
    m_comboHddSize.EnableWindow(dk::FALSE);
    m_edHddSizeGb.EnableWindow(dk::TRUE);
}

} // namespace rpc
