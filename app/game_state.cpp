/*
 * Defines the shared state with its values at program start: idle mode, a person as sente against
 * the computer, byoyomi off.
 */
#include "app/game_state.h"

GameModeValue GameMode = MODE_IDLE;
PlayerType SentePlayer = PLAYER_HUMAN;
PlayerType GotePlayer = PLAYER_CPU1;

uint16_t SenteByoyomi = 0;
uint16_t GoteByoyomi = 0;

int BoardFlipped = 0;
uint8_t PieceBox[8] = {};

CpuMoveResult SenteTurnMove{};
CpuMoveResult GoteTurnMove{};
// Must start at 1, because TakeBack returns early on any other value.
int TakeBackLatch = 1;
int TakeBackAllowed = 1;

uint32_t ClockBase[2] = {0, 0};
uint32_t ClockLastTick = 0;
int16_t MoveSeconds = 0;
int16_t MoveSecondsSeen = 0;

char* TeachSavedClock = nullptr;

Move InputMove{0, 0xFF, 0, 0};
int DragActive = 0;
uint8_t EditPiece = 0xFF;
int BookDragReady = 1;
int AutoReplayGo = 0;
