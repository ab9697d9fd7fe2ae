#include "EstimateTable.h"

#include "CamerasText.h"
#include "CheckText.h"
#include "CompareDlg.h"
#include "Comparison.h"
#include "EstimateReport.h"
#include "Language.h"
#include "PlannerText.h"
#include "RPCDlg.h"

namespace rpc {

namespace {

// Blanks beyond ASCII that a spreadsheet may skip before a formula: no-break, en to
// hair and ideographic spaces, the zero-width space and the byte-order mark.
constexpr std::string_view kUnicodeBlanks[] = {
    "\u00A0", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007",
    "\u2008", "\u2009", "\u200A", "\u200B", "\u202F", "\u205F", "\u3000", "\uFEFF"};

// A cell as a spreadsheet of the user's language reads it: never a formula, a figure
// (signed too: "+528.81", "-74.0") with the language's decimal separator.
std::string GuardedCell(std::string_view cell) {
    return dk::IsFigure(cell) ? dk::ShownFigure(cell) : SpreadsheetCell(cell);
}

// Every report's cells, an empty row between two reports.
template <class Write> void EachRow(std::span<const dk::Report> reports, Write write) {
    bool first = true;
    for (const dk::Report& report : reports) {
        if (!first) write(std::vector<std::string>{});
        first = false;
        for (const std::vector<std::string>& row : dk::ReportCells(report))
            write(row);
    }
}

// RFC 4180: a field holding the separator, a quote or a line break is quoted, its
// quotes doubled.
std::string CsvField(const std::string& cell, char separator) {
    if (cell.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (const char ch : cell) {
        if (ch == '"') quoted += '"';
        quoted += ch;
    }
    return quoted + '"';
}

} // namespace

dk::Report CopiedEstimate(const CRPCDlg& dlg) {
    dk::Report estimate = EstimateReport(dlg.GetWindow());
    std::vector<dk::ReportPart> head;
    for (const auto& [label, text] :
         {std::pair{kPlannerSite, &dlg.Site()}, std::pair{kPlannerPrepared, &dlg.PreparedBy()},
          std::pair{kPlannerCustomer, &dlg.Customer()}}) {
        if (!text->empty()) head.emplace_back(dk::Figure(std::string(dk::Tr(label)), *text));
    }
    // In the words of the audio list's entries ("EIN" in German).
    head.emplace_back(
        dk::Figure(dlg.GetWindow().Text(IDC_SSC_ON),
                   std::string(dk::TrC("list entry", dlg.m_bSscOn != 0 ? "ON" : "OFF"))));
    for (dk::ReportPart& part : head)
        std::get<dk::ReportLine>(part).printed = false;
    estimate.parts.insert(estimate.parts.begin(), head.begin(), head.end());
    return estimate;
}

std::vector<dk::Report> ShownReports(const CRPCDlg& dlg, bool withPlanner) {
    std::vector<dk::Report> reports{CopiedEstimate(dlg)};
    // The cameras whenever they say more than the estimate assumes.
    if (CamerasSaySomething(dlg.Cameras())) reports.push_back(CamerasReport(dlg));
    if (withPlanner || dlg.Planner() != nullptr) reports.push_back(PlannerReport(dlg.PlanNow()));
    if (dlg.ComparisonWindow() != nullptr) {
        if (const std::optional<Comparison> c = dlg.CompareNow()) {
            reports.push_back(ComparisonReport(*c, dlg.KeptSite()));
        }
    }
    // The check after installation, once a measurement is entered: a page of its own.
    if (HasMeasurement(dlg)) reports.push_back(CheckReport(dlg));
    return reports;
}

std::string SpreadsheetCell(std::string_view cell) {
    constexpr std::string_view kFormulaStarts = "=+-@\t\r";
    // A spreadsheet skips blanks before a formula: what follows them decides.
    std::string_view start = cell;
    for (bool skipped = true; skipped && !start.empty();) {
        skipped = false;
        const auto byte = static_cast<unsigned char>(start.front());
        if ((byte <= 0x20 && byte != '\t' && byte != '\r') || byte == 0x7F) {
            start.remove_prefix(1);
            skipped = true;
        }
        for (const std::string_view space : kUnicodeBlanks) {
            if (start.starts_with(space)) {
                start.remove_prefix(space.size());
                skipped = true;
            }
        }
    }
    std::string text;
    text.reserve(cell.size() + 1);
    if (!start.empty() && kFormulaStarts.find(start.front()) != std::string_view::npos &&
        !dk::IsFigure(cell)) {
        text += '\'';
    }
    text.append(cell);
    return text;
}

std::string ReportsAsTable(std::span<const dk::Report> reports) {
    std::string text;
    EachRow(reports, [&text](const std::vector<std::string>& row) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) text += '\t';
            text += GuardedCell(row[i]);
        }
        text += '\n';
    });
    return text;
}

std::string EstimateAsTable(const CRPCDlg& dlg) {
    const dk::Report estimate = CopiedEstimate(dlg);
    return ReportsAsTable({&estimate, 1});
}

std::string ReportsAsCsv(std::span<const dk::Report> reports) {
    const char separator = dk::DecimalSeparator() == ',' ? ';' : ',';
    std::string text = "\xEF\xBB\xBF";
    EachRow(reports, [&](const std::vector<std::string>& row) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            if (i > 0) text += separator;
            text += CsvField(GuardedCell(row[i]), separator);
        }
        text += "\r\n";
    });
    return text;
}

} // namespace rpc
