#include "res/Template104.h"

#include "Comparison.h"
#include "Dialog.h"
#include "PlannerText.h"
#include "res/BesideTemplate.h"

#include <array>

namespace rpc {
namespace {

using dk::ControlKind;
using dk::kNoId;
namespace st = dk::style;

// What A and B are and the target they share on top, the totals below, then the
// channels and the disks side by side: every figure without scrolling. As narrow as
// the planner, to stand beside the calculator on a 1920-pixel screen.
constexpr int kMargin = 7;
constexpr int kWidth = 384;
constexpr int kTotalsTop = 46;
constexpr int kTotalsHeight = 106; // its seven rows
constexpr int kListsTop = kTotalsTop + kTotalsHeight + 16;
constexpr int kListsHeight = 216; // sixteen channels
constexpr int kDisksX = 240;
constexpr int kBottom = kListsTop + kListsHeight + 4;
constexpr std::uint32_t kLabel = st::kGroup;
constexpr std::uint32_t kList = st::kTabStop | st::kBorder;

constexpr std::array<dk::ControlTemplate, 10> kControls = {{
    {IDC_CMP_WHAT, ControlKind::Static, kCompareWhat, kMargin, 7, kWidth - 2 * kMargin, 10, kLabel},
    {kNoId, ControlKind::Static, kPlannerTarget, kMargin, 21, 143, 10, kLabel},
    {IDC_CMP_TARGET, ControlKind::Static, "", 150, 21, 60, 10, kLabel},
    {kNoId, ControlKind::Static, kCompareTotals, kMargin, kTotalsTop - 10, 100, 10, kLabel},
    {IDC_CMP_TOTALS, ControlKind::ListView, "", kMargin, kTotalsTop, kWidth - 2 * kMargin,
     kTotalsHeight, kList},
    {kNoId, ControlKind::Static, kCompareChannels, kMargin, kListsTop - 10, kDisksX - kMargin - 6,
     10, kLabel},
    {IDC_CMP_CHANNELS, ControlKind::ListView, "", kMargin, kListsTop, kDisksX - kMargin - 6,
     kListsHeight, kList},
    {kNoId, ControlKind::Static, kCompareDisks, kDisksX, kListsTop - 10, kWidth - kDisksX - kMargin,
     10, kLabel},
    {IDC_CMP_DISKS, ControlKind::ListView, "", kDisksX, kListsTop, kWidth - kDisksX - kMargin,
     kListsHeight, kList},
    // The close box's command as a control a keyboard and a small screen reach too.
    {dk::IDCANCEL, ControlKind::PushButton, kCompareClose, kWidth - kMargin - 50, kBottom, 50, 14,
     st::kTabStop},
}};

constexpr dk::DialogTemplate kTemplate104 =
    BesideTemplate(IDD_COMPARISON, kCompareTitle, kWidth, kBottom + 14 + kMargin, kControls);

} // namespace

const dk::DialogTemplate& Template104() {
    return kTemplate104;
}

} // namespace rpc
