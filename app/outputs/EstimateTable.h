// The windows' reports as text a spreadsheet reads: the copy (lines separated by "\n",
// cells by a tab; it pastes into a spreadsheet as rows and columns and reads as a
// table in an e-mail) and the export (a CSV file). Both take the cells of
// dk::ReportCells, guarded against formulas, figures with the decimal sign of the
// user's language.
#pragma once

#include "Commands.h"
#include "Reports.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rpc {

class CRPCDlg;

inline constexpr dk::FileKind kExportFileKind{"CSV", ".csv", "text/csv"};

// The reports of what is on screen: the estimate, the cameras where they say more
// than the estimate assumes (a name, recording other than all day, days of their own),
// then the planner and the comparison while their windows are open. The printed page holds the
// planner always: its answer is what the customer reads first.
[[nodiscard]] std::vector<dk::Report> ShownReports(const CRPCDlg& dlg, bool withPlanner = false);

// A cell that a spreadsheet would take for a formula (it starts with "=", "+", "-",
// "@", a tab or a carriage return) is pasted as text: it gets a leading apostrophe.
// A signed number ("+528.81") stays a number.
[[nodiscard]] std::string SpreadsheetCell(std::string_view cell);

// The reports one after another, an empty line between two.
[[nodiscard]] std::string ReportsAsTable(std::span<const dk::Report> reports);
// The calculator's report as the copy and the export give it: after the recorder's name,
// the site, who prepared the plan and the customer (each where set) and SSC ON, which
// the printed page names in its heading.
[[nodiscard]] dk::Report CopiedEstimate(const CRPCDlg& dlg);
// That report alone, as the copy writes it.
[[nodiscard]] std::string EstimateAsTable(const CRPCDlg& dlg);

// The same cells as a CSV file (RFC 4180): UTF-8 with a byte-order mark, CRLF line
// ends, a cell quoted where it holds the separator or a quote. The separator is the
// one a spreadsheet of the user's language expects: "," beside a decimal point, ";"
// beside a decimal comma.
[[nodiscard]] std::string ReportsAsCsv(std::span<const dk::Report> reports);

} // namespace rpc
