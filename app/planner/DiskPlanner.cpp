// The disk planner's figures for the dialog as it stands: CALCULATE's reading of the
// rows, every entry of the disk-size list, and the planner's own target.
#include "Check.h"
#include "RPCDlg.h"

#include <ctime>
#include <string>
#include <vector>

namespace rpc {

DiskPlan CRPCDlg::PlanNow() const {
    return PlanWith(m_targetDays, m_bays, Layout(), m_spares);
}

DiskPlan CRPCDlg::PlanWith(int targetDays, int bays, DiskLayout layout, int spares) const {
    PlanInput plan;
    std::string listText;
    std::string typedText;
    ReadEstimateInput(plan.estimate, listText, typedText, true);
    const dk::Window& w = GetWindow();
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(w.GetCount(IDC_HDD_SIZE_LIST)));
    for (int i = 0; i < w.GetCount(IDC_HDD_SIZE_LIST); ++i)
        entries.push_back(w.GetLBText(IDC_HDD_SIZE_LIST, i));
    plan.listEntries = entries;
    plan.targetDays = targetDays;
    plan.bays = bays;
    plan.layout = layout;
    plan.spares = spares;
    const CameraRecordings recordings = Recordings();
    plan.recordings = &recordings;
    return PlanDisks(plan);
}

bool CRPCDlg::SetTargetDays(int days) {
    if (!IsValidTargetDays(days)) return false;
    if (days == m_targetDays) return true;
    m_targetDays = days;
    BesideFollows();
    return true;
}

bool CRPCDlg::SetBays(int bays) {
    if (!IsValidBays(bays)) return false;
    if (bays == m_bays) return true;
    m_bays = bays;
    BesideFollows();
    return true;
}

bool CRPCDlg::SetLayout(int layout) {
    if (!IsValidLayout(layout)) return false;
    if (layout == m_layout) return true;
    m_layout = layout;
    BesideFollows();
    return true;
}

bool CRPCDlg::SetSpares(int spares) {
    if (!IsValidSpares(spares)) return false;
    if (spares == m_spares) return true;
    m_spares = spares;
    BesideFollows();
    return true;
}

bool CRPCDlg::SetInstalled(int disks) {
    if (!IsValidBays(disks)) return false;
    if (disks == m_installed) return true;
    m_installed = disks;
    BesideFollows();
    return true;
}

namespace {
std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}
} // namespace

bool CRPCDlg::SetUsed(int centiGB) {
    if (centiGB != 0 && (centiGB < kMinUsedCentiGB || centiGB > kMaxUsedCentiGB)) return false;
    if (centiGB == m_usedCentiGB) return true;
    m_usedCentiGB = centiGB;
    if (m_usedCentiGB > 0 && m_afterCentiDays > 0) m_measuredOn = Today();
    BesideFollows();
    return true;
}

bool CRPCDlg::SetAfter(int centiDays) {
    if (centiDays != 0 && (centiDays < kMinAfterCentiDays || centiDays > kMaxAfterCentiDays)) {
        return false;
    }
    if (centiDays == m_afterCentiDays) return true;
    m_afterCentiDays = centiDays;
    if (m_usedCentiGB > 0 && m_afterCentiDays > 0) m_measuredOn = Today();
    BesideFollows();
    return true;
}

bool CRPCDlg::SetMeasuredOn(std::string_view date) {
    if (!IsMeasurementDate(date)) return false;
    if (date == m_measuredOn) return true;
    m_measuredOn = date;
    BesideFollows();
    return true;
}

bool CRPCDlg::UseAnswer() {
    const DiskPlan plan = PlanNow();
    if (plan.smallestReaching < 0) return false;
    const PlannedDisk& disk = plan.disks[static_cast<std::size_t>(plan.smallestReaching)];
    dk::Window& w = GetWindow();
    // As the user takes it: the source's radio, then the list's entry; the typed size
    // is the answer only while its radio is on already.
    if (!disk.typed) {
        if (w.GetCheck(IDC_RADIO_HDD_LIST) == 0) (void)w.UserClick(IDC_RADIO_HDD_LIST);
        const int index = static_cast<int>(plan.smallestReaching);
        if (w.GetCurSel(IDC_HDD_SIZE_LIST) != index) (void)w.UserPick(IDC_HDD_SIZE_LIST, index);
    }
    SetInstalled(disk.arrayDisks);
    return true;
}

} // namespace rpc
