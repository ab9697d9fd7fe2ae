// The entries of the dialog's lists. An entry's index is its position: the
// estimate reads a row only as these indices, and the disk size by its text.
#pragma once

#include "Dimensions.h"
#include "Language.h"

#include <array>
#include <span>
#include <string_view>

namespace rpc {

inline constexpr std::array<std::string_view, kCameraTypes> kCameraTypeEntries = {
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
inline constexpr std::array<ResolutionList, kCameraTypes> kResolutionLists = {{
    {detail::kResolutionsTiHisi, 3},
    {detail::kResolutionsA2, 0},
    {detail::kResolutionsD1, 0},
    {detail::kResolutions5M, 4},
    {detail::kResolutions5M, 4},
    {detail::kResolutions4K, 5},
    {detail::kResolutionsFisheye, 0},
}};

// Words, marked for translation: the lists show them in the user's language.
inline constexpr std::array<std::string_view, kQualities> kQualityEntries = {
    dk::NC_("list entry", "Highest"), dk::NC_("list entry", "High"),
    dk::NC_("list entry", "Standard"), dk::NC_("list entry", "Low"),
    dk::NC_("list entry", "Lowest")};
inline constexpr std::array<std::string_view, kFrameRates> kFrameRateEntries = {
    "30", "25", "15", "12", "7", "6", "3", "2", "1"};
inline constexpr std::array<std::string_view, kAudioChoices> kAudioEntries = {
    dk::NC_("list entry", "OFF"), dk::NC_("list entry", "ON")};
// The disk sizes are written once, beside their capacities in the estimate's dimensions.
inline constexpr std::array<std::string_view, kDiskSizeChoices> kDiskSizeEntries = [] {
    std::array<std::string_view, kDiskSizeChoices> texts{};
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = kDiskSizes[i].text;
    return texts;
}();

// Selections that the channel-count reset and the refills make.
inline constexpr int kDefaultCameraType = IndexOf(CameraType::TiHisi);
inline constexpr int kDefaultResolution = 3; // "1920x1080" of camera type 0
inline constexpr int kDefaultQuality = IndexOf(Quality::Highest);
inline constexpr int kDefaultFrameRate = IndexOf(FrameRate::Fps30);
inline constexpr int kDefaultAudio = IndexOf(Audio::On);
inline constexpr int kInitialCameraType = IndexOf(CameraType::A2); // before the reset
inline constexpr int kInitialDiskSize = 2;                         // "2 TB"

// The entries and the model's dimensions name the same things in the same order.
static_assert(kCameraTypeEntries[SlotOf(CameraType::TiHisi)] == "TI | HISI");
static_assert(kCameraTypeEntries[SlotOf(CameraType::A2)] == "A2");
static_assert(kCameraTypeEntries[SlotOf(CameraType::Uhd4K)] == "4K");
static_assert(kCameraTypeEntries[SlotOf(CameraType::Fisheye)] == "FISHEYE");
static_assert(kQualityEntries[SlotOf(Quality::Highest)] == "Highest");
static_assert(kQualityEntries[SlotOf(Quality::Lowest)] == "Lowest");
static_assert(kFrameRateEntries[SlotOf(FrameRate::Fps30)] == "30");
static_assert(kFrameRateEntries[SlotOf(FrameRate::Fps1)] == "1");
static_assert(kAudioEntries[SlotOf(Audio::Off)] == "OFF");
static_assert(kAudioEntries[SlotOf(Audio::On)] == "ON");
static_assert(kDiskSizeEntries[kInitialDiskSize] == "2 TB");
static_assert(kResolutionLists[kDefaultCameraType].entries[kDefaultResolution] == "1920x1080");
static_assert(
    [] {
        for (std::size_t i = 0; i < kResolutionLists.size(); ++i) {
            const auto& list = kResolutionLists[i];
            if (static_cast<int>(list.entries.size()) != kResolutionCounts[i]) return false;
            if (list.defaultIndex < 0 || list.defaultIndex >= kResolutionCounts[i]) return false;
        }
        return true;
    }(),
    "each camera type's resolution list has the model's number of entries");

} // namespace rpc
