/*
 * Moves pieces between the board, the hands and the box while a position is edited. TakeForEdit
 * removes one piece and returns it; the caller must keep that byte and hand it to PlaceForEdit, or
 * the piece drops out of the count. Both report the cells they changed. CycledPiece only computes
 * a new piece and touches no count.
 */
#include "app/core/edit_pieces.h"

namespace {

// The rows of the piece box, top to bottom.
constexpr std::array<int8_t, 5> kLeftColumn = {kKing, kPawn, kLance, kSilver, kBishop};
// King and pawn stand in both columns, so two cells share one count in the box.
constexpr std::array<int8_t, 5> kRightColumn = {kKing, kPawn, kKnight, kGold, kRook};

bool Unpromotable(Piece p) {
    return BaseKind(p) == kKing || BaseKind(p) == kGold;
}

// Into the box as its base kind.
EditCell ToBox(uint8_t* pieceBox, uint8_t piece) {
    const int kind = BaseKind(piece);
    ++pieceBox[kind];
    return {EditCell::kBox, kind};
}

}  // namespace

int PieceBoxKindAt(const draw::BoardHit& hit) {
    if (hit.slot >= kLeftColumn.size()) return -1;
    if (hit.kind == draw::kHitBoxLeft) return kLeftColumn[hit.slot];
    if (hit.kind == draw::kHitBoxRight) return kRightColumn[hit.slot];
    return -1;
}

Piece CycledPiece(Piece p) {
    const bool gote = IsGotePiece(p);
    // A promoted piece changes side and loses its promotion in one step; an unpromoted one only
    // gains the bit.
    if (IsPromoted(p))
        return gote ? Piece(p & ~(kGoteBit | kPromotedBit)) : Piece((p & ~kPromotedBit) | kGoteBit);
    if (Unpromotable(p)) return Piece(p ^ kGoteBit);
    return Piece(p | kPromotedBit);
}

uint8_t TakeForEdit(GamePos& pos, uint8_t* pieceBox, const draw::BoardHit& hit, EditCell* changed) {
    *changed = {};
    if (hit.kind == draw::kHitBoard) {
        if (!IsBoardSquare(hit.slot)) return kNothingHeld;
        const Piece p = pos.board[hit.slot];
        if (p == kEmpty || p == kOffBoard) return kNothingHeld;
        pos.board[hit.slot] = kEmpty;
        *changed = {EditCell::kCell, hit.slot};
        return p;
    }
    if (hit.kind == draw::kHitSenteHand || hit.kind == draw::kHitGoteHand) {
        const int kind = hit.slot;
        const bool gote = hit.kind == draw::kHitGoteHand;
        // Keeps a kind that no hand holds, such as the king, away from HandIndex.
        if (kind < kRook || kind > kPawn) return kNothingHeld;
        uint8_t& count = pos.hands[HandIndex(kind, gote)];
        if (count == 0) return kNothingHeld;
        --count;
        *changed = {EditCell::kCell, DropCode(kind, gote)};
        return gote ? GotePiece(kind) : uint8_t(kind);
    }
    const int kind = PieceBoxKindAt(hit);
    if (kind < 0 || pieceBox[kind] == 0) return kNothingHeld;
    --pieceBox[kind];
    *changed = {EditCell::kBox, kind};
    return uint8_t(kind);
}

EditCells PlaceForEdit(GamePos& pos, uint8_t* pieceBox, const draw::BoardHit& hit, uint8_t held) {
    EditCells cells{};
    if (held == kNothingHeld) return cells;
    if (hit.kind == draw::kHitBoard && IsBoardSquare(hit.slot)) {
        const Piece old = pos.board[hit.slot];
        pos.board[hit.slot] = held;
        cells[0] = {EditCell::kCell, hit.slot};
        // Two cells change when a piece is replaced: dropping on a promoted silver reports the
        // square, then the box's silver cell, whose count rises by one.
        if (old != kEmpty && old != kOffBoard) cells[1] = ToBox(pieceBox, old);
        return cells;
    }
    if (hit.kind == draw::kHitSenteHand || hit.kind == draw::kHitGoteHand) {
        const int kind = BaseKind(held);
        if (kind == kKing) {
            cells[0] = ToBox(pieceBox, held);
            return cells;
        }
        // The hand decides the owner, not the piece: a gote pawn dropped on sente's hand becomes
        // sente's.
        const bool gote = hit.kind == draw::kHitGoteHand;
        ++pos.hands[HandIndex(kind, gote)];
        cells[0] = {EditCell::kCell, DropCode(kind, gote)};
        return cells;
    }
    // A board hit whose slot is no real square also ends here, so the held piece is not lost.
    cells[0] = ToBox(pieceBox, held);
    return cells;
}
