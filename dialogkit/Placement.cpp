/*
 * Works out window rectangles with integer arithmetic alone, from the sizes and rectangles passed
 * in. PlaceInWorkArea settles the scroll bars first, because they change the size needed, then
 * cuts that size to the room and centres the framed result. PlaceBeside tries positions in order
 * of preference and returns the first one that is free. If none is, it scores a few clamped
 * positions by the area they cover. Both steps measure with Overlap, where 0 means free.
 */
#include "Placement.h"

#include <algorithm>

namespace dk {

Placement PlaceInWorkArea(PlaceSize client, PlaceRect area, PlaceFrame frame, PlaceSize bars) {
    const PlaceSize room{std::max(1, area.w - frame.left - frame.right),
                         std::max(1, area.h - frame.top - frame.bottom)};
    Placement p;
    PlaceSize need = client;
    p.scrollY = need.h > room.h;
    if (p.scrollY) need.w += bars.w;
    p.scrollX = need.w > room.w;
    if (p.scrollX) need.h += bars.h;
    // A horizontal bar can use up the height that was left, so the vertical direction is tested
    // again. With a client of 110 x 95, room of 105 x 100 and bars of 10, the width scrolls, the
    // height needed grows to 105, and now it scrolls too.
    if (p.scrollX && !p.scrollY && need.h > room.h) {
        p.scrollY = true;
        need.w += bars.w;
    }
    const int w = std::min(need.w, room.w);
    const int h = std::min(need.h, room.h);
    const int outerW = w + frame.left + frame.right;
    const int outerH = h + frame.top + frame.bottom;
    // The outer window is centred, then the frame's left and top are added to reach the client
    // area. The max with 0 keeps the frame's corner at the area's corner when the outer size
    // exceeds the area.
    p.client = {area.x + std::max(0, (area.w - outerW) / 2) + frame.left,
                area.y + std::max(0, (area.h - outerH) / 2) + frame.top, w, h};
    return p;
}

namespace {
// The shared area of two rectangles; edges that only touch give 0. Both extents are tested before
// multiplying, since two negative ones would give a positive product.
long long Overlap(const PlaceRect& a, const PlaceRect& b) {
    const long long w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const long long h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}
} // namespace

PlaceRect PlaceBeside(PlaceRect owner, PlaceSize window, PlaceRect area,
                      std::span<const PlaceRect> keepInView, std::span<const PlaceRect> others) {
    const int areaRight = area.x + area.w;
    const int areaBottom = area.y + area.h;
    const int roomRight = areaRight - (owner.x + owner.w);
    const int roomLeft = owner.x - area.x;
    const auto inside = [&](int x, int y) {
        // The max is applied last, so a window larger than the area keeps its left and top edges
        // in view.
        return PlaceRect{std::max(area.x, std::min(x, areaRight - window.w)),
                         std::max(area.y, std::min(y, areaBottom - window.h)), window.w, window.h};
    };
    const auto coversOthers = [&](const PlaceRect& at) {
        return std::any_of(others.begin(), others.end(),
                           [&at](const PlaceRect& o) { return Overlap(at, o) > 0; });
    };
    // Beside the owner, kept on the screen up and down.
    if (window.w <= roomRight) {
        const PlaceRect at = inside(owner.x + owner.w, owner.y);
        if (!coversOthers(at)) return at;
    }
    if (window.w <= roomLeft) {
        const PlaceRect at = inside(owner.x - window.w, owner.y);
        if (!coversOthers(at)) return at;
    }
    // Beside the windows there already: below, right of, left of or above one, wholly on
    // the screen and over neither the owner nor any of them.
    for (const PlaceRect& o : others) {
        const PlaceRect tries[] = {{o.x, o.y + o.h, window.w, window.h},
                                   {o.x + o.w, o.y, window.w, window.h},
                                   {o.x - window.w, o.y, window.w, window.h},
                                   {o.x, o.y - window.h, window.w, window.h}};
        for (const PlaceRect& at : tries) {
            // These positions are tested, not clamped: moving one back onto the screen could push
            // it over the window it should stand beside.
            const bool onScreen = at.x >= area.x && at.y >= area.y && at.x + at.w <= areaRight &&
                                  at.y + at.h <= areaBottom;
            if (onScreen && Overlap(at, owner) == 0 && !coversOthers(at)) return at;
        }
    }
    // No room: the edges and corners of the work area, the roomier side first where they
    // cover alike; what is covered counts the owner's results and the other windows.
    const int first = roomRight >= roomLeft ? areaRight - window.w : area.x;
    const int second = roomRight >= roomLeft ? area.x : areaRight - window.w;
    PlaceRect best{};
    long long bestCovered = -1;
    for (const int x : {first, second}) {
        for (const int y : {owner.y, area.y, areaBottom - window.h}) {
            const PlaceRect at = inside(x, y);
            long long covered = 0;
            for (const PlaceRect& r : keepInView)
                covered += Overlap(at, r);
            for (const PlaceRect& o : others)
                covered += Overlap(at, o);
            // Strictly less, so on a tie the earlier candidate stays and the loops' order decides:
            // the roomier side first, then the owner's top, the area's top and its bottom.
            if (bestCovered < 0 || covered < bestCovered) {
                best = at;
                bestCovered = covered;
            }
        }
    }
    return best;
}

} // namespace dk
