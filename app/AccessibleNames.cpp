/*
 * Works out the name a control is announced by from its number alone. Controls with a number of
 * their own are looked up first; the rest belong to columns, where the number is the column's base
 * plus the row. An empty result means that no name is given here.
 */
#include "AccessibleNames.h"

#include "res/Resource.h"

#include <array>
#include <string_view>

namespace rpc {

namespace {
struct Column {
    int base;
    std::string_view heading;
};

constexpr std::array<Column, 9> kColumns = {{
    {IDC_CAMERA_TYPE_BASE, "Camera Type"},
    {IDC_RESOLUTION_BASE, "Resolution"},
    {IDC_QUALITY_BASE, "Quality"},
    {IDC_FRAME_RATE_BASE, "Frame rate"},
    {IDC_AUDIO_BASE, "Audio"},
    {IDC_DATA_HOUR_BASE, "Data/Hour(Mbyte)"},
    {IDC_DATA_DAY_BASE, "Data/Day(Gbyte)"},
    {IDC_ENABLE_BASE, "Enable"},
    {IDC_LABEL_BASE, "Label"},
}};

struct Named {
    int id;
    std::string_view name;
};

constexpr std::array<Named, 15> kNamed = {{
    {IDC_ALL_ENABLE, "ALL Enable"},
    {IDC_TOTAL_HOUR, "Total Data/Hour(Mbyte)"},
    {IDC_TOTAL_DAY, "Total Data/Day(Gbyte)"},
    {IDC_HDD_USED, "HDD Size used"},
    {IDC_HDD_HOURS, "HDD Full record time(Hour)"},
    {IDC_HDD_DAYS, "HDD Full record time(Day)"},
    {IDC_HDD_SIZE_LIST, "HDD Size list"},
    {IDC_HDD_SIZE_EDIT, "HDD Size typed in GB"},
    {IDC_RADIO_HDD_LIST, "HDD Size from the list"},
    {IDC_RADIO_HDD_TYPED, "HDD Size typed"},
    {IDC_LOGO, "Logo"},
    {IDC_LEGEND_CIF, "Legend CIF"},
    {IDC_LEGEND_2CIF, "Legend 2CIF"},
    {IDC_LEGEND_D1, "Legend D1"},
    {IDC_LEGEND_WD1, "Legend WD1"},
}};
} // namespace

std::string AccessibleNameOf(int id) {
    for (const auto& named : kNamed) {
        if (named.id == id) return std::string(named.name);
    }
    for (const auto& column : kColumns) {
        // A column spans its base to base + kAllRow, and a number outside that goes on to the next
        // one. IDC_QUALITY_BASE + 2 is row 2 and reads "CH# 3 Quality".
        const int row = id - column.base;
        if (row < 0 || row > kAllRow) continue;
        if (column.base == IDC_LABEL_BASE) break; // labels speak their own text
        if (row == kAllRow) {
            // Compares the control numbers themselves: this holds for each column whose base is at
            // or above that of Data/Hour, so the order of the bases matters.
            if (column.base >= IDC_DATA_HOUR_BASE) break; // the ALL row has no outputs or box here
            return "ALL " + std::string(column.heading);
        }
        return "CH# " + std::to_string(row + 1) + " " + std::string(column.heading);
    }
    return {};
}

} // namespace rpc
