#include "app/game_state.h"

int GameMode = MODE_IDLE;
int32_t SentePlayer = PLAYER_HUMAN;
int32_t GotePlayer = PLAYER_CPU1;

uint16_t SenteByoyomi = 0;
uint16_t GoteByoyomi = 0;

int BoardFlipped = 0;
uint8_t PieceBox[8] = {};
