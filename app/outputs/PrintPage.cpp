#include "PrintPage.h"

#include "EstimateTable.h"
#include "PlanFile.h"
#include "PlannerText.h"
#include "RPCDlg.h"
#include "Text.h"

#include <algorithm>
#include <ctime>
#include <memory>

namespace rpc {

namespace {

using dk::PageAlign;

constexpr double kRow = 5.2; // a table row (mm)
constexpr double kTablePoints = 8.5;

std::vector<std::string> Split(std::string_view text, char by) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(by, start);
        parts.emplace_back(text.substr(start, at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// Runs of blanks as one: the notes are spaced for the dialog's narrow lines.
std::string OneSpaced(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        if (ch == ' ' && !out.empty() && out.back() == ' ') continue;
        out += ch;
    }
    return out;
}

// Lines of at most about `width` characters, broken between words.
std::vector<std::string> Wrapped(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : Split(text, ' ')) {
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            lines.push_back(line);
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// How wide a character is at most, in em, in any of the faces the page may be drawn
// in: lower-case letters and digits are narrow, a space narrower; capitals, signs and
// every other script are taken at a full em.
double EmWidth(char32_t c) {
    if (c == ' ') return 0.35;
    if ((c >= 'a' && c <= 'z' && c != 'm' && c != 'w') || (c >= '0' && c <= '9')) return 0.65;
    return 1.0;
}

// The site in lines of at most `ems` em, broken between words where a word fits a line,
// else between characters.
std::vector<std::string> SiteLines(std::string_view site, double ems) {
    std::vector<std::string> lines;
    std::string line;
    double width = 0;
    std::size_t lastSpace = std::string::npos; // in line
    double widthAfterSpace = 0;                // of the line up to and with that space
    dk::Utf8Reader reader(site);
    while (!reader.AtEnd()) {
        const char32_t c = reader.Next();
        const double w = EmWidth(c);
        if (width + w > ems && !line.empty()) {
            if (c == ' ') {
                // A break at this very space.
                lines.push_back(line);
                line.clear();
                width = 0;
                lastSpace = std::string::npos;
                continue;
            }
            if (lastSpace != std::string::npos) {
                // The last word goes on to the next line.
                lines.push_back(line.substr(0, lastSpace));
                line.erase(0, lastSpace + 1);
                width -= widthAfterSpace;
                lastSpace = std::string::npos;
            }
            if (width + w > ems && !line.empty()) {
                lines.push_back(line);
                line.clear();
                width = 0;
            }
        }
        line += reader.Last();
        width += w;
        if (c == ' ') {
            lastSpace = line.size() - 1;
            widthAfterSpace = width;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

class Layout {
  public:
    explicit Layout(dk::Page& page) : m_page(page) {}

    void Text(double x, double w, double h, std::string text, PageAlign align, double points,
              bool bold) {
        m_page.texts.push_back({x, m_y, w, h, std::move(text), align, points, bold});
    }
    // A text lower than the line by dy (mm): a cell's further lines.
    void TextBelow(double dy, double x, double w, double h, std::string text, PageAlign align,
                   double points, bool bold) {
        m_page.texts.push_back({x, m_y + dy, w, h, std::move(text), align, points, bold});
    }
    void Rule(double x1, double x2, double width = 0.2) {
        m_page.rules.push_back({x1, m_y, x2, m_y, width});
    }
    void Down(double mm) { m_y += mm; }
    [[nodiscard]] double Y() const { return m_y; }
    dk::Page& Page() { return m_page; }

  private:
    dk::Page& m_page;
    double m_y = kPageMargin;
};

// About how wide a text of the table's type is (mm): a sans-serif's letters and
// digits, capitals wider, a blank narrower; bold a little wider.
double TableTextWidth(std::string_view text, bool bold) {
    double ems = 0;
    dk::Utf8Reader reader(text);
    while (!reader.AtEnd()) {
        const char32_t c = reader.Next();
        ems += c == ' ' ? 0.28 : (c >= 'A' && c <= 'Z') || c > 0x7F ? 0.68 : 0.52;
    }
    return ems * kTablePoints * 25.4 / 72 * (bold ? 1.08 : 1.0);
}

// A cell's text on as many lines as it needs in its width, broken between words (a
// single word wider than the cell stays whole).
std::vector<std::string> CellLines(const std::string& text, double width, bool bold) {
    std::vector<std::string> lines;
    std::string line;
    for (const std::string& word : Split(text, ' ')) {
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && TableTextWidth(longer, bold) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    lines.push_back(line);
    return lines;
}

constexpr double kCellLine = 3.6; // a further line of a cell (mm)

// A ruled table row: cells in columns from the left margin; figures right-aligned; a
// cell too long for its column goes on to further lines, and the row grows to hold it.
void TableRow(Layout& l, const std::vector<double>& widths, const std::vector<std::string>& cells,
              const std::vector<bool>& right, bool bold) {
    double x = kPageMargin;
    std::size_t rowLines = 1;
    for (std::size_t c = 0; c < widths.size() && c < cells.size(); ++c) {
        const std::vector<std::string> lines = CellLines(cells[c], widths[c] - 2, bold);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            l.TextBelow(static_cast<double>(i) * kCellLine, x + 1, widths[c] - 2, kRow, lines[i],
                        right[c] ? PageAlign::Right : PageAlign::Left, kTablePoints, bold);
        }
        rowLines = std::max(rowLines, lines.size());
        x += widths[c];
    }
    l.Down(kRow + static_cast<double>(rowLines - 1) * kCellLine);
    l.Rule(kPageMargin, x);
}

// How high a row's cells stand (mm), their longest on as many lines as it needs.
double RowHeight(const std::vector<double>& widths, const std::vector<std::string>& cells,
                 bool bold) {
    std::size_t rowLines = 1;
    for (std::size_t c = 0; c < widths.size() && c < cells.size(); ++c)
        rowLines = std::max(rowLines, CellLines(cells[c], widths[c] - 2, bold).size());
    return kRow + static_cast<double>(rowLines - 1) * kCellLine;
}

} // namespace

std::string LocalNow(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[64];
    return std::string(text, std::strftime(text, sizeof text, format, &local));
}

std::string PrintedAtNow() {
    return LocalNow("%Y-%m-%d %H:%M");
}

namespace {
// The settings beside the rows that change every figure: "Channel: 16CH    SSC ON: on".
std::string PageSettings(const CRPCDlg& dlg) {
    const dk::Window& w = dlg.GetWindow();
    std::string channels;
    for (const int id : {IDC_RADIO_4CH, IDC_RADIO_8CH, IDC_RADIO_16CH}) {
        if (w.GetCheck(id) == dk::BST_CHECKED) channels = w.Text(id);
    }
    // TRANSLATORS: {1} is the channel count ("8CH"), {2} the box's name ("SSC ON"), {3}
    // whether it is checked.
    return dk::Format(dk::Tr("Channel: {1}    {2}: {3}"),
                      {channels, w.Text(IDC_SSC_ON),
                       w.GetCheck(IDC_SSC_ON) == dk::BST_CHECKED ? dk::TrC("check box", "on")
                                                                 : dk::TrC("check box", "off")});
}

// The pages of a document, laid out from the top down: a report's parts follow one
// another and go on to a new page where the page is full; a report's notes stand at
// the foot of the page it ends on.
class Pages {
  public:
    Pages(dk::Document& document, bool letter, double footRoom)
        : m_document(document), m_letter(letter), m_footRoom(footRoom) {
        NewPage();
    }

    Layout& L() { return *m_layout; }
    [[nodiscard]] double Content() const { return Page().width - 2 * kPageMargin; }

    void NewPage() {
        dk::Page page;
        if (m_letter) {
            page.width = dk::kLetterWidth;
            page.height = dk::kLetterHeight;
        }
        m_document.pages.push_back(std::move(page));
        m_layout = std::make_unique<Layout>(m_document.pages.back());
    }
    // Whether what follows (mm high) fits above the foot.
    [[nodiscard]] bool Fits(double mm) const {
        return m_layout->Y() + mm <= Page().height - kPageMargin - m_footRoom;
    }
    // A new page unless what follows fits.
    void Room(double mm) {
        if (!Fits(mm)) NewPage();
    }

    // Lines of text at the foot of the page now laid out.
    void Foot(const std::vector<std::string>& lines) {
        Layout foot(m_document.pages.back());
        foot.Down(Page().height - 2 * kPageMargin - static_cast<double>(lines.size()) * kFootLine);
        for (const std::string& line : lines) {
            foot.Text(kPageMargin, Content(), 4, line, PageAlign::Left, 7.5, false);
            foot.Down(kFootLine);
        }
    }

    static constexpr double kFootLine = 4.2;

  private:
    [[nodiscard]] const dk::Page& Page() const { return m_document.pages.back(); }

    dk::Document& m_document;
    bool m_letter;
    double m_footRoom;
    std::unique_ptr<Layout> m_layout;
};

// A report's notes as the foot prints them: spaced once, broken into lines.
std::vector<std::string> NoteLines(const dk::Report& report) {
    std::vector<std::string> lines;
    for (const std::string& note : report.notes) {
        for (std::string& line : Wrapped(OneSpaced(note), 120))
            lines.push_back(std::move(line));
    }
    return lines;
}

// Text on lines of its own, broken to fit the page at any character width (each a text
// of its own, so its direction never turns the text round it).
void Sentence(Pages& pages, std::string_view text, double points) {
    for (std::string& line : SiteLines(text, pages.Content() / (points * 25.4 / 72))) {
        pages.Room(5.5);
        pages.L().Text(kPageMargin, pages.Content(), 6, std::move(line), PageAlign::Left, points,
                       false);
        pages.L().Down(5.5);
    }
}

void LayoutTable(Pages& pages, const dk::ReportTable& table) {
    // The columns share the page's width as they share the window's.
    const std::vector<int> units = dk::ColumnWidths(table);
    double total = 0;
    for (const int u : units)
        total += std::max(u, 1);
    std::vector<double> widths;
    std::vector<bool> right;
    std::vector<std::string> headings;
    for (std::size_t c = 0; c < units.size(); ++c) {
        widths.push_back(pages.Content() * std::max(units[c], 1) / total);
        right.push_back(table.columns[c].kind == dk::ColumnKind::Figure);
        headings.push_back(table.columns[c].heading);
    }
    const double right_edge = kPageMargin + pages.Content();
    const auto headingRow = [&] {
        pages.L().Rule(kPageMargin, right_edge, 0.4);
        TableRow(pages.L(), widths, headings, right, true);
        pages.L().Rule(kPageMargin, right_edge, 0.4);
    };
    pages.Room(7 + 2 * RowHeight(widths, headings, true));
    if (!table.title.empty()) {
        pages.L().Text(kPageMargin, pages.Content(), 6, table.title, PageAlign::Left, 10, true);
        pages.L().Down(7);
    }
    headingRow();
    // A bar column: each row's bar against the mark, which runs across the bars of a page.
    struct Mark {
        double x;
        double top;
    };
    std::vector<Mark> marks;
    const auto barsFrom = [&] {
        marks.clear();
        double x = kPageMargin;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            if (table.columns[c].kind == dk::ColumnKind::Bar && !table.rows.empty()) {
                const double share = table.rows.front().bar.MarkShare();
                marks.push_back({x + 1 + (widths[c] - 2) * share, pages.L().Y()});
            }
            x += widths[c];
        }
    };
    const auto closeMarks = [&] {
        for (const Mark& m : marks)
            pages.L().Page().rules.push_back({m.x, m.top, m.x, pages.L().Y(), 0.5});
    };
    barsFrom();
    for (const dk::ListRow& row : table.rows) {
        std::vector<std::string> cells = row.cells;
        double x = kPageMargin;
        for (std::size_t c = 0; c < widths.size() && c < cells.size(); ++c) {
            if (table.columns[c].kind == dk::ColumnKind::Bar) cells[c].clear(); // the bar says it
        }
        if (!pages.Fits(RowHeight(widths, cells, row.strong))) {
            // The table goes on on the next page under its headings; the mark across the
            // bars ends where the page does.
            closeMarks();
            pages.NewPage();
            headingRow();
            barsFrom();
        }
        for (std::size_t c = 0; c < widths.size(); ++c) {
            if (table.columns[c].kind == dk::ColumnKind::Bar) {
                pages.L().Page().boxes.push_back({x + 1, pages.L().Y() + 1.2,
                                                  (widths[c] - 2) * row.bar.Share(), kRow - 2.4,
                                                  row.bar.Rgb()});
            }
            x += widths[c];
        }
        TableRow(pages.L(), widths, cells, right, row.strong);
    }
    closeMarks();
    pages.L().Down(6);
}

// A report from where the page stands: its title, its lines and tables in order.
void LayoutReport(Pages& pages, const dk::Report& report, bool first) {
    // The first report's title is the page's caption line, under its heading.
    if (!first) {
        if (report.ownPage) pages.NewPage();
        const double titlePoints = report.ownPage ? 14 : 11;
        pages.Room(8 + kRow);
        pages.L().Text(kPageMargin, pages.Content(), 7, report.title, PageAlign::Left, titlePoints,
                       true);
        pages.L().Down(report.ownPage ? 9 : 7);
    }
    // Figures stand two to a row, each its label and its value, in reading order.
    bool afterLines = false;
    bool secondOfRow = false;
    const double half = pages.Content() / 2;
    for (const dk::ReportPart& part : report.parts) {
        if (const auto* line = std::get_if<dk::ReportLine>(&part)) {
            if (!line->printed) continue; // the page's heading gives it
            if (!line->value) {
                if (secondOfRow) pages.L().Down(kRow);
                secondOfRow = false;
                Sentence(pages, line->label, 10);
            } else {
                if (!secondOfRow) pages.Room(kRow);
                const double x = kPageMargin + (secondOfRow ? half + 4 : 0);
                pages.L().Text(x, half - 30, kRow, line->label, PageAlign::Left, kTablePoints,
                               false);
                pages.L().Text(x + half - 30, 24, kRow, *line->value, PageAlign::Right,
                               kTablePoints, true);
                if (secondOfRow) pages.L().Down(kRow);
                secondOfRow = !secondOfRow;
            }
            afterLines = true;
            continue;
        }
        if (secondOfRow) pages.L().Down(kRow);
        secondOfRow = false;
        if (afterLines) pages.L().Down(3);
        afterLines = false;
        LayoutTable(pages, std::get<dk::ReportTable>(part));
    }
    if (secondOfRow) pages.L().Down(kRow);
    if (afterLines) pages.L().Down(5);
}

} // namespace

namespace {
// "Recording estimate – Warehouse North – 2026-12-16".
std::string DocumentTitle(const CRPCDlg& dlg, std::string_view printedAt) {
    std::string title(dk::Tr(kPageHeading));
    if (!dlg.Site().empty()) title.append(" \u2013 ").append(dlg.Site());
    title.append(" \u2013 ").append(printedAt.substr(0, printedAt.find(' ')));
    return title;
}
} // namespace

std::string DocumentFileName(const CRPCDlg& dlg, std::string_view printedAt) {
    return FileNameStem(DocumentTitle(dlg, printedAt), dk::Tr(kPageHeading));
}

dk::Document LayoutEstimateDocument(const CRPCDlg& dlg, std::string_view printedAt, bool letter) {
    dk::Document document;
    const std::string_view heading = dk::Tr(kPageHeading);
    document.title = DocumentTitle(dlg, printedAt);
    document.fileName = DocumentFileName(dlg, printedAt);

    // As the windows show them: figures with the language's decimal separator.
    std::vector<dk::Report> reports = ShownReports(dlg, true);
    for (dk::Report& report : reports)
        report = dk::WithShownFigures(std::move(report));
    std::size_t footLines = 0;
    for (const dk::Report& report : reports)
        footLines = std::max(footLines, NoteLines(report).size());
    Pages pages(document, letter, static_cast<double>(footLines) * Pages::kFootLine + 3);

    // What the page is and when it was printed, the site, the settings that change
    // every figure, and the answer; then the windows' reports.
    Layout& l = pages.L();
    const double content = pages.Content();
    l.Text(kPageMargin, content * 0.7, 7, std::string(heading), PageAlign::Left, 14, true);
    l.Text(kPageMargin + content * 0.7, content * 0.3, 7,
           dk::Format(dk::Tr("Printed {1}"), {printedAt}), PageAlign::Right, 8, false);
    l.Down(8);
    l.Text(kPageMargin, content, 6, reports.front().title, PageAlign::Left, 10, false);
    l.Down(6);
    // A text of the heading on lines of its own inside the margins: points, each line's
    // height and the step to the next (mm).
    const auto headLines = [&l, content](std::string_view text, double points, double height,
                                         double step) {
        for (std::string& line : SiteLines(text, content / (points * 25.4 / 72))) {
            l.Text(kPageMargin, content, height, std::move(line), PageAlign::Left, points, false);
            l.Down(step);
        }
    };
    headLines(dlg.Site(), 11, 6, 5.5);
    if (!dlg.Site().empty()) l.Down(1.5);
    // Who prepared the page and for whom.
    if (!dlg.PreparedBy().empty())
        headLines(dk::Format(dk::Tr("Prepared by: {1}"), {dlg.PreparedBy()}), 9, 5, 4.5);
    if (!dlg.Customer().empty())
        headLines(dk::Format(dk::Tr("Customer: {1}"), {dlg.Customer()}), 9, 5, 4.5);
    if (!dlg.PreparedBy().empty() || !dlg.Customer().empty()) l.Down(1.5);
    l.Text(kPageMargin, content, kRow, PageSettings(dlg), PageAlign::Left, kTablePoints, false);
    l.Down(kRow);
    l.Text(kPageMargin, content, kRow, PlannerAnswer(dlg.PlanNow()), PageAlign::Left, 10, true);
    l.Down(kRow + 3);

    for (std::size_t i = 0; i < reports.size(); ++i) {
        LayoutReport(pages, reports[i], i == 0);
        if (!reports[i].notes.empty()) pages.Foot(NoteLines(reports[i]));
    }
    return document;
}

} // namespace rpc
