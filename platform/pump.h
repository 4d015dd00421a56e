// The game's two message pumps, used by long work that runs inside the handler that started it.
//
// PumpMessages(mode): dispatches what is waiting, then waits for the next event (at the latest
// until the next timer falls due) and returns 1. Of the timer runs of one call only the first
// happens; every other timer that falls due during the call is dropped (it is due again one
// period later). With mode 1 a right-button press anywhere in the program ends the call at once
// with 0 and is not delivered; with mode 0 it is delivered and the call never returns 0.
//
// PumpMessagesNoTimerFilter(mode) is the same without the timer rule.
//
// Modal loops opened inside a pump (message boxes, dialogs, pop-up menus) run every timer
// unfiltered and see every right-button press: the rules above hold only while the pump's own
// loop level is the innermost one.
#pragma once

int PumpMessages(int mode);
int PumpMessagesNoTimerFilter(int mode);
