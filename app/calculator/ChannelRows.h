// How many channel rows the channel-count radios put in use.
#pragma once

#include "Window.h"
#include "res/Resource.h"

namespace rpc {

// Rows in use for the radio index 0 ("4CH"), 1 ("8CH") or 2 ("16CH"); 0 for any other index.
[[nodiscard]] constexpr int RowsForChannelRadio(int radioIndex) {
    switch (radioIndex) {
    case 0:
        return 4;
    case 1:
        return 8;
    case 2:
        return 16;
    default:
        return 0;
    }
}

// Rows in use for the checked channel-count radio, as the rows on screen follow it; 0 when
// none is checked.
[[nodiscard]] inline int RowsInUse(const dk::Window& window) {
    for (int id = IDC_RADIO_4CH; id <= IDC_RADIO_16CH; ++id) {
        if (window.GetCheck(id) == dk::BST_CHECKED) return RowsForChannelRadio(id - IDC_RADIO_4CH);
    }
    return 0;
}

} // namespace rpc
