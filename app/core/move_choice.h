// The computer's choice of move in a game, without a window: the opening book's move tree
// first, then a mating line (one stored from an earlier search, or one the mate search finds now
// within the level's budget), then the two-ply search. The mate solver always attacks as sente
// and the normal search always plays gote, so the position is turned for whichever of them does
// not fit the computer's side and their answers are turned back.
//
// Shared state held here:
// - CpuMove: the answer of the last choice.
// - The mating lines of each side a computer plays: MateFoundSente/Gote (1 while the computer
//   follows stored lines, else the result of its last mate search: 0 none, -1 interrupted),
//   MateStartSente/Gote (the record entry of the lines' first move) and MateLinesSente/Gote
//   (how many lines are stored). The lines of a sente computer lie in SolTable (and may run on
//   into the second half), those of a gote computer in SolTableGote (rules/mate_state.h), both
//   in the game's frame. Set by the choice;
//   the found flags are cleared by the game start and by a take-back before the lines' start.
// - MateShownFrom (app/core/record.h) is set when a stored line is first played.
#pragma once
#include <cstdint>

#include "app/core/record.h"
#include "rules/mate_state.h"
#include "rules/types.h"

extern CpuMoveResult CpuMove;
extern int32_t MateFoundSente;
extern int32_t MateFoundGote;
extern int32_t MateStartSente;
extern int32_t MateStartGote;
extern int32_t MateLinesSente;
extern int32_t MateLinesGote;

// What the choice needs from around it: the opening book and the wait for the voice. The
// defaults are a game without a book and without sound.
class MoveChoiceHost {
public:
    virtual ~MoveChoiceHost() = default;
    // The reply stored in the book tree of the side to move after the game's last move, in the
    // game's frame: 1 with `out` filled, else 0.
    virtual int BookTreeMove(Move* /*out*/) { return 0; }
    // Offers a move the computer found by its own search or its mating line to the book, before
    // it is recorded.
    virtual void LearnBookMove(const Move* /*m*/) {}
    // Returns when the sound being played has ended.
    virtual void WaitForVoiceEnd() {}
};

// The mate search's budget and greatest length at each computer level (1 to 3).
struct MateLevel {
    int16_t timeLeft;  // timer ticks
    int32_t maxDepth;  // plies
};
inline constexpr MateLevel kMateLevels[3] = {{30, 9}, {120, 13}, {300, 19}};

// The computer's move for SideToMove, whose player is `level` (1 to 3), into CpuMove: from 0
// when it has none, kCpuInterrupted when the user stopped a search. CurrentPos is the same on
// return as on entry. Waits for the voice last, in every case.
const CpuMoveResult* ChooseComputerMove(int32_t level, MoveChoiceHost& host);

// The mate search for the side to move on CurrentPos (turned by the caller when gote is to
// move, so that the computer attacks as sente), with the budget and length of `level` (any
// other value leaves MateTimeLeft and MateMaxDepth as they are). 1 a mate found and its lines
// stored in the game's frame, 0 none (or out of time, or too many lines), -1 interrupted.
int SearchMateForComputer(int32_t level);

// The next move of the stored lines of the side to move, given the moves recorded since the
// search; from 0 when no stored line goes on.
void NextMateSequenceMove(CpuMoveResult* out);

// The line following itself. `lines` holds `count` lines (at most `capacity` are looked at)
// found for the position before record entry `start`; `record` holds the game up to entry
// `moveNumber`. The result is the move of the first line whose moves equal every entry from
// `start` on, the line's first move when nothing was played since; from 0 when none goes on.
MateMove FollowMateLines(const MateLine* lines, int32_t count, int32_t capacity, int32_t start,
                         const RecordEntry* record, int32_t moveNumber);

// Turns `count` stored lines, found on the position turned by 180 degrees, back into the game's
// frame: squares through RotateSquare, the side bit of a board move's piece and of a captured
// piece toggled; a drop keeps its bare kind, as drops do in the game.
void TurnMateLinesBack(MateLine* lines, int32_t count);
