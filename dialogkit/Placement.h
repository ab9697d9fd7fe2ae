// Where a dialog window goes on its screen, the same rule for every desktop view:
// inside the work area, centred, title bar never above the work area; where the
// work area is too small, the client area shrinks to it and scrolls. A further
// window goes beside the dialog.
#pragma once

#include <span>

namespace dk {

struct PlaceSize {
    int w = 0;
    int h = 0;
};
struct PlaceRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool operator==(const PlaceRect&) const = default;
};
// The window frame around the client area (title bar and borders).
struct PlaceFrame {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct Placement {
    PlaceRect client; // the client area in screen coordinates
    bool scrollX = false;
    bool scrollY = false;
};

// Places a client area of the dialog's full size in a work area. Where a direction
// does not fit, it scrolls, and the client area makes room for that scroll bar
// (bars: the vertical bar's width, the horizontal bar's height) where there is room.
[[nodiscard]] Placement PlaceInWorkArea(PlaceSize client, PlaceRect area, PlaceFrame frame,
                                        PlaceSize bars = {});

// Places a further window (its frame of this size) beside its owner's frame: right of
// it where the work area has room, else left of it, top-aligned with the owner, and
// never over the windows beside it already (`others`, their frames): where they stand
// there, below, beside or above the first of them that leaves room. Where nothing
// leaves room, at the edge of the work area on the roomier side, top-aligned with the
// owner, unless it covers what the owner shows the user there (its results, in
// `keepInView`) or another window: then at the edge or corner of the work area where it
// covers the least of them. Always inside the work area.
[[nodiscard]] PlaceRect PlaceBeside(PlaceRect owner, PlaceSize window, PlaceRect area,
                                    std::span<const PlaceRect> keepInView = {},
                                    std::span<const PlaceRect> others = {});

} // namespace dk
