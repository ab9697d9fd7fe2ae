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
    if (p.scrollX && !p.scrollY && need.h > room.h) {
        p.scrollY = true;
        need.w += bars.w;
    }
    const int w = std::min(need.w, room.w);
    const int h = std::min(need.h, room.h);
    const int outerW = w + frame.left + frame.right;
    const int outerH = h + frame.top + frame.bottom;
    p.client = {area.x + std::max(0, (area.w - outerW) / 2) + frame.left,
                area.y + std::max(0, (area.h - outerH) / 2) + frame.top, w, h};
    return p;
}

PlaceRect PlaceBeside(PlaceRect owner, PlaceSize window, PlaceRect area) {
    const int areaRight = area.x + area.w;
    const int roomRight = areaRight - (owner.x + owner.w);
    const int roomLeft = owner.x - area.x;
    int x = 0;
    if (window.w <= roomRight) {
        x = owner.x + owner.w;
    } else if (window.w <= roomLeft) {
        x = owner.x - window.w;
    } else {
        x = roomRight >= roomLeft ? areaRight - window.w : area.x;
    }
    x = std::max(area.x, std::min(x, areaRight - window.w));
    const int y = std::max(area.y, std::min(owner.y, area.y + area.h - window.h));
    return {x, y, window.w, window.h};
}

} // namespace dk
