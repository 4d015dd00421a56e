/*
 * Gives the search's shared moves and mate flag zeroed static storage.
 */
#include "rules/search_state.h"

Move RootMove{};
Move ReplyMove{};
Move LeafMove[kLeafMoveSlots]{};
uint16_t MatedFlag = 0;
