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
// - EvalLevelSente, EvalLevelGote (rules/game_globals.h): read at start and written at exit by
//   the application object; only the computer's leaf evaluation reads them.
#pragma once
#include <cstdint>

#include "app/core/game_modes.h"
#include "rules/game_globals.h"

enum PlayerType : int32_t {
    PLAYER_HUMAN = 0,
    PLAYER_CPU1 = 1,
    PLAYER_CPU2 = 2,
    PLAYER_CPU3 = 3,
    PLAYER_LINK = 4,
};

extern int GameMode;
extern int32_t SentePlayer;  // at start a person
extern int32_t GotePlayer;   // at start the computer at level 1

extern uint16_t SenteByoyomi;  // byoyomi on (1) or off (0)
extern uint16_t GoteByoyomi;

// 0, or -1 while the board is shown turned by 180 degrees (gote at the bottom): the board, both
// hands and the piece box are drawn turned and points are hit-tested accordingly. It never
// changes the position.
extern int BoardFlipped;
// The pieces of each kind (0 king to 7 pawn) lying in the piece box of board editing, on
// neither the board nor a hand.
extern uint8_t PieceBox[8];
