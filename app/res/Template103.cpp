#include "res/Template103.h"

#include "CheckText.h"
#include "Dialog.h"
#include "PlannerText.h"
#include "res/BesideTemplate.h"

#include <array>

namespace rpc {
namespace {

using dk::ControlKind;
using dk::kNoId;
namespace st = dk::style;

// Labels on the left, each right before the value or field it names (a screen reader
// reads them in this order and names a field after the label before it), the disks
// below. Narrow enough to stand beside the calculator on a 1920-pixel screen.
constexpr int kMargin = 7;
constexpr int kValueX = 150;
constexpr int kWidth = 390;
constexpr int kLabelW = kValueX - kMargin - 4;
constexpr int kTop = 30;              // below the site's and the people's rows
constexpr int kLayoutTop = kTop + 99; // the layout and the spares, below the bays
constexpr int kAnswerTop = kTop + 129;
constexpr int kListTop = kTop + 153;
constexpr int kListHeight = 122; // every disk of the list and the typed size, without scrolling
constexpr std::uint32_t kLabel = st::kGroup;
constexpr std::uint32_t kField = st::kTabStop | st::kBorder | st::kAutoHScroll;

constexpr int kRangeX = kValueX + 50; // right of the number fields
// Who prepared the plan and the customer share a row below the site.
constexpr int kPersonW = 95;
constexpr int kCustomerX = kValueX + kPersonW + 6;
constexpr int kCustomerLabelW = 38;
// The check after installation: its fields, then its figures in two columns.
constexpr int kCheckTop = kListTop + kListHeight + 6;
constexpr int kCheckLabelW = 100;
constexpr int kCheckValueX = kMargin + kCheckLabelW + 2;
constexpr int kCheckValueW = 80;
constexpr int kCheckRightX = kWidth / 2 + 4;
constexpr int kButtonsTop = kCheckTop + 114;
constexpr std::array<dk::ControlTemplate, 54> kControls = {{
    {kNoId, ControlKind::Static, kPlannerSite, kMargin, 9, kLabelW, 10, kLabel},
    {IDC_PLAN_SITE, ControlKind::Edit, "", kValueX, 7, kWidth - kValueX - kMargin, 12, kField},
    {kNoId, ControlKind::Static, kPlannerPrepared, kMargin, 23, kLabelW, 10, kLabel},
    {IDC_PLAN_PREPARED, ControlKind::Edit, "", kValueX, 21, kPersonW, 12, kField},
    {kNoId, ControlKind::Static, kPlannerCustomer, kCustomerX, 23, kCustomerLabelW, 10, kLabel},
    {IDC_PLAN_CUSTOMER, ControlKind::Edit, "", kCustomerX + kCustomerLabelW + 2, 21,
     kWidth - kMargin - (kCustomerX + kCustomerLabelW + 2), 12, kField},
    {kNoId, ControlKind::Static, kPlannerRows, kMargin, kTop + 7, kLabelW, 10, kLabel},
    {IDC_PLAN_ROWS, ControlKind::Static, "", kValueX, kTop + 7, 80, 10, kLabel},
    {kNoId, ControlKind::Static, kPlannerMbPerHour, kMargin, kTop + 19, kLabelW, 10, kLabel},
    {IDC_PLAN_MB_PER_HOUR, ControlKind::Static, "", kValueX, kTop + 19, 80, 10, kLabel},
    {kNoId, ControlKind::Static, kPlannerGbPerDay, kMargin, kTop + 31, kLabelW, 10, kLabel},
    {IDC_PLAN_GB_PER_DAY, ControlKind::Static, "", kValueX, kTop + 31, 80, 10, kLabel},
    {kNoId, ControlKind::Static, kPlannerMbitPerSecond, kMargin, kTop + 43, kLabelW, 10, kLabel},
    {IDC_PLAN_MBIT_PER_SECOND, ControlKind::Static, "", kValueX, kTop + 43, 80, 10, kLabel},
    {kNoId, ControlKind::Static, kPlannerTarget, kMargin, kTop + 57, kLabelW, 10, kLabel},
    {IDC_PLAN_TARGET, ControlKind::Edit, "", kValueX, kTop + 55, 44, 12,
     kField | st::kNumber | st::kRight},
    {IDC_PLAN_TARGET_RANGE, ControlKind::Static, "", kRangeX, kTop + 57, kWidth - kRangeX - kMargin,
     10, kLabel},
    {kNoId, ControlKind::Static, kPlannerTargetTB, kMargin, kTop + 71, kLabelW, 10, kLabel},
    {IDC_PLAN_TARGET_TB, ControlKind::Static, "", kValueX, kTop + 71, 80, 10, kLabel},
    {kNoId, ControlKind::Static, kPlannerBays, kMargin, kTop + 85, kLabelW, 10, kLabel},
    {IDC_PLAN_BAYS, ControlKind::Edit, "", kValueX, kTop + 83, 44, 12,
     kField | st::kNumber | st::kRight},
    {IDC_PLAN_BAYS_RANGE, ControlKind::Static, "", kRangeX, kTop + 85, kWidth - kRangeX - kMargin,
     10, kLabel},
    {kNoId, ControlKind::Static, kPlannerLayout, kMargin, kLayoutTop + 2, kLabelW, 10, kLabel},
    {IDC_PLAN_LAYOUT, ControlKind::ComboBox, "", kValueX, kLayoutTop, 90, 80,
     st::kTabStop | st::kVScroll},
    {kNoId, ControlKind::Static, kPlannerSpares, kMargin, kLayoutTop + 16, kLabelW, 10, kLabel},
    {IDC_PLAN_SPARES, ControlKind::Edit, "", kValueX, kLayoutTop + 14, 44, 12,
     kField | st::kNumber | st::kRight},
    {IDC_PLAN_SPARES_RANGE, ControlKind::Static, "", kRangeX, kLayoutTop + 16,
     kWidth - kRangeX - kMargin, 10, kLabel},
    // The answer, above the disks it comes from.
    {IDC_PLAN_ANSWER, ControlKind::Static, "", kMargin, kAnswerTop, kWidth - 2 * kMargin, 10,
     kLabel},
    {kNoId, ControlKind::Static, kPlannerDisks, kMargin, kListTop - 10, 100, 10, kLabel},
    {IDC_PLAN_DISKS, ControlKind::ListView, "", kMargin, kListTop, kWidth - 2 * kMargin,
     kListHeight, st::kTabStop | st::kBorder},
    // The check after installation, below the disks.
    {kNoId, ControlKind::Static, kCheckTitle, kMargin, kCheckTop, kWidth - 2 * kMargin, 10, kLabel},
    {kNoId, ControlKind::Static, kCheckInstalled, kMargin, kCheckTop + 14, kLabelW, 10, kLabel},
    {IDC_PLAN_INSTALLED, ControlKind::Edit, "", kValueX, kCheckTop + 12, 44, 12,
     kField | st::kNumber | st::kRight},
    {IDC_PLAN_INSTALLED_RANGE, ControlKind::Static, "", kRangeX, kCheckTop + 14,
     kWidth - kRangeX - kMargin, 10, kLabel},
    {kNoId, ControlKind::Static, kCheckUsed, kMargin, kCheckTop + 28, kLabelW, 10, kLabel},
    {IDC_PLAN_USED, ControlKind::Edit, "", kValueX, kCheckTop + 26, 60, 12, kField | st::kRight},
    {kNoId, ControlKind::Static, kCheckAfter, kValueX + 66, kCheckTop + 28, 70, 10, kLabel},
    {IDC_PLAN_AFTER, ControlKind::Edit, "", kValueX + 140, kCheckTop + 26, 50, 12,
     kField | st::kRight},
    {IDC_PLAN_MEASURE_RANGE, ControlKind::Static, "", kMargin, kCheckTop + 41, kWidth - 2 * kMargin,
     10, kLabel},
    {kNoId, ControlKind::Static, kCheckDisks, kMargin, kCheckTop + 53, kCheckLabelW, 10, kLabel},
    {IDC_PLAN_CHECK_DISKS, ControlKind::Static, "", kCheckValueX, kCheckTop + 53, kCheckValueW, 10,
     kLabel},
    {kNoId, ControlKind::Static, kCheckUsable, kCheckRightX, kCheckTop + 53, kCheckLabelW, 10,
     kLabel},
    {IDC_PLAN_CHECK_USABLE, ControlKind::Static, "", kCheckRightX + kCheckValueX - kMargin,
     kCheckTop + 53, kCheckValueW, 10, kLabel},
    {kNoId, ControlKind::Static, kCheckMeasured, kMargin, kCheckTop + 65, kCheckLabelW, 10, kLabel},
    {IDC_PLAN_MEASURED, ControlKind::Static, "", kCheckValueX, kCheckTop + 65, kCheckValueW, 10,
     kLabel},
    {kNoId, ControlKind::Static, kCheckEstimated, kCheckRightX, kCheckTop + 65, kCheckLabelW, 10,
     kLabel},
    {IDC_PLAN_ESTIMATED, ControlKind::Static, "", kCheckRightX + kCheckValueX - kMargin,
     kCheckTop + 65, kCheckValueW, 10, kLabel},
    {kNoId, ControlKind::Static, kCheckDifference, kMargin, kCheckTop + 77, kCheckLabelW, 10,
     kLabel},
    {IDC_PLAN_DIFFERENCE, ControlKind::Static, "", kCheckValueX, kCheckTop + 77, kCheckValueW, 10,
     kLabel},
    {kNoId, ControlKind::Static, kCheckForecast, kCheckRightX, kCheckTop + 77, kCheckLabelW, 10,
     kLabel},
    {IDC_PLAN_FORECAST, ControlKind::Static, "", kCheckRightX + kCheckValueX - kMargin,
     kCheckTop + 77, kCheckValueW, 10, kLabel},
    {IDC_PLAN_VERDICT, ControlKind::Static, "", kMargin, kCheckTop + 90, kWidth - 2 * kMargin, 20,
     kLabel},
    // The answer taken into the calculator's disk size.
    {IDC_PLAN_USE, ControlKind::PushButton, kPlannerUseNone, kMargin, kButtonsTop, 120, 14,
     st::kTabStop},
    // The close box's command as a control a keyboard and a small screen reach too.
    {dk::IDCANCEL, ControlKind::PushButton, kPlannerClose, kWidth - kMargin - 50, kButtonsTop, 50,
     14, st::kTabStop},
}};

constexpr dk::DialogTemplate kTemplate103 =
    BesideTemplate(IDD_DISK_PLANNER, kPlannerTitle, kWidth, kButtonsTop + 14 + kMargin, kControls);

} // namespace

const dk::DialogTemplate& Template103() {
    return kTemplate103;
}

} // namespace rpc
