// The game's position, piece, square and move codes, and the fixed tables that the rules, the
// engine and the mate solver take their move geometry and piece values from.
//
// Everything here is a byte layout that the record, the record files, the opening book and the
// link depend on; the sizes are asserted below. Nothing in this header changes at run time.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// ---------------------------------------------------------------------------------------------
// Squares: a mailbox of 132 cells, ten to a row. square = 10 * rank + 20 - file for files and
// ranks 1 to 9, so 21 is 9一, 29 is 1一 and 109 is 1九. Cells 0 to 20, 110 to 131 and every cell
// whose number ends in 0 are off the board. Sente moves toward lower numbers; the board turned by
// 180 degrees maps s to 130 - s.
using Square = uint8_t;

inline constexpr int kBoardCells = 132;
inline constexpr Square kFirstSquare = 21;  // 9一
inline constexpr Square kLastSquare = 109;  // 1九

constexpr Square MakeSquare(int file, int rank) {
    return Square(10 * rank + 20 - file);
}
// File and rank, 1 to 9 for a board square.
constexpr int SquareFile(int s) {
    return 10 - s % 10;
}
constexpr int SquareRank(int s) {
    return s / 10 - 1;
}
constexpr bool IsBoardSquare(int s) {
    return s >= kFirstSquare && s <= kLastSquare && s % 10 != 0;
}

// Drop codes stand in the origin byte of a move: 0xE0 + kind for sente, 0xF0 + kind for gote.
// Any origin of 110 or more is a drop; sente's codes are those below 0xF0.
inline constexpr uint8_t kSenteDropBase = 0xE0;
inline constexpr uint8_t kGoteDropBase = 0xF0;
inline constexpr uint8_t kFirstDropCode = 110;
constexpr bool IsDropCode(int from) {
    return from >= kFirstDropCode;
}
constexpr bool IsGoteDropCode(int from) {
    return from >= kGoteDropBase;
}
constexpr uint8_t DropCode(int kind, bool gote) {
    return uint8_t((gote ? kGoteDropBase : kSenteDropBase) + kind);
}
// The kind that a drop code drops.
constexpr int DropKind(int code) {
    return code & 15;
}

// ---------------------------------------------------------------------------------------------
// Pieces: kind 0 to 7, +8 when promoted, +16 for gote. 8 marks an empty cell, 11 an off-board
// cell.
using Piece = uint8_t;

inline constexpr Piece kKing = 0;
inline constexpr Piece kRook = 1;
inline constexpr Piece kBishop = 2;
inline constexpr Piece kGold = 3;
inline constexpr Piece kSilver = 4;
inline constexpr Piece kKnight = 5;
inline constexpr Piece kLance = 6;
inline constexpr Piece kPawn = 7;
inline constexpr Piece kDragon = 9;  // promoted rook
inline constexpr Piece kHorse = 10;  // promoted bishop
inline constexpr Piece kPromotedSilver = 12;
inline constexpr Piece kPromotedKnight = 13;
inline constexpr Piece kPromotedLance = 14;
inline constexpr Piece kTokin = 15;  // promoted pawn

inline constexpr Piece kPromotedBit = 0x08;
inline constexpr Piece kGoteBit = 0x10;
inline constexpr Piece kEmpty = 8;
inline constexpr Piece kOffBoard = 11;
inline constexpr Piece kSenteKing = kKing;
inline constexpr Piece kGoteKing = kGoteBit | kKing;  // 16

// The kind, promoted or not, without the side: 0 to 15, the row of MoveDirTable and the index
// of a piece's value on the board.
constexpr int Kind(Piece p) {
    return p & 15;
}
// The base kind 0 to 7: a promoted piece reverts.
constexpr int BaseKind(Piece p) {
    return p & 7;
}
constexpr bool IsPromoted(Piece p) {
    return (p & kPromotedBit) != 0;
}
// The side bit alone: true for a gote piece (empty and off-board cells are neither side's).
constexpr bool IsGotePiece(Piece p) {
    return (p & kGoteBit) != 0;
}
// A sente piece: neither an empty nor an off-board cell, and without the side bit.
constexpr bool IsSentePiece(Piece p) {
    return p != kEmpty && p != kOffBoard && !IsGotePiece(p);
}
// The piece with its side and base kind: what a promoted piece was before it promoted.
constexpr Piece Unpromoted(Piece p) {
    return Piece(p & (kGoteBit | 7));
}
// The gote piece of a kind (or of a sente piece's code): the side bit set.
constexpr Piece GotePiece(int kind) {
    return Piece(kGoteBit | kind);
}

// ---------------------------------------------------------------------------------------------
// The board, the hands and the position.

// 132 cells indexed by Square.
using Board = std::array<Piece, kBoardCells>;

// Byte 2k is sente's count of kind k in hand, byte 2k + 1 gote's; k from 1 to 7 (pair 0, kings,
// is normally 0 and read by no rule).
using Hands = std::array<uint8_t, 16>;
constexpr int HandIndex(int kind, bool gote) {
    return 2 * kind + (gote ? 1 : 0);
}

// The position, copied and stored as one block.
struct GamePos {
    Board board;
    Hands hands;
    friend bool operator==(const GamePos&, const GamePos&) = default;
};

// SideToMove: 0 sente, 0xFFFF gote, toggled by bitwise complement. Arrays indexed by side use 0
// for sente and 1 for gote.
using SideWord = uint16_t;
inline constexpr SideWord kSenteToMove = 0;
inline constexpr SideWord kGoteToMove = 0xFFFF;
constexpr int SideIndex(SideWord side) {
    return side == kSenteToMove ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------
// Moves.

// Bit 0x80 of a move's piece byte: the piece promotes with this move.
inline constexpr uint8_t kPromoteFlag = 0x80;
// The captured byte of a move that takes nothing.
inline constexpr uint8_t kNoCapture = kEmpty;

constexpr bool PromotesNow(uint8_t pieceByte) {
    return (pieceByte & kPromoteFlag) != 0;
}
// A move's piece byte as the piece stands before the move.
constexpr Piece WithoutPromoteFlag(uint8_t pieceByte) {
    return Piece(pieceByte & ~kPromoteFlag);
}
// The piece that a promoting move leaves on its destination.
constexpr Piece PromotedPiece(uint8_t pieceByte) {
    return Piece(WithoutPromoteFlag(pieceByte) | kPromotedBit);
}

// from, piece, to, captured. A drop's origin is a drop code and its piece byte the bare kind 1
// to 7 for either side (only the engine's own drops carry the gote bit). from 0 ends a list or
// the record.
struct Move {
    uint8_t from;
    uint8_t piece;
    uint8_t to;
    uint8_t captured;
    friend bool operator==(const Move&, const Move&) = default;
};

// A move of the mate solver: the move and the square of the checking piece after an attacking
// move (0 none, kDoubleCheck for a double check).
struct MateMove {
    Move move;
    uint8_t checkSq;
    friend bool operator==(const MateMove&, const MateMove&) = default;
};
inline constexpr uint8_t kDoubleCheck = 110;

// The computer's answer: a move and one byte that no user reads. from 0 means no move,
// kCpuInterrupted that the user stopped the search.
struct CpuMoveResult {
    Move move;
    uint8_t extra;
    friend bool operator==(const CpuMoveResult&, const CpuMoveResult&) = default;
};
inline constexpr uint8_t kCpuInterrupted = 0xFF;

static_assert(sizeof(Board) == 132 && std::is_trivially_copyable_v<Board>);
static_assert(sizeof(Hands) == 16 && std::is_trivially_copyable_v<Hands>);
static_assert(sizeof(GamePos) == 148 && offsetof(GamePos, hands) == 132);
static_assert(std::is_trivially_copyable_v<GamePos> && std::is_standard_layout_v<GamePos>);
static_assert(sizeof(Move) == 4 && offsetof(Move, piece) == 1 && offsetof(Move, to) == 2 &&
              offsetof(Move, captured) == 3);
static_assert(sizeof(MateMove) == 5 && offsetof(MateMove, checkSq) == 4);
static_assert(sizeof(CpuMoveResult) == 5 && offsetof(CpuMoveResult, extra) == 4);

// ---------------------------------------------------------------------------------------------
// Attacker lists: entries of two bytes with room for kAttackerListEntries. Entry 0 holds the
// count n, entries 1 to n the squares in the order found, entry n + 1 holds 0. Lists of sente
// pieces use the first byte of each entry and lists of gote pieces the second; the other byte is
// left as it was, so one array can hold a sente list and a gote list at once.
struct AttackerEntry {
    uint8_t sente;
    uint8_t gote;
};
static_assert(sizeof(AttackerEntry) == 2);
// At most 8 line pieces and 2 knights, the count and the end mark.
inline constexpr int kAttackerListEntries = 12;
using AttackerList = std::array<AttackerEntry, kAttackerListEntries>;

// Destination lists: the reachable squares closed by a 0 byte; a dragon in the open reaches 20.
inline constexpr int kDestinationListBytes = 21;
using DestinationList = std::array<uint8_t, kDestinationListBytes>;

// ---------------------------------------------------------------------------------------------
// Voice codes: code c plays voice clip c + kVoiceClipBase. The rules name refused moves by these.
inline constexpr int kVoiceClipBase = 101;
inline constexpr int kVoiceTwoPawns = 37;
inline constexpr int kVoiceKingLeftInCheck = 38;
inline constexpr int kVoiceDeadPiece = 39;
inline constexpr int kVoicePawnDropMate = 40;
inline constexpr int kVoiceCannotGoThere = 46;

// ---------------------------------------------------------------------------------------------
// Move geometry. Direction d (0 to 7) is DirOffset[d]: forward, forward-right, right,
// back-right, back, back-left, left, forward-left as sente sees the board (forward toward rank 1,
// right toward file 1). DirOffset[d + 4] is the opposite of d, which is also gote's direction d;
// the closing 0 ends loops over the gote half.
inline constexpr std::array<int8_t, 13> DirOffset = {-10, -9,  +1, +11, +10, +9, -1,
                                                     -11, -10, -9, +1,  +11, 0};

// The direction opposite d (0 to 7).
constexpr int OppositeDir(int d) {
    return (d + 4) & 7;
}

inline constexpr uint8_t kNoStep = 0;   // no move that way
inline constexpr uint8_t kOneStep = 1;  // one square
inline constexpr uint8_t kSlide = 2;    // any number of empty squares and the first piece
// MoveDirTable[Kind(p)][d]: how a sente piece moves in direction d. A gote piece moves by the
// same pattern turned (its direction d is DirOffset[d + 4]). Knights have no entries: sente
// jumps to s - 21 and s - 19, gote to s + 19 and s + 21.
inline constexpr uint8_t MoveDirTable[16][8] = {
    {1, 1, 1, 1, 1, 1, 1, 1},  // king
    {2, 0, 2, 0, 2, 0, 2, 0},  // rook
    {0, 2, 0, 2, 0, 2, 0, 2},  // bishop
    {1, 1, 1, 0, 1, 0, 1, 1},  // gold
    {1, 1, 0, 1, 0, 1, 0, 1},  // silver
    {0, 0, 0, 0, 0, 0, 0, 0},  // knight (apart)
    {2, 0, 0, 0, 0, 0, 0, 0},  // lance
    {1, 0, 0, 0, 0, 0, 0, 0},  // pawn
    {0, 0, 0, 0, 0, 0, 0, 0},  // empty
    {2, 1, 2, 1, 2, 1, 2, 1},  // dragon
    {1, 2, 1, 2, 1, 2, 1, 2},  // horse
    {0, 0, 0, 0, 0, 0, 0, 0},  // off board
    {1, 1, 1, 0, 1, 0, 1, 1},  // promoted silver
    {1, 1, 1, 0, 1, 0, 1, 1},  // promoted knight
    {1, 1, 1, 0, 1, 0, 1, 1},  // promoted lance
    {1, 1, 1, 0, 1, 0, 1, 1},  // tokin
};

// Piece values of the normal search. Byte c (Kind(p)) is the value on the board, byte 16 + c
// the value in hand of what a capture of it yields (a promoted piece reverts; the king counts
// 127).
inline constexpr std::array<uint8_t, 32> PieceValue = {
    120, 85, 70, 35, 30, 15, 12, 4, 0, 90, 75, 0, 35, 35, 35, 35,  // on the board
    127, 85, 70, 35, 30, 15, 12, 4, 0, 85, 70, 0, 30, 15, 12, 4,   // in hand
};
// What p is worth on the board.
constexpr int BoardValue(Piece p) {
    return PieceValue[Kind(p)];
}
// What a capture of p is worth in hand.
constexpr int HandValue(Piece p) {
    return PieceValue[16 + Kind(p)];
}

// The moves of piece p (either side) in the directions as its side sees the board.
constexpr const uint8_t* MovePattern(Piece p) {
    return MoveDirTable[Kind(p)];
}
constexpr bool Slides(Piece p, int d) {
    return MovePattern(p)[d] == kSlide;
}
// Piece p moving in its direction d reaches a square `dist` away: 1 the next square, 2 one
// farther with only empty squares between.
constexpr bool Reaches(Piece p, int d, int dist) {
    return MovePattern(p)[d] >= dist;
}

// Where a walk from s in steps of `offset` over empty cells stops: the first cell that is not
// empty (a piece or the border), 1 (dist) when it is next to s, 2 when farther.
struct LineStop {
    int square;
    int dist;
};
constexpr LineStop WalkToPiece(const Board& b, int s, int offset) {
    int t = s + offset;
    int dist = 1;
    while (b[t] == kEmpty) {
        t += offset;
        dist = 2;
    }
    return {t, dist};
}

// Gote's ranks 一 to 三 of the even-game start, ten cells a rank (files 9 to 1, then the
// off-board cell), kinds without the side bit, 8 for an empty square.
inline constexpr std::array<uint8_t, 30> EvenStartRows = {
    6, 5, 4, 3, 0, 3, 4, 5, 6, 11,  // 一: lance, knight, silver, gold, king, gold, silver, ...
    8, 1, 8, 8, 8, 8, 8, 2, 8, 11,  // 二: rook on 8二, bishop on 2二
    7, 7, 7, 7, 7, 7, 7, 7, 7, 11,  // 三: nine pawns
};
