// The disk planner's figures: for the rows as CALCULATE reads them, how long every
// disk of the list (and the typed size) lasts, by the estimate's own arithmetic,
// against a retention target in days.
#pragma once

#include "Estimate.h"

#include <span>
#include <string>
#include <vector>

namespace rpc {

inline constexpr int kMinTargetDays = 1;
inline constexpr int kMaxTargetDays = 3650;
inline constexpr int kDefaultTargetDays = 30;

struct PlanInput {
    // The rows, SSC and the disk source and texts, exactly as CALCULATE reads them.
    EstimateInput estimate;
    std::span<const std::string> listEntries; // the disk-size list's entries, in list order
    int targetDays = kDefaultTargetDays;
};

struct PlannedDisk {
    std::string size; // the list entry's text, or "<n> GB" for the typed size
    bool typed = false;
    double hours = 0.0;
    double days = 0.0;
    bool reaches = false; // its days reach the target
    bool used = false;    // the disk CALCULATE would use now
};

struct DiskPlan {
    int rows = 0; // rows evaluated
    double mbPerHour = 0.0;
    double gbPerDay = 0.0;
    double mbitPerSecond = 0.0; // what the recorder's main streams carry
    int targetDays = kDefaultTargetDays;
    double targetTB = 0.0;          // the capacity the target needs
    std::vector<PlannedDisk> disks; // the list's entries in order, then the typed size
    int smallestReaching = -1;      // index of the first list entry that reaches the target
};

[[nodiscard]] bool IsValidTargetDays(int days);
[[nodiscard]] DiskPlan PlanDisks(const PlanInput& input);

} // namespace rpc
