// The normal search's own board and the primitives it is built from.
//
// The search works on a copy of the position in which the computer always plays gote: the
// engine's pieces carry the gote bit 0x10, the opponent's pieces do not. When the computer plays
// sente, the position is turned by 180 degrees before it is copied here and the answer is turned
// back afterwards (the computer move choice does both).
//
// Shared state held here, all of it owned by the normal search while it runs:
// - EngineBoard, EngineHands: the engine's position. Filled by CopyPositionToEngine before each
//   search, changed only by MakeEngineMove/UnmakeEngineMove, which always leave it as found.
// - BestMove: the search's answer in the engine's frame; read by the caller after a found move.
// - CurMovePtr: the move that the primitives below work on (the move of the current ply).
// - LeafScore: the running score of the current line, 16 bits, wrapping.
// - SenteAttackerCount, GoteAttackerCount: the counts left by the last ListAttackers.
// - Attack1..3, DestList1..3: one attack table and one destination table per ply: after
//   nothing (the root position), after the root move, after the reply (the leaf).
// - ListStackPtr: the top of the scratch stack that short lists are taken from.
//
// Nothing here allocates: every list lives in a fixed table or on the scratch stack.
#pragma once
#include <array>
#include <cstdint>

#include "rules/types.h"

// ---------------------------------------------------------------------------------------------
// The engine's position.

extern Board EngineBoard;
// The two sides on EngineBoard: the engine's pieces are gote pieces, the opponent's sente ones.
constexpr bool IsEnginePiece(Piece p) {
    return IsGotePiece(p);
}
constexpr bool IsOpponentPiece(Piece p) {
    return IsSentePiece(p);
}
// Byte k (kind 1 to 7) is the hand of the opponent (sente on EngineBoard), byte 16 + k the
// engine's own. A drop code indexes it directly: the count of drop code c is byte c - 0xE0.
// Bytes 0 and 16 take a captured king; the others are not used.
inline constexpr int kEngineHandsBytes = 24;
inline constexpr int kEngineHandOwn = 16;
extern std::array<uint8_t, kEngineHandsBytes> EngineHands;

extern Move BestMove;
extern Move* CurMovePtr;
extern int16_t LeafScore;
extern int16_t SenteAttackerCount;
extern int16_t GoteAttackerCount;

// FindKing's answer when the king is not on the board. Never an index: check for it first.
inline constexpr uint8_t kNoKing = 0xFF;

// Copies a position into EngineBoard and EngineHands unturned: byte k of the hands takes
// sente's count of kind k, byte 16 + k gote's. The caller turns the position first when the
// computer plays sente.
void CopyPositionToEngine(const GamePos& pos);

// Adds v to a 16-bit score, wrapping as 16-bit arithmetic does.
constexpr int16_t AddScore(int16_t score, int v) {
    return int16_t(uint16_t(score + v));
}

// ---------------------------------------------------------------------------------------------
// Attack and destination tables: 90 entries, entry s - 21 for squares 21 to 110. The entries of
// the border column (30, 40, ..., 110) are never read.

inline constexpr int kTableEntries = 90;
constexpr int TableIndex(int s) {
    return s - kFirstSquare;
}

// How many pieces of each side attack a square (own pieces count as defenders).
struct AttackCount {
    uint8_t sente;  // opponent's pieces on EngineBoard
    uint8_t gote;   // engine's pieces
};
static_assert(sizeof(AttackCount) == 2);
using AttackTable = std::array<AttackCount, kTableEntries>;
// The 0-terminated squares that the piece on each square attacks (20 at most, a dragon or a
// horse in the open).
using DestTable = std::array<DestinationList, kTableEntries>;

extern AttackTable Attack1, Attack2, Attack3;
extern DestTable DestList1, DestList2, DestList3;

inline AttackCount& AttackOf(AttackTable& t, int s) {
    return t[TableIndex(s)];
}
inline const uint8_t* DestOf(const DestTable& t, int s) {
    return t[TableIndex(s)].data();
}

// Fills both tables for EngineBoard: every count is cleared, then each occupied square gets
// AddPieceMoves and each empty one an empty list.
void BuildAttackTables(AttackTable& attack, DestTable& dest);
// Appends the squares that the piece on s attacks to `dest` (0-terminated) and raises their
// counts in `attack` for the piece's side. Squares of its own side are listed and counted too.
void AddPieceMoves(DestinationList& dest, AttackTable& attack, Square s);

// ---------------------------------------------------------------------------------------------
// Making moves. Both work on *CurMovePtr.

// Makes the move: a board move writes its captured byte, feeds the captured piece's base kind to
// the capturer's hand and changes LeafScore by its in-hand value (up for the engine, down for the
// opponent); a drop lowers the hand, sets captured to 8 and costs its side the piece's value plus
// one. A board move whose piece byte has bit 0x80 promotes. The move must fit the position.
void MakeEngineMove();
// Takes the move back (a promoting move leaves the unpromoted piece); LeafScore is not restored.
void UnmakeEngineMove();

// ---------------------------------------------------------------------------------------------
// Attackers and kings.

// The attackers of CurMovePtr->to on EngineBoard: sente (opponent) squares from list byte 0 on,
// gote (engine) squares from byte 10 on, counts in SenteAttackerCount and GoteAttackerCount.
// `list` has room for kAttackerListBytes.
inline constexpr int kAttackerListBytes = 20;
inline constexpr int kGoteAttackersAt = 10;
void ListAttackers(uint8_t* list);
// The same for an explicit board square t.
void ListAttackersOf(Square t, uint8_t* list);

// Number of engine pieces attacking the opponent's (sente) king; 0 when there is no such king.
int OpponentKingAttacked();
// Number of opponent pieces attacking the engine's (gote) king; 0 when there is no such king.
int EngineKingAttacked();
// The first square, rank by rank from 21, that holds exactly `code` (0 sente king, 0x10 gote
// king); kNoKing when none does.
uint8_t FindKing(uint8_t code);

// ---------------------------------------------------------------------------------------------
// Rules of the current move (*CurMovePtr).

// A board move: 1 when it cannot promote (a promoted piece, king or gold, or neither end in the
// mover's promotion zone), 0 when it may.
int CannotPromote();
// 1 when the move, unpromoted, leaves a knight, lance or pawn without moves; board moves and
// drops alike.
int MustPromote();
// A drop: 1 when it is a pawn and an unpromoted pawn of the same side stands on the file.
int IsDoublePawnDrop();

// ---------------------------------------------------------------------------------------------
// The scratch stack: a downward stack of bytes from which the search takes short lists and gives
// them back in reverse order. ScratchList takes its bytes for its own lifetime.

inline constexpr int kListStackBytes = 1024;
extern uint8_t* ListStackPtr;
// Empties the stack; every search starts with it.
void ResetListStack();

class ScratchList {
public:
    explicit ScratchList(int bytes);
    ~ScratchList() { ListStackPtr += bytes_; }
    ScratchList(const ScratchList&) = delete;
    ScratchList& operator=(const ScratchList&) = delete;
    uint8_t* data() const { return data_; }

private:
    uint8_t* data_;
    int bytes_;
};
