#include "DiskPlan.h"

namespace rpc {

bool IsValidTargetDays(int days) {
    return days >= kMinTargetDays && days <= kMaxTargetDays;
}

DiskPlan PlanDisks(const PlanInput& input) {
    DiskPlan plan;
    const RowSums sums = SumRows(input.estimate);
    plan.rows = sums.rows;
    plan.mbPerHour = sums.MBPerHour();
    plan.gbPerDay = sums.GBPerDay();
    plan.mbitPerSecond = sums.kbPerHour * 8 / 3600 / 1000;
    plan.targetDays = input.targetDays;
    plan.targetTB = static_cast<double>(input.targetDays) * 24 * plan.mbPerHour / 1000000;

    auto add = [&](std::string size, std::uint64_t capacityKB, bool typed, bool used) {
        PlannedDisk disk;
        disk.size = std::move(size);
        disk.typed = typed;
        disk.hours = HoursToFull(capacityKB, sums);
        disk.days = disk.hours / 24;
        disk.reaches = disk.days >= input.targetDays;
        disk.used = used;
        plan.disks.push_back(std::move(disk));
    };
    const EstimateInput& e = input.estimate;
    bool usedFound = false;
    for (const std::string& entry : input.listEntries) {
        // CALCULATE uses the selected entry: the first with its text.
        const bool used = e.sizeFromList && !usedFound && entry == e.listText;
        usedFound = usedFound || used;
        add(entry, CapacityOfListEntry(entry).value_or(0), false, used);
        if (plan.smallestReaching < 0 && plan.disks.back().reaches) {
            plan.smallestReaching = static_cast<int>(plan.disks.size()) - 1;
        }
    }
    const std::int32_t n = ReadTypedInteger(e.typedText);
    if (n > 0) add(std::to_string(n) + " GB", *CapacityOfTypedSize(n), true, !e.sizeFromList);
    return plan;
}

} // namespace rpc
