/*
 * Turns a row's list indices into a bitrate from one flat table, and that bitrate into the
 * kilobytes an hour of recording takes.
 */
#include "BitrateModel.h"

namespace rpc {

double LookupBitrateKbps(int cameraType, int frameRateIndex, int qualityIndex, bool sscOn) {
    if (!sscOn) {
        frameRateIndex = 0;
        qualityIndex = 0;
    }
    if (cameraType < 0 || cameraType >= kCameraTypes || frameRateIndex < 0 ||
        frameRateIndex >= kFrameRates || qualityIndex < 0 || qualityIndex >= kQualities) {
        return 0.0;
    }
    // Quality varies fastest and camera type slowest: type 1, frame rate 2, quality 3 reads entry
    // (1 * 9 + 2) * 5 + 3 = 58.
    const auto index = (cameraType * kFrameRates + frameRateIndex) * kQualities + qualityIndex;
    return BitrateTable[static_cast<std::size_t>(index)];
}

double RowKilobytesPerHour(double kbps, bool audioOn) {
    // Audio must not be added to a row without a bitrate: ComputeEstimate knows an unsupported row
    // by its volume being exactly 0.
    const int audio = (audioOn && kbps != 0.0) ? AudioKilobytesPerHour : 0;
    return (kbps * kBytesPerBit * kSecondsPerHour + audio) * RecordingOverhead;
}

} // namespace rpc
