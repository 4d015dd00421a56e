// The byoyomi of a human side to move, run by the view's timer.
#pragma once

// The byoyomi of the side to move, once a second of its move: status line 3 counts the move's
// seconds and the calls are spoken. 0 when the move's 30 seconds are over, else 1. Nothing
// before a game was started, with byoyomi off for the side, or while a take-back runs.
int ByoyomiTick();
