#include "app/core/clock_count.h"

#include "app/core/clock_text.h"

int RunningClockSide(const char* runningClock) {
    if (!runningClock) return -1;
    return runningClock == GoteClock + 7 ? 1 : 0;
}

int TakeWholeSeconds(uint32_t& base, uint32_t now) {
    // By signed difference: a base a few ticks ahead (moved on while the clocks stood, after a
    // turn began between two timer runs) means no second yet, not a wrap of the tick count.
    const int32_t elapsed = static_cast<int32_t>(now - base);
    if (elapsed < 1000) return 0;
    const int seconds = elapsed / 1000;
    base += static_cast<uint32_t>(seconds) * 1000;
    return seconds;
}

int ByoyomiVoice(int seconds) {
    switch (seconds) {
        case 10:
            return 22;
        case 20:
            return 23;
        case 24:
            return 24;
        case 26:
        case 27:
        case 28:
        case 29:
            return seconds - 8;
        default:
            return -1;
    }
}

ByoyomiStep StepByoyomi(bool gameStarted, bool takeBackRunning, bool byoyomiOn, int16_t moveSeconds,
                        int16_t& secondsSeen) {
    ByoyomiStep step;
    if (takeBackRunning || !gameStarted || moveSeconds == secondsSeen || !byoyomiOn) return step;
    step.showSeconds = true;
    if (moveSeconds >= kByoyomiSeconds) {
        step.timeOut = true;
        return step;
    }
    secondsSeen = moveSeconds;
    step.voice = ByoyomiVoice(moveSeconds);
    return step;
}
