// The disk planner's figures for the dialog as it stands: CALCULATE's reading of the
// rows, every entry of the disk-size list, and the planner's own target.
#include "Check.h"
#include "PrintPage.h"
#include "RPCDlg.h"

#include <string>
#include <vector>

namespace rpc {

DiskPlan CRPCDlg::PlanNow() const {
    return PlanWith(m_targetDays, m_bays, Layout(), m_spares);
}

// Takes the four settings as arguments and changes nothing in the dialog, so a caller can work out
// a plan for values that are not in force.
DiskPlan CRPCDlg::PlanWith(int targetDays, int bays, DiskLayout layout, int spares) const {
    PlanInput plan;
    std::string listText;
    std::string typedText;
    ReadEstimateInput(plan.estimate, listText, typedText, true);
    const dk::Window& w = GetWindow();
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(w.GetCount(IDC_HDD_SIZE_LIST)));
    // Entries go in by list order; UseAnswer later uses an index of the plan's disks as an index
    // of this list.
    for (int i = 0; i < w.GetCount(IDC_HDD_SIZE_LIST); ++i)
        entries.push_back(w.GetLBText(IDC_HDD_SIZE_LIST, i));
    plan.listEntries = entries;
    plan.targetDays = targetDays;
    plan.bays = bays;
    plan.layout = layout;
    plan.spares = spares;
    const CameraRecordings recordings = Recordings();
    // The plan holds only a pointer, so recordings has to be a named local that lives until
    // PlanDisks returns.
    plan.recordings = &recordings;
    return PlanDisks(plan);
}

// The result says whether the value is acceptable, not whether it changed: an equal value returns
// true without calling BesideFollows.
bool CRPCDlg::SetPlannerNumber(int& member, int value, bool valid) {
    if (!valid) return false;
    if (value == member) return true;
    member = value;
    BesideFollows();
    return true;
}

bool CRPCDlg::SetTargetDays(int days) {
    return SetPlannerNumber(m_targetDays, days, IsValidTargetDays(days));
}

bool CRPCDlg::SetBays(int bays) {
    return SetPlannerNumber(m_bays, bays, IsValidBays(bays));
}

bool CRPCDlg::SetLayout(int layout) {
    return SetPlannerNumber(m_layout, layout, IsValidLayout(layout));
}

bool CRPCDlg::SetSpares(int spares) {
    return SetPlannerNumber(m_spares, spares, IsValidSpares(spares));
}

bool CRPCDlg::SetInstalled(int disks) {
    return SetPlannerNumber(m_installed, disks, IsValidBays(disks));
}

// Zero passes whatever the minimum, as it stands for a cleared measurement.
bool CRPCDlg::SetMeasure(int& member, int value, std::int64_t min, std::int64_t max) {
    const bool valid = value == 0 || (value >= min && value <= max);
    if (!valid || value == member) return valid;
    // A measurement entered or changed is dated today.
    if (value > 0 && (&member == &m_usedCentiGB ? m_afterCentiDays : m_usedCentiGB) > 0) {
        // Only a complete pair is dated: with used at 41250 and after still 0 nothing happens, and
        // entering after then sets the date. Clearing a value keeps the old date. The date is set
        // before SetPlannerNumber, so whatever follows the change already finds it.
        m_measuredOn = LocalNow("%Y-%m-%d");
    }
    return SetPlannerNumber(member, value, true);
}

bool CRPCDlg::SetUsed(int centiGB) {
    return SetMeasure(m_usedCentiGB, centiGB, kMinUsedCentiGB, kMaxUsedCentiGB);
}

bool CRPCDlg::SetAfter(int centiDays) {
    return SetMeasure(m_afterCentiDays, centiDays, kMinAfterCentiDays, kMaxAfterCentiDays);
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
    // A negative index means that no disk reaches the target; nothing has been touched at this
    // point.
    if (plan.smallestReaching < 0) return false;
    const PlannedDisk& disk = plan.disks[static_cast<std::size_t>(plan.smallestReaching)];
    dk::Window& w = GetWindow();
    // As the user takes it: the source's radio, then the list's entry; the typed size
    // is the answer only while its radio is on already.
    if (!disk.typed) {
        // The click and the pick are each skipped where the window already stands that way, so
        // taking the same answer twice sends no further user events.
        if (w.GetCheck(IDC_RADIO_HDD_LIST) == 0) (void)w.UserClick(IDC_RADIO_HDD_LIST);
        const int index = static_cast<int>(plan.smallestReaching);
        if (w.GetCurSel(IDC_HDD_SIZE_LIST) != index) (void)w.UserPick(IDC_HDD_SIZE_LIST, index);
    }
    // The installed count follows the answer, so the check is then made for the disks just chosen.
    SetInstalled(disk.arrayDisks);
    return true;
}

} // namespace rpc
