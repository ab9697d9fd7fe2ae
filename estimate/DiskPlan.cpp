/*
 * Works out which disks keep a retention target. PlanDisks gets the rows' sums from SumRecorded,
 * then takes each size through the same chain: how long one disk lasts, how many disks' worth of
 * data the target needs, the array that holds them, and whether that array with its spares fits
 * the bays. DisksNeeded counts by time and DisksHolding by megabytes. ArrayDisks and UsableDisks
 * convert between data disks and array disks in opposite directions, so a change to one layout
 * rule has to be made in both.
 */
#include "DiskPlan.h"

#include <algorithm>
#include <cmath>

namespace rpc {

bool IsValidTargetDays(int days) {
    return days >= kMinTargetDays && days <= kMaxTargetDays;
}

bool IsValidBays(int bays) {
    return bays >= kMinBays && bays <= kMaxBays;
}

bool IsValidSpares(int spares) {
    return spares >= kMinSpares && spares <= kMaxSpares;
}

bool IsValidLayout(int layout) {
    return layout >= 0 && layout < kDiskLayouts;
}

std::optional<DiskLayout> LayoutOfWord(std::string_view word) {
    // The position in kLayoutWords is cast straight to the enum, so both must keep the same order.
    for (std::size_t i = 0; i < kLayoutWords.size(); ++i) {
        if (kLayoutWords[i] == word) return static_cast<DiskLayout>(i);
    }
    return std::nullopt;
}

int ArrayDisks(DiskLayout layout, int dataDisks) {
    if (dataDisks <= 0) return 0;
    switch (layout) {
    case DiskLayout::Single:
        return dataDisks;
    case DiskLayout::Mirror:
        // A mirror is one pair here, so it holds a single disk's worth; 0 tells callers that no
        // such array exists.
        return dataDisks == 1 ? 2 : 0;
    case DiskLayout::Raid5:
        // The minimum array size wins for small needs: one data disk still takes 3 disks, while
        // four take 5.
        return std::max(3, dataDisks + 1);
    case DiskLayout::Raid6:
        return std::max(4, dataDisks + 2);
    case DiskLayout::Raid10:
        // No recorder comes near: the count stays an int.
        return dataDisks > 1 << 29 ? 0 : std::max(4, 2 * dataDisks);
    }
    return 0;
}

std::optional<int> UsableDisks(DiskLayout layout, int disks) {
    switch (layout) {
    case DiskLayout::Single:
        if (disks >= 1) return disks;
        break;
    case DiskLayout::Mirror:
        if (disks == 2) return 1;
        break;
    case DiskLayout::Raid5:
        if (disks >= 3) return disks - 1;
        break;
    case DiskLayout::Raid6:
        if (disks >= 4) return disks - 2;
        break;
    case DiskLayout::Raid10:
        if (disks >= 4 && disks % 2 == 0) return disks / 2;
        break;
    }
    return std::nullopt;
}

namespace {
// The smallest count n >= 1 of disks for which enough(n) holds: a first guess from the
// capacity needed, then settled by the estimate's own arithmetic in whole steps, so
// that an exact multiple needs exactly n.
template <class Enough> int SmallestCount(double guess, Enough enough) {
    // Far beyond any recorder: the count would not fit in the sums' capacity anyway.
    constexpr double kMost = 1e9;
    // Clamping before the cast keeps the double within the integer's range and starts the search
    // at one disk at least.
    auto n = static_cast<std::uint64_t>(std::clamp(guess, 1.0, kMost));
    // Rounding can put the guess a step off either way, so the search first walks down while one
    // disk fewer is enough, then up until the count is enough or reaches kMost.
    while (n > 1 && enough(n - 1))
        --n;
    while (!enough(n) && n < static_cast<std::uint64_t>(kMost))
        ++n;
    return static_cast<int>(n);
}
} // namespace

int DisksNeeded(std::uint64_t capacityKB, const RowSums& sums, int targetDays) {
    if (sums.kbPerHour <= 0.0 || capacityKB / 1000 == 0) return 0;
    // At 10,000 MB an hour, 30 days need 7,200,000 MB; over 4 TB disks that is 1.8, so the guess
    // is 2. Two disks last 800 hours, or 33.3 days, and one only 16.7, so 2 stands.
    return SmallestCount(
        std::ceil(static_cast<double>(targetDays) * 24 * sums.MBPerHour() /
                  static_cast<double>(capacityKB / 1000)),
        [&](std::uint64_t n) { return HoursToFull(n * capacityKB, sums) / 24 >= targetDays; });
}

int DisksHolding(std::uint64_t capacityKB, double neededMB) {
    if (neededMB <= 0.0 || capacityKB / 1000 == 0) return 0;
    // The megabytes are cut to whole ones after the disks are added up, so the part of a megabyte
    // left on each disk counts towards the sum.
    return SmallestCount(
        std::ceil(neededMB / static_cast<double>(capacityKB / 1000)),
        [&](std::uint64_t n) { return static_cast<double>(n * capacityKB / 1000) >= neededMB; });
}

DiskPlan PlanDisks(const PlanInput& input) {
    DiskPlan plan;
    // Taken when the caller gives no recordings; plain then stays true, since the loop below needs
    // the caller's own settings to clear it.
    static const CameraRecordings kAllDay{};
    const RecordedSums recorded =
        SumRecorded(input.estimate, input.recordings != nullptr ? *input.recordings : kAllDay,
                    input.targetDays);
    const RowSums& sums = recorded.sums;
    plan.rows = sums.rows;
    for (std::size_t i = 0; i < recorded.kbPerHour.size(); ++i) {
        // A row without a figure does not count, so its recording settings leave plain as it is.
        if (recorded.kbPerHour[i] && input.recordings != nullptr &&
            !(*input.recordings)[i].IsPlain()) {
            plan.plain = false;
        }
    }
    plan.keptDaysOfTheirOwn = !recorded.sharedTarget;
    plan.mbPerHour = sums.MBPerHour();
    plan.gbPerDay = sums.GBPerDay();
    // Kilobytes an hour to megabits a second: 450,000 * 8 / 3600 / 1000 = 1.
    plan.mbitPerSecond = sums.kbPerHour * 8 / 3600 / 1000;
    plan.targetDays = input.targetDays;
    // With one shared target: the target's days × 24 × the hourly megabytes.
    plan.targetTB = recorded.targetTB;
    plan.neededMB = recorded.neededMB;
    plan.bays = input.bays;
    plan.layout = input.layout;
    plan.spares = input.spares;

    auto add = [&](std::string size, std::uint64_t capacityKB, bool typed, bool used) {
        PlannedDisk disk;
        disk.size = std::move(size);
        disk.typed = typed;
        disk.hours = HoursToFull(capacityKB, sums);
        disk.days = disk.hours / 24;
        disk.used = used;
        disk.capacityKB = capacityKB;
        // The test for one disk and the count of disks must use the same measure, or a disk could
        // reach the target and still be counted as needing two.
        if (recorded.sharedTarget) {
            disk.reaches = disk.days >= input.targetDays;
            disk.dataDisks = DisksNeeded(capacityKB, sums, input.targetDays);
        } else {
            disk.reaches = static_cast<double>(capacityKB / 1000) >= recorded.neededMB;
            disk.dataDisks = DisksHolding(capacityKB, recorded.neededMB);
        }
        disk.arrayDisks = ArrayDisks(input.layout, disk.dataDisks);
        if (disk.arrayDisks > 0) {
            disk.needed = disk.arrayDisks + input.spares;
            // UsableDisks has a value here because ArrayDisks returns only counts its layout can
            // be made of. The result may exceed the data needed: RAID 5 for one 4 TB disk's worth
            // takes 3 disks and offers 8 TB.
            disk.usableTB = static_cast<double>(*UsableDisks(input.layout, disk.arrayDisks)) *
                            static_cast<double>(capacityKB) / 1e9;
        }
        disk.fits = disk.needed > 0 && disk.needed <= input.bays;
        plan.disks.push_back(std::move(disk));
        // The smallest that fits; on equal size the one listed first.
        const PlannedDisk& added = plan.disks.back();
        const int at = static_cast<int>(plan.disks.size()) - 1;
        // The test for -1 has to come first, as there is no disk to index until one fits. The
        // typed size is added last, so the strict comparison lets a list entry of equal size keep
        // its place.
        if (added.fits &&
            (plan.smallestReaching < 0 ||
             added.capacityKB <
                 plan.disks[static_cast<std::size_t>(plan.smallestReaching)].capacityKB)) {
            plan.smallestReaching = at;
        }
    };
    const EstimateInput& e = input.estimate;
    bool usedFound = false;
    for (const std::string& entry : input.listEntries) {
        // CALCULATE uses the selected entry: the first with its text.
        const bool used = e.sizeFromList && !usedFound && entry == e.listText;
        usedFound = usedFound || used;
        // An entry whose text is unknown is still listed, to keep the list's positions, but with
        // capacity 0 it needs no disks and never fits.
        add(entry, CapacityOfListEntry(entry).value_or(0), false, used);
    }
    // The typed size is a disk of the planner only while CALCULATE takes it.
    const std::int32_t n = e.sizeFromList ? 0 : ReadTypedInteger(e.typedText);
    // Zero and negative numbers add no disk, the report code among them. The text is built from
    // the number read, so a typed "0500" is listed as "500 GB".
    if (n > 0) add(std::to_string(n) + " GB", *CapacityOfTypedSize(n), true, true);
    return plan;
}

} // namespace rpc
