/*
 * Lays out the calculator's main window as one constant table. Small constexpr functions work out
 * a row's controls from its index, BuildControls() writes them and the one-off controls into an
 * array, and kTemplate102 joins that array to the window's title, size, font and frame. All of it
 * is evaluated at compile time, so Template102() only hands out a reference. The order of the
 * table matters as much as its coordinates: on Win32 it decides the Tab order and where a radio
 * group begins and ends, so moving an add() call can change the window's behaviour while it looks
 * the same.
 */
#include "res/Template102.h"

#include "res/Labels.h"

#include <array>
#include <string_view>

namespace rpc {
namespace {

using dk::ControlKind;
using dk::ControlTemplate;
using dk::kNoId;
namespace st = dk::style;

constexpr std::uint32_t kList = st::kTabStop | st::kVScroll;
// A control with kGroup begins a new group, so on Win32 a plain static also closes the radio group
// before it.
constexpr std::uint32_t kStatic = st::kGroup;
// Results are read-only but keep their tab stop, so the keyboard can reach them and copy their
// text.
constexpr std::uint32_t kOutput = st::kTabStop | st::kReadOnly | st::kCenter | st::kAutoHScroll;
constexpr std::uint32_t kRowOutput = kStatic | st::kCenter | st::kVCenter | st::kHidden;
constexpr std::uint32_t kHeading = kStatic | st::kCenter | st::kVCenter;
constexpr std::uint32_t kTotalLabel = kStatic | st::kRight | st::kVCenter;

// Heights of the frame rate lists, indexed by row. A Win32 combo box counts its dropped-down part
// in its height, which is why these values can exceed the 13-unit row step. Each row needs its own
// entry, since a missing one would become 0.
constexpr std::array<int, kChannelRows> kFrameRateListHeights = {
    135, 126, 123, 115, 122, 112, 115, 108, 112, 114, 103, 117, 109, 105, 96, 115};

// Row 0 stands at 85 and row 15 at 85 + 13 * 15 = 280.
constexpr int RowTop(int i) {
    return 85 + 13 * i;
}
// Row 5's camera type and resolution lists stand one unit lower than the row.
constexpr int ListTop(int i) {
    return i == 5 ? RowTop(i) + 1 : RowTop(i);
}
// Rows 0 to 8 get 22 units, rows 9 to 14 get 26 and row 15 gets 27. With its left edge at 22 the
// widest label ends at 49, exactly where the camera type list begins.
constexpr int LabelWidth(int i) {
    return i <= 8 ? 22 : (i <= 14 ? 26 : 27);
}

// Here and in the other row functions the index is added to a base id, so each base needs a run of
// kChannelRows ids that nothing else uses.
constexpr ControlTemplate Resolution(int i) {
    return {IDC_RESOLUTION_BASE + i, ControlKind::ComboBox, "", 168, ListTop(i), 66, 64,
            kList | st::kHidden};
}
constexpr ControlTemplate Quality(int i) {
    return {IDC_QUALITY_BASE + i, ControlKind::ComboBox, "", 238, RowTop(i), 58, 64,
            kList | st::kHidden};
}
constexpr ControlTemplate FrameRate(int i) {
    return {IDC_FRAME_RATE_BASE + i,
            ControlKind::ComboBox,
            "",
            300,
            RowTop(i),
            32,
            kFrameRateListHeights[static_cast<std::size_t>(i)],
            kList | st::kHidden};
}
constexpr ControlTemplate Audio(int i) {
    return {IDC_AUDIO_BASE + i, ControlKind::ComboBox, "", 336, RowTop(i), 34, 64,
            kList | st::kHidden};
}
constexpr ControlTemplate DataHour(int i) {
    return {IDC_DATA_HOUR_BASE + i, ControlKind::Static, "", 378, RowTop(i), 40,
            i == 8 ? 13 : 12,       kRowOutput};
}
constexpr ControlTemplate DataDay(int i) {
    return {IDC_DATA_DAY_BASE + i, ControlKind::Static, "", 426, RowTop(i), 40, 12, kRowOutput};
}
constexpr ControlTemplate Label(int i) {
    return {IDC_LABEL_BASE + i,
            ControlKind::Static,
            kChannelLabels[static_cast<std::size_t>(i)],
            i == 0 ? 21 : 22,
            RowTop(i) + 2,
            LabelWidth(i),
            12,
            kStatic | st::kHidden};
}
constexpr ControlTemplate EnableBox(int i) {
    return {IDC_ENABLE_BASE + i,       ControlKind::CheckBox, "", 7, RowTop(i) + 2, 8, 8,
            st::kTabStop | st::kHidden};
}
constexpr ControlTemplate CameraType(int i) {
    return {IDC_CAMERA_TYPE_BASE + i, ControlKind::ComboBox, "", 49, ListTop(i), 108, 64,
            kList | st::kHidden};
}

constexpr std::string_view kCameraTypeNote =
    dk::N_("\u203BCamera Type\n"
           "TI | HISI, A2, D1: analog HD and SD cameras on the recorder's own inputs\n"
           "ONVIF, HISI 5M: network cameras up to five megapixels\n"
           "4K, FISHEYE: network cameras of eight megapixels and panoramic lenses");

constexpr std::size_t kControlCount = 202;

// Fills the table from front to back: add() writes at n and moves it on. With 16 rows the numbered
// parts give 8 + 64 + 42 + 10 + 24 + 19 + 28 + 7 = 202 controls, so adding or removing one means
// changing kControlCount too.
constexpr std::array<ControlTemplate, kControlCount> BuildControls() {
    std::array<ControlTemplate, kControlCount> c{};
    std::size_t n = 0;
    auto add = [&](const ControlTemplate& t) { c[n++] = t; };

    // 1. video standard radios and the column headings
    add({IDC_RADIO_NTSC, ControlKind::RadioButton, "NTSC", 12, 18, 35, 10, st::kGroup});
    // Without kGroup, PAL stays in the group that NTSC opens; the heading after it closes the
    // group. A static added between the two would split the pair.
    add({IDC_RADIO_PAL, ControlKind::RadioButton, "PAL", 48, 18, 29, 10, 0});
    add({kNoId, ControlKind::Static, kResolutionHeading.text, 180, 44, 40, 10, kHeading});
    add({kNoId, ControlKind::Static, kQualityHeading.text, 234, 44, 70, 10, kHeading});
    add({kNoId, ControlKind::Static, kFrameRateHeading.text, 292, 44, 40, 10, kHeading});
    add({kNoId, ControlKind::Static, kAudioHeading.text, 332, 44, 40, 10, kHeading});
    // The two data headings start higher and are 17 units tall, enough for two lines of text, and
    // they leave out kVCenter.
    add({kNoId, ControlKind::Static, kDataPerHourHeading.text, 378, 40, 40, 17,
         kStatic | st::kCenter});
    add({kNoId, ControlKind::Static, kDataPerDayHeading.text, 426, 40, 40, 17,
         kStatic | st::kCenter});
    // 2. the row lists
    for (int i = 0; i < kChannelRows; ++i) {
        // Adding row by row makes Tab pass through a row's four lists before it goes down to the
        // next row. A loop per column would send it down the columns instead.
        add(Resolution(i));
        add(Quality(i));
        add(FrameRate(i));
        add(Audio(i));
    }
    // 3. disk sizes, CALCULATE, the row outputs and the first labels
    add({IDC_HDD_SIZE_LIST, ControlKind::ComboBox, "", 58, 351, 68, 109, kList});
    add({IDC_CALCULATE, ControlKind::PushButton, dk::N_("CALCULATE"), 251, 436, 180, 28,
         st::kTabStop});
    for (int i = 0; i < kChannelRows; ++i)
        add(DataHour(i));
    for (int i = 0; i < kChannelRows; ++i)
        add(DataDay(i));
    // The labels are split between this loop and one in part 5, as the enable boxes are split
    // there. Both halves must meet at index 8, or a row would lose its label or get two.
    for (int i = 0; i < 8; ++i)
        add(Label(i));
    // 4. the total report
    add({kNoId, ControlKind::Static, kHddUsedLabel.text, 32, 414, 86, 12, kTotalLabel});
    add({IDC_TOTAL_HOUR, ControlKind::Edit, "", 123, 388, 73, 14, kOutput});
    add({IDC_TOTAL_DAY, ControlKind::Edit, "", 123, 402, 73, 14, kOutput});
    add({IDC_HDD_USED, ControlKind::Edit, "", 123, 417, 73, 14, kOutput});
    add({kNoId, ControlKind::Static, kHoursToFullLabel.text, 24, 430, 95, 12, kTotalLabel});
    add({kNoId, ControlKind::Static, kDaysToFullLabel.text, 23, 444, 96, 12, kTotalLabel});
    add({IDC_HDD_HOURS, ControlKind::Edit, "", 123, 431, 73, 14, kOutput});
    add({IDC_HDD_DAYS, ControlKind::Edit, "", 123, 446, 73, 14, kOutput});
    add({kNoId, ControlKind::Static, kTotalPerDayLabel.text, 32, 399, 87, 12, kTotalLabel});
    add({kNoId, ControlKind::Static, kTotalPerHourLabel.text, 32, 385, 87, 12, kTotalLabel});
    // 5. enable boxes and the other labels
    for (int i = 0; i < 8; ++i)
        add(EnableBox(i));
    for (int i = 8; i < kChannelRows; ++i)
        add(Label(i));
    for (int i = 8; i < kChannelRows; ++i)
        add(EnableBox(i));
    // 6. legend, typed size, the disk-size band and the ALL row
    add({IDC_LEGEND_GROUP, ControlKind::GroupBox, dk::N_("Legend"), 270, 369, 142, 60, 0});
    add({IDC_LEGEND_CIF_LABEL, ControlKind::Static, "CIF ", 280, 378, 18, 8,
         kStatic | st::kVCenter | st::kExRight});
    add({IDC_LEGEND_2CIF_LABEL, ControlKind::Static, "2CIF", 280, 391, 18, 8,
         kStatic | st::kVCenter | st::kExRight});
    add({IDC_LEGEND_D1_LABEL, ControlKind::Static, "D1", 280, 404, 18, 8,
         kStatic | st::kVCenter | st::kExRight});
    add({IDC_LEGEND_CIF, ControlKind::Edit, "", 303, 378, 56, 12, kOutput});
    add({IDC_LEGEND_2CIF, ControlKind::Edit, "", 303, 391, 56, 12, kOutput});
    add({IDC_LEGEND_D1, ControlKind::Edit, "", 303, 404, 56, 12, kOutput});
    add({IDC_HDD_SIZE_EDIT, ControlKind::Edit, "", 150, 351, 68, 12,
         st::kTabStop | st::kBorder | st::kRight | st::kAutoHScroll});
    add({IDC_GB_LABEL, ControlKind::Static, "GB", 220, 353, 11, 8, kStatic});
    // This frame spans 343 to 368 and surrounds controls from several parts: the size list, the
    // typed size, both size radios, and the VBR, H.265 and SSC boxes. It doesn't own them, so
    // moving the frame leaves them behind.
    add({kNoId, ControlKind::GroupBox, kHddSizeFrame.text, 6, 343, 464, 25, 0});
    add({IDC_RADIO_HDD_LIST, ControlKind::RadioButton, "", 46, 354, 8, 8, st::kGroup});
    add({IDC_RADIO_HDD_TYPED, ControlKind::RadioButton, "", 137, 354, 8, 8, 0});
    // Frames the ALL row's lists from resolution to audio: it runs from 164 to 373, and the audio
    // list ends at 336 + 34 = 370.
    add({kNoId, ControlKind::GroupBox, "", 164, 57, 209, 25, 0});
    add({IDC_ALL_LABEL, ControlKind::Static, "ALL", 21, 69, 22, 12, kStatic});
    // The ALL lists are added from right to left, so Tab reaches audio first and resolution last.
    // Unlike the row lists they start visible.
    add({IDC_ALL_AUDIO, ControlKind::ComboBox, "", 336, 66, 34, 142, kList});
    add({IDC_ALL_FRAME_RATE, ControlKind::ComboBox, "", 300, 66, 32, 152, kList});
    add({IDC_ALL_QUALITY, ControlKind::ComboBox, "", 238, 66, 58, 64, kList});
    add({IDC_ALL_RESOLUTION, ControlKind::ComboBox, "", 168, 66, 66, 64, kList});
    add({IDC_DURATION_NOTE, ControlKind::Static,
         dk::N_("* Recording duration may vary based on environment such as lighting and "
                "object movement"),
         7, 330, 329, 12, kStatic | st::kVCenter});
    // 7. channel count, logo, the last legend entry, the ALL box and the camera types
    add({IDC_RADIO_4CH, ControlKind::RadioButton, "4CH", 90, 18, 30, 10, st::kGroup});
    add({IDC_RADIO_8CH, ControlKind::RadioButton, "8CH", 122, 18, 30, 10, 0});
    add({IDC_RADIO_16CH, ControlKind::RadioButton, "16CH", 155, 18, 34, 10, 0});
    add({IDC_CHANNEL_GROUP, ControlKind::GroupBox, dk::N_("Channel"), 85, 7, 107, 25, 0});
    add({IDC_VIDEO_GROUP, ControlKind::GroupBox, dk::N_("Video"), 7, 7, 75, 25, 0});
    add({IDC_LOGO, ControlKind::Static, "", 316, 7, 154, 28, kStatic});
    add({IDC_LEGEND_WD1_LABEL, ControlKind::Static, "WD1", 280, 418, 18, 8, kStatic});
    add({IDC_LEGEND_WD1, ControlKind::Edit, "", 303, 418, 56, 12, kOutput});
    add({IDC_ALL_ENABLE, ControlKind::CheckBox, "", 7, 70, 8, 8, st::kTabStop});
    add({IDC_ANALOG_VBR, ControlKind::CheckBox, dk::N_("Analog CAM VBR"), 330, 351, 71, 12,
         st::kTabStop});
    add({kNoId, ControlKind::Static, kCameraTypeHeading.text, 80, 44, 45, 10, kHeading});
    add({IDC_ALL_CAMERA_TYPE, ControlKind::ComboBox, "", 49, 66, 108, 64, kList});
    // The camera type lists stand left of the resolution lists but come much later in the table,
    // so Tab reaches them after the other row lists.
    for (int i = 0; i < kChannelRows; ++i)
        add(CameraType(i));
    // 8. footer notes, the total report frame, the firmware and camera notes, the options
    add({kNoId, ControlKind::Static, kFooterNotes[0], 15, 474, 384, 17, kStatic});
    add({kNoId, ControlKind::Static, kFooterNotes[1], 22, 494, 376, 15, kStatic});
    add({kNoId, ControlKind::GroupBox, dk::N_("Total Report"), 7, 369, 196, 99, 0});
    add({IDC_FIRMWARE_NOTE, ControlKind::Static, "Static", 22, 503, 366, 11, kStatic});
    add({IDC_CAMERA_NOTE, ControlKind::Static, kCameraTypeNote, 6, 305, 371, 31, kStatic});
    add({IDC_H265, ControlKind::CheckBox, "H.265", 426, 350, 38, 14, st::kTabStop});
    add({IDC_SSC_ON, ControlKind::CheckBox, "SSC ON", 262, 351, 47, 11, st::kTabStop});

    // In constant evaluation a throw is a compile error, so a table that comes out too short stops
    // the build here. One that is too long already fails in add(), at the write past the array's
    // end.
    if (n != kControlCount) throw "template 102: control count mismatch";
    return c;
}

constexpr auto kControls = BuildControls();

constexpr dk::DialogTemplate kTemplate102{IDD_RPC_DIALOG,
                                          "RPC",
                                          0,
                                          0,
                                          479,
                                          522,
                                          "Microsoft Sans Serif",
                                          8,
                                          400,
                                          false,
                                          dk::frame::kPopup | dk::frame::kVisible |
                                              dk::frame::kCaption | dk::frame::kSysMenu |
                                              dk::frame::kModalFrame | dk::frame::kAppWindow,
                                          kControls};

} // namespace

const dk::DialogTemplate& Template102() {
    return kTemplate102;
}

} // namespace rpc
