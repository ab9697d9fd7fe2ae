// The recording estimate: the bitrate table, the per-row hourly volume, the
// estimate of one CALCULATE press as a pure function of plain inputs, and the
// bitrate report. Nothing here knows of controls or windows.
#pragma once

#include "BitrateTable.h"

namespace rpc {

inline constexpr double kBytesPerBit = 0.125;
inline constexpr double kSecondsPerHour = 3600.0;
inline constexpr int AudioKilobytesPerHour = 28800; // 64 kbit/s for one hour
inline constexpr double RecordingOverhead = 1.1;

// Bitrate of a row in kbit/s. Without SSC only the camera type counts. Indices outside
// the table give 0, which the estimate shows as an unsupported row.
[[nodiscard]] double LookupBitrateKbps(int cameraType, int frameRateIndex, int qualityIndex,
                                       bool sscOn);

// KB that one hour of recording of a row occupies; 0 exactly when kbps is 0.
[[nodiscard]] double RowKilobytesPerHour(double kbps, bool audioOn);

} // namespace rpc
