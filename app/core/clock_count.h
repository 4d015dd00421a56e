// Counting time onto the clocks and the byoyomi's decisions, once a timer run: the view's timer
// (app/clocks.cpp) applies them to the game state and the window.
//
// The seconds of a running clock are counted from its side's base (ClockBase in
// app/game_state.h): each whole second moves the base on by 1000 ms, so the part of a second
// left over carries into the next run. While the clocks stand the bases follow the tick count,
// so that time during a prompt is never counted when the clock is put back.
#pragma once
#include <cstdint>

// The side whose clock text `runningClock` points into (RunningClock: the last digit of
// SenteClock or GoteClock): 0 sente, 1 gote; -1 when no clock runs.
int RunningClockSide(const char* runningClock);

// The whole seconds from `base` to `now` (ticks, across the wrap; none while `base` lies ahead
// of `now`); `base` moves on by them.
int TakeWholeSeconds(uint32_t& base, uint32_t now);

// A human has this many seconds a move while byoyomi is on.
inline constexpr int kByoyomiSeconds = 30;

// The byoyomi's spoken call at a move's second: 22 at 10, 23 at 20, 24 at 24, 18 to 21 at 26
// to 29; -1 at the other seconds.
int ByoyomiVoice(int seconds);

// What the byoyomi does in one timer run of a human's turn.
struct ByoyomiStep {
    bool showSeconds = false;  // status line 3 shows the move's seconds
    bool timeOut = false;      // the move's 30 seconds are over: the side to move loses
    int voice = -1;            // the call to speak, or -1
};
// Acts once per new second of the move (`moveSeconds` differs from `secondsSeen`, which then
// takes its value unless the time is out), only in a game that was started (`gameStarted`)
// with byoyomi on for the side to move, and not while a take-back is running.
ByoyomiStep StepByoyomi(bool gameStarted, bool takeBackRunning, bool byoyomiOn, int16_t moveSeconds,
                        int16_t& secondsSeen);
