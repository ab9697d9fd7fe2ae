/*
 * Connects the main dialog's controls, events and side windows to the class. The constructor
 * registers the commands and then names two of them for dropping and printing; DoDataExchange
 * binds members to control ids; Dispatch looks each event up in a table built at compile time. The
 * planner, cameras and comparison windows belong to the dialog, are refreshed together through
 * BesideFollows and are destroyed in OnDestroy before the dialog's own teardown.
 */
#include "RPCDlg.h"

#include "CamerasDlg.h"
#include "CompareDlg.h"
#include "PlannerDlg.h"
#include "res/Template102.h"

namespace rpc {

using dk::Event;
using R = dk::Route<CRPCDlg>;

CRPCDlg::CRPCDlg(dk::CWnd* pParent) : dk::CDialog(Template102(), pParent) {
    RegisterCommands();
    // A plan dropped on the window opens.
    SetDropCommand(IDM_OPEN_PLAN, kPlanExtension);
    SetPrintCommand(IDM_PRINT);
}

CRPCDlg::~CRPCDlg() {
    // Done here and not left to the base class: while this body runs, virtual calls still reach
    // CRPCDlg and its members still exist.
    DestroyWindow();
}

void CRPCDlg::DoDataExchange(dk::CDataExchange* pDX) {
    dk::CDialog::DoDataExchange(pDX);
    // The five lists run to kRowsWithAll because the ALL row has them too; the figures, boxes and
    // labels below exist for the channel rows alone.
    for (int k = 0; k < kRowsWithAll; ++k) {
        const auto u = static_cast<std::size_t>(k);
        dk::DDX_Control(pDX, IDC_RESOLUTION_BASE + k, m_comboResolution[u]);
        dk::DDX_Control(pDX, IDC_CAMERA_TYPE_BASE + k, m_comboCameraType[u]);
        dk::DDX_Control(pDX, IDC_QUALITY_BASE + k, m_comboQuality[u]);
        dk::DDX_Control(pDX, IDC_FRAME_RATE_BASE + k, m_comboFrameRate[u]);
        dk::DDX_Control(pDX, IDC_AUDIO_BASE + k, m_comboAudio[u]);
    }
    for (int i = 0; i < kChannelRows; ++i) {
        const auto u = static_cast<std::size_t>(i);
        dk::DDX_Control(pDX, IDC_DATA_HOUR_BASE + i, m_edDataPerHour[u]);
        dk::DDX_Control(pDX, IDC_DATA_DAY_BASE + i, m_edDataPerDay[u]);
        dk::DDX_Control(pDX, IDC_ENABLE_BASE + i, m_chkChannel[u]);
        dk::DDX_Control(pDX, IDC_LABEL_BASE + i, m_stChannelLabel[u]);
    }
    dk::DDX_Control(pDX, IDC_HDD_SIZE_LIST, m_comboHddSize);
    dk::DDX_Control(pDX, IDC_TOTAL_HOUR, m_edTotal[0]);
    dk::DDX_Control(pDX, IDC_TOTAL_DAY, m_edTotal[1]);
    dk::DDX_Control(pDX, IDC_HDD_USED, m_edHddResult[0]);
    dk::DDX_Control(pDX, IDC_HDD_HOURS, m_edHddResult[1]);
    dk::DDX_Control(pDX, IDC_HDD_DAYS, m_edHddResult[2]);
    dk::DDX_Control(pDX, IDC_CALCULATE, m_btnCalculate);
    dk::DDX_Control(pDX, IDC_LOGO, m_logo);
    // One call on the first button serves the group; the member holds the index 0, 1 or 2 that
    // stands for 4, 8 or 16 channels.
    dk::DDX_Radio(pDX, IDC_RADIO_4CH, m_nChannelRadio);
    dk::DDX_Check(pDX, IDC_RADIO_NTSC, m_bNtsc);
    dk::DDX_Check(pDX, IDC_RADIO_PAL, m_bPal);
    dk::DDX_Control(pDX, IDC_HDD_SIZE_EDIT, m_edHddSizeGb);
}

dk::BOOL CRPCDlg::PreTranslateMessage(const dk::MSG& msg) {
    // A filtered key skips the dialog manager and goes on to the focused control.
    if (IsFilteredKey(msg)) return dk::FALSE;
    return dk::CDialog::PreTranslateMessage(msg);
}

CPlannerDlg& CRPCDlg::OpenPlanner() {
    return OpenBeside(m_planner, *this);
}

CPlannerDlg* CRPCDlg::Planner() const {
    return OpenOrNull(m_planner);
}

void CRPCDlg::BesideFollows() const {
    // Each accessor gives null while its window is not open, so closed windows are passed over and
    // none is created here.
    if (CPlannerDlg* planner = Planner()) planner->Refresh();
    if (CCamerasDlg* cameras = CamerasWindow()) cameras->Refresh();
    if (CCompareDlg* compare = ComparisonWindow()) compare->Refresh();
}

void CRPCDlg::OnDestroy() {
    // The windows beside it close with their owner.
    if (m_planner) m_planner->DestroyWindow();
    if (m_cameraWindow) m_cameraWindow->DestroyWindow();
    if (m_compare) m_compare->DestroyWindow();
    // Setting the handle to null keeps a second pass from destroying the icon twice.
    if (m_hIcon != nullptr) {
        dk::DestroyIcon(m_hIcon);
        m_hIcon = nullptr;
    }
    dk::CDialog::OnDestroy();
}

namespace {
// 11 entries before the two per-row loops, one per channel row in each loop, and 3 after them.
// Adding a route means raising this count.
constexpr std::size_t kRouteCount = 11 + 2 * kChannelRows + 3;

constexpr std::array<R, kRouteCount> BuildRoutes() {
    std::array<R, kRouteCount> t{};
    std::size_t n = 0;
    t[n++] = R::To(Event::Destroy, dk::kNoId, &CRPCDlg::OnDestroy);
    t[n++] = R::To(Event::Clicked, IDC_CALCULATE, &CRPCDlg::OnCalculate);
    // One entry covers the whole column of boxes; the handler gets the control's id and not a row
    // number.
    t[n++] = R::Range(Event::Clicked, IDC_ENABLE_BASE, IDC_ENABLE_BASE + kChannelRows - 1,
                      &CRPCDlg::OnChannelEnable);
    t[n++] = R::Range(Event::Clicked, IDC_RADIO_4CH, IDC_RADIO_16CH, &CRPCDlg::OnChannelCount);
    // A row's audio change has no immediate effect.
    t[n++] = R::Nothing(Event::SelChange, IDC_AUDIO_BASE, IDC_AUDIO_BASE + kChannelRows - 1);
    t[n++] = R::To(Event::Clicked, IDC_RADIO_HDD_LIST, &CRPCDlg::OnHddSizeFromList);
    t[n++] = R::To(Event::Clicked, IDC_RADIO_HDD_TYPED, &CRPCDlg::OnHddSizeTyped);
    t[n++] = R::To(Event::SelChange, IDC_ALL_RESOLUTION, &CRPCDlg::OnAllResolutionChange);
    t[n++] = R::To(Event::SelChange, IDC_ALL_QUALITY, &CRPCDlg::OnAllQualityChange);
    t[n++] = R::To(Event::SelChange, IDC_ALL_FRAME_RATE, &CRPCDlg::OnAllFrameRateChange);
    t[n++] = R::To(Event::SelChange, IDC_ALL_AUDIO, &CRPCDlg::OnAllAudioChange);
    for (int i = 0; i < kChannelRows; ++i) {
        // Given the base id, the route can hand the handler a row: the list at IDC_RESOLUTION_BASE
        // + 5 arrives as row 5.
        t[n++] = R::Row(Event::SelChange, IDC_RESOLUTION_BASE + i, IDC_RESOLUTION_BASE,
                        &CRPCDlg::OnResolutionChange);
    }
    for (int i = 0; i < kChannelRows; ++i) {
        t[n++] = R::Row(Event::SelChange, IDC_CAMERA_TYPE_BASE + i, IDC_CAMERA_TYPE_BASE,
                        &CRPCDlg::OnCameraTypeChange);
    }
    t[n++] = R::To(Event::SelChange, IDC_ALL_CAMERA_TYPE, &CRPCDlg::OnAllCameraTypeChange);
    t[n++] = R::To(Event::Clicked, IDC_ALL_ENABLE, &CRPCDlg::OnAllEnable);
    t[n++] = R::To(Event::Clicked, IDC_SSC_ON, &CRPCDlg::OnSscOn);
    // The table is evaluated at compile time, where reaching a throw is an error, so too few
    // entries stop the build. Too many do as well, by indexing past the array.
    if (n != kRouteCount) throw "routing table: entry count mismatch";
    return t;
}
} // namespace

std::span<const R> CRPCDlg::Routes() {
    // Static, so the span returned stays valid after the call.
    static constexpr auto kRoutes = BuildRoutes();
    return kRoutes;
}

bool CRPCDlg::Dispatch(dk::Event event, int id) {
    return dk::RouteEvent(*this, Routes(), event, id);
}

} // namespace rpc
