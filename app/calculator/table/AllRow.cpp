// The ALL row copies its quality, frame rate and audio to the rows in use; the
// enable boxes switch rows in and out of the estimate.
#include "ChannelRows.h"
#include "RPCDlg.h"

namespace rpc {

namespace {
// The frame-rate text is read into a buffer of this many characters, terminator included.
constexpr std::size_t kFrameRateTextBuffer = 40;
} // namespace

void CRPCDlg::OnAllQualityChange() {
    for (int i = 0; i < m_nChannelCount; ++i) {
        m_comboQuality[static_cast<std::size_t>(i)].SetCurSel(m_comboQuality[kAllRow].GetCurSel());
    }
}

void CRPCDlg::OnAllAudioChange() {
    for (int i = 0; i < m_nChannelCount; ++i) {
        m_comboAudio[static_cast<std::size_t>(i)].SetCurSel(m_comboAudio[kAllRow].GetCurSel());
    }
}

void CRPCDlg::OnAllFrameRateChange() {
    // By text: the rows' frame-rate lists are rebuilt independently of the ALL row's.
    const std::string text = m_comboFrameRate[kAllRow].GetWindowText(kFrameRateTextBuffer);
    for (int i = 0; i < m_nChannelCount; ++i) {
        auto& list = m_comboFrameRate[static_cast<std::size_t>(i)];
        const int found = list.FindStringExact(-1, text);
        list.SetCurSel(found != dk::CB_ERR ? found : 0);
    }
}

void CRPCDlg::OnChannelEnable(int nID) {
    const int i = nID - IDC_ENABLE_BASE;
    if (i < 0 || i >= kChannelRows) return;
    const auto u = static_cast<std::size_t>(i);
    const bool checked = m_chkChannel[u].GetCheck() == dk::BST_CHECKED;
    m_comboResolution[u].EnableWindow(checked ? dk::TRUE : dk::FALSE);
    m_comboQuality[u].EnableWindow(checked ? dk::TRUE : dk::FALSE);
    m_comboFrameRate[u].EnableWindow(checked ? dk::TRUE : dk::FALSE);
    m_comboAudio[u].EnableWindow(checked ? dk::TRUE : dk::FALSE);
    m_edDataPerHour[u].ShowWindow(checked ? dk::SW_SHOW : dk::SW_HIDE);
    m_edDataPerDay[u].ShowWindow(checked ? dk::SW_SHOW : dk::SW_HIDE);
}

void CRPCDlg::OnAllEnable() {
    dk::Window& w = GetWindow();
    const bool allChecked = w.GetCheck(IDC_ALL_ENABLE) == dk::BST_CHECKED;
    const int rows = RowsInUse(w);
    for (int i = 0; i < rows; ++i) {
        m_chkChannel[static_cast<std::size_t>(i)].SetCheck(allChecked ? dk::BST_CHECKED
                                                                      : dk::BST_UNCHECKED);
        OnChannelEnable(IDC_ENABLE_BASE + i);
    }
}

} // namespace rpc
