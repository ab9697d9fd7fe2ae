/*
 * Turns the texts of the calculator's window into a report that can be printed, copied or
 * exported. EstimateReport takes headings and cells from the same column list in the same order,
 * finds each cell's control at the column's base id plus the row, and then adds the totals, the
 * disk lines and the notes. Since nothing is calculated, the figures are those of the last
 * CALCULATE. TemplateWidth is a separate lookup in a dialog template.
 */
#include "EstimateReport.h"

#include "ChannelRows.h"
#include "res/Labels.h"
#include "res/Template102.h"

#include <array>

namespace rpc {

int TemplateWidth(const dk::DialogTemplate& tmpl, int id) {
    for (const dk::ControlTemplate& c : tmpl.controls) {
        if (c.id == id) return c.w;
    }
    return 0;
}

dk::Report EstimateReport(const dk::Window& window) {
    dk::Report report;
    report.title = window.Caption();

    // The table is no list view of the window: its widths are the page's, in the
    // proportions its texts take (channel, camera type, resolution, quality, FPS, audio,
    // data per hour, data per day).
    constexpr std::array<int, 1 + kHeadedColumns.size()> kWidths = {32, 60, 48, 40, 24, 28, 64, 64};
    dk::ReportTable table;
    table.columns.push_back({.heading = std::string(dk::TrC("copied heading", "Channel")),
                             .width = kWidths[0],
                             .kind = dk::ColumnKind::Text});
    for (std::size_t c = 0; c < kHeadedColumns.size(); ++c) {
        const int base = kHeadedColumns[c].base;
        const bool figure =
            base == IDC_FRAME_RATE_BASE || base == IDC_DATA_HOUR_BASE || base == IDC_DATA_DAY_BASE;
        // Offset by one, because the first width belongs to the Channel column added above.
        table.columns.push_back({.heading = std::string(dk::Tr(kHeadedColumns[c].heading.name)),
                                 .width = kWidths[c + 1],
                                 .kind = figure ? dk::ColumnKind::Figure : dk::ColumnKind::Text});
    }
    const int rows = RowsInUse(window);
    for (int row = 0; row < rows; ++row) {
        // A skipped row leaves no gap: with channels 1 and 3 ticked, the table has two rows and
        // then the total.
        if (window.GetCheck(IDC_ENABLE_BASE + row) == dk::BST_UNCHECKED) continue;
        dk::ListRow cells;
        cells.cells.push_back(window.Text(IDC_LABEL_BASE + row));
        for (const Column& column : kHeadedColumns)
            cells.cells.push_back(window.Text(column.base + row)); // a list's: its entry
        table.rows.push_back(std::move(cells));
    }
    // The five blanks stand under camera type to audio and bring the row to eight cells; a column
    // added to kHeadedColumns needs its cell here too.
    table.rows.push_back({.cells = {std::string(dk::Tr("Total")), "", "", "", "", "",
                                    window.Text(IDC_TOTAL_HOUR), window.Text(IDC_TOTAL_DAY)},
                          .strong = true,
                          .bar = {}});
    report.parts.emplace_back(std::move(table));

    struct Result {
        std::string_view label;
        int id;
    };
    for (const Result r :
         {Result{kHddUsedLabel.name, IDC_HDD_USED}, Result{kHoursToFullLabel.name, IDC_HDD_HOURS},
          Result{kDaysToFullLabel.name, IDC_HDD_DAYS}}) {
        report.parts.emplace_back(dk::Figure(std::string(dk::Tr(r.label)), window.Text(r.id)));
    }

    for (const std::string_view note : kFooterNotes)
        report.notes.emplace_back(dk::Tr(note));
    if (window.IsVisible(IDC_FIRMWARE_NOTE) && !window.Text(IDC_FIRMWARE_NOTE).empty()) {
        report.notes.push_back(window.Text(IDC_FIRMWARE_NOTE));
    }
    return report;
}

} // namespace rpc
