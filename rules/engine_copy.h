// The computer's normal search on the game position: the bridge between the game's frame and the
// engine's, where the computer always plays gote.
#pragma once
#include "rules/types.h"

// Runs the two-ply search for the side to move (SideToMove is the computer's side).
//
// When sente is to move, CurrentPos is turned by 180 degrees for the whole search (the book's
// formation move is asked on the turned position), copied into EngineBoard/EngineHands, and
// turned back afterwards in every case; the answer is turned back into the game's frame: origin
// and destination through RotateSquare, the piece without the gote bit (the promotion bit kept),
// the captured piece with the gote bit unless it is 8. When gote is to move, the position is
// copied unturned and the answer is BestMove as it stands, except that a drop's piece byte keeps
// only the kind.
//
// Result: ThinkBestMove's. 0: `out` holds the answer. 255: no move, from 0 (with gote to move
// the clock is stopped, RunningClock null). -1: the user abandoned the search, from 0xFF.
// CurrentPos is the same on return as on entry. Offering the answer to the book is the
// caller's.
int ThinkComputerMove(CpuMoveResult* out);
