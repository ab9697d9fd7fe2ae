/*
 * Builds the words and the report that describe the cameras. CamerasReport takes setups and hourly
 * sums from the calculator, writes a row per channel of the count and a totals row, and adds the
 * note on retention. The Cameras window reads its figures back out of that table by position, so
 * the order of cells, rows and parts is a contract between the two.
 */
#include "CamerasText.h"

#include "PlannerText.h"
#include "RPCDlg.h"

#include <algorithm>
#include <array>
#include <optional>

namespace rpc {

std::string KeptNote(int targetDays) {
    // TRANSLATORS: under the cameras; {1} is the planner's retention target in days.
    return dk::Format(dk::Tr("Kept (days) left empty: the retention target, {1} days"),
                      {std::to_string(targetDays)});
}

std::string CameraRangeHint(int row, int min, int max) {
    // Rows count from 0 and channels from 1, so row 2 reads "CH# 3".
    const std::string channel = row == kAllRow ? "ALL" : "CH# " + std::to_string(row + 1);
    // TRANSLATORS: {1} is a row, "CH# 3" or "ALL"; {2} and {3} are the least and the
    // most its field takes.
    return dk::Format(dk::Tr("{1}: from {2} to {3}"),
                      {channel, std::to_string(min), std::to_string(max)});
}

std::string RecordingWords(const CameraRecording& recording) {
    // The mode is used as an index, so kRecordModeWords must keep the order of RecordMode.
    const std::string mode(
        dk::TrC("recording", kRecordModeWords[static_cast<std::size_t>(recording.mode)]));
    switch (recording.mode) {
    case RecordMode::Motion:
        return mode + " " + std::to_string(recording.percent) + " " +
               std::string(dk::Tr(kMotionUnit));
    case RecordMode::Schedule:
        return mode + " " + std::to_string(recording.hours) + " " +
               std::string(dk::Tr(kScheduleUnit));
    case RecordMode::Continuous:
        break;
    }
    return mode;
}

bool CamerasSaySomething(const CameraSetups& cameras) {
    return std::any_of(cameras.begin(), cameras.end(), [](const CameraSetup& c) {
        return !c.name.empty() || !c.recording.IsPlain();
    });
}

dk::Report CamerasReport(const CRPCDlg& dlg) {
    dk::Report report;
    report.title = std::string(dk::Tr(kCamerasTitle));
    dk::ReportTable table;
    const auto column = [](std::string_view heading, int width, dk::ColumnKind kind) {
        return dk::ReportColumn{
            .heading = std::string(dk::Tr(heading)), .width = width, .kind = kind};
    };
    table.columns = {column("CH#", 30, dk::ColumnKind::Text),
                     column(kCameraName, 100, dk::ColumnKind::Text),
                     column(kCameraRecording, 90, dk::ColumnKind::Text),
                     column(kCameraKept, 50, dk::ColumnKind::Figure),
                     column(kCameraDay, 60, dk::ColumnKind::Figure),
                     column(kCameraRecorded, 60, dk::ColumnKind::Figure)};
    const RecordedSums sums = dlg.SumRecordedNow();
    const CameraSetups& cameras = dlg.Cameras();
    double allDay = 0.0;
    for (int i = 0; i < dlg.m_nChannelCount; ++i) {
        const auto u = static_cast<std::size_t>(i);
        const CameraSetup& camera = cameras[u];
        dk::ListRow row;
        // Day and recorded figures must stay at kDayColumn (4) and kRecordedColumn (5). They start
        // empty, and a channel without figures keeps them so, which is how the window knows to
        // grey its label.
        row.cells = {"CH# " + std::to_string(i + 1),
                     camera.name,
                     RecordingWords(camera.recording),
                     camera.recording.keptDays ? std::to_string(*camera.recording.keptDays)
                                               : std::string(),
                     "",
                     ""};
        if (sums.kbPerHour[u]) {
            // As CALCULATE forms a row's day: its hour times 24, in gigabytes.
            const double day = *sums.kbPerHour[u] * 24;
            // Summed before rounding, so the total can differ slightly from the sum of the figures
            // shown. An hourly 500000 gives 12000000 a day, shown as 12 after the division by
            // 1000000.
            allDay = allDay + day;
            row.cells[4] = PlannerFigure(day / 1000000);
            row.cells[5] = PlannerFigure(*sums.recordedKbPerHour[u] * 24 / 1000000);
        }
        table.rows.push_back(std::move(row));
    }
    dk::ListRow total;
    total.cells = {std::string(dk::Tr(kCameraTotal)),  "", "", "", PlannerFigure(allDay / 1000000),
                   PlannerFigure(sums.sums.GBPerDay())};
    total.strong = true;
    // The totals must come last: the window takes them with rows.back().
    table.rows.push_back(std::move(total));
    // The table must be the first part, as CCamerasDlg::Refresh takes it from parts.front().
    report.parts.emplace_back(std::move(table));
    report.parts.emplace_back(dk::Sentence(KeptNote(dlg.TargetDays()), IDC_CAM_NOTE));
    return report;
}

} // namespace rpc
