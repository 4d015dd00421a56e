// The two clock texts: the time each side has used, "HH:MM:SS", a NUL and one spare byte.
//
// Who changes what: the view's timer advances the running one (through RunningClock, which
// points at its last digit); ResetClockTexts sets both back; the record's navigation writes the
// text a recorded move carried back into the mover's clock.
#pragma once
#include <cstdint>

inline constexpr int kClockTextBytes = 10;
using ClockText = char[kClockTextBytes];

extern ClockText SenteClock;
extern ClockText GoteClock;

// Both texts back to "00:00:00", with the clock held meanwhile (a running clock goes on from
// 00:00:00). Redrawing them is the caller's.
void ResetClockTexts();
// Advances a clock text by one second, given the address of its last digit (character 7, as
// RunningClock holds it): the seconds, past 59 the minutes, past 59 the hours; after 99:59:59
// comes 00:00:00. A character that is no digit of its field counts as past its top.
void AdvanceClockText(char* lastDigit);
