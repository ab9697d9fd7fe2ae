// The texts of template 102 that name the estimate's figures: the channel
// table's column headings and the total report's labels. Each is written once,
// as the template shows it, beside the plain name that the copied table and the
// spoken names use.
#pragma once

#include "res/Resource.h"

#include <array>
#include <string_view>

namespace rpc {

struct LabelText {
    std::string_view text;          // as template 102 shows it
    std::string_view name;          // on one line, without the colon
    std::string_view spoken = name; // what a screen reader says, where it says more than name
};

inline constexpr LabelText kCameraTypeHeading{"Camera Type", "Camera Type"};
inline constexpr LabelText kResolutionHeading{"Resolution", "Resolution"};
inline constexpr LabelText kQualityHeading{"Quality", "Quality"};
inline constexpr LabelText kFrameRateHeading{"FPS", "FPS", "Frame rate"};
inline constexpr LabelText kAudioHeading{"Audio", "Audio"};
inline constexpr LabelText kDataPerHourHeading{"Data/Hour \n (Mbyte)", "Data/Hour(Mbyte)"};
inline constexpr LabelText kDataPerDayHeading{"Data/Day \n (Gbyte)", "Data/Day(Gbyte)"};

inline constexpr LabelText kTotalPerHourLabel{"Total Data/Hour(Mbyte) :", "Total Data/Hour(Mbyte)"};
inline constexpr LabelText kTotalPerDayLabel{"Total Data/Day(Gbyte) :", "Total Data/Day(Gbyte)"};
inline constexpr LabelText kHddUsedLabel{"HDD Size:", "HDD Size"};
inline constexpr LabelText kHoursToFullLabel{"HDD Full record time(Hour) :",
                                             "HDD Full record time(Hour)"};
inline constexpr LabelText kDaysToFullLabel{"HDD Full record time(Day) :",
                                            "HDD Full record time(Day)"};
// The frame of the disk-size list, the typed size and their radios.
inline constexpr LabelText kHddSizeFrame{"HDD Size", "HDD Size"};

// The two notes at the foot of the dialog, as it shows them.
inline constexpr std::array<std::string_view, 2> kFooterNotes = {
    "\u203B The predicted date is based upon factory default values and actual results may "
    "differ when changing camera bitrates             in the stream setup menu.",
    "The number of days recorded may decreased depending on the contents of the recorded "
    "images."};

// A column of the channel table: row k's control is base + k.
struct Column {
    int base;
    LabelText heading;
};

// The columns under a heading, left to right.
inline constexpr std::array<Column, 7> kHeadedColumns = {{
    {IDC_CAMERA_TYPE_BASE, kCameraTypeHeading},
    {IDC_RESOLUTION_BASE, kResolutionHeading},
    {IDC_QUALITY_BASE, kQualityHeading},
    {IDC_FRAME_RATE_BASE, kFrameRateHeading},
    {IDC_AUDIO_BASE, kAudioHeading},
    {IDC_DATA_HOUR_BASE, kDataPerHourHeading},
    {IDC_DATA_DAY_BASE, kDataPerDayHeading},
}};

// A name is its text without the line break and the blanks around it, and without
// a closing colon and the blanks before it.
constexpr bool NameFitsText(const LabelText& label) {
    std::string_view text = label.text;
    if (text.ends_with(':')) {
        text.remove_suffix(1);
        while (text.ends_with(' '))
            text.remove_suffix(1);
    }
    const auto lineBreak = text.find('\n');
    if (lineBreak == std::string_view::npos) return label.name == text;
    std::string_view head = text.substr(0, lineBreak);
    std::string_view tail = text.substr(lineBreak + 1);
    while (head.ends_with(' '))
        head.remove_suffix(1);
    while (tail.starts_with(' '))
        tail.remove_prefix(1);
    return label.name.size() == head.size() + tail.size() && label.name.starts_with(head) &&
           label.name.ends_with(tail);
}
static_assert([] {
    for (const Column& column : kHeadedColumns) {
        if (!NameFitsText(column.heading)) return false;
    }
    for (const LabelText& label : {kTotalPerHourLabel, kTotalPerDayLabel, kHddUsedLabel,
                                   kHoursToFullLabel, kDaysToFullLabel, kHddSizeFrame}) {
        if (!NameFitsText(label)) return false;
    }
    return true;
}());

} // namespace rpc
