// Filling a list from one of the entry tables.
#pragma once

#include "Controls.h"

#include <span>
#include <string_view>

namespace rpc {

// Empties the list and appends the entries in order.
inline void RefillList(dk::CComboBox& list, std::span<const std::string_view> entries) {
    list.ResetContent();
    for (const auto entry : entries)
        list.AddString(entry);
}

// Appends the entries in order.
inline void AppendEntries(dk::CComboBox& list, std::span<const std::string_view> entries) {
    for (const auto entry : entries)
        list.AddString(entry);
}

} // namespace rpc
