/*
 * Builds the cameras window as a constant table: headings, an ALL row, totals, sixteen channel
 * rows, then a note, a range text and the Close button. The constants at the top form a grid of
 * columns and lines, and Build() places each control on it. BesideTemplate() then combines the
 * table with the window's id, title and size, and Template105() returns the result. Vertical
 * positions are chained, each derived from the one above, so a change to one shifts what lies
 * below and the window's height with it.
 */
#include "res/Template105.h"

#include "CamerasText.h"
#include "Dialog.h"
#include "res/BesideTemplate.h"
#include "res/Labels.h"

#include <array>

namespace rpc {
namespace {

using dk::ControlKind;
using dk::ControlTemplate;
using dk::kNoId;
namespace st = dk::style;

// A row per channel under the headings, the ALL row first, as in the channel table;
// each field is named by its row and its column. Narrow enough to stand beside the
// calculator on a 1920-pixel screen.
constexpr int kMargin = 7;
// The columns are set by hand, each starting one to three units after the last one ends: the name
// ends at 33 + 58 = 91 and the mode starts at 94. Widening a column means moving those to its
// right; only kWidth follows by itself.
constexpr int kLabelX = kMargin;
constexpr int kNameX = 33;
constexpr int kNameW = 58;
constexpr int kModeX = 94;
constexpr int kModeW = 62;
constexpr int kNumberX = 159;
constexpr int kNumberW = 28;
constexpr int kUnitX = 189;
constexpr int kUnitW = 24;
constexpr int kKeptX = 215;
constexpr int kKeptW = 32;
constexpr int kDayX = 250;
constexpr int kRecordedX = 314;
constexpr int kFigureW = 63;
constexpr int kWidth = kRecordedX + kFigureW + kMargin; // 384, as the planner
constexpr int kHeadingY = 2;
constexpr int kHeadingH = 26; // three lines where a heading needs them
constexpr int kAllY = 29;
constexpr int kTotalY = kAllY + 15;
constexpr int kRowStep = 14;
constexpr int kFirstRowY = kTotalY + 17;
constexpr int kNoteY = kFirstRowY + 16 * kRowStep + 3;
constexpr int kCloseY = kNoteY + 12;
// Worked through, the ALL row stands at 29, the totals at 44, the rows from 61 to 271, the note at
// 288 and Close at 300, which gives a height of 300 + 14 + 7 = 321.
constexpr int kHeight = kCloseY + 14 + kMargin;

constexpr std::uint32_t kLabel = st::kGroup;
constexpr std::uint32_t kField = st::kTabStop | st::kBorder | st::kAutoHScroll;
constexpr std::uint32_t kList = st::kTabStop | st::kVScroll;
// Builds on st::kNumber, which the local name would otherwise hide. On Win32 that style limits
// typing to digits, so these fields take whole numbers without a sign or decimal point.
constexpr std::uint32_t kNumber = kField | st::kNumber | st::kRight;
constexpr std::uint32_t kFigure = st::kRight;

// Headings, the ALL row, the totals, the rows, the note, the range and Close.
constexpr std::size_t kCount = 6 + 5 + 3 + 16 * 8 + 3;

// Runs at compile time and must write exactly kCount entries, here 6 + 5 + 3 + 128 + 3 = 145. One
// write too many stops the build, but one too few compiles and leaves an empty entry at the end of
// the table.
constexpr std::array<ControlTemplate, kCount> Build() {
    std::array<ControlTemplate, kCount> c{};
    std::size_t n = 0;
    // Subtracting its own height from the bottom of the heading band makes this heading end at 28,
    // one unit above the ALL row, whether it is 10 units tall or 18 like the one for kCameraKept.
    c[n++] = {
        kNoId, ControlKind::Static, kCameraName, kNameX, kHeadingY + kHeadingH - 10, kNameW, 10,
        kLabel};
    c[n++] = {kNoId,
              ControlKind::Static,
              kCameraRecording,
              kModeX,
              kHeadingY + kHeadingH - 10,
              kModeW,
              10,
              kLabel};
    // At 50 units wide, this one heading covers both the number and its unit, which ends at 213.
    c[n++] = {
        kNoId, ControlKind::Static, kCameraShare, kNumberX, kHeadingY + kHeadingH - 10, 50, 10,
        kLabel};
    c[n++] = {
        kNoId, ControlKind::Static, kCameraKept, kKeptX, kHeadingY + kHeadingH - 18, kKeptW, 18,
        kLabel};
    c[n++] = {kNoId, ControlKind::Static, kCameraDay, kDayX, kHeadingY, kFigureW,
              18,    kLabel | st::kRight};
    c[n++] = {kNoId, ControlKind::Static, kCameraRecorded, kRecordedX, kHeadingY, kFigureW,
              18,    kLabel | st::kRight};
    // The ALL fields share the id bases of the channel rows, so kAllRow must lie outside 0 to 15
    // or their ids would clash with a channel's.
    c[n++] = {IDC_CAM_LABEL_BASE + kAllRow,
              ControlKind::Static,
              kCamerasAll,
              kLabelX,
              kAllY + 2,
              24,
              10,
              kLabel};
    c[n++] = {
        IDC_CAM_MODE_BASE + kAllRow, ControlKind::ComboBox, "", kModeX, kAllY, kModeW, 60, kList};
    c[n++] = {IDC_CAM_NUMBER_BASE + kAllRow,
              ControlKind::Edit,
              "",
              kNumberX,
              kAllY,
              kNumberW,
              12,
              kNumber};
    c[n++] = {IDC_CAM_UNIT_BASE + kAllRow,
              ControlKind::Static,
              "",
              kUnitX,
              kAllY + 2,
              kUnitW,
              10,
              kLabel};
    c[n++] = {
        IDC_CAM_KEPT_BASE + kAllRow, ControlKind::Edit, "", kKeptX, kAllY, kKeptW, 12, kNumber};
    // The totals over the channels counted, above the rows (which the count hides).
    c[n++] = {kNoId, ControlKind::Static, kCameraTotal, kLabelX, kTotalY + 2, 60, 10, kLabel};
    // The totals use the day and recorded columns, so they line up with the channel figures they
    // head.
    c[n++] = {
        IDC_CAM_TOTAL_DAY, ControlKind::Static, "", kDayX, kTotalY + 2, kFigureW, 10, kFigure};
    c[n++] = {IDC_CAM_TOTAL_RECORDED,
              ControlKind::Static,
              "",
              kRecordedX,
              kTotalY + 2,
              kFigureW,
              10,
              kFigure};
    for (int i = 0; i < 16; ++i) {
        // Row 0 stands at 61 and row 15 at 61 + 15 * 14 = 271. Fields are 12 units tall from y and
        // statics 10 from y + 2, so both end on the same line.
        const int y = kFirstRowY + i * kRowStep;
        const std::uint32_t hidden = i < 4 ? 0 : st::kHidden; // the channel count shows them
        // Each pass adds eight controls, the 8 in kCount, in column order, so Tab moves along a
        // row before going down. Every one needs the hidden flag, or part of an unused row would
        // show at the start.
        c[n++] = {IDC_CAM_LABEL_BASE + i,
                  ControlKind::Static,
                  kChannelLabels[static_cast<std::size_t>(i)],
                  kLabelX,
                  y + 2,
                  24,
                  10,
                  kLabel | hidden};
        c[n++] = {IDC_CAM_NAME_BASE + i, ControlKind::Edit, "", kNameX, y, kNameW, 12,
                  kField | hidden};
        c[n++] = {IDC_CAM_MODE_BASE + i, ControlKind::ComboBox, "", kModeX, y, kModeW, 60,
                  kList | hidden};
        c[n++] = {IDC_CAM_NUMBER_BASE + i, ControlKind::Edit, "", kNumberX, y, kNumberW, 12,
                  kNumber | hidden};
        c[n++] = {IDC_CAM_UNIT_BASE + i, ControlKind::Static, "", kUnitX, y + 2, kUnitW, 10,
                  kLabel | hidden};
        c[n++] = {IDC_CAM_KEPT_BASE + i, ControlKind::Edit, "", kKeptX, y, kKeptW, 12,
                  kNumber | hidden};
        c[n++] = {IDC_CAM_DAY_BASE + i, ControlKind::Static, "", kDayX, y + 2, kFigureW, 10,
                  kFigure | hidden};
        c[n++] = {
            IDC_CAM_RECORDED_BASE + i, ControlKind::Static, "", kRecordedX, y + 2, kFigureW, 10,
            kFigure | hidden};
    }
    c[n++] = {IDC_CAM_NOTE, ControlKind::Static,  "", kMargin,
              kNoteY,       kWidth - 2 * kMargin, 10, kLabel};
    // Shares its line with Close: the text ends at 207 and the button starts at 384 - 7 - 50 =
    // 327.
    c[n++] = {IDC_CAM_RANGE, ControlKind::Static, "", kMargin, kCloseY + 2, 200, 10, kLabel};
    // The close box's command as a control a keyboard and a small screen reach too.
    c[n++] = {dk::IDCANCEL,
              ControlKind::PushButton,
              kCamerasClose,
              kWidth - kMargin - 50,
              kCloseY,
              50,
              14,
              st::kTabStop};
    return c;
}

constexpr std::array<ControlTemplate, kCount> kControls = Build();

constexpr dk::DialogTemplate kTemplate105 =
    BesideTemplate(IDD_CAMERAS, kCamerasTitle, kWidth, kHeight, kControls);

} // namespace

const dk::DialogTemplate& Template105() {
    return kTemplate105;
}

} // namespace rpc
