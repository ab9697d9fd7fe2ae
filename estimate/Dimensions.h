// The dimensions of the bitrate model: the lists whose selection indices the
// estimate reads. An index is an entry's position in its list; the channel
// table's entries are tied to these names and counts at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace rpc {

enum class CameraType : int { TiHisi, A2, D1, Onvif, Hisi5M, Uhd4K, Fisheye };
inline constexpr int kCameraTypes = 7;

enum class Quality : int { Highest, High, Standard, Low, Lowest };
inline constexpr int kQualities = 5;

enum class FrameRate : int { Fps30, Fps25, Fps15, Fps12, Fps7, Fps6, Fps3, Fps2, Fps1 };
inline constexpr int kFrameRates = 9;

enum class Audio : int { Off, On };
inline constexpr int kAudioChoices = 2;

// Entries of each camera type's resolution list, by camera-type index. The
// resolution does not enter the bitrate; it decides the frame-rate list.
inline constexpr std::array<int, kCameraTypes> kResolutionCounts = {7, 3, 2, 8, 8, 9, 5};

// The disk-size list: the estimate reads its selected entry by text, so the entries
// live here with their sizes in KB (1 KB = 1000 bytes), in list order.
struct DiskSizeEntry {
    std::string_view text;
    std::uint64_t capacityKB;
};
inline constexpr int kDiskSizeChoices = 7;
inline constexpr std::array<DiskSizeEntry, kDiskSizeChoices> kDiskSizes = {{
    {"500 GB", 500000000ULL},
    {"1 TB", 1000000000ULL},
    {"2 TB", 2000000000ULL},
    {"4 TB", 4000000000ULL},
    {"6 TB", 6000000000ULL},
    {"8 TB", 8000000000ULL},
    {"10 TB", 10000000000ULL},
}};

// The list index of a dimension's value.
template <class E> [[nodiscard]] constexpr int IndexOf(E value) {
    return static_cast<int>(value);
}
template <class E> [[nodiscard]] constexpr std::size_t SlotOf(E value) {
    return static_cast<std::size_t>(value);
}

// True when an audio list's selection index means "ON".
[[nodiscard]] constexpr bool IsAudioOn(int audioIndex) {
    return audioIndex == IndexOf(Audio::On);
}

} // namespace rpc
