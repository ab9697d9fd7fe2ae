// The disk planner's figures for the dialog as it stands: CALCULATE's reading of the
// rows, every entry of the disk-size list, and the planner's own target.
#include "RPCDlg.h"

#include <string>
#include <vector>

namespace rpc {

DiskPlan CRPCDlg::PlanNow() const {
    return PlanWith(m_targetDays, m_bays);
}

DiskPlan CRPCDlg::PlanWith(int targetDays, int bays) const {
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

} // namespace rpc
