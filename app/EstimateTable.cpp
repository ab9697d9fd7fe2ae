#include "EstimateTable.h"

#include "ChannelRows.h"
#include "res/Labels.h"
#include "res/Resource.h"

#include <string_view>

namespace rpc {

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

class TableWriter {
  public:
    void Cell(std::string_view text) {
        if (!m_lineStart) m_text += '\t';
        m_text += Trimmed(text);
        m_lineStart = false;
    }
    void EndLine() {
        m_text += '\n';
        m_lineStart = true;
    }
    std::string Take() { return std::move(m_text); }

  private:
    std::string m_text;
    bool m_lineStart = true;
};

} // namespace

std::string EstimateAsTable(const dk::Window& window) {
    TableWriter table;
    table.Cell(window.Caption());
    table.EndLine();
    table.Cell("Channel");
    for (const Column& column : kHeadedColumns)
        table.Cell(column.heading.name);
    table.EndLine();

    const int rows = RowsInUse(window);
    for (int row = 0; row < rows; ++row) {
        if (window.GetCheck(IDC_ENABLE_BASE + row) == dk::BST_UNCHECKED) continue;
        table.Cell(window.Text(IDC_LABEL_BASE + row));
        for (const Column& column : kHeadedColumns)
            table.Cell(window.Text(column.base + row)); // a list's text is its selected entry
        table.EndLine();
    }

    table.Cell("Total");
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
        table.Cell(r.label);
        table.Cell(window.Text(r.id));
        table.EndLine();
    }
    return table.Take();
}

} // namespace rpc
