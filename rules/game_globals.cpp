/*
 * Starting values before a game: no clock, no mate search running.
 */
#include "rules/game_globals.h"

int PlayContext = kPlayContextNone;
char* RunningClock = nullptr;
int16_t MateTimeLeft = 0;
int16_t MateInPlay = 0;
uint32_t LastPumpTick = 0;
int EvalLevelSente = 2;
int EvalLevelGote = 2;
