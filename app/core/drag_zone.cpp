#include "app/core/drag_zone.h"

#include <algorithm>

DragPoint ClampToDragLimits(DragPoint p, const draw::Rect& limits) {
    // std::clamp needs an ordered range; limits that are not one clamp to their left and top.
    p.x = std::max(limits.left, std::min(p.x, limits.right));
    p.y = std::max(limits.top, std::min(p.y, limits.bottom));
    return p;
}

DragPoint PushOutOfDragZone(DragPoint p, DragPoint lastShown, int limit) {
    const bool fromRight = lastShown.x >= kDragZoneRight;
    const bool fromBelow = lastShown.y > limit;
    if (fromRight || fromBelow) p.x = kDragZoneRight;
    if (!(fromRight && fromBelow)) p.y = limit;
    return p;
}
