// Filling a list from one of the entry tables.
#pragma once

#include "Controls.h"
#include "Language.h"

#include <span>
#include <string_view>

namespace rpc {

// An entry as the list shows it: entries that are words are translated (context
// "list entry"); names and figures are not in the catalogue and stay as they are.
inline std::string_view ShownEntry(std::string_view entry) {
    return dk::TrC("list entry", entry);
}

// Empties the list and appends the entries in order.
inline void RefillList(dk::CComboBox& list, std::span<const std::string_view> entries) {
    list.ResetContent();
    for (const auto entry : entries)
        list.AddString(ShownEntry(entry));
}

// Appends the entries in order.
inline void AppendEntries(dk::CComboBox& list, std::span<const std::string_view> entries) {
    for (const auto entry : entries)
        list.AddString(ShownEntry(entry));
}

} // namespace rpc
