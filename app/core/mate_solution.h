// The solution of a mate problem as the mate-problem command shows it: the chosen line written
// into the record for the replay, and the message that tells its length.
#pragma once
#include <string>

#include "app/core/record.h"
#include "rules/mate_state.h"

// Writes the line's moves (slots from 1 until the first with origin 0) into the record from
// entry 1 on, each with the clock of its mover and its notation, as if they were played from
// CurrentPos with sente to move; the record ends after the last. Then the record stands at its
// start: MoveNumber 0, sente to move, CurrentPos as before and the record list empty. Returns
// the number of plies written.
int RecordMateLine(const MateLine& line, RecordScreen& screen);

// "  N手詰めでした。" (UTF-8): two blanks, the length in plies, as one full-width digit below 10
// and in ASCII digits from 10 on.
std::string MateSolvedText(int plies);
