// The 4/8/16-channel radios: every click puts the table back to its defaults
// for the chosen number of rows and empties every result.
#include "ChannelRows.h"
#include "ListEntries.h"
#include "ListFill.h"
#include "RPCDlg.h"

namespace rpc {

namespace {
// A row's control is base + row, so row 2's resolution list is IDC_RESOLUTION_BASE + 2; each kind
// needs consecutive ids.
constexpr std::array<int, 9> kRowControlBases = {
    IDC_ENABLE_BASE,      IDC_LABEL_BASE,     IDC_RESOLUTION_BASE,
    IDC_CAMERA_TYPE_BASE, IDC_QUALITY_BASE,   IDC_FRAME_RATE_BASE,
    IDC_AUDIO_BASE,       IDC_DATA_HOUR_BASE, IDC_DATA_DAY_BASE};

constexpr std::array<int, 5> kResultControls = {IDC_TOTAL_HOUR, IDC_TOTAL_DAY, IDC_HDD_USED,
                                                IDC_HDD_HOURS, IDC_HDD_DAYS};

} // namespace

// Also run by OnInitDialog, which must fill the quality and audio lists first: here they only get
// a selection.
void CRPCDlg::OnChannelCount(int nID) {
    UpdateData(dk::TRUE);
    const int count = RowsForChannelRadio(nID - IDC_RADIO_4CH);
    // A zero count leaves the table, the results and m_nChannelCount as they were.
    if (count == 0) return;
    m_nChannelCount = count;
    const auto all = static_cast<std::size_t>(kAllRow);
    // kDefaultResolution is an index into this list, where 3 is "1920x1080"; the D1 list, with two
    // entries, has no such index.
    const auto& defaultResolutions = kResolutionLists[kDefaultCameraType].entries;
    for (int i = 0; i < m_nChannelCount; ++i) {
        const auto u = static_cast<std::size_t>(i);
        RefillList(m_comboCameraType[u], kCameraTypeEntries);
        RefillList(m_comboResolution[u], defaultResolutions);
        // The ALL row's lists need filling only once, on the first pass.
        if (i == 0) {
            RefillList(m_comboCameraType[all], kCameraTypeEntries);
            RefillList(m_comboResolution[all], defaultResolutions);
        }
        m_comboResolution[all].SetCurSel(kDefaultResolution);
        m_comboResolution[u].SetCurSel(kDefaultResolution);
        m_comboCameraType[u].SetCurSel(kDefaultCameraType);
        m_comboCameraType[all].SetCurSel(kDefaultCameraType);
        m_comboQuality[all].SetCurSel(kDefaultQuality);
        m_comboQuality[u].SetCurSel(kDefaultQuality);
        m_comboAudio[all].SetCurSel(kDefaultAudio);
        m_comboAudio[u].SetCurSel(kDefaultAudio);
    }
    RefillFrameRateLists(m_nChannelCount);

    dk::Window& w = GetWindow();
    for (const int id : kResultControls)
        w.SetText(id, "");
    // Covers rows beyond the new count too, or a smaller choice would leave old figures in the
    // hidden rows.
    for (int i = 0; i < kChannelRows; ++i) {
        const auto u = static_cast<std::size_t>(i);
        m_edDataPerHour[u].SetWindowText("");
        m_edDataPerDay[u].SetWindowText("");
    }
    for (int i = 0; i < kChannelRows; ++i) {
        for (const int base : kRowControlBases)
            w.Show(base + i, false);
    }
    for (int i = 0; i < m_nChannelCount; ++i) {
        for (const int base : kRowControlBases) {
            // Undoes OnChannelEnable, which disables an unchecked row's lists and hides its data
            // fields.
            w.Enable(base + i, true);
            w.Show(base + i, true);
        }
        m_chkChannel[static_cast<std::size_t>(i)].SetCheck(dk::BST_CHECKED);
    }
    w.SetCheck(IDC_SSC_ON, dk::BST_CHECKED);
    // UpdateData ran before the box was checked, so the member is read back here.
    m_bSscOn = w.GetCheck(IDC_SSC_ON);
    // Copies the ALL row's audio selection, so it must follow the loop that sets it.
    OnAllAudioChange();
    w.SetCheck(IDC_ALL_ENABLE, dk::BST_CHECKED);
}

// OnInitDialog adds no frame rates itself; its call to OnChannelCount brings the first fill
// through here. With nCount 0 even the ALL list stays untouched.
void CRPCDlg::RefillFrameRateLists(int nCount) {
    const auto all = static_cast<std::size_t>(kAllRow);
    for (int i = 0; i < nCount; ++i) {
        const auto u = static_cast<std::size_t>(i);
        // The ALL list is rebuilt once per row; its end state is one fill.
        RefillList(m_comboFrameRate[all], kFrameRateEntries);
        RefillList(m_comboFrameRate[u], kFrameRateEntries);
        m_comboFrameRate[all].SetCurSel(kDefaultFrameRate);
        m_comboFrameRate[u].SetCurSel(kDefaultFrameRate);
    }
}

} // namespace rpc
