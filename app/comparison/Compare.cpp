// The comparison's A: a setup kept on a dialog of its own, figured against the
// planner's target, bays and layout beside the table as it stands.
#include "CompareDlg.h"
#include "Comparison.h"
#include "RPCDlg.h"

namespace rpc {

namespace {
// Both sides against the planner's target, bays, layout and spares.
ComparedSide SideOf(const CRPCDlg& dlg, const CRPCDlg& planner) {
    ComparedSide side;
    side.plan =
        dlg.PlanWith(planner.TargetDays(), planner.Bays(), planner.Layout(), planner.Spares());
    // Each channel as it records.
    side.gbPerDay = dlg.RowDays(true);
    for (std::size_t i = 0; i < side.names.size(); ++i)
        side.names[i] = dlg.Cameras()[i].name;
    return side;
}
} // namespace

void CRPCDlg::KeepForComparison() {
    auto kept = std::make_unique<CRPCDlg>();
    kept->KeepNoUndo();
    if (!kept->Create()) return;
    kept->TakeStateOf(*this);
    // The window first: making it anew forgets what its last one kept.
    OpenComparison();
    m_kept = std::move(kept);
    BesideFollows();
}

std::string CRPCDlg::KeepPlanForComparison(const Plan& plan) {
    std::string error;
    std::unique_ptr<CRPCDlg> kept = TryPlan(plan, error);
    if (!kept) return error;
    OpenComparison();
    m_kept = std::move(kept);
    BesideFollows();
    return {};
}

void CRPCDlg::ForgetKept() {
    m_kept.reset();
}

const std::string& CRPCDlg::KeptSite() const {
    static const std::string kNone;
    return m_kept ? m_kept->Site() : kNone;
}

std::optional<Comparison> CRPCDlg::CompareNow() const {
    if (!m_kept || ComparisonWindow() == nullptr) return std::nullopt;
    return Compare(SideOf(*m_kept, *this), SideOf(*this, *this));
}

CCompareDlg& CRPCDlg::OpenComparison() {
    return OpenBeside(m_compare, *this);
}

CCompareDlg* CRPCDlg::ComparisonWindow() const {
    return OpenOrNull(m_compare);
}

} // namespace rpc
