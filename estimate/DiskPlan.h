// The disk planner's figures: for the rows as CALCULATE reads them, how long every
// disk of the list (and the typed size) lasts, by the estimate's own arithmetic,
// against a retention target in days.
#pragma once

#include "Estimate.h"
#include "Recording.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rpc {

inline constexpr int kMinTargetDays = 1;
inline constexpr int kMaxTargetDays = 3650;
inline constexpr int kDefaultTargetDays = 30;
// How many disks the recorder takes; it fills them in turn, so their capacities add up.
inline constexpr int kMinBays = 1;
inline constexpr int kMaxBays = 16;
inline constexpr int kDefaultBays = 1;

// How the recorder sets up its disks: each disk on its own (filled in turn), or an
// array that keeps a copy or parity. Spare disks take bays and hold no data.
enum class DiskLayout { Single, Mirror, Raid5, Raid6, Raid10 };
inline constexpr int kDiskLayouts = 5;
inline constexpr int kMinSpares = 0;
inline constexpr int kMaxSpares = 2;
inline constexpr int kDefaultSpares = 0;
// The layouts as scripts and plans write them, in DiskLayout's order.
inline constexpr std::array<std::string_view, kDiskLayouts> kLayoutWords = {
    "single", "raid1", "raid5", "raid6", "raid10"};
// The layout of a word as written; nullopt for none.
[[nodiscard]] std::optional<DiskLayout> LayoutOfWord(std::string_view word);

struct PlanInput {
    // The rows, SSC and the disk source and texts, exactly as CALCULATE reads them.
    EstimateInput estimate;
    std::span<const std::string> listEntries; // the disk-size list's entries, in list order
    int targetDays = kDefaultTargetDays;
    int bays = kDefaultBays;
    // How each channel records and how long it is kept; null: all day, for the target.
    const CameraRecordings* recordings = nullptr;
    DiskLayout layout = DiskLayout::Single;
    int spares = kDefaultSpares;
};

struct PlannedDisk {
    std::string size; // the list entry's text, or "<n> GB" for the typed size
    bool typed = false;
    double hours = 0.0;
    double days = 0.0;
    bool reaches = false; // one disk holds what the targets need
    bool used = false;    // the disk CALCULATE would use now
    std::uint64_t capacityKB = 0;
    // The fewest such disks whose summed capacity lasts the target (n disks last what
    // CALCULATE gives one disk of n times the size): the disks' worth of data the
    // targets need; 0 when nothing is recorded (no number of disks is needed, none
    // ever fills).
    int dataDisks = 0;
    // The disks of the layout's array that holds them; 0 where no array of the layout
    // does (a mirror of more than one disk's worth) or nothing is recorded.
    int arrayDisks = 0;
    // The array's disks and the spares: what the recorder needs of this size; 0 with
    // arrayDisks.
    int needed = 0;
    double usableTB = 0.0; // the array's usable capacity, in TB of the size's own bytes
    bool fits = false;     // needed disks fit the bays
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
    double neededMB = 0.0; // the same in megabytes, as the disks' whole megabytes hold it
    int bays = kDefaultBays;
    DiskLayout layout = DiskLayout::Single;
    int spares = kDefaultSpares;
    // The list's entries in order, then the typed size while the dialog takes its size
    // from the typed field and it reads as a disk (above 0).
    std::vector<PlannedDisk> disks;
    // Index of the smallest disk whose needed disks fit the bays (the typed size
    // included; on equal size the list's entry); -1 for none.
    int smallestReaching = -1;
};

[[nodiscard]] bool IsValidTargetDays(int days);
[[nodiscard]] bool IsValidBays(int bays);
[[nodiscard]] bool IsValidSpares(int spares);
[[nodiscard]] bool IsValidLayout(int layout);
// The disks an array of the layout has to hold dataDisks disks' worth (at least 1):
// single dataDisks; mirror 2 for one disk's worth, else none (0); RAID 5
// max(3, k + 1); RAID 6 max(4, k + 2); RAID 10 max(4, 2k).
[[nodiscard]] int ArrayDisks(DiskLayout layout, int dataDisks);
// The disks' worth of data an array of n disks of the layout holds; nullopt where the
// layout cannot be made of n disks (a mirror of other than 2, RAID 5 of fewer than 3,
// RAID 6 of fewer than 4, RAID 10 of fewer than 4 or an odd number).
[[nodiscard]] std::optional<int> UsableDisks(DiskLayout layout, int disks);
// The fewest disks of this capacity that together last targetDays: the smallest n
// with HoursToFull(n × capacity) / 24 >= targetDays. 0 without data to record or
// without a capacity.
[[nodiscard]] int DisksNeeded(std::uint64_t capacityKB, const RowSums& sums, int targetDays);
// The same where channels keep their recordings for days of their own: the smallest n
// whose n disks' whole megabytes hold neededMB.
[[nodiscard]] int DisksHolding(std::uint64_t capacityKB, double neededMB);
[[nodiscard]] DiskPlan PlanDisks(const PlanInput& input);

} // namespace rpc
