// Where a dialog window goes on its screen, the same rule for every desktop view:
// inside the work area, centred, title bar never above the work area; where the
// work area is too small, the client area shrinks to it and scrolls.
#pragma once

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

} // namespace dk
