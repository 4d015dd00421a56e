// The forbidden zone of a game drag: which points lie in it, where a point in it is pushed from
// the last shown point, and the drag limits.
#include "app/core/drag_zone.h"

#include <gtest/gtest.h>

namespace {

TEST(DragZone, LiesLeftOfX130BelowTheLimitOfTheSideShownToMove) {
    EXPECT_EQ(DragZoneLimit(true), 111);
    EXPECT_EQ(DragZoneLimit(false), 172);
    struct Case {
        DragPoint p;
        int limit;
        bool in;
    };
    const Case cases[] = {
        {{129, 112}, 111, true},  {{130, 112}, 111, false}, {{129, 111}, 111, false},
        {{16, 390}, 111, true},   {{129, 173}, 172, true},  {{129, 172}, 172, false},
        {{100, 150}, 172, false}, {{100, 150}, 111, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InDragZone(c.p, c.limit), c.in) << c.p.x << ", " << c.p.y << " / " << c.limit;
}

struct PushCase {
    DragPoint last;
    DragPoint p;
    int limit;
    DragPoint pushed;
};

TEST(DragZone, PushesFromTheSideTheHandCameFrom) {
    const PushCase cases[] = {
        // From the right and above: the zone's corner.
        {{300, 100}, {100, 200}, 111, {130, 111}},
        // From the right and below the limit: straight left to x 130.
        {{300, 150}, {100, 200}, 111, {130, 200}},
        {{130, 300}, {60, 390}, 172, {130, 390}},
        // From above on the left: straight up to the limit.
        {{100, 100}, {60, 300}, 111, {60, 111}},
        {{50, 150}, {50, 200}, 172, {50, 172}},
        // The start of the program: nothing shown yet, (0, 0).
        {{0, 0}, {20, 380}, 111, {20, 111}},
        // The edge itself counts as outside: x 130 is right of the zone, y at the limit above.
        {{130, 111}, {129, 112}, 111, {130, 111}},
        // From below on the left (a previous drag, with the other side's lower limit).
        {{100, 150}, {80, 200}, 111, {130, 111}},
    };
    for (const PushCase& c : cases) {
        const DragPoint got = PushOutOfDragZone(c.p, c.last, c.limit);
        EXPECT_EQ(got, c.pushed) << "last " << c.last.x << ", " << c.last.y << " point " << c.p.x
                                 << ", " << c.p.y << ": got " << got.x << ", " << got.y;
    }
}

TEST(DragZone, APushedPointIsNeverInTheZone) {
    for (int limit : {111, 172})
        for (int lx = 0; lx <= 600; lx += 13)
            for (int ly = 0; ly <= 414; ly += 11)
                for (int px = 16; px < 130; px += 9)
                    for (int py = limit + 1; py <= 390; py += 23) {
                        const DragPoint got = PushOutOfDragZone({px, py}, {lx, ly}, limit);
                        ASSERT_FALSE(InDragZone(got, limit))
                            << "last " << lx << ", " << ly << " point " << px << ", " << py;
                        ASSERT_EQ(ClampToDragLimits(got, {16, 40, 580, 390}), got);
                    }
}

TEST(DragZone, PointsAreClampedToTheLimitsWithTheirEdges) {
    const draw::Rect limits{16, 40, 580, 390};
    struct Case {
        DragPoint p, clamped;
    };
    const Case cases[] = {
        {{0, 0}, {16, 40}},       {{600, 414}, {580, 390}}, {{300, 200}, {300, 200}},
        {{580, 390}, {580, 390}}, {{15, 391}, {16, 390}},   {{-40, 39}, {16, 40}},
    };
    for (const Case& c : cases) EXPECT_EQ(ClampToDragLimits(c.p, limits), c.clamped);
}

}  // namespace
