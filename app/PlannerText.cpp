#include "PlannerText.h"

#include "Estimate.h"

#include <algorithm>

namespace rpc {

std::string PlannerFigure(double value) {
    return FormatFixed(value, 2);
}

std::string PlannerNotes(const DiskPlan& plan, std::size_t disk) {
    const PlannedDisk& d = plan.disks[disk];
    const std::string days = std::to_string(plan.targetDays) + " days";
    // The typed size may read like a list entry: say which it is.
    std::string notes = d.typed ? "the typed size, " : "";
    if (d.used) notes += "used by CALCULATE, ";
    notes += (d.reaches ? "reaches " : "short of ") + days;
    if (plan.smallestReaching == static_cast<int>(disk)) notes += ", smallest to reach " + days;
    return notes;
}

double PlannerBarScale(const DiskPlan& plan) {
    double scale = plan.targetDays;
    for (const PlannedDisk& d : plan.disks)
        scale = std::max(scale, d.days);
    return scale;
}

} // namespace rpc
