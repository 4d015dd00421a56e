// The game's shared state that the application keeps: the mode, who plays each side, and the
// options that several parts of the game read. The position itself lives in rules/.
//
// Who changes what:
// - GameMode: only CSumrekaiView::SetMode.
// - SentePlayer, GotePlayer: the game start (player dialog) and loading a record file.
// - SenteByoyomi, GoteByoyomi: read from the settings at start, switched by their commands,
//   written at exit (the application object).
// - BoardFlipped: only CSumrekaiView::FlipBoard.
// - PieceBox: the set-up positions, board editing and the record loader's recount.
// - SenteTurnMove, GoteTurnMove, TakeBackLatch, TakeBackAllowed: the turn loop, the take-back,
//   resignation and move entry.
// - ClockBase, ClockLastTick, MoveSeconds, MoveSecondsSeen: the view's timer, and the turn loop
//   when a turn starts.
// - TeachSavedClock: the teaching mode, from its start to the taught move.
// - InputMove, DragActive: mouse input (the timer puts a lifted piece back when byoyomi ends a
//   game during a drag).
// - EditPiece: board editing's drag. BookDragReady: the press and release of the book modes.
//   AutoReplayGo: the button panel's runs, and the stop button.
// - EvalLevelSente, EvalLevelGote (rules/game_globals.h): read at start and written at exit by
//   the application object; only the computer's leaf evaluation reads them.
#pragma once
#include <cstdint>

#include "app/core/game_modes.h"
#include "app/core/player_types.h"
#include "rules/game_globals.h"
#include "rules/types.h"

extern GameModeValue GameMode;
extern PlayerType SentePlayer;  // at start a person
extern PlayerType GotePlayer;   // at start the computer at level 1

extern uint16_t SenteByoyomi;  // byoyomi on (1) or off (0)
extern uint16_t GoteByoyomi;

// 0, or -1 while the board is shown turned by 180 degrees (gote at the bottom): the board, both
// hands and the piece box are drawn turned and points are hit-tested accordingly. It never
// changes the position.
extern int BoardFlipped;
// The pieces of each kind (0 king to 7 pawn) lying in the piece box of board editing, on
// neither the board nor a hand.
extern uint8_t PieceBox[8];

// The move of the computer or link partner playing that side in the current turn; handed to the
// animation, the record, the sender and the book by address.
extern CpuMoveResult SenteTurnMove;
extern CpuMoveResult GoteTurnMove;
// 1, or 0 while a take-back runs.
extern int TakeBackLatch;
// 1 when a game starts and after every move a person enters; 0 after a take-back under byoyomi
// and after a resignation.
extern int TakeBackAllowed;

// [0] sente, [1] gote: the tick count from which that side's next whole second is counted.
extern uint32_t ClockBase[2];
// The tick count of the timer's last run.
extern uint32_t ClockLastTick;
// Whole seconds counted on the running clock since the current human turn began, and its value
// when the byoyomi last acted.
extern int16_t MoveSeconds;
extern int16_t MoveSecondsSeen;

// RunningClock as it stood when the teaching mode began; the clock runs on from it once the
// taught move is recorded.
extern char* TeachSavedClock;

// The move being entered with the mouse: from (a square, or 0xE0 + kind / 0xF0 + kind for a
// hand), piece (0xFF while nothing is lifted; a board code, or the bare kind for a hand piece),
// to, captured.
extern Move InputMove;
// 1 from the press that starts a drag until the release that ends it.
extern int DragActive;
// The piece held by a board-editing drag: a board code, the bare kind (taken from the box or
// sente's hand) or the kind with the side bit 0x10 (from gote's hand); 0xFF while nothing is
// held.
extern uint8_t EditPiece;
// 1, or 0 from a press that hit a panel button in a book mode until the following release, so
// that the release does not end a drag.
extern int BookDragReady;
// 1 while a run of the replay panel may go on; the stop button clears it.
extern int AutoReplayGo;
