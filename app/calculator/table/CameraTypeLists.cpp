// A camera type decides which resolutions its row offers; a change refills the
// row's resolution and frame-rate lists.
#include "ChannelRows.h"
#include "ListEntries.h"
#include "ListFill.h"
#include "RPCDlg.h"

namespace rpc {

void CRPCDlg::ApplyCameraType(int nRow) {
    const auto u = static_cast<std::size_t>(nRow);
    m_comboResolution[u].ResetContent();
    const int cameraType = m_comboCameraType[u].GetCurSel();
    // A camera-type list always holds a selection; should it ever not, the row offers nothing.
    if (cameraType >= 0 && static_cast<std::size_t>(cameraType) < kResolutionLists.size()) {
        const ResolutionList& list = kResolutionLists[static_cast<std::size_t>(cameraType)];
        AppendEntries(m_comboResolution[u], list.entries);
        m_comboResolution[u].SetCurSel(list.defaultIndex);
    }
    RefillList(m_comboFrameRate[u], kFrameRateEntries);
    m_comboFrameRate[u].SetCurSel(kDefaultFrameRate);
}

void CRPCDlg::OnCameraTypeChange(int nRow) {
    UpdateData(dk::TRUE);
    ApplyCameraType(nRow);
}

void CRPCDlg::OnAllCameraTypeChange() {
    UpdateData(dk::TRUE);
    ApplyCameraType(kAllRow);
    const int rowsInUse = RowsForChannelRadio(m_nChannelRadio);
    for (int i = 0; i < kChannelRows; ++i) {
        const auto u = static_cast<std::size_t>(i);
        if (i < rowsInUse) {
            m_comboCameraType[u].SetCurSel(m_comboCameraType[kAllRow].GetCurSel());
        }
        ApplyCameraType(i);
    }
}

} // namespace rpc
