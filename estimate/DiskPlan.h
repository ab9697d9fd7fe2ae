// The disk planner's figures: for the rows as CALCULATE reads them, how long every
// disk of the list (and the typed size) lasts, by the estimate's own arithmetic,
// against a retention target in days.
#pragma once

#include "Estimate.h"
#include "Recording.h"

#include <span>
#include <string>
#include <vector>

namespace rpc {

inline constexpr int kMinTargetDays = 1;
inline constexpr int kMaxTargetDays = 3650;
inline constexpr int kDefaultTargetDays = 30;
// How many disks the recorder takes; it fills them in turn, so their capacities add up.
inline constexpr int kMinBays = 1;
inline constexpr int kMaxBays = 16;
inline constexpr int kDefaultBays = 1;

struct PlanInput {
    // The rows, SSC and the disk source and texts, exactly as CALCULATE reads them.
    EstimateInput estimate;
    std::span<const std::string> listEntries; // the disk-size list's entries, in list order
    int targetDays = kDefaultTargetDays;
    int bays = kDefaultBays;
    // How each channel records and how long it is kept; null: all day, for the target.
    const CameraRecordings* recordings = nullptr;
};

struct PlannedDisk {
    std::string size; // the list entry's text, or "<n> GB" for the typed size
    bool typed = false;
    double hours = 0.0;
    double days = 0.0;
    bool reaches = false; // one disk holds what the targets need
    bool used = false;    // the disk CALCULATE would use now
    // The fewest such disks whose summed capacity lasts the target (n disks last what
    // CALCULATE gives one disk of n times the size); 0 when nothing is recorded (no
    // number of disks is needed, none ever fills).
    int needed = 0;
    bool fits = false; // needed disks fit the bays
};

struct DiskPlan {
    int rows = 0; // rows evaluated
    // The figures are as the channels record; every channel counted records all day
    // and is kept for the target (the estimate's own assumption).
    bool plain = true;
    // Some channel counted keeps its recordings for days of its own.
    bool keptDaysOfTheirOwn = false;
    double mbPerHour = 0.0;
    double gbPerDay = 0.0;
    double mbitPerSecond = 0.0; // what the recorder's main streams carry
    int targetDays = kDefaultTargetDays;
    double targetTB = 0.0; // the capacity the target needs
    int bays = kDefaultBays;
    // The list's entries in order, then the typed size while the dialog takes its size
    // from the typed field and it reads as a disk (above 0).
    std::vector<PlannedDisk> disks;
    // Index of the first (smallest) list entry whose needed disks fit the bays (with one
    // bay: the first that reaches the target); -1 for none.
    int smallestReaching = -1;
};

[[nodiscard]] bool IsValidTargetDays(int days);
[[nodiscard]] bool IsValidBays(int bays);
// The fewest disks of this capacity that together last targetDays: the smallest n
// with HoursToFull(n × capacity) / 24 >= targetDays. 0 without data to record or
// without a capacity.
[[nodiscard]] int DisksNeeded(std::uint64_t capacityKB, const RowSums& sums, int targetDays);
// The same where channels keep their recordings for days of their own: the smallest n
// whose n disks' whole megabytes hold neededMB.
[[nodiscard]] int DisksHolding(std::uint64_t capacityKB, double neededMB);
[[nodiscard]] DiskPlan PlanDisks(const PlanInput& input);

} // namespace rpc
