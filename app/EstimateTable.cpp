/*
 * Builds tables as rows of cells and joins them into tab-separated text. The row builders for the
 * estimate, the disk plan and the comparison all write through TableWriter, which reduces each
 * cell to one line. EstimateAsTable hands their rows to AppendTable, and only there does a cell
 * get its apostrophe or the local decimal separator, so a caller that takes the rows directly gets
 * the plain texts.
 */
#include "EstimateTable.h"

#include "ChannelRows.h"
#include "Comparison.h"
#include "PlannerText.h"
#include "res/Labels.h"
#include "res/Resource.h"

#include <string_view>

namespace rpc {

namespace {

// Text of blanks alone gives an empty view. The result points into text, which must outlive it.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// A cell on one line: every control character (a tab, a line break) as a space.
std::string OneLine(std::string_view text) {
    // Trimmed first, so that blanks at the ends vanish and only those inside become spaces:
    // "\tA\tB\n" gives "A B".
    std::string cell(Trimmed(text));
    for (char& ch : cell) {
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = ' ';
    }
    return cell;
}

// Collects cells into rows. A row is created by its first cell, not by EndLine, so a second
// EndLine adds nothing and an empty line needs Blank.
class TableWriter {
  public:
    void Cell(std::string_view text) {
        if (m_lineStart) m_rows.emplace_back();
        m_rows.back().push_back(OneLine(text));
        m_lineStart = false;
    }
    void EndLine() { m_lineStart = true; }
    // An empty line between two tables.
    void Blank() {
        m_rows.emplace_back();
        // The next cell must open a row of its own instead of filling the empty one.
        m_lineStart = true;
    }
    // Moves the rows out, so it is the last call on a writer.
    std::vector<std::vector<std::string>> Take() { return std::move(m_rows); }

  private:
    std::vector<std::vector<std::string>> m_rows;
    bool m_lineStart = true;
};

} // namespace

namespace {
// "2271.55", "4": a number without a sign or unit.
bool IsPlainNumber(std::string_view cell) {
    // Without a point, find gives npos and whole is the full cell. "4.", ".5" and "1.2.3" are
    // refused: a point needs digits on both sides and may occur once.
    const std::size_t point = cell.find('.');
    const std::string_view whole = cell.substr(0, point);
    const std::string_view part =
        point == std::string_view::npos ? std::string_view() : cell.substr(point + 1);
    const auto digits = [](std::string_view s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return digits(whole) && (point == std::string_view::npos || digits(part));
}

// "+22033.44", "-4": a number with its sign, which a spreadsheet reads as a number.
bool IsSignedNumber(std::string_view cell) {
    // The size test refuses a lone sign and keeps front() off an empty cell.
    if (cell.size() < 2 || (cell.front() != '+' && cell.front() != '-')) return false;
    cell.remove_prefix(1);
    return IsPlainNumber(cell);
}
} // namespace

std::string SpreadsheetCell(std::string_view cell) {
    constexpr std::string_view kFormulaStarts = "=+-@\t\r";
    std::string text;
    text.reserve(cell.size() + 1);
    // A signed number goes without the apostrophe: "-4" stays as it is, while "-4 days" becomes
    // "'-4 days" and "=A1" becomes "'=A1".
    if (!cell.empty() && kFormulaStarts.find(cell.front()) != std::string_view::npos &&
        !IsSignedNumber(cell)) {
        text += '\'';
    }
    text.append(cell);
    return text;
}

std::vector<std::vector<std::string>> EstimateRows(const dk::Window& window) {
    TableWriter table;
    table.Cell(window.Caption());
    table.EndLine();
    table.Cell(dk::TrC("copied heading", "Channel"));
    for (const Column& column : kHeadedColumns)
        table.Cell(dk::Tr(column.heading.name));
    table.EndLine();

    const int rows = RowsInUse(window);
    for (int row = 0; row < rows; ++row) {
        // A row left out leaves no gap: the next checked channel follows directly.
        if (window.GetCheck(IDC_ENABLE_BASE + row) == dk::BST_UNCHECKED) continue;
        table.Cell(window.Text(IDC_LABEL_BASE + row));
        for (const Column& column : kHeadedColumns)
            table.Cell(window.Text(column.base + row)); // a list's text is its selected entry
        table.EndLine();
    }

    table.Cell(dk::Tr("Total"));
    // With the label these fill six cells, so the totals are the seventh and eighth of the line.
    // The five is fixed here and has to be kept in step with kHeadedColumns.
    for (int i = 0; i < 5; ++i)
        table.Cell("");
    table.Cell(window.Text(IDC_TOTAL_HOUR));
    table.Cell(window.Text(IDC_TOTAL_DAY));
    table.EndLine();

    struct Result {
        std::string_view label;
        int id;
    };
    for (const Result r :
         {Result{kHddUsedLabel.name, IDC_HDD_USED}, Result{kHoursToFullLabel.name, IDC_HDD_HOURS},
          Result{kDaysToFullLabel.name, IDC_HDD_DAYS}}) {
        table.Cell(dk::Tr(r.label));
        table.Cell(window.Text(r.id));
        table.EndLine();
    }
    return table.Take();
}

std::vector<std::vector<std::string>> PlannerTableRows(const DiskPlan& plan) {
    TableWriter table;
    table.Cell(dk::Tr(kPlannerTitle));
    table.EndLine();
    table.Cell(dk::Tr(kPlannerTarget));
    table.Cell(std::to_string(plan.targetDays));
    table.EndLine();
    table.Cell(dk::Tr(kPlannerBays));
    table.Cell(std::to_string(plan.bays));
    table.EndLine();
    table.Cell(PlannerAnswer(plan));
    table.EndLine();
    // The bar's column is left out: its days are the column before it.
    for (std::size_t c = 0; c < kPlannerColumns.size(); ++c) {
        if (c != kPlannerBarColumn) table.Cell(ColumnHeading(kPlannerColumns[c]));
    }
    table.EndLine();
    for (const dk::ListRow& row : PlannerRows(plan)) {
        for (std::size_t c = 0; c < row.cells.size(); ++c) {
            // Skipped by the same index as in the headings, or the figures after it would stand
            // under the wrong ones.
            if (c != kPlannerBarColumn) table.Cell(row.cells[c]);
        }
        table.EndLine();
    }
    return table.Take();
}

namespace {
// A figure goes out with the decimal separator of the user's language, so that a
// spreadsheet set up for it reads a number.
std::string CopiedCell(std::string_view cell) {
    std::string text = SpreadsheetCell(cell);
    // The tests take the cell as it came, not the escaped text. Where the separator is a comma,
    // "+22033.44" goes out as "+22033,44", while "1.2.3" keeps its points.
    return IsPlainNumber(cell) || IsSignedNumber(cell) ? dk::WithDecimalSeparator(text) : text;
}

void AppendTable(std::string& text, const std::vector<std::vector<std::string>>& rows) {
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Tabs stand only between cells, so an empty row adds just its line break and shows as
            // an empty line.
            if (i > 0) text += '\t';
            text += CopiedCell(row[i]);
        }
        text += '\n';
    }
}
} // namespace

std::vector<std::vector<std::string>> ComparisonTableRows(const Comparison& c,
                                                          std::string_view siteOfA) {
    TableWriter table;
    table.Cell(dk::Tr(kCompareTitle));
    table.EndLine();
    table.Cell(CompareSideA(siteOfA));
    table.EndLine();
    table.Cell(dk::Tr(kPlannerTarget));
    table.Cell(std::to_string(c.targetDays));
    table.EndLine();
    // Writes one list of the comparison under its title and headings. The columns parameter is
    // generic because the heading arrays differ in length.
    const auto list = [&table](std::string_view title, const auto& columns,
                               const std::vector<dk::ListRow>& rows) {
        table.Blank();
        table.Cell(dk::Tr(title));
        table.EndLine();
        for (const std::string_view heading : columns)
            table.Cell(ColumnHeading(heading));
        table.EndLine();
        for (const dk::ListRow& row : rows) {
            for (const std::string& cell : row.cells)
                table.Cell(cell);
            table.EndLine();
        }
    };
    list(kCompareTotals, kCompareTotalsColumns, CompareTotalsRows(c));
    list(kCompareChannels, kCompareChannelColumns, CompareChannelRows(c));
    list(kCompareDisks, kCompareDiskColumns, CompareDiskRows(c));
    return table.Take();
}

std::string EstimateAsTable(const dk::Window& window, const DiskPlan* planner,
                            const Comparison* comparison, std::string_view siteOfA) {
    std::string text;
    AppendTable(text, EstimateRows(window));
    // A null pointer leaves out the table together with the empty line before it.
    if (planner != nullptr) {
        text += '\n';
        AppendTable(text, PlannerTableRows(*planner));
    }
    if (comparison != nullptr) {
        text += '\n';
        AppendTable(text, ComparisonTableRows(*comparison, siteOfA));
    }
    return text;
}

} // namespace rpc
