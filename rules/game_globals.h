// Game state that the rules, the search and the mate solver read but the application sets.
// It lives here so that the toolkit-free code can read it without knowing the application.
//
// Who changes what:
// - PlayContext: the turn loop sets 1 when a game starts and leaves it after the game ends; the
//   mate-problem command sets 2 while it solves and 0 afterwards.
// - RunningClock: the turn loop points it at the last digit of the running side's clock text at
//   the start of each turn and clears it when the game ends. Every routine that holds the clock
//   during a prompt (the promotion question, the search's interrupt prompt, ...) saves it, clears
//   it and puts it back: use ClockHold for that.
// - MateTimeLeft: the computer move choice sets the mate search's budget in timer ticks; the
//   view's timer counts it down while MateInPlay is set; the mate solver only reads it.
// - MateInPlay: set by the computer move choice around its mate search, cleared again there and
//   by the solver when it is abandoned; read by the view's timer.
// - LastPumpTick: the tick count of the last message pump of either search (the normal search and
//   the mate solver); changed only by SearchPumpInterrupted (rules/host.h).
// - EvalLevelSente, EvalLevelGote: the computer's evaluation weights, read from the settings at
//   start and written at exit by the application; read only by the leaf evaluation.
#pragma once
#include <cstdint>

inline constexpr int kPlayContextNone = 0;
inline constexpr int kPlayContextGame = 1;
inline constexpr int kPlayContextMateProblem = 2;

extern int PlayContext;
extern char* RunningClock;
extern int16_t MateTimeLeft;
extern int16_t MateInPlay;
extern uint32_t LastPumpTick;
extern int EvalLevelSente;
extern int EvalLevelGote;

// Holds the clock for the lifetime of the object: RunningClock is saved and cleared, and put
// back when the object goes (unless Release() was called, for a prompt whose answer stops the
// clock for good).
class ClockHold {
public:
    ClockHold() : saved_(RunningClock) { RunningClock = nullptr; }
    ~ClockHold() {
        if (!released_) RunningClock = saved_;
    }
    ClockHold(const ClockHold&) = delete;
    ClockHold& operator=(const ClockHold&) = delete;
    void Release() { released_ = true; }
    char* Saved() const { return saved_; }

private:
    char* saved_;
    bool released_ = false;
};
