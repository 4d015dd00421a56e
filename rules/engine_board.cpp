// The engine's board: its tables, making and unmaking moves, attackers, kings and move rules.
#include "rules/engine_board.h"

#include <cstdio>
#include <cstdlib>

Board EngineBoard{};
std::array<uint8_t, kEngineHandsBytes> EngineHands{};
Move BestMove{};
Move* CurMovePtr = nullptr;
int16_t LeafScore = 0;
int16_t SenteAttackerCount = 0;
int16_t GoteAttackerCount = 0;

AttackTable Attack1{}, Attack2{}, Attack3{};
DestTable DestList1{}, DestList2{}, DestList3{};

namespace {

uint8_t ListStack[kListStackBytes];

// Origin of a board move: anything below the drop codes.
bool IsBoardOrigin(uint8_t from) {
    return from < kFirstDropCode;
}

// The engine hand byte that a capture of `captured` feeds: its base kind in the capturer's half.
int CapturerHandIndex(Piece captured) {
    // Flipping the side bit turns the owner into the capturer: an engine piece 0x13 feeds byte 3,
    // an opponent's 3 feeds byte 0x13, which is 16 + 3.
    return Unpromoted(captured) ^ kGoteBit;
}

}  // namespace

// One past the last byte means empty, since lists are taken downwards from here.
uint8_t* ListStackPtr = ListStack + kListStackBytes;

void ResetListStack() {
    ListStackPtr = ListStack + kListStackBytes;
}

ScratchList::ScratchList(int bytes) : bytes_(bytes) {
    // The nesting of the search bounds the depth; running out is a programming error.
    if (ListStackPtr - ListStack < bytes) {
        std::fputs("engine scratch stack exhausted\n", stderr);
        std::abort();
    }
    ListStackPtr -= bytes;
    data_ = ListStackPtr;
}

void CopyPositionToEngine(const GamePos& pos) {
    EngineBoard = pos.board;
    // Also zeroes bytes 0 and 16, which the loop below does not reach and a captured king would
    // raise.
    EngineHands.fill(0);
    for (int k = 1; k <= 7; ++k) {
        EngineHands[k] = pos.hands[HandIndex(k, false)];
        EngineHands[kEngineHandOwn + k] = pos.hands[HandIndex(k, true)];
    }
}

// ---------------------------------------------------------------------------------------------

void AddPieceMoves(DestinationList& dest, AttackTable& attack, Square s) {
    const Piece p = EngineBoard[s];
    const bool gote = IsEnginePiece(p);
    // The list is written from its start and replaces the old one, while the counts are added to
    // what `attack` holds. That is why BuildAttackTables clears the counts before its first call.
    int n = 0;
    auto add = [&](int t) {
        dest[n++] = uint8_t(t);
        AttackCount& a = AttackOf(attack, t);
        if (gote)
            ++a.gote;
        else
            ++a.sente;
    };
    if (Kind(p) == kKnight) {
        // A rank is 10 squares, so a jump is two ranks and one file: an engine knight on 45
        // attacks 64 and 66, an opponent's attacks 24 and 26.
        const int jumps[2] = {gote ? s + 19 : s - 21, gote ? s + 21 : s - 19};
        for (int t : jumps)
            if (EngineBoard[t] != kOffBoard) add(t);
    } else {
        const uint8_t* pattern = MovePattern(p);
        // Patterns are told from the piece's own side. Starting four entries further on in
        // DirOffset turns each direction round for the engine.
        const int base = gote ? 4 : 0;
        for (int d = 0; d < 8; ++d) {
            if (pattern[d] == kNoStep) continue;
            const int off = DirOffset[d + base];
            int t = s + off;
            if (EngineBoard[t] == kOffBoard) continue;
            add(t);
            if (pattern[d] != kSlide) continue;
            // Tests the square just added, so the first piece met is still listed and counted
            // before the slide stops; nothing behind it is.
            while (EngineBoard[t] == kEmpty) {
                t += off;
                if (EngineBoard[t] == kOffBoard) break;
                add(t);
            }
        }
    }
    dest[n] = 0;
}

void BuildAttackTables(AttackTable& attack, DestTable& dest) {
    for (AttackCount& a : attack) a = AttackCount{0, 0};
    for (int rank = 2; rank <= 10; ++rank) {
        // Visits 21 to 29, 31 to 39 and so on to 109; the lists of the border column keep whatever
        // they held.
        for (int s = 10 * rank + 1; s <= 10 * rank + 9; ++s) {
            DestinationList& d = dest[TableIndex(s)];
            if (EngineBoard[s] == kEmpty)
                d[0] = 0;
            else
                AddPieceMoves(d, attack, Square(s));
        }
    }
}

// ---------------------------------------------------------------------------------------------

void MakeEngineMove() {
    Move& m = *CurMovePtr;
    if (IsBoardOrigin(m.from)) {
        EngineBoard[m.from] = kEmpty;
        // Must be read before the destination is overwritten, because UnmakeEngineMove puts this
        // byte back.
        m.captured = EngineBoard[m.to];
        // m.piece itself keeps its flag and unpromoted kind, from which the move can later be
        // taken back.
        EngineBoard[m.to] = PromotesNow(m.piece) ? PromotedPiece(m.piece) : m.piece;
        if (m.captured != kEmpty) {
            ++EngineHands[CapturerHandIndex(m.captured)];
            const int v = HandValue(m.captured);
            LeafScore = AddScore(LeafScore, IsEnginePiece(m.piece) ? v : -v);
        }
    } else {
        // The hand must hold the piece: a count of 0 would wrap to 255.
        --EngineHands[m.from - kSenteDropBase];
        EngineBoard[m.to] = m.piece;
        m.captured = kNoCapture;
        const int cost = PieceValue[BaseKind(m.piece)] + 1;
        // The score is seen from the engine's side, so its own drop lowers it and the opponent's
        // raises it.
        LeafScore = AddScore(LeafScore, IsGoteDropCode(m.from) ? -cost : cost);
    }
}

// Relies on the captured byte that MakeEngineMove left in the same Move: CurMovePtr must point at
// that move again, and moves made after it must already be taken back.
void UnmakeEngineMove() {
    const Move& m = *CurMovePtr;
    if (IsBoardOrigin(m.from)) {
        EngineBoard[m.from] = WithoutPromoteFlag(m.piece);
        EngineBoard[m.to] = m.captured;
        if (m.captured != kEmpty) --EngineHands[CapturerHandIndex(m.captured)];
    } else {
        ++EngineHands[m.from - kSenteDropBase];
        EngineBoard[m.to] = kEmpty;
    }
}

// ---------------------------------------------------------------------------------------------

void ListAttackersOf(Square t, uint8_t* list) {
    // Looks outwards from t. Eight directions give at most one piece each and knights two more, so
    // neither side can outgrow its ten bytes. The list has no terminator; the counts tell its
    // length.
    int sente = 0, gote = 0;
    for (int d = 0; d < 8; ++d) {
        const auto [s, dist] = WalkToPiece(EngineBoard, t, DirOffset[d]);
        const Piece p = EngineBoard[s];
        if (p == kOffBoard) continue;
        // DirOffset[d] is the opponent's direction d and the engine's direction OppositeDir(d).
        if (IsEnginePiece(p)) {
            if (Reaches(p, d, dist)) list[kGoteAttackersAt + gote++] = uint8_t(s);
        } else if (Reaches(p, OppositeDir(d), dist)) {
            list[sente++] = uint8_t(s);
        }
    }
    // Knights jump, so the walks above cannot find them. The offsets are the jumps reversed: for t
    // = 45, opponent knights on 66 and 64, engine knights on 24 and 26.
    if (EngineBoard[t + 21] == kKnight) list[sente++] = uint8_t(t + 21);
    if (EngineBoard[t + 19] == kKnight) list[sente++] = uint8_t(t + 19);
    if (EngineBoard[t - 21] == GotePiece(kKnight))
        list[kGoteAttackersAt + gote++] = uint8_t(t - 21);
    if (EngineBoard[t - 19] == GotePiece(kKnight))
        list[kGoteAttackersAt + gote++] = uint8_t(t - 19);
    // The next call overwrites these counts, so a caller that tries moves while reading its list
    // must copy its count first.
    SenteAttackerCount = int16_t(sente);
    GoteAttackerCount = int16_t(gote);
}

void ListAttackers(uint8_t* list) {
    ListAttackersOf(CurMovePtr->to, list);
}

uint8_t FindKing(uint8_t code) {
    // The code is compared whole, side bit included; border cells are skipped.
    for (int s = kFirstSquare; s <= kLastSquare; ++s)
        if (EngineBoard[s] == code && IsBoardSquare(s)) return uint8_t(s);
    return kNoKing;
}

namespace {

// Runs ListAttackers on the king's square with a scratch move of its own as the current move,
// and puts CurMovePtr and the scratch stack back. A missing king is not attacked.
bool ListKingAttackers(uint8_t kingCode) {
    const uint8_t k = FindKing(kingCode);
    if (k == kNoKing) return false;
    Move* const saved = CurMovePtr;
    Move scratch{0, kingCode, k, kNoCapture};
    // Points at a local, so it has to be put back before returning.
    CurMovePtr = &scratch;
    {
        // The squares are thrown away; the callers read just the counts.
        ScratchList list(kAttackerListBytes);
        ListAttackers(list.data());
    }
    CurMovePtr = saved;
    return true;
}

}  // namespace

int OpponentKingAttacked() {
    // Without a king no list was made and the counts are still those of an earlier call, hence the
    // explicit 0.
    if (!ListKingAttackers(kSenteKing)) return 0;
    return GoteAttackerCount & 0xFF;
}

// ScoreFollowUp asks this after making an engine move; a nonzero answer there means the move is
// illegal.
int EngineKingAttacked() {
    if (!ListKingAttackers(kGoteKing)) return 0;
    return SenteAttackerCount & 0xFF;
}

// ---------------------------------------------------------------------------------------------

int CannotPromote() {
    const Move& m = *CurMovePtr;
    const Piece p = WithoutPromoteFlag(m.piece);
    if (IsPromoted(p) || BaseKind(p) == kKing || BaseKind(p) == kGold) return 1;
    // The engine moves towards higher squares, so its zone is 81 to 109. Leaving it counts too: a
    // silver going from 85 to 74 may promote. Drop codes also lie above 81, so this must not be
    // asked for a drop.
    if (IsEnginePiece(p)) return (m.from >= 81 || m.to >= 81) ? 0 : 1;
    return (m.from <= 49 || m.to <= 49) ? 0 : 1;
}

int MustPromote() {
    const Move& m = *CurMovePtr;
    if (PromotesNow(m.piece) || IsPromoted(m.piece)) return 0;
    const int kind = BaseKind(m.piece);
    if (kind < kKnight) return 0;
    // An engine knight has no jump left from 91 on, a lance or pawn no step from 101 on; the next
    // line mirrors this with 41 and 31.
    if (IsEnginePiece(m.piece)) return m.to >= (kind == kKnight ? 91 : 101) ? 1 : 0;
    return m.to < (kind == kKnight ? 41 : 31) ? 1 : 0;
}

int IsDoublePawnDrop() {
    const Move& m = *CurMovePtr;
    if (Kind(m.piece) != kPawn) return 0;
    const Piece pawn = WithoutPromoteFlag(m.piece);
    // The top square of the file: for m.to = 57, 21 + 36 % 10 = 27, and the scan runs 27, 37, ...
    // 107.
    const int top = kFirstSquare + (m.to - kFirstSquare) % 10;
    // Ask before the drop is made, or the dropped pawn would find itself.
    for (int s = top; s <= top + 80; s += 10)
        if (EngineBoard[s] == pawn) return 1;
    return 0;
}
