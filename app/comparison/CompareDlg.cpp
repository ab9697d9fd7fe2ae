/*
 * Shows the owner's comparison of a kept setup with the current table. The window holds no
 * figures: each Refresh asks the owner for a new Comparison, turns it into a report and shows
 * that. Destroying the window also makes the owner drop the kept setup, so the two end together.
 */
#include "CompareDlg.h"

#include "Comparison.h"
#include "RPCDlg.h"
#include "res/Template104.h"

#include <array>
#include <string>

namespace rpc {

namespace {

using dk::Event;
using R = dk::Route<CCompareDlg>;

} // namespace

CCompareDlg::CCompareDlg(CRPCDlg& owner) : CBesideDlg(Template104(), owner) {}

CCompareDlg::~CCompareDlg() {
    DestroyWindow();
}

dk::BOOL CCompareDlg::OnInitDialog() {
    dk::CDialog::OnInitDialog();
    Refresh();
    FollowOwner();
    return dk::TRUE;
}

void CCompareDlg::OnDestroy() {
    CBesideDlg::OnDestroy();
    // A is kept for this window only.
    m_owner.ForgetKept();
}

void CCompareDlg::Refresh() {
    if (!HasWindow() || !m_owner.HasWindow()) return;
    const std::optional<Comparison> c = m_owner.CompareNow();
    // The owner opens this window before it stores A, so the first Refresh, from OnInitDialog, can
    // find nothing to compare.
    if (!c) return;
    const dk::Window::Batch batch(GetWindow());
    GetWindow().SetCaption(CompareCaption(m_owner.KeptSite()));
    Show(ComparisonReport(*c, m_owner.KeptSite()));
}

std::span<const R> CCompareDlg::Routes() {
    // Not constexpr: the close handler is the base class's.
    static const std::array<R, 5> kRoutes = {
        R::To(Event::Destroy, dk::kNoId, &CCompareDlg::OnDestroy),
        R::To(Event::Clicked, dk::IDCANCEL, &CCompareDlg::OnClose),
        R::Nothing(Event::SelChange, IDC_CMP_TOTALS, IDC_CMP_TOTALS),
        R::Nothing(Event::SelChange, IDC_CMP_CHANNELS, IDC_CMP_CHANNELS),
        R::Nothing(Event::SelChange, IDC_CMP_DISKS, IDC_CMP_DISKS),
    };
    return kRoutes;
}

bool CCompareDlg::Dispatch(dk::Event event, int id) {
    return dk::RouteEvent(*this, Routes(), event, id);
}

} // namespace rpc
