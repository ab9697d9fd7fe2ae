/*
 * Turns a control's id into the text a screen reader speaks for it, in the user's language. Ids
 * with a name of their own are looked up first in a fixed table; the rest are resolved by
 * arithmetic, as a column's base id plus a zero-based row. The first match returns, so the order
 * of the lookups decides which name an id gets. An id that nothing matches yields an empty string.
 */
#include "AccessibleNames.h"

#include "CamerasText.h"
#include "CheckText.h"
#include "PlannerText.h"
#include "res/Labels.h"
#include "res/Resource.h"

#include <array>
#include <string_view>

namespace rpc {

namespace {
// Both texts are views that own nothing, so they must point at storage that lasts as long as the
// table, such as string literals.
struct Named {
    int id;
    std::string_view name;
    std::string_view qualifier = {}; // tells apart controls under one label, after a blank
};

// The texts stay untranslated here and pass through dk::Tr at lookup, because a compile-time table
// cannot know the user's language. Raise the array's size with each added entry: too small a size
// does not compile, too large a one leaves blank entries with id 0.
constexpr std::array<Named, 44> kNamed = {{
    {IDC_ALL_ENABLE, dk::N_("ALL Enable")},
    {IDC_TOTAL_HOUR, kTotalPerHourLabel.name},
    {IDC_TOTAL_DAY, kTotalPerDayLabel.name},
    {IDC_HDD_USED, kHddUsedLabel.name, dk::N_("used")},
    {IDC_HDD_HOURS, kHoursToFullLabel.name},
    {IDC_HDD_DAYS, kDaysToFullLabel.name},
    {IDC_HDD_SIZE_LIST, kHddSizeFrame.name, dk::N_("list")},
    {IDC_HDD_SIZE_EDIT, kHddSizeFrame.name, dk::N_("typed in GB")},
    {IDC_RADIO_HDD_LIST, kHddSizeFrame.name, dk::N_("from the list")},
    {IDC_RADIO_HDD_TYPED, kHddSizeFrame.name, dk::N_("typed")},
    {IDC_LOGO, dk::N_("Logo")},
    {IDC_LEGEND_CIF, dk::N_("Legend CIF")},
    {IDC_LEGEND_2CIF, dk::N_("Legend 2CIF")},
    {IDC_LEGEND_D1, dk::N_("Legend D1")},
    {IDC_LEGEND_WD1, dk::N_("Legend WD1")},
    // The planner's values and fields are named by the labels before them.
    {IDC_PLAN_SITE, kPlannerSite},
    {IDC_PLAN_PREPARED, kPlannerPrepared},
    {IDC_PLAN_CUSTOMER, kPlannerCustomer},
    {IDC_PLAN_ROWS, kPlannerRows},
    {IDC_PLAN_MB_PER_HOUR, kPlannerMbPerHour},
    {IDC_PLAN_GB_PER_DAY, kPlannerGbPerDay},
    {IDC_PLAN_MBIT_PER_SECOND, kPlannerMbitPerSecond},
    {IDC_PLAN_TARGET, kPlannerTarget},
    {IDC_PLAN_TARGET_TB, kPlannerTargetTB},
    {IDC_PLAN_BAYS, kPlannerBays},
    {IDC_PLAN_ANSWER, dk::N_("Answer")},
    {IDC_PLAN_TARGET_RANGE, dk::N_("Target range")},
    {IDC_PLAN_BAYS_RANGE, dk::N_("Bays range")},
    {IDC_PLAN_LAYOUT, kPlannerLayout},
    {IDC_PLAN_SPARES, kPlannerSpares},
    {IDC_PLAN_SPARES_RANGE, dk::N_("Spare disks range")},
    {IDC_PLAN_INSTALLED, kCheckInstalled},
    {IDC_PLAN_INSTALLED_RANGE, dk::N_("Disks installed range")},
    {IDC_PLAN_USED, kCheckUsed},
    {IDC_PLAN_AFTER, kCheckAfter},
    {IDC_PLAN_MEASURE_RANGE, dk::N_("Measurement range")},
    {IDC_PLAN_CHECK_DISKS, kCheckDisks},
    {IDC_PLAN_CHECK_USABLE, kCheckUsable},
    {IDC_PLAN_MEASURED, kCheckMeasured},
    {IDC_PLAN_ESTIMATED, kCheckEstimated},
    {IDC_PLAN_DIFFERENCE, kCheckDifference},
    {IDC_PLAN_FORECAST, kCheckForecast},
    {IDC_PLAN_VERDICT, dk::N_("Verdict")},
    {IDC_PLAN_DISKS, kPlannerDisks},
}};

// Rows count from 0 but are spoken from 1, so row 0 gives "CH# 1 ". The trailing blank lets
// callers append the heading directly.
std::string RowName(int row) {
    return row == kAllRow ? "ALL " : "CH# " + std::to_string(row + 1) + " ";
}
} // namespace

std::string AccessibleNameOf(int id) {
    for (const auto& named : kNamed) {
        if (named.id != id) continue;
        std::string name(dk::Tr(named.name));
        // The qualifier is translated apart from the name and always follows it, so the list of
        // disk sizes is spoken as its frame's name, a blank and "list".
        if (!named.qualifier.empty()) name.append(" ").append(dk::Tr(named.qualifier));
        return name;
    }
    for (const Column& column : kHeadedColumns) {
        // For example, an id of base + 2 gives row 2, spoken as "CH# 3 " and the heading. Column
        // bases must lie more than kAllRow apart, or an earlier column claims a later one's ids.
        const int row = id - column.base;
        if (row < 0 || row > kAllRow) continue;
        // The ALL row has no outputs.
        if (row == kAllRow &&
            (column.base == IDC_DATA_HOUR_BASE || column.base == IDC_DATA_DAY_BASE))
            return {};
        return RowName(row) + std::string(dk::Tr(column.heading.spoken));
    }
    // The cameras' fields by their row and column, as the table's.
    struct CameraColumn {
        int base;
        std::string_view name;
    };
    constexpr std::array<CameraColumn, 6> kCameraColumns = {{
        {IDC_CAM_NAME_BASE, kCameraName},
        {IDC_CAM_MODE_BASE, kCameraRecording},
        {IDC_CAM_NUMBER_BASE, dk::N_("Share of time or hours a day")},
        {IDC_CAM_KEPT_BASE, kCameraKept},
        {IDC_CAM_DAY_BASE, kCameraDay},
        {IDC_CAM_RECORDED_BASE, kCameraRecorded},
    }};
    for (const CameraColumn& column : kCameraColumns) {
        const int row = id - column.base;
        // Here the ALL row is named in all six columns, unlike the outputs above.
        if (row >= 0 && row <= kAllRow) return RowName(row) + std::string(dk::Tr(column.name));
    }
    if (id == IDC_CAM_TOTAL_DAY || id == IDC_CAM_TOTAL_RECORDED) {
        return std::string(dk::Tr(kCameraTotal)) + " " +
               std::string(dk::Tr(id == IDC_CAM_TOTAL_DAY ? kCameraDay : kCameraRecorded));
    }
    if (id == IDC_CAM_RANGE) return std::string(dk::Tr("Range"));
    // Enable boxes are named by their row; the ALL box is named above, labels speak their text.
    const int row = id - IDC_ENABLE_BASE;
    if (row >= 0 && row < kChannelRows) return RowName(row) + std::string(dk::Tr("Enable"));
    return {};
}

} // namespace rpc
