/*
 * Tests the 32-bit tick counter's comparison across the wrap and the manual clock that can stand
 * in for it.
 */
#include <gtest/gtest.h>

#include "platform/ticks.h"

// Due times compare by their wrapped distance: 5 is 21 ticks past 0xFFFFFFF0, so it counts as
// reached. The longest distance taken as past here is 0x7FFFFFFF.
TEST(Ticks, ReachedAcrossTheWrap) {
    struct Case {
        uint32_t now, due;
        bool reached;
    } cases[] = {
        {100, 100, true},       {99, 100, false},        {101, 100, true},
        {5, 0xFFFFFFF0u, true}, {0xFFFFFFF0u, 5, false}, {0x7FFFFFFFu, 0, true},
        {0x80000000u, 1, true}, {0, 0x80000001u, true},
    };
    for (auto& c : cases)
        EXPECT_EQ(plat::TickReached(c.now, c.due), c.reached) << c.now << " vs " << c.due;
}

TEST(Ticks, ManualClockReplacesTheSteadyClockWhileItLives) {
    uint32_t before = plat::TickCount();
    {
        plat::ManualTicks clock(0xFFFFFFFEu);
        EXPECT_EQ(plat::TickCount(), 0xFFFFFFFEu);
        clock.Advance(5);
        EXPECT_EQ(plat::TickCount(), 3u);  // wrapped
        EXPECT_EQ(plat::TicksSince(0xFFFFFFFEu), 5u);
    }
    EXPECT_LT(plat::TickCount() - before, 60000u);  // the steady clock again
}
