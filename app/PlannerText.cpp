#include "PlannerText.h"

#include "Estimate.h"

#include <algorithm>

namespace rpc {

namespace {
constexpr std::string_view kTypedWords = "the typed size, ";
constexpr std::string_view kUsedWords = "used by CALCULATE, ";
constexpr std::string_view kReachesWords = "reaches ";
constexpr std::string_view kShortWords = "short of ";
constexpr std::string_view kSmallestWords = ", smallest to reach ";
} // namespace

std::string PlannerFigure(double value) {
    return FormatFixed(value, 2);
}

std::string PlannerNotes(const DiskPlan& plan, std::size_t disk) {
    const PlannedDisk& d = plan.disks[disk];
    const std::string days = std::to_string(plan.targetDays) + " days";
    // The typed size may read like a list entry: say which it is.
    std::string notes(d.typed ? kTypedWords : std::string_view());
    if (d.used) notes += kUsedWords;
    notes.append(d.reaches ? kReachesWords : kShortWords).append(days);
    if (plan.smallestReaching == static_cast<int>(disk)) notes.append(kSmallestWords).append(days);
    return notes;
}

PlannerMarks ReadPlannerNotes(std::string_view notes) {
    PlannerMarks marks;
    if (notes.starts_with(kTypedWords)) notes.remove_prefix(kTypedWords.size());
    marks.used = notes.starts_with(kUsedWords);
    if (marks.used) notes.remove_prefix(kUsedWords.size());
    marks.reaches = notes.starts_with(kReachesWords);
    marks.smallest = notes.find(kSmallestWords) != std::string_view::npos;
    return marks;
}

std::vector<dk::ListRow> PlannerRows(const DiskPlan& plan) {
    const double scale = PlannerBarScale(plan);
    const std::string target = std::to_string(plan.targetDays);
    std::vector<dk::ListRow> rows;
    rows.reserve(plan.disks.size());
    for (std::size_t i = 0; i < plan.disks.size(); ++i) {
        const PlannedDisk& d = plan.disks[i];
        dk::ListRow row;
        std::string spoken = PlannerFigure(d.days);
        spoken.append(" of ").append(target).append(" days");
        row.cells = {d.size, PlannerFigure(d.hours), PlannerFigure(d.days), std::move(spoken),
                     PlannerNotes(plan, i)};
        row.strong = d.used || plan.smallestReaching == static_cast<int>(i);
        row.bar = {.value = d.days, .scale = scale, .mark = static_cast<double>(plan.targetDays)};
        rows.push_back(std::move(row));
    }
    return rows;
}

double PlannerBarScale(const DiskPlan& plan) {
    double scale = plan.targetDays;
    for (const PlannedDisk& d : plan.disks)
        scale = std::max(scale, d.days);
    return scale;
}

} // namespace rpc
