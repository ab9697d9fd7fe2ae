#include "PrintPage.h"

#include "Comparison.h"
#include "EstimateTable.h"
#include "PlanFile.h"
#include "PlannerText.h"
#include "RPCDlg.h"
#include "Text.h"
#include "res/Labels.h"

#include <array>
#include <ctime>
#include <sstream>

namespace rpc {

namespace {

using dk::PageAlign;

// The estimate table's columns (mm), as the copied table gives them: channel, camera
// type, resolution, quality, FPS, audio, data per hour, data per day.
constexpr std::array<double, 8> kEstimateColumns = {16, 30, 24, 20, 12, 14, 32, 32};
// The planner's columns: disk, hours, days, the bar, the count, the notes.
constexpr std::array<double, 6> kPlannerColumnWidths = {18, 20, 16, 34, 36, 56};
constexpr std::array<bool, 6> kPlannerFigures = {false, true, true, false, false, false};
// The comparison's tables: figure, A, B, change; channel, A, B, change, notes; disk,
// A's days, B's days, change.
constexpr std::array<double, 4> kCompareTotalsWidths = {62, 34, 34, 34};
constexpr std::array<bool, 4> kCompareTotalsFigures = {false, true, true, true};
constexpr std::array<double, 5> kCompareChannelWidths = {22, 30, 30, 30, 32};
constexpr std::array<bool, 5> kCompareChannelFigures = {false, true, true, true, false};
constexpr std::array<double, 4> kCompareDiskWidths = {26, 30, 30, 30};
constexpr std::array<bool, 4> kCompareDiskFigures = {false, true, true, true};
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

// The site's 11-point text: the width (mm) of its widest characters, 1 em.
constexpr double kSiteEm = 11 * 25.4 / 72;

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
template <std::size_t N>
void TableRow(Layout& l, const std::array<double, N>& columns,
              const std::vector<std::string>& cells, const std::array<bool, N>& right, bool bold) {
    double x = kPageMargin;
    std::size_t rowLines = 1;
    for (std::size_t c = 0; c < N && c < cells.size(); ++c) {
        const std::vector<std::string> lines = CellLines(cells[c], columns[c] - 2, bold);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            l.TextBelow(static_cast<double>(i) * kCellLine, x + 1, columns[c] - 2, kRow, lines[i],
                        right[c] ? PageAlign::Right : PageAlign::Left, kTablePoints, bold);
        }
        rowLines = std::max(rowLines, lines.size());
        x += columns[c];
    }
    l.Down(kRow + static_cast<double>(rowLines - 1) * kCellLine);
    l.Rule(kPageMargin, x);
}

template <std::size_t N> double Width(const std::array<double, N>& columns) {
    double w = 0;
    for (const double c : columns)
        w += c;
    return w;
}

} // namespace

std::string PrintedAtNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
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

dk::Page BlankPage(bool letter) {
    dk::Page page;
    if (letter) {
        page.width = dk::kLetterWidth;
        page.height = dk::kLetterHeight;
    }
    return page;
}

// A table under its title: headings, then rows (those that stand out in bold).
template <std::size_t N>
void ListTable(Layout& l, std::string_view title, const std::array<std::string_view, N>& headings,
               const std::array<double, N>& widths, const std::array<bool, N>& figures,
               const std::vector<dk::ListRow>& rows) {
    l.Text(kPageMargin, Width(widths), 6, std::string(dk::Tr(title)), PageAlign::Left, 10, true);
    l.Down(7);
    l.Rule(kPageMargin, kPageMargin + Width(widths), 0.4);
    std::vector<std::string> shown;
    for (const std::string_view heading : headings)
        shown.emplace_back(ColumnHeading(heading));
    TableRow(l, widths, shown, figures, true);
    l.Rule(kPageMargin, kPageMargin + Width(widths), 0.4);
    for (const dk::ListRow& row : rows)
        TableRow(l, widths, row.cells, figures, row.strong);
    l.Down(6);
}

// The comparison's page: what A and B are, the target, then the totals, the channels
// and the days on each disk, A, B and the change side by side.
dk::Page LayoutComparisonPage(const Comparison& c, std::string_view siteOfA, bool letter) {
    dk::Page page = BlankPage(letter);
    const double content = page.width - 2 * kPageMargin;
    Layout l(page);
    l.Text(kPageMargin, content, 7, std::string(dk::Tr(kCompareTitle)), PageAlign::Left, 14, true);
    l.Down(9);
    for (std::string& line : SiteLines(CompareSideA(siteOfA), content / kSiteEm)) {
        l.Text(kPageMargin, content, 6, std::move(line), PageAlign::Left, 10, false);
        l.Down(5.5);
    }
    l.Text(kPageMargin, 70, kRow, std::string(dk::Tr(kPlannerTarget)), PageAlign::Left,
           kTablePoints, false);
    l.Text(kPageMargin + 70, 30, kRow, std::to_string(c.targetDays), PageAlign::Right, kTablePoints,
           true);
    l.Down(kRow + 4);
    ListTable(l, kCompareTotals, kCompareTotalsColumns, kCompareTotalsWidths, kCompareTotalsFigures,
              CompareTotalsRows(c));
    ListTable(l, kCompareChannels, kCompareChannelColumns, kCompareChannelWidths,
              kCompareChannelFigures, CompareChannelRows(c));
    ListTable(l, kCompareDisks, kCompareDiskColumns, kCompareDiskWidths, kCompareDiskFigures,
              CompareDiskRows(c));
    return page;
}
} // namespace

dk::Document LayoutEstimateDocument(const CRPCDlg& dlg, std::string_view printedAt, bool letter) {
    dk::Document document;
    const std::string_view heading = dk::Tr(kPageHeading);
    document.title = heading;
    if (!dlg.Site().empty()) document.title.append(" \u2013 ").append(dlg.Site());
    document.title.append(" \u2013 ").append(printedAt.substr(0, printedAt.find(' ')));
    document.fileName = FileNameStem(document.title, heading);
    document.pages.push_back(LayoutEstimatePage(dlg, printedAt, letter));
    if (dlg.ComparisonWindow() != nullptr) {
        if (const std::optional<Comparison> c = dlg.CompareNow()) {
            document.pages.push_back(LayoutComparisonPage(*c, dlg.KeptSite(), letter));
        }
    }
    return document;
}

dk::Page LayoutEstimatePage(const CRPCDlg& dlg, std::string_view printedAt, bool letter) {
    dk::Page page = BlankPage(letter);
    const double content = page.width - 2 * kPageMargin;
    Layout l(page);
    const dk::Window& w = dlg.GetWindow();

    // Header: what the page is and when it was printed, the recorder (the caption),
    // the site, the settings that change every figure, and the answer.
    l.Text(kPageMargin, content * 0.7, 7, std::string(dk::Tr(kPageHeading)), PageAlign::Left, 14,
           true);
    l.Text(kPageMargin + content * 0.7, content * 0.3, 7,
           dk::Format(dk::Tr("Printed {1}"), {printedAt}), PageAlign::Right, 8, false);
    l.Down(8);
    l.Text(kPageMargin, content, 6, w.Caption(), PageAlign::Left, 10, false);
    l.Down(6);
    // The site on lines of its own (each a text of its own, so its direction never
    // turns the text round it), broken to fit the page at any character width.
    for (std::string& line : SiteLines(dlg.Site(), content / kSiteEm)) {
        l.Text(kPageMargin, content, 6, std::move(line), PageAlign::Left, 11, false);
        l.Down(5.5);
    }
    if (!dlg.Site().empty()) l.Down(1.5);
    l.Text(kPageMargin, content, kRow, PageSettings(dlg), PageAlign::Left, kTablePoints, false);
    l.Down(kRow);
    const DiskPlan plan = dlg.PlanNow();
    l.Text(kPageMargin, content, kRow, PlannerAnswer(plan), PageAlign::Left, 10, true);
    l.Down(kRow + 3);

    // The estimate exactly as the copy command gives it: headings, rows, Total, disk lines.
    const std::vector<std::vector<std::string>> lines = EstimateRows(w);
    constexpr std::array<bool, 8> kFigures = {false, false, false, false, true, false, true, true};
    // The Total row: the last before the disk lines (of two cells each).
    std::size_t totalLine = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].size() != 2) totalLine = i;
    }
    l.Rule(kPageMargin, kPageMargin + Width(kEstimateColumns), 0.4);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string>& cells = lines[i];
        if (cells.size() == 2) {
            // A disk line: its label over the text columns, its value under the figures.
            const double valueX =
                kPageMargin + Width(kEstimateColumns) - kEstimateColumns[7] - kEstimateColumns[6];
            l.Text(kPageMargin + 1, valueX - kPageMargin - 2, kRow, cells[0], PageAlign::Left,
                   kTablePoints, false);
            l.Text(valueX + 1, kEstimateColumns[6] + kEstimateColumns[7] - 2, kRow, cells[1],
                   PageAlign::Right, kTablePoints, true);
            l.Down(kRow);
            l.Rule(kPageMargin, kPageMargin + Width(kEstimateColumns));
            continue;
        }
        const bool heading = i == 1;
        const bool total = i == totalLine;
        TableRow(l, kEstimateColumns, cells, kFigures, heading || total);
        if (heading || total) l.Rule(kPageMargin, kPageMargin + Width(kEstimateColumns), 0.4);
    }
    l.Down(8);

    // The disk planner (its answer heads the page): its figures, then every disk
    // against the target.
    l.Text(kPageMargin, content, 6, std::string(dk::Tr(kPlannerTitle)), PageAlign::Left, 11, true);
    l.Down(7);
    const std::pair<std::string_view, std::string> figures[] = {
        {kPlannerMbitPerSecond, PlannerFigure(plan.mbitPerSecond)},
        {kPlannerTarget, std::to_string(plan.targetDays)},
        {kPlannerTargetTB, PlannerFigure(plan.targetTB)},
        {kPlannerBays, std::to_string(plan.bays)},
    };
    for (const auto& [label, value] : figures) {
        l.Text(kPageMargin, 70, kRow, std::string(dk::Tr(label)), PageAlign::Left, kTablePoints,
               false);
        l.Text(kPageMargin + 70, 30, kRow, value, PageAlign::Right, kTablePoints, true);
        l.Down(kRow);
    }
    l.Down(3);
    l.Rule(kPageMargin, kPageMargin + Width(kPlannerColumnWidths), 0.4);
    std::vector<std::string> headings;
    for (const std::string_view heading : kPlannerColumns)
        headings.emplace_back(ColumnHeading(heading));
    TableRow(l, kPlannerColumnWidths, headings, kPlannerFigures, true);
    l.Rule(kPageMargin, kPageMargin + Width(kPlannerColumnWidths), 0.4);
    const double barX = kPageMargin + kPlannerColumnWidths[0] + kPlannerColumnWidths[1] +
                        kPlannerColumnWidths[2] + 1;
    const double barW = kPlannerColumnWidths[3] - 2;
    const double tableTop = l.Y();
    const std::vector<dk::ListRow> rows = PlannerRows(plan);
    for (const dk::ListRow& row : rows) {
        page.boxes.push_back(
            {barX, l.Y() + 1.2, barW * row.bar.Share(), kRow - 2.4, row.bar.Rgb()});
        std::vector<std::string> cells = row.cells;
        cells[kPlannerBarColumn].clear(); // the bar says it
        TableRow(l, kPlannerColumnWidths, cells, kPlannerFigures, row.strong);
    }
    // The target as a line across the bars.
    const double targetX = barX + barW * (rows.empty() ? 1.0 : rows.front().bar.MarkShare());
    page.rules.push_back({targetX, tableTop, targetX, l.Y(), 0.5});

    // The dialog's notes at the foot, all three as it shows them.
    std::vector<std::string> notes;
    std::vector<std::string> shown;
    for (const std::string_view note : kFooterNotes)
        shown.emplace_back(dk::Tr(note));
    if (w.IsVisible(IDC_FIRMWARE_NOTE) && !w.Text(IDC_FIRMWARE_NOTE).empty()) {
        shown.push_back(w.Text(IDC_FIRMWARE_NOTE));
    }
    for (const std::string& note : shown) {
        for (std::string& line : Wrapped(OneSpaced(note), 120))
            notes.push_back(std::move(line));
    }
    Layout foot(page);
    foot.Down(page.height - 2 * kPageMargin - static_cast<double>(notes.size()) * 4.2);
    for (std::string& line : notes) {
        foot.Text(kPageMargin, content, 4, std::move(line), PageAlign::Left, 7.5, false);
        foot.Down(4.2);
    }
    return page;
}

} // namespace rpc
