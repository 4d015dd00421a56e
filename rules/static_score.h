// The static score of a leaf of the normal search: what the position after the reply is worth
// to the engine beyond the material already counted. A control map gives each board square a
// signed value (the engine's pieces, the opponent's pieces, who controls the empty squares), the
// best follow-up of the leaf is credited in it, and two king-neighbourhood terms add the safety
// of the engine's king and the pressure on the opponent's king. The evaluation levels of the
// settings enter only here, as the weights of the pieces next to the computer's king.
//
// Reads the leaf as the leaf evaluation left it: EngineBoard, Attack3, the best follow-up
// (follow_ups.h), InCheckEver (search.h), SideToMove and EvalLevelSente/EvalLevelGote.
//
// Shared state held here:
// - ControlMap: entry s - 21 for the board squares s; rebuilt for every leaf and read once. The
//   entries of the border column are neither written nor read.
#pragma once
#include <cstdint>

#include "rules/engine_board.h"

extern int8_t ControlMap[kTableEntries];

// The value of square s to the engine, from its cell on EngineBoard and its counts in `a`.
int SquareControlValue(Square s, AttackCount a);
// Fills ControlMap for the leaf position and credits the best follow-up in it.
void BuildControlMap();
// The sum of ControlMap and the two king neighbourhoods, in 16 bits.
int16_t SumEvaluation();
