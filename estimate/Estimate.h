// The estimate of one CALCULATE press, computed from the rows' list indices,
// the enable boxes, the SSC option and the disk-size source, and returned as
// the texts the dialog shows.
#pragma once

#include "Dimensions.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rpc {

inline constexpr int kEstimateRows = 16;
inline constexpr int ReportTriggerCode = -7391;

struct RowChoice {
    bool enabled = false;
    int cameraType = 0;
    int qualityIndex = 0;
    int frameRateIndex = 0;
    int audioIndex = 0;
};

struct EstimateInput {
    int channelCount = 0; // rows 0 .. channelCount - 1 are evaluated
    std::array<RowChoice, kEstimateRows> rows{};
    bool sscOn = false;
    bool sizeFromList = true;
    std::string_view listText;  // the selected entry of the disk-size list
    std::string_view typedText; // the typed disk size, as read from its edit
};

struct RowResult {
    bool evaluated = false; // rows not evaluated keep the texts they show
    std::string perHour;
    std::string perDay;
};

struct EstimateResult {
    std::array<RowResult, kEstimateRows> rows{};
    std::string totalPerHour;
    std::string totalPerDay;
    std::string hddSize;
    std::string hoursToFull;
    std::string daysToFull;
    bool reportRequested = false;
};

[[nodiscard]] EstimateResult ComputeEstimate(const EstimateInput& input);

// "%5.2f" of value, with an optional suffix, whatever the process locale.
[[nodiscard]] std::string FormatFixed2(double value, std::string_view suffix = {});
// value with this many decimals ("%.Nf" in the "C" locale), whatever the process locale.
[[nodiscard]] std::string FormatFixed(double value, int decimals);

// A typed size read as an integer: leading white space, an optional sign, decimal digits up
// to the first other character; no digits give 0; clamped to the 32-bit signed range.
[[nodiscard]] std::int32_t ReadTypedInteger(std::string_view text);

// Size in KB of a disk-size list entry, compared exactly; nullopt for an unknown text.
[[nodiscard]] std::optional<std::uint64_t> CapacityOfListEntry(std::string_view text);

} // namespace rpc
