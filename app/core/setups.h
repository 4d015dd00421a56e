// The two set-up positions, as plain operations on a position and the piece box of board
// editing: the even-game start and the start of a mating problem for the user to edit. The
// view's set-up members draw, set the side to move and clear the record around them.
#pragma once
#include <cstdint>

#include "rules/types.h"

inline constexpr int kPieceBoxKinds = 8;

// The even-game start: every cell off board first, gote's ranks 一 to 三 from EvenStartRows,
// ranks 四 to 六 empty, sente's ranks the same rows turned; both hands and the piece box empty.
void BuildEvenGame(GamePos& pos, uint8_t* pieceBox);

// The mating problem's start: only the gote king on 5一, every other piece but the sente king
// in gote's hand, the sente king in the piece box, sente's hand empty. Off-board cells and the
// kings' pair of the hands are left as they are.
void BuildMateProblem(GamePos& pos, uint8_t* pieceBox);
