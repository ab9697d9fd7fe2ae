/*
 * Turns a Report into list view columns, window contents and plain rows of cells. ShowReport and
 * ReportCells both pass the report through WithShownFigures first, so the window and the copied
 * cells show figures alike. They then walk the parts in order, treating each as a line or, failing
 * that, as a table. ListColumns relies on ColumnWidths for widths in the same order as the table's
 * columns.
 */
#include "Reports.h"

#include "Language.h"

#include <string_view>

namespace dk {

namespace {

// A list view's border and its vertical scroll bar, in dialog units.
constexpr int kListFrame = 14;

// Returns a view into the caller's text, which must outlive it; text of blanks alone gives an
// empty view.
std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// A cell on one line: every control character (a tab, a line break) as a space, and
// the blanks round the text gone.
std::string OneLine(std::string_view text) {
    std::string cell(text);
    for (char& ch : cell) {
        // The cast keeps UTF-8 bytes above 0x7F from comparing as negative where char is signed,
        // which would turn them into spaces. Replacing comes before trimming so that control
        // characters at the ends go as well.
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = ' ';
    }
    return std::string(Trimmed(cell));
}

} // namespace

std::vector<int> ColumnWidths(const ReportTable& table) {
    std::vector<int> widths;
    // For a table 200 wide with columns 60, 0 and 50, the rest is 200 - 14 - 110 = 76, and the
    // middle column gets it.
    int rest = table.width - kListFrame;
    for (const ReportColumn& c : table.columns) {
        widths.push_back(c.width);
        rest -= c.width;
    }
    for (int& w : widths) {
        if (w == 0) w = rest;
    }
    return widths;
}

std::vector<ListColumn> ListColumns(const ReportTable& table) {
    std::vector<ListColumn> columns;
    const std::vector<int> widths = ColumnWidths(table);
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const ReportColumn& column = table.columns[c];
        columns.push_back({.heading = column.heading,
                           .width = widths[c],
                           .align = column.kind == ColumnKind::Figure ? Align::Right : Align::Left,
                           .bar = column.kind == ColumnKind::Bar});
    }
    return columns;
}

// Works on its own copy, so the caller's report keeps its figures as written. Only line values and
// table cells change; labels, titles, headings and notes stay.
Report WithShownFigures(Report report) {
    for (ReportPart& part : report.parts) {
        if (auto* line = std::get_if<ReportLine>(&part)) {
            if (line->value) line->value = ShownFigure(*line->value);
            continue;
        }
        for (ListRow& row : std::get<ReportTable>(part).rows) {
            for (std::string& cell : row.cells)
                cell = ShownFigure(cell);
        }
    }
    return report;
}

void ShowReport(Window& window, const Report& shown) {
    // Held until the function returns, so it spans every change made to the window below.
    const Window::Batch batch(window);
    const Report report = WithShownFigures(shown);
    for (const ReportPart& part : report.parts) {
        if (const auto* line = std::get_if<ReportLine>(&part)) {
            // A sentence has no value, so its label is the text shown.
            if (line->control != 0)
                window.SetText(line->control, line->value.value_or(line->label));
            continue;
        }
        const auto& table = std::get<ReportTable>(part);
        if (table.control == 0) continue;
        // Columns go in only while the list has none; otherwise each further call would add them
        // again. Later calls therefore change the rows but not the headings or widths.
        if (window.At(table.control).columns.empty()) {
            for (ListColumn& column : ListColumns(table))
                window.InsertColumn(table.control, std::move(column));
        }
        window.SetRows(table.control, table.rows);
    }
}

std::vector<std::vector<std::string>> ReportCells(const Report& written) {
    const Report report = WithShownFigures(written);
    std::vector<std::vector<std::string>> rows;
    rows.push_back({OneLine(report.title)});
    for (const ReportPart& part : report.parts) {
        if (const auto* line = std::get_if<ReportLine>(&part)) {
            if (!line->copied) continue;
            rows.push_back({OneLine(line->label)});
            if (line->value) rows.back().push_back(OneLine(*line->value));
            continue;
        }
        const auto& table = std::get<ReportTable>(part);
        if (!table.title.empty()) {
            rows.emplace_back();
            rows.push_back({OneLine(table.title)});
        }
        // The index runs over all columns, bars included, so each text is matched with its own
        // column's kind. A row with fewer texts than columns gives a shorter row, and surplus
        // texts are dropped.
        const auto cells = [&table](const std::vector<std::string>& texts) {
            std::vector<std::string> row;
            for (std::size_t c = 0; c < table.columns.size() && c < texts.size(); ++c) {
                if (table.columns[c].kind != ColumnKind::Bar) row.push_back(OneLine(texts[c]));
            }
            return row;
        };
        std::vector<std::string> headings;
        for (const ReportColumn& column : table.columns)
            headings.push_back(column.heading);
        // Headings pass through the same filter as the rows, so both lose the same bar columns and
        // stay aligned. Text, bar and figure columns give two cells in each.
        rows.push_back(cells(headings));
        for (const ListRow& row : table.rows)
            rows.push_back(cells(row.cells));
    }
    return rows;
}

} // namespace dk
