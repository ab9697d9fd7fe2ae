// A window's report and what the outputs make of it: the cells the copy and the export
// share, the CSV file's quoting and separators, and the kit filling a window from it.
#include "EstimateTable.h"
#include "PlannerDlg.h"
#include "PlannerText.h"
#include "RPCApp.h"
#include "RPCDlg.h"
#include "Reports.h"

#include <gtest/gtest.h>

namespace {

using namespace rpc;

// A report with every kind of part: lines with and without a value, a line the copy
// leaves out, a titled table with a bar column, and notes.
dk::Report Sample() {
    dk::Report report;
    // A tab would split the cell in the tab-separated copy; the expected cells hold a blank in its
    // place.
    report.title = "Title\twith a tab";
    report.parts.emplace_back(dk::Figure("Days", "30"));
    report.parts.emplace_back(dk::Figure("Shown only", "1.50", 0, false));
    // The outer blanks and the newline are gone from the expected cell. Its quotes make the CSV
    // file quote the whole cell and double each of them.
    report.parts.emplace_back(dk::Sentence("  A sentence, \"quoted\"; alone\n"));
    dk::ReportTable table;
    table.title = "Disks";
    table.columns = {{"Size", 40, dk::ColumnKind::Text},
                     {"Days", 30, dk::ColumnKind::Figure},
                     {"Bar", 50, dk::ColumnKind::Bar},
                     {"Change", 0, dk::ColumnKind::Figure}};
    table.width = 200;
    // Cells match the columns by position. "spoken" belongs to the bar column, which the copy and
    // the export leave out, so the first row comes out as 1 TB, 3.78, -0.50.
    table.rows = {{.cells = {"1 TB", "3.78", "spoken", "-0.50"}, .strong = true, .bar = {}},
                  {.cells = {"=1+2", "12", "spoken", "+1"}, .strong = false, .bar = {}}};
    report.parts.emplace_back(std::move(table));
    // Neither the expected cells nor the expected CSV text holds the note.
    report.notes = {"a note"};
    return report;
}

TEST(Reports, CellsAreWhatTheCopyAndTheExportWrite) {
    // The empty row parts the table from the lines before it. "Shown only" is missing because its
    // last argument is false.
    const std::vector<std::vector<std::string>> expected = {
        {"Title with a tab"},
        {"Days", "30"},
        {"A sentence, \"quoted\"; alone"},
        {},
        {"Disks"},
        {"Size", "Days", "Change"},
        {"1 TB", "3.78", "-0.50"},
        {"=1+2", "12", "+1"},
    };
    EXPECT_EQ(dk::ReportCells(Sample()), expected);
}

TEST(Reports, AColumnOfNoWidthTakesWhatTheListLeaves) {
    const dk::Report sample = Sample();
    // Sample adds the table last; std::get would throw if a part of another kind came after it.
    const auto& table = std::get<dk::ReportTable>(sample.parts.back());
    // 200 less the others and the list's frame of 14.
    EXPECT_EQ(dk::ColumnWidths(table), (std::vector<int>{40, 30, 50, 66}));
}

TEST(Reports, TheKitFillsTheListsAndStaticsItNames) {
    CRPCApp app;
    CRPCDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.GetWindow().UserClick(IDC_RADIO_8CH);
    const dk::Window& planner = dlg.OpenPlanner().GetWindow();
    const dk::Report report = PlannerReport(dlg.PlanNow());
    int filled = 0;
    for (const dk::ReportPart& part : report.parts) {
        if (const auto* table = std::get_if<dk::ReportTable>(&part)) {
            EXPECT_EQ(planner.At(table->control).columns, dk::ListColumns(*table));
            EXPECT_EQ(planner.Rows(table->control), table->rows);
            ++filled;
        } else if (const auto& line = std::get<dk::ReportLine>(part); line.control != 0) {
            // A line without a value is compared by its label.
            EXPECT_EQ(planner.Text(line.control), line.value.value_or(line.label));
            ++filled;
        }
    }
    // Lines whose control is 0 are passed over, so without this count a report that named no
    // control would pass with nothing compared.
    EXPECT_EQ(filled, 7); // five figures, the answer and the disks
}

TEST(Export, QuotesAndSeparatorsAsASpreadsheetOfTheLanguageReadsThem) {
    CRPCApp app;
    const dk::Report report = Sample();
    struct Case {
        const char* language;
        std::string csv;
    };
    // German writes 3.78 as 3,78 and parts cells with semicolons. The apostrophe stands before
    // =1+2, a text cell, but not before the figures +1 and -0.50.
    const Case cases[] = {
        {"en",
         "\xEF\xBB\xBFTitle with a tab\r\nDays,30\r\n\"A sentence, \"\"quoted\"\"; alone\"\r\n"
         "\r\nDisks\r\nSize,Days,Change\r\n1 TB,3.78,-0.50\r\n'=1+2,12,+1\r\n"},
        {"de",
         "\xEF\xBB\xBFTitle with a tab\r\nDays;30\r\n\"A sentence, \"\"quoted\"\"; alone\"\r\n"
         "\r\nDisks\r\nSize;Days;Change\r\n1 TB;3,78;-0,50\r\n'=1+2;12;+1\r\n"},
    };
    for (const Case& c : cases) {
        // ReportsAsCsv takes no language argument, so the language has to be set before the call.
        app.UseLanguage(std::vector<std::string>{c.language});
        EXPECT_EQ(ReportsAsCsv({&report, 1}), c.csv) << c.language;
    }
    app.UseLanguage(std::vector<std::string>{"en"});
}

TEST(Export, HoldsTheCopysCellsForEveryWindowShown) {
    CRPCApp app;
    CRPCDlg dlg;
    ASSERT_TRUE(dlg.Create());
    dlg.GetWindow().UserClick(IDC_RADIO_16CH);
    dlg.GetWindow().UserClick(IDC_CALCULATE);
    dlg.OpenPlanner();
    dlg.KeepForComparison();
    dlg.OpenComparison();
    // The main window, the planner and the comparison are open by now, which makes three reports.
    const std::vector<dk::Report> reports = ShownReports(dlg);
    ASSERT_EQ(reports.size(), 3U);
    // The copy's rows of cells, and the CSV file's read by RFC 4180.
    std::vector<std::vector<std::string>> copied(1);
    // A row starts with one empty cell, so that back().back() is valid from the first character
    // on.
    copied.back().emplace_back();
    for (const char ch : ReportsAsTable(reports)) {
        if (ch == '\n') {
            copied.emplace_back().emplace_back();
        } else if (ch == '\t') {
            copied.back().emplace_back();
        } else {
            copied.back().back() += ch;
        }
    }
    // The reader below splits at commas and not at semicolons, so it needs a language that
    // separates cells as English does.
    const std::string csv = ReportsAsCsv(reports);
    ASSERT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    std::vector<std::vector<std::string>> exported(1);
    exported.back().emplace_back();
    bool quoted = false;
    // Starts after the three bytes of the byte order mark.
    for (std::size_t i = 3; i < csv.size(); ++i) {
        const char ch = csv[i];
        if (quoted) {
            // Inside quotes a doubled quote is one quote of the text: "a ""b""" reads as a "b".
            // The extra step skips the second of the pair, which would otherwise end the quoted
            // cell.
            if (ch == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                exported.back().back() += '"';
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                exported.back().back() += ch;
            }
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == '\r') {
            // At the end of the string csv[i + 1] is a NUL, so a lone carriage return there fails
            // the check and reads nothing out of range.
            ASSERT_EQ(csv[i + 1], '\n');
            ++i;
            exported.emplace_back().emplace_back();
        } else if (ch == ',') {
            exported.back().emplace_back();
        } else {
            exported.back().back() += ch;
        }
    }
    EXPECT_EQ(exported, copied);
    // Two nearly empty outputs would also be equal, so the size is checked too.
    EXPECT_GT(copied.size(), 40U);
}

} // namespace
