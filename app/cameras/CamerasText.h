// The Cameras window's words and content as every face shows them: one source, so the
// window, the page, the copy and the driver read alike.
#pragma once

#include "Language.h"
#include "Plan.h"
#include "Reports.h"

#include <array>
#include <string>
#include <string_view>

namespace rpc {

class CRPCDlg;

inline constexpr std::string_view kCamerasTitle = dk::N_("Cameras");
inline constexpr std::string_view kCamerasAll = "ALL"; // as the channel table names it
// The columns, as their headings say them (the window's, the page's and the copy's).
inline constexpr std::string_view kCameraName = dk::N_("Name");
inline constexpr std::string_view kCameraRecording = dk::N_("Recording");
// xgettext:no-c-format
inline constexpr std::string_view kCameraShare = dk::N_("% or h");
inline constexpr std::string_view kCameraKept = dk::N_("Kept (days)");
inline constexpr std::string_view kCameraDay = dk::N_("Data/Day(Gbyte) 24 h");
inline constexpr std::string_view kCameraRecorded = dk::N_("Data/Day(Gbyte) recorded");
inline constexpr std::string_view kCameraTotal = dk::N_("Total");
// The recording list's entries, in the order of RecordMode.
inline constexpr std::array<std::string_view, 3> kRecordModeWords = {
    dk::NC_("recording", "Continuous"), dk::NC_("recording", "Motion"),
    dk::NC_("recording", "Schedule")};
// What the number beside the recording counts: in the window, short; on the page and
// in the copy, in words.
inline constexpr std::string_view kMotionShort = "%";
inline constexpr std::string_view kScheduleShort = dk::N_("h/day");
// xgettext:no-c-format
inline constexpr std::string_view kMotionUnit = dk::N_("% of the time");
inline constexpr std::string_view kScheduleUnit = dk::N_("h a day");
inline constexpr std::string_view kCamerasClose = dk::N_("Close");

// The note under the rows: what an empty "Kept (days)" stands for.
[[nodiscard]] std::string KeptNote(int targetDays);
// What a number field takes, said while it holds anything else: "CH# 3: from 1 to 100".
[[nodiscard]] std::string CameraRangeHint(int row, int min, int max);
// How a camera records, in a few words: "Continuous", "Motion 30 %", "Schedule 12 h a day".
[[nodiscard]] std::string RecordingWords(const CameraRecording& recording);

// Whether the setup says more than the estimate assumes: a camera counted or not has a
// name, records other than all day, or keeps its recordings for days of its own.
[[nodiscard]] bool CamerasSaySomething(const CameraSetups& cameras);

// The report's table: a row per channel of the count, then the totals; its columns.
inline constexpr std::size_t kDayColumn = 4;
inline constexpr std::size_t kRecordedColumn = 5;

// The Cameras window's content: every channel of the count with its name, recording,
// days kept and Data/Day all day and as recorded (figures for the channels counted),
// the totals over the channels counted, and what an empty "Kept (days)" stands for.
[[nodiscard]] dk::Report CamerasReport(const CRPCDlg& dlg);

} // namespace rpc
