// The moves of the normal search's three plies and the leaf's mate flag.
//
// Shared state held here, set by the two-ply search and read by the leaf's follow-up analysis:
// - RootMove: the engine's move being searched at the root.
// - ReplyMove: the opponent's reply being searched.
// - LeafMove: the follow-up move being tried at the leaf; the moves of its exchange sequence
//   occupy the slots behind it (LeafMove[1], LeafMove[2], ...), so each capture can read the
//   move before it. CurMovePtr points at the move of the current ply.
// - MatedFlag: set by the leaf evaluation when an opponent piece attacks the engine's king at
//   the leaf; the follow-up analysis clears it at the first legal follow-up.
#pragma once
#include <cstdint>

#include "rules/types.h"

// A game has 40 pieces, so a capture sequence on one square takes at most 39 pieces; the slots
// leave room beyond that, and an exchange that would run out of slots simply stops there.
inline constexpr int kLeafMoveSlots = 48;

extern Move RootMove;
extern Move ReplyMove;
extern Move LeafMove[kLeafMoveSlots];

// Any non-zero value: the engine is mated at this leaf unless a follow-up answers.
inline constexpr uint16_t kMated = 0xFFFF;
extern uint16_t MatedFlag;
