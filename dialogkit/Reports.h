// What a window shows, as data: a title, label-value lines and tables of figures, in
// the order they are read, and notes. A program writes one pure function per window
// from its state to a Report; the kit fills the window's statics and list views from
// it, and the outputs (the printed page, the copy, the CSV file) lay out any report,
// so a window's content is written once for all of them.
#pragma once

#include "Window.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace dk {

enum class ColumnKind : std::uint8_t {
    Text,   // left-aligned words
    Figure, // a number, right-aligned
    Bar,    // each row's bar against its mark; the cell is what a screen reader speaks
};

struct ReportColumn {
    std::string heading;
    int width = 0; // dialog units; 0: what the table's width leaves (one such column)
    ColumnKind kind = ColumnKind::Text;
};

// "Label: value", or a sentence alone (no value). control: the static the value fills
// in the window (0: none). copied: false for a figure the window and the page show but
// the copy leaves to a table that gives it already; printed: false for one the page
// gives in its own heading.
struct ReportLine {
    std::string label;
    std::optional<std::string> value;
    int control = 0;
    bool copied = true;
    bool printed = true;
};

// A sentence alone, and a label with its value.
[[nodiscard]] inline ReportLine Sentence(std::string text, int control = 0) {
    ReportLine line;
    line.label = std::move(text);
    line.control = control;
    return line;
}
[[nodiscard]] inline ReportLine Figure(std::string label, std::string value, int control = 0,
                                       bool copied = true) {
    ReportLine line;
    line.label = std::move(label);
    line.value = std::move(value);
    line.control = control;
    line.copied = copied;
    return line;
}

struct ReportTable {
    std::string title; // "" for a table right under the lines before it
    std::vector<ReportColumn> columns;
    std::vector<ListRow> rows; // a strong row stands out; a bar column reads row.bar
    int control = 0;           // the list view it fills in the window (0: none)
    int width = 0;             // dialog units, the list's; 0: the columns' sum
};

using ReportPart = std::variant<ReportLine, ReportTable>;

struct Report {
    std::string title;
    std::vector<ReportPart> parts;  // in reading order
    std::vector<std::string> notes; // at the foot of a page; not copied
    bool ownPage = false;           // printed from the top of a page of its own
};

// A table's columns in dialog units, the column of width 0 given the rest of the
// table's width less a list view's border and vertical scroll bar.
[[nodiscard]] std::vector<int> ColumnWidths(const ReportTable& table);

// The columns a list view shows for these: headings, widths, figures to the right.
[[nodiscard]] std::vector<ListColumn> ListColumns(const ReportTable& table);

// The report as the windows, the page and the copy show it: each value and cell that
// is a figure with the language's decimal separator.
[[nodiscard]] Report WithShownFigures(Report report);

// Fills the window's parts the report names: a line's static takes its value, a table's
// list view its columns (once, when it has none) and rows.
void ShowReport(Window& window, const Report& report);

// The report as rows of cells, as the copy and the export write them: the title; a line
// as its label and value; a titled table after an empty row and its title; a table's
// headings and rows, without its bar columns (their figures stand beside them). Every
// cell on one line: a control character (a tab, a line break) reads as a space, and
// blanks round it go.
[[nodiscard]] std::vector<std::vector<std::string>> ReportCells(const Report& report);

} // namespace dk
