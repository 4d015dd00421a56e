#include "app/core/clock_text.h"

#include <cstring>

#include "rules/game_globals.h"

ClockText SenteClock = "00:00:00";
ClockText GoteClock = "00:00:00";

void ResetClockTexts() {
    ClockHold hold;
    std::memcpy(SenteClock, "00:00:00", 9);
    std::memcpy(GoteClock, SenteClock, kClockTextBytes);
}
