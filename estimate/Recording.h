// How each channel records, beside the estimate: all day, on motion for a share of the
// time, or on a schedule of so many hours a day; and how many days its recordings are
// kept. The estimate's own figures are every channel recording all day, kept for one
// target; these give the same figures as the channels record, from the estimate's own
// per-row arithmetic, so that with every channel recording all day and kept for the
// target they are the estimate's to the digit.
#pragma once

#include "Estimate.h"

#include <array>
#include <cstdint>
#include <optional>

namespace rpc {

enum class RecordMode : std::uint8_t { Continuous, Motion, Schedule };

inline constexpr int kMinMotionPercent = 1;
inline constexpr int kMaxMotionPercent = 100;
inline constexpr int kDefaultMotionPercent = 30;
inline constexpr int kMinScheduleHours = 1;
inline constexpr int kMaxScheduleHours = 24;
inline constexpr int kDefaultScheduleHours = 12;
inline constexpr int kMinKeptDays = 1;
inline constexpr int kMaxKeptDays = 3650;

struct CameraRecording {
    RecordMode mode = RecordMode::Continuous;
    int percent = kDefaultMotionPercent; // of the time recorded, on motion
    int hours = kDefaultScheduleHours;   // a day, on a schedule
    std::optional<int> keptDays;         // nullopt: the planner's retention target
    // Recording all day, kept for the target: what the estimate assumes.
    [[nodiscard]] bool IsPlain() const { return mode == RecordMode::Continuous && !keptDays; }
    friend bool operator==(const CameraRecording&, const CameraRecording&) = default;
};
using CameraRecordings = std::array<CameraRecording, kEstimateRows>;

[[nodiscard]] bool IsValidMotionPercent(int percent);
[[nodiscard]] bool IsValidScheduleHours(int hours);
[[nodiscard]] bool IsValidKeptDays(int days);

// A channel's kilobytes per hour as recorded: its KB/h × P / 100 on motion, × H / 24 on
// a schedule, itself when it records all day (evaluated in that order).
[[nodiscard]] double RecordedKbPerHour(double kbPerHour, const CameraRecording& recording);

struct RecordedSums {
    // The rows' sums as recorded, formed as the estimate forms its own, row by row.
    RowSums sums;
    // Each row's KB/h as the estimate gives it and as recorded; nullopt for a row not
    // evaluated.
    std::array<std::optional<double>, kEstimateRows> kbPerHour{};
    std::array<std::optional<double>, kEstimateRows> recordedKbPerHour{};
    // No channel counted keeps its recordings for days of its own: one shared target.
    bool sharedTarget = true;
    // What the targets need: over the channels counted, grouped by their days (their
    // kept days or the target), fewest days first, days × 24 × the group's MB/h;
    // in megabytes, and in terabytes as the planner says it.
    double neededMB = 0.0;
    double targetTB = 0.0;
};

[[nodiscard]] RecordedSums SumRecorded(const EstimateInput& input,
                                       const CameraRecordings& recordings, int targetDays);

} // namespace rpc
