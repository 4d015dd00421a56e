// Counting whole seconds from a clock's base, and the byoyomi's decisions over a move's seconds.
#include "app/core/clock_count.h"

#include <gtest/gtest.h>

#include <map>

#include "app/core/clock_text.h"

namespace {

TEST(ClockCount, WholeSecondsFromTheBaseWithTheRemainderKept) {
    struct Case {
        uint32_t base;
        uint32_t now;
        int seconds;
        uint32_t baseAfter;
    } cases[] = {
        {5000, 5999, 0, 5000},
        {5000, 6000, 1, 6000},
        {5000, 8750, 3, 8000},                       // 750 ms carry into the next run
        {0xFFFFFE0Cu, 0x000006A4u, 2, 0x000005DCu},  // across the wrap: 500 + 1700 ms
        {9000, 8990, 0, 9000},                       // a base a little ahead is no wrap
        {0, 3600000, 3600, 3600000},
    };
    for (const Case& c : cases) {
        uint32_t base = c.base;
        EXPECT_EQ(TakeWholeSeconds(base, c.now), c.seconds) << c.base << " to " << c.now;
        EXPECT_EQ(base, c.baseAfter);
    }
}

TEST(ClockCount, TheRunningClockIsTheOneThePointerNames) {
    EXPECT_EQ(RunningClockSide(nullptr), -1);
    EXPECT_EQ(RunningClockSide(SenteClock + 7), 0);
    EXPECT_EQ(RunningClockSide(GoteClock + 7), 1);
}

// A move's seconds one by one, as the timer sees them.
TEST(ClockCount, ByoyomiOverAWholeMove) {
    const std::map<int, int> calls{{10, 22}, {20, 23}, {24, 24}, {26, 18},
                                   {27, 19}, {28, 20}, {29, 21}};
    int16_t seen = 0;
    for (int16_t s = 1; s <= 29; ++s) {
        ByoyomiStep step = StepByoyomi(true, false, true, s, seen);
        EXPECT_TRUE(step.showSeconds) << s;
        EXPECT_FALSE(step.timeOut) << s;
        auto call = calls.find(s);
        EXPECT_EQ(step.voice, call == calls.end() ? -1 : call->second) << s;
        EXPECT_EQ(seen, s);
        // The same second again, in the next run: nothing.
        step = StepByoyomi(true, false, true, s, seen);
        EXPECT_FALSE(step.showSeconds || step.timeOut || step.voice >= 0) << s;
    }
    const ByoyomiStep last = StepByoyomi(true, false, true, 30, seen);
    EXPECT_TRUE(last.showSeconds);
    EXPECT_TRUE(last.timeOut);
    EXPECT_EQ(last.voice, -1);
    EXPECT_EQ(seen, 29);
    // Seconds skipped by a late run: the count shows the new second, the call of a skipped
    // second is not spoken, and past 30 the time is out all the same.
    seen = 8;
    EXPECT_EQ(StepByoyomi(true, false, true, 11, seen).voice, -1);
    seen = 27;
    EXPECT_TRUE(StepByoyomi(true, false, true, 33, seen).timeOut);
}

TEST(ClockCount, ByoyomiStandsStill) {
    struct Case {
        const char* why;
        bool gameStarted;
        bool takeBackRunning;
        bool on;
    } cases[] = {
        {"no game was started", false, false, true},
        {"a take-back runs", true, true, true},
        {"byoyomi is off for the side", true, false, false},
    };
    for (const Case& c : cases) {
        for (int16_t s : {int16_t(10), int16_t(30), int16_t(300)}) {
            int16_t seen = 0;
            const ByoyomiStep step = StepByoyomi(c.gameStarted, c.takeBackRunning, c.on, s, seen);
            EXPECT_FALSE(step.showSeconds || step.timeOut || step.voice >= 0) << c.why << " " << s;
            EXPECT_EQ(seen, 0) << c.why;
        }
    }
}

}  // namespace
