// Initialisation: turns the bare template into the working calculator before
// the window is first shown. The order of the steps matters where a later step
// overwrites an earlier one.
#include "ListEntries.h"
#include "ListFill.h"
#include "ProductProfile.h"
#include "RPCDlg.h"

namespace rpc {

namespace {
constexpr std::array<int, 9> kLegendControls = {
    IDC_LEGEND_GROUP,    IDC_LEGEND_CIF_LABEL, IDC_LEGEND_2CIF_LABEL,
    IDC_LEGEND_D1_LABEL, IDC_LEGEND_WD1_LABEL, IDC_LEGEND_CIF,
    IDC_LEGEND_2CIF,     IDC_LEGEND_D1,        IDC_LEGEND_WD1};
constexpr std::array<int, 4> kChannelCountControls = {IDC_CHANNEL_GROUP, IDC_RADIO_4CH,
                                                      IDC_RADIO_8CH, IDC_RADIO_16CH};
constexpr std::array<int, 3> kVideoStandardControls = {IDC_VIDEO_GROUP, IDC_RADIO_NTSC,
                                                       IDC_RADIO_PAL};
constexpr std::string_view kInitialTypedSize = "500";
} // namespace

dk::BOOL CRPCDlg::OnInitDialog() {
    const ProductProfile& profile = kProductProfile;
    dk::CDialog::OnInitDialog(); // 1. binds every member

    // 2. window icon
    if (dk::CWinApp* app = dk::AfxGetApp(); app != nullptr) m_hIcon = app->LoadIcon(IDR_MAINFRAME);
    if (m_hIcon != nullptr) {
        SetIcon(m_hIcon, dk::TRUE);
        SetIcon(m_hIcon, dk::FALSE);
    }

    // 3.
    m_nChannelRadio = profile.initialChannelRadio;

    // 4. option boxes
    dk::Window& w = GetWindow();
    w.Show(IDC_ANALOG_VBR, profile.showAnalogVbr);
    w.Show(IDC_H265, profile.showH265);
    w.Show(IDC_SSC_ON, false);
    if (profile.showSscOn) {
        w.Show(IDC_SSC_ON, true);
        if (profile.sscOnAtStart) {
            w.SetCheck(IDC_SSC_ON, dk::BST_CHECKED);
            m_bSscOn = w.GetCheck(IDC_SSC_ON);
        }
    }

    // 5. channel-count group
    for (const int id : kChannelCountControls)
        w.Show(id, false);
    if (profile.showChannelCount) {
        for (const int id : kChannelCountControls)
            w.Show(id, true);
    }

    // 6. - 8. video standard, legend, camera-type note
    for (const int id : kVideoStandardControls)
        w.Show(id, profile.showVideoStandard);
    for (const int id : kLegendControls)
        w.Show(id, profile.showLegend);
    w.Show(IDC_CAMERA_NOTE, profile.showCameraTypeNote);

    // 9. video standard, then towards the controls
    m_bNtsc = profile.videoStandardNtsc ? 1 : 0;
    m_bPal = profile.videoStandardNtsc ? 0 : 1;
    UpdateData(dk::FALSE);

    // 10. - 12.
    SetWindowText(profile.title);
    w.SetText(IDC_FIRMWARE_NOTE, dk::Tr(profile.firmwareNote));
    m_logo.ShowWindow(profile.showLogo ? dk::SW_SHOW : dk::SW_HIDE);
    m_edHddSizeGb.SetWindowText(kInitialTypedSize);

    // 13. every row and the ALL row
    for (int k = 0; k < kRowsWithAll; ++k) {
        const auto u = static_cast<std::size_t>(k);
        if (k < kChannelRows) m_chkChannel[u].SetCheck(dk::BST_CHECKED);
        AppendEntries(m_comboCameraType[u], kCameraTypeEntries);
        m_comboCameraType[u].SetCurSel(kInitialCameraType);
        AppendEntries(m_comboAudio[u], kAudioEntries);
        AppendEntries(m_comboResolution[u], kResolutionLists[kDefaultCameraType].entries);
        m_comboResolution[u].SetCurSel(kDefaultResolution);
        AppendEntries(m_comboQuality[u], kQualityEntries);
        m_comboQuality[u].SetCurSel(kDefaultQuality);
    }

    // 14. disk sizes
    AppendEntries(m_comboHddSize, kDiskSizeEntries);
    m_comboHddSize.SetCurSel(kInitialDiskSize);

    // 15. channel-count step
    if (m_nChannelRadio >= 0 && m_nChannelRadio <= 2)
        OnChannelCount(IDC_RADIO_4CH + m_nChannelRadio);

    // 16. disk-size source
    OnHddSizeFromList();
    w.SetCheck(IDC_RADIO_HDD_LIST, dk::BST_CHECKED);

    // 17. - 18.
    w.Show(IDC_DURATION_NOTE, profile.showDurationNote);
    w.Show(IDC_HDD_SIZE_EDIT, true);
    w.Show(IDC_RADIO_HDD_TYPED, true);
    w.Show(IDC_GB_LABEL, true);
    w.SetCheck(IDC_ALL_ENABLE, dk::BST_CHECKED);
    // Nothing is calculated yet: the figures are drawn as out of date.
    BeforeActionEnds();
    return dk::TRUE;
}

} // namespace rpc
