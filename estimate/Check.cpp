/*
 * Sets the disk use measured on a recorder against the plan's estimate and judges whether the
 * installed disks keep the target. The reading becomes gigabytes a day and megabytes an hour; from
 * these follow the capacity needed, the forecast for the installed array and the smallest list
 * disk that would do. The plan's figures come from PlanDisks, and the array arithmetic is shared
 * with it.
 */
#include "Check.h"

namespace rpc {

bool IsMeasurementDate(std::string_view date) {
    if (date.empty()) return true;
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    for (std::size_t i = 0; i < date.size(); ++i) {
        // Only the shape is tested, digits around two dashes; month and day ranges are not looked
        // at.
        if (i != 4 && i != 7 && (date[i] < '0' || date[i] > '9')) return false;
    }
    return true;
}

std::optional<InstallationCheck> CheckInstallation(const CheckInput& input) {
    // Both readings must be above zero because the days and the measured rate are divisors below;
    // a disk under one whole megabyte counts as none.
    if (input.plan == nullptr || input.capacityKB / 1000 == 0 || input.usedCentiGB <= 0 ||
        input.afterCentiDays <= 0) {
        return std::nullopt;
    }
    const DiskPlan& plan = *input.plan;
    InstallationCheck check;
    const double used = static_cast<double>(input.usedCentiGB) / 100;
    const double days = static_cast<double>(input.afterCentiDays) / 100;
    check.measuredGBPerDay = used / days;
    check.estimatedGBPerDay = plan.gbPerDay;
    if (plan.gbPerDay > 0.0) {
        check.differencePercent = (check.measuredGBPerDay - plan.gbPerDay) / plan.gbPerDay * 100;
    }
    // Megabytes an hour as measured, as CALCULATE forms its own from kilobytes.
    const double measuredMBPerHour = used * 1000 / (days * 24);
    // What the targets need at the measured rate: the target's days of it, or, with
    // kept days of their own, what the estimate says they need, scaled as measured.
    const double neededMB = plan.keptDaysOfTheirOwn && plan.gbPerDay > 0.0
                                ? plan.neededMB * check.measuredGBPerDay / plan.gbPerDay
                                : static_cast<double>(plan.targetDays) * 24 * measuredMBPerHour;
    check.usableDisks = UsableDisks(plan.layout, input.installed);
    // Without a usable count the forecast stays empty and keeps stays false, but the search for a
    // keeping disk still runs.
    if (check.usableDisks) {
        const std::uint64_t usableKB =
            static_cast<std::uint64_t>(*check.usableDisks) * input.capacityKB;
        check.usableTB = static_cast<double>(usableKB) / 1e9;
        const auto usableMB = static_cast<double>(usableKB / 1000);
        // One usable 4 TB disk at 100 GB a day: 4,000,000 MB / 4166.67 MB an hour / 24 gives 40
        // days.
        check.forecastDays = usableMB / measuredMBPerHour / 24;
        if (plan.keptDaysOfTheirOwn) {
            check.keeps = usableMB >= neededMB;
            if (!check.keeps) check.shortTB = (neededMB - usableMB) / 1e6;
        } else {
            check.keeps = *check.forecastDays >= plan.targetDays;
            if (!check.keeps) check.shortDays = plan.targetDays - *check.forecastDays;
        }
    }
    // The list's disks in order, the smallest first.
    for (std::size_t i = 0; i < plan.disks.size(); ++i) {
        const PlannedDisk& d = plan.disks[i];
        if (d.typed) continue;
        // The disk count follows the measured need, not the dataDisks stored in the plan, which
        // rest on the estimated rate.
        const int dataDisks = DisksHolding(d.capacityKB, neededMB);
        const int arrayDisks = ArrayDisks(plan.layout, dataDisks);
        if (arrayDisks > 0 && arrayDisks + plan.spares <= plan.bays) {
            check.keepingDisk = static_cast<int>(i);
            check.keepingCount = arrayDisks;
            break;
        }
    }
    return check;
}

} // namespace rpc
