// The check after installation: what the recorder's disks really took over some days
// of recording, against the estimate as recorded, and whether the disks installed keep
// the target at the measured rate, by the estimate's own arithmetic.
#pragma once

#include "DiskPlan.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace rpc {

// What the installer reads on the recorder, in hundredths (of a gigabyte, of a day).
inline constexpr std::int64_t kMinUsedCentiGB = 1;
inline constexpr std::int64_t kMaxUsedCentiGB = 1'000'000'000; // 10,000,000 GB
inline constexpr std::int64_t kMinAfterCentiDays = 1;
inline constexpr std::int64_t kMaxAfterCentiDays = 365'000; // 3650 days

// A measurement's date as plans keep it: "YYYY-MM-DD", or empty for none.
[[nodiscard]] bool IsMeasurementDate(std::string_view date);

struct CheckInput {
    const DiskPlan* plan = nullptr; // the planner's figures, target, layout and bays
    std::uint64_t capacityKB = 0;   // one disk as the dialog's HDD Size names it now
    int installed = 1;
    std::int64_t usedCentiGB = 0;
    std::int64_t afterCentiDays = 0;
};

struct InstallationCheck {
    double measuredGBPerDay = 0.0;
    double estimatedGBPerDay = 0.0;
    std::optional<double> differencePercent; // none while nothing is estimated
    std::optional<int> usableDisks;          // none where the layout cannot be made
    double usableTB = 0.0;
    std::optional<double> forecastDays; // days the disks installed last at the measured rate
    bool keeps = false;
    // How far short: days against one shared target, terabytes with kept days of their own.
    double shortDays = 0.0;
    double shortTB = 0.0;
    // The smallest disk of the list whose array (with the spares) fits the bays and
    // keeps the target at the measured rate, and its array's disks; -1 for none.
    int keepingDisk = -1;
    int keepingCount = 0;
};

// nullopt while no measurement is entered or no disk is named.
[[nodiscard]] std::optional<InstallationCheck> CheckInstallation(const CheckInput& input);

} // namespace rpc
