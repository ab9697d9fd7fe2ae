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

// The words CALCULATE writes beside or instead of its figures: English unless the
// caller gives the user's language.
struct EstimateWords {
    std::string_view notSupported = "Not support";
    std::string_view hourSuffix = " Hour";
    std::string_view daySuffix = " Day";
};

struct EstimateInput {
    int channelCount = 0; // rows 0 .. channelCount - 1 are evaluated
    std::array<RowChoice, kEstimateRows> rows{};
    bool sscOn = false;
    bool sizeFromList = true;
    std::string_view listText;  // the selected entry of the disk-size list
    std::string_view typedText; // the typed disk size, as read from its edit
    EstimateWords words;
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

// The steps of the estimate's arithmetic, shared by everything that shows its figures.
// What the rows in use add up to, row by row in the estimate's order.
struct RowSums {
    int rows = 0; // rows evaluated (in use and enabled)
    double kbPerHour = 0.0;
    double kbPerDay = 0.0; // each row's day (its hour times 24), added up
    [[nodiscard]] double MBPerHour() const { return kbPerHour / 1000; }
    [[nodiscard]] double GBPerDay() const { return kbPerDay / 1000000; }
};
[[nodiscard]] RowSums SumRows(const EstimateInput& input);
// Each row's kilobytes per hour as CALCULATE sums them; nullopt for a row not evaluated.
[[nodiscard]] std::array<std::optional<double>, kEstimateRows>
RowKbPerHour(const EstimateInput& input);
// Each row's gigabytes per day as CALCULATE figures them (its hour times 24); nullopt
// for a row not evaluated.
[[nodiscard]] std::array<std::optional<double>, kEstimateRows>
RowGBPerDay(const EstimateInput& input);
// The disk of the typed size in KB, or nullopt when the size is below zero (no disk).
[[nodiscard]] std::optional<std::uint64_t> CapacityOfTypedSize(std::int32_t n);
// Hours until a disk of this capacity is full; 0 without any data to record.
[[nodiscard]] double HoursToFull(std::uint64_t capacityKB, const RowSums& sums);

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
