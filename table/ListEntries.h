// The entries of the channel table's lists. An entry's index is its position:
// the estimate reads a row only as these indices.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace rpc {

inline constexpr std::array<std::string_view, 7> kCameraTypeEntries = {
    "TI | HISI", "A2", "D1", "ONVIF", "HISI 5M", "4K", "FISHEYE"};

struct ResolutionList {
    std::span<const std::string_view> entries;
    int defaultIndex;
};

namespace detail {
inline constexpr std::array<std::string_view, 7> kResolutionsTiHisi = {
    "2592x1520", "2048x1536", "2304x1296", "1920x1080", "1280x720", "704x480", "640x360"};
inline constexpr std::array<std::string_view, 3> kResolutionsA2 = {"1280x720", "704x480",
                                                                   "640x360"};
inline constexpr std::array<std::string_view, 2> kResolutionsD1 = {"704x480", "640x360"};
inline constexpr std::array<std::string_view, 8> kResolutions5M = {
    "2592x1944", "2592x1520", "2048x1536", "2304x1296",
    "1920x1080", "1280x720",  "704x480",   "640x360"};
inline constexpr std::array<std::string_view, 9> kResolutions4K = {
    "3840x2160", "2592x1944", "2592x1520", "2048x1536", "2304x1296",
    "1920x1080", "1280x720",  "704x480",   "640x360"};
inline constexpr std::array<std::string_view, 5> kResolutionsFisheye = {
    "3000x3000", "2048x2048", "1280x1280", "640x640", "320x320"};
} // namespace detail

// Resolution list and default entry of each camera type, by camera-type index.
inline constexpr std::array<ResolutionList, 7> kResolutionLists = {{
    {detail::kResolutionsTiHisi, 3},
    {detail::kResolutionsA2, 0},
    {detail::kResolutionsD1, 0},
    {detail::kResolutions5M, 4},
    {detail::kResolutions5M, 4},
    {detail::kResolutions4K, 5},
    {detail::kResolutionsFisheye, 0},
}};

inline constexpr std::array<std::string_view, 5> kQualityEntries = {"Highest", "High", "Standard",
                                                                    "Low", "Lowest"};
inline constexpr std::array<std::string_view, 9> kFrameRateEntries = {"30", "25", "15", "12", "7",
                                                                      "6",  "3",  "2",  "1"};
inline constexpr std::array<std::string_view, 2> kAudioEntries = {"OFF", "ON"};

// Selections that the channel-count reset and the refills make.
inline constexpr int kDefaultCameraType = 0; // "TI | HISI"
inline constexpr int kDefaultResolution = 3; // "1920x1080" of camera type 0
inline constexpr int kDefaultQuality = 0;    // "Highest"
inline constexpr int kDefaultFrameRate = 0;  // "30"
inline constexpr int kDefaultAudio = 1;      // "ON"
inline constexpr int kInitialCameraType = 1; // "A2", chosen by initialisation before the reset
inline constexpr int kInitialDiskSize = 2;   // "2 TB"

} // namespace rpc
