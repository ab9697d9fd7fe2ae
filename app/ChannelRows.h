// How many channel rows each channel-count radio puts in use.
#pragma once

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

} // namespace rpc
