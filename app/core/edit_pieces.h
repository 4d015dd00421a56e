// The arithmetic of board editing: which piece a right click turns a board piece into, and what
// a pick-up and a drop do to the board, the two hands and the piece box (PieceBox). Every piece
// stays counted once: on the board, in a hand, in the box, or held by the edit drag.
#pragma once
#include <array>
#include <cstdint>

#include "app/core/board_canvas.h"
#include "rules/types.h"

// What an edit drag holds while nothing is held.
inline constexpr uint8_t kNothingHeld = 0xFF;

// The kind lying in the piece-box cell of a hit (areas 6 and 7, rows 0 to 4), or -1 for any
// other hit. Left column: king, pawn, lance, silver, bishop; right column: king, pawn, knight,
// gold, rook.
int PieceBoxKindAt(const draw::BoardHit& hit);

// The right click's cycle: sente, sente promoted, gote, gote promoted, sente again; kings and
// golds, which do not promote, go sente, gote, sente.
Piece CycledPiece(Piece p);

// A cell that a pick-up or drop changed: a board square or hand code (0xE0 + kind sente's,
// 0xF0 + kind gote's), or a kind's cell of the piece box.
struct EditCell {
    enum Where : uint8_t { kNone, kCell, kBox };
    Where where = kNone;
    int code = 0;
    friend bool operator==(const EditCell&, const EditCell&) = default;
};
using EditCells = std::array<EditCell, 2>;

// Takes what lies under the hit: a board piece as it stands, a piece of a hand (sente's as its
// bare kind, gote's with the side bit 0x10) or one from the piece box (its bare kind). Returns
// the held piece, or kNothingHeld when the square, slot or box cell is empty or the hit names
// none of them. `changed` names the cell taken from.
uint8_t TakeForEdit(GamePos& pos, uint8_t* pieceBox, const draw::BoardHit& hit, EditCell* changed);

// Puts the held piece down at the hit. On a board square it stands as it was held, and a piece
// that stood there goes to the box as its base kind; on a hand it joins that hand as its base
// kind, except a king, which goes to the box; anywhere else it goes to the box. kNothingHeld
// changes nothing.
EditCells PlaceForEdit(GamePos& pos, uint8_t* pieceBox, const draw::BoardHit& hit, uint8_t held);
