/*
 * Scales the estimate's KB/h per row by how each channel records, then adds up hourly and daily
 * totals and the disk space the kept days need. SumRecorded takes the rows from RowKbPerHour,
 * passes each evaluated one through RecordedKbPerHour and groups the results by days. Nothing here
 * calls the range checks, so percent, hours and days are used as given.
 */
#include "Recording.h"

#include <map>

namespace rpc {

bool IsValidMotionPercent(int percent) {
    return percent >= kMinMotionPercent && percent <= kMaxMotionPercent;
}

bool IsValidScheduleHours(int hours) {
    return hours >= kMinScheduleHours && hours <= kMaxScheduleHours;
}

bool IsValidKeptDays(int days) {
    return days >= kMinKeptDays && days <= kMaxKeptDays;
}

double RecordedKbPerHour(double kbPerHour, const CameraRecording& recording) {
    switch (recording.mode) {
    case RecordMode::Motion:
        // Multiplied before dividing, in double: 2754180 at 30 percent is 82625400 / 100 = 826254.
        return kbPerHour * recording.percent / 100;
    case RecordMode::Schedule:
        return kbPerHour * recording.hours / 24;
    case RecordMode::Continuous:
        break;
    }
    return kbPerHour;
}

RecordedSums SumRecorded(const EstimateInput& input, const CameraRecordings& recordings,
                         int targetDays) {
    RecordedSums out;
    out.kbPerHour = RowKbPerHour(input);
    // Each group's KB/h, added in channel order; the map keeps the fewest days first.
    std::map<int, double> groups;
    for (std::size_t i = 0; i < out.kbPerHour.size(); ++i) {
        if (!out.kbPerHour[i]) continue;
        const CameraRecording& recording = recordings[i];
        const double recorded = RecordedKbPerHour(*out.kbPerHour[i], recording);
        out.recordedKbPerHour[i] = recorded;
        out.sums.kbPerHour = out.sums.kbPerHour + recorded;
        out.sums.kbPerDay = out.sums.kbPerDay + recorded * 24;
        ++out.sums.rows;
        // Days of its own clear the flag even when they equal targetDays, although the channel
        // then joins the target's group.
        if (recording.keptDays) out.sharedTarget = false;
        groups[recording.keptDays.value_or(targetDays)] += recorded;
    }
    for (const auto& [days, kbPerHour] : groups) {
        const double mbPerHour = kbPerHour / 1000;
        out.neededMB += static_cast<double>(days) * 24 * mbPerHour;
        out.targetTB += static_cast<double>(days) * 24 * mbPerHour / 1000000;
    }
    return out;
}

} // namespace rpc
