// Moves on the wire: 8 bytes, the mover's sign ("+" sente, "-" gote), the origin's file and rank
// as digits ("00" for a drop), the destination's file and rank, the two letters of the piece
// after the move (LinkPieceLetters), and LF (a receiver takes CR too). No window, no port.
#pragma once
#include <array>
#include <cstdint>

#include "rules/types.h"

inline constexpr int kMoveLineSize = 8;
using MoveLine = std::array<uint8_t, kMoveLineSize>;

// The line of a move as recorded (a drop's piece the bare kind); `senteMoved` names the mover.
// A piece kind without letters of its own goes as "NG".
MoveLine EncodeMoveLine(const Move& m, bool senteMoved);

// Decodes the first 8 bytes of a complete move line against `pos` with `side` to move. 1 and
// the move in *out (from, piece as recorded, to, captured from the destination; the promote flag
// when the named piece is the promoted form of the one on the origin), or 0 when the line does
// not decode: a sign of the other side, letters that name no piece, an origin that does not
// hold the piece named, a drop of a kind not in hand or of a piece that cannot be dropped, or a
// promotion that the promotion rule allows nowhere on that move or a missing one that it
// demands. Whether the move is legal is left to the rules of received moves.
int DecodeMoveLine(const uint8_t* line, const GamePos& pos, SideWord side, Move* out);
