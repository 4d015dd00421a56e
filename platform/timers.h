// Timers kept by the layer itself: id, period, due time and handler.
//
// Due timers are run from Qt's event loop (a fresh single-shot wake-up for the earliest due time,
// so that a handler still on the stack never blocks the next wake-up) and from inside the pumps.
// A handler may wait, pump or open a modal box; ticks keep coming at every nesting depth, and a
// timer whose handler is still running is run again when it falls due inside a nested wait.
// A due timer stands for one waiting timer message: however many periods have passed, it runs
// once and is then due one period later.
#pragma once
#include <cstdint>
#include <functional>

namespace plat {

using TimerHandler = std::function<void()>;

// Returns the new timer's id (never 0). The first run is one period from now.
int SetTimer(uint32_t periodMs, TimerHandler handler);
// Safe from inside any handler, that timer's own included. Unknown ids are ignored.
void KillTimer(int id);
// True while a timer with this id exists.
bool TimerExists(int id);
// True when the timer exists and has fallen due without having been run or dropped.
bool TimerIsDue(int id);

// Runs what is due now, subject to the innermost pump's timer rule (pump.h). Qt's loop calls this
// through the wake-ups; tests that drive the tick count by hand call it after moving the clock.
void DispatchDueTimers();

}  // namespace plat
