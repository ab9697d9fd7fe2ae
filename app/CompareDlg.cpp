/*
 * Fills a modeless window that compares the kept side A with the calculator as it stands. Opening
 * it puts in the columns, fills the three lists once and then follows the owner, whose later
 * changes lead back to Refresh. Refresh asks the owner for a new Comparison each time and rewrites
 * the texts and lists from it, so the dialog stores no figures of its own. Destroying the window
 * makes the owner forget A.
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

// Each list's columns with their widths in dialog units (0: the rest of the list's
// width, less its border and a vertical scroll bar); figures stand right.
struct Column {
    std::string_view heading;
    int width;
    bool figure;
};
constexpr std::array<Column, 4> kTotalsColumns = {{{kCompareTotalsColumns[0], 0, false},
                                                   {kCompareTotalsColumns[1], 62, true},
                                                   {kCompareTotalsColumns[2], 62, true},
                                                   {kCompareTotalsColumns[3], 62, true}}};
constexpr std::array<Column, 5> kChannelColumns = {{{kCompareChannelColumns[0], 32, false},
                                                    {kCompareChannelColumns[1], 47, true},
                                                    {kCompareChannelColumns[2], 47, true},
                                                    {kCompareChannelColumns[3], 36, true},
                                                    {kCompareChannelColumns[4], 0, false}}};
constexpr std::array<Column, 4> kDiskColumns = {{{kCompareDiskColumns[0], 0, false},
                                                 {kCompareDiskColumns[1], 29, true},
                                                 {kCompareDiskColumns[2], 29, true},
                                                 {kCompareDiskColumns[3], 29, true}}};

template <std::size_t N>
void InsertColumns(dk::Window& w, int id, const std::array<Column, N>& columns) {
    // A list 200 wide with kChannelColumns leaves 200 - 14 - (32 + 47 + 47 + 36) = 24 for its last
    // column. Only one column of a list may have width 0: with two, each would get the whole rest.
    int rest = w.At(id).tmpl->w - 14;
    for (const Column& c : columns)
        rest -= c.width;
    for (const Column& c : columns) {
        w.InsertColumn(id, {.heading = std::string(ColumnHeading(c.heading)),
                            .width = c.width == 0 ? rest : c.width,
                            .align = c.figure ? dk::Align::Right : dk::Align::Left});
    }
}

} // namespace

CCompareDlg::CCompareDlg(CRPCDlg& owner) : CBesideDlg(Template104(), owner) {}

// OnDestroy calls into the owner, so the calculator must still exist when this dialog is
// destroyed.
CCompareDlg::~CCompareDlg() {
    DestroyWindow();
}

dk::BOOL CCompareDlg::OnInitDialog() {
    dk::CDialog::OnInitDialog();
    dk::Window& w = GetWindow();
    // The columns go in before Refresh sets rows for them, and following starts last, so no change
    // of the owner refreshes a list without columns.
    InsertColumns(w, IDC_CMP_TOTALS, kTotalsColumns);
    InsertColumns(w, IDC_CMP_CHANNELS, kChannelColumns);
    InsertColumns(w, IDC_CMP_DISKS, kDiskColumns);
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
    // Without a comparison the window keeps what it showed before.
    if (!c) return;
    dk::Window& w = GetWindow();
    // A named object, so that it lasts to the end of the method and spans all the setters below; a
    // temporary would end on this line.
    const dk::Window::Batch batch(w);
    w.SetCaption(CompareCaption(m_owner.KeptSite()));
    w.SetText(IDC_CMP_WHAT, CompareSideA(m_owner.KeptSite()));
    w.SetText(IDC_CMP_TARGET, std::to_string(c->targetDays));
    w.SetRows(IDC_CMP_TOTALS, CompareTotalsRows(*c));
    w.SetRows(IDC_CMP_CHANNELS, CompareChannelRows(*c));
    w.SetRows(IDC_CMP_DISKS, CompareDiskRows(*c));
}

// The table is static because the returned span only points to it and must stay valid after the
// call.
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
