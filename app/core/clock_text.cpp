/*
 * Resets the two clock texts and counts one up in place, digit by digit, with no number kept
 * beside the text.
 */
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

void AdvanceClockText(char* lastDigit) {
    char* text = lastDigit - 7;
    // Each field's units, then its tens; carry only past the field's top digit.
    static constexpr int kPlaces[6] = {7, 6, 4, 3, 1, 0};
    static constexpr char kTop[6] = {'9', '5', '9', '5', '9', '9'};
    // 00:09:59 becomes 00:10:00: three digits wrap to 0, then the tens of minutes rises and ends
    // the loop.
    for (int i = 0; i < 6; ++i) {
        char& c = text[kPlaces[i]];
        if (c >= '0' && c < kTop[i]) {
            ++c;
            return;
        }
        c = '0';
    }
}
