// Where the hand picture of a game drag may be shown. Every mouse point of a drag is first
// clamped to the drag limits. Left of x = 130 the hand may reach down only to a limit, since the
// status lines and the record list lie below it there: a point further down is in the forbidden
// zone, is not shown, and is pushed out to the zone's edge on the side the drag came from.
#pragma once
#include "app/core/board_canvas.h"

struct DragPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const DragPoint&, const DragPoint&) = default;
};

// The zone lies left of this x.
inline constexpr int kDragZoneRight = 130;
// Its limit: points with a greater y are in it. The hand of the side shown at the bottom of the
// board reaches up from below, so it must stay higher than the hand reaching down from the top.
inline constexpr int kDragZoneLimitAtBottom = 111;
inline constexpr int kDragZoneLimitAtTop = 172;

constexpr int DragZoneLimit(bool moverShownAtBottom) {
    return moverShownAtBottom ? kDragZoneLimitAtBottom : kDragZoneLimitAtTop;
}

constexpr bool InDragZone(DragPoint p, int limit) {
    return p.x < kDragZoneRight && p.y > limit;
}

// The point clamped to the limits, right and bottom included.
DragPoint ClampToDragLimits(DragPoint p, const draw::Rect& limits);

// Where a point of the zone goes, judged from the last point at which the hand was shown: a
// hand that came from the right (x 130 or more) or from below the limit goes to x 130, one that
// came from above the limit goes up to the limit; one that came from the right and from below
// keeps its y. The result always lies outside the zone.
DragPoint PushOutOfDragZone(DragPoint p, DragPoint lastShown, int limit);
