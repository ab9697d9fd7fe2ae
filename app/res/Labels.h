// The texts of template 102 that name the estimate's figures: the channel
// table's column headings and the total report's labels. Each is written once,
// as the template shows it, beside the plain name that the copied table and the
// spoken names use.
#pragma once

#include "Language.h"
#include "res/Resource.h"

#include <array>
#include <string_view>

namespace rpc {

struct LabelText {
    std::string_view text;          // as template 102 shows it
    std::string_view name;          // on one line, without the colon
    std::string_view spoken = name; // what a screen reader says, where it says more than name
};
// Each is marked for translation and shown through dk::Tr.

inline constexpr LabelText kCameraTypeHeading{dk::N_("Camera Type"), dk::N_("Camera Type")};
inline constexpr LabelText kResolutionHeading{dk::N_("Resolution"), dk::N_("Resolution")};
inline constexpr LabelText kQualityHeading{dk::N_("Quality"), dk::N_("Quality")};
inline constexpr LabelText kFrameRateHeading{dk::N_("FPS"), dk::N_("FPS"), dk::N_("Frame rate")};
inline constexpr LabelText kAudioHeading{dk::N_("Audio"), dk::N_("Audio")};
inline constexpr LabelText kDataPerHourHeading{dk::N_("Data/Hour \n (Mbyte)"),
                                               dk::N_("Data/Hour(Mbyte)")};
inline constexpr LabelText kDataPerDayHeading{dk::N_("Data/Day \n (Gbyte)"),
                                              dk::N_("Data/Day(Gbyte)")};

inline constexpr LabelText kTotalPerHourLabel{dk::N_("Total Data/Hour(Mbyte) :"),
                                              dk::N_("Total Data/Hour(Mbyte)")};
inline constexpr LabelText kTotalPerDayLabel{dk::N_("Total Data/Day(Gbyte) :"),
                                             dk::N_("Total Data/Day(Gbyte)")};
inline constexpr LabelText kHddUsedLabel{dk::N_("HDD Size:"), dk::N_("HDD Size")};
inline constexpr LabelText kHoursToFullLabel{dk::N_("HDD Full record time(Hour) :"),
                                             dk::N_("HDD Full record time(Hour)")};
inline constexpr LabelText kDaysToFullLabel{dk::N_("HDD Full record time(Day) :"),
                                            dk::N_("HDD Full record time(Day)")};
// The frame of the disk-size list, the typed size and their radios.
inline constexpr LabelText kHddSizeFrame{dk::N_("HDD Size"), dk::N_("HDD Size")};

// The two notes at the foot of the dialog, as it shows them.
inline constexpr std::array<std::string_view, 2> kFooterNotes = {
    dk::N_("\u203B The predicted date is based upon factory default values and actual results may "
           "differ when changing camera bitrates             in the stream setup menu."),
    dk::N_("The number of days recorded may decreased depending on the contents of the "
           "recorded images.")};

// Each channel row's name, as the channel table and the cameras label their rows.
inline constexpr std::array<std::string_view, kChannelRows> kChannelLabels = {
    "CH# 1", "CH# 2",  "CH# 3",  "CH# 4",  "CH# 5",  "CH# 6",  "CH# 7",  "CH# 8",
    "CH# 9", "CH# 10", "CH# 11", "CH# 12", "CH# 13", "CH# 14", "CH# 15", "CH# 16"};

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
