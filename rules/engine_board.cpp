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

bool IsEngine(Piece p) {
    return (p & kGoteBit) != 0;
}

// Origin of a board move: anything below the drop codes.
bool IsBoardOrigin(uint8_t from) {
    return from < kFirstDropCode;
}

}  // namespace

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
    EngineHands.fill(0);
    for (int k = 1; k <= 7; ++k) {
        EngineHands[k] = pos.hands[HandIndex(k, false)];
        EngineHands[kEngineHandOwn + k] = pos.hands[HandIndex(k, true)];
    }
}

// ---------------------------------------------------------------------------------------------

void AddPieceMoves(DestinationList& dest, AttackTable& attack, Square s) {
    const Piece p = EngineBoard[s];
    const bool gote = IsEngine(p);
    int n = 0;
    auto add = [&](int t) {
        dest[n++] = uint8_t(t);
        AttackCount& a = AttackOf(attack, t);
        if (gote)
            ++a.gote;
        else
            ++a.sente;
    };
    if ((p & 15) == kKnight) {
        const int jumps[2] = {gote ? s + 19 : s - 21, gote ? s + 21 : s - 19};
        for (int t : jumps)
            if (EngineBoard[t] != kOffBoard) add(t);
    } else {
        const uint8_t* pattern = MoveDirTable[p & 15];
        const int base = gote ? 4 : 0;
        for (int d = 0; d < 8; ++d) {
            if (pattern[d] == 0) continue;
            const int off = DirOffset[d + base];
            int t = s + off;
            if (EngineBoard[t] == kOffBoard) continue;
            add(t);
            if (pattern[d] != 2) continue;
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
        m.captured = EngineBoard[m.to];
        uint8_t p = m.piece;
        if (p & kPromoteFlag) p = uint8_t((p & 0x17) | kPromotedBit);
        EngineBoard[m.to] = p;
        if (m.captured != kEmpty) {
            ++EngineHands[(m.captured & 0x17) ^ kGoteBit];
            const int v = PieceValue[16 + (m.captured & 15)];
            LeafScore = AddScore(LeafScore, IsEngine(m.piece) ? v : -v);
        }
    } else {
        --EngineHands[m.from - kSenteDropBase];
        EngineBoard[m.to] = m.piece;
        m.captured = kNoCapture;
        const int cost = PieceValue[m.piece & 7] + 1;
        LeafScore = AddScore(LeafScore, IsGoteDropCode(m.from) ? -cost : cost);
    }
}

void UnmakeEngineMove() {
    const Move& m = *CurMovePtr;
    if (IsBoardOrigin(m.from)) {
        EngineBoard[m.from] = uint8_t(m.piece & 0x1F);
        EngineBoard[m.to] = m.captured;
        if (m.captured != kEmpty) --EngineHands[(m.captured & 0x17) ^ kGoteBit];
    } else {
        ++EngineHands[m.from - kSenteDropBase];
        EngineBoard[m.to] = kEmpty;
    }
}

// ---------------------------------------------------------------------------------------------

void ListAttackersOf(Square t, uint8_t* list) {
    int sente = 0, gote = 0;
    for (int d = 0; d < 8; ++d) {
        const int off = DirOffset[d];
        int s = t + off;
        int dist = 1;
        while (EngineBoard[s] == kEmpty) {
            s += off;
            dist = 2;
        }
        const Piece p = EngineBoard[s];
        if (p == kOffBoard) continue;
        if (IsEngine(p)) {
            if (MoveDirTable[p & 15][d] >= dist) list[kGoteAttackersAt + gote++] = uint8_t(s);
        } else if (MoveDirTable[p][(d + 4) & 7] >= dist) {
            list[sente++] = uint8_t(s);
        }
    }
    if (EngineBoard[t + 21] == kKnight) list[sente++] = uint8_t(t + 21);
    if (EngineBoard[t + 19] == kKnight) list[sente++] = uint8_t(t + 19);
    if (EngineBoard[t - 21] == (kGoteBit | kKnight))
        list[kGoteAttackersAt + gote++] = uint8_t(t - 21);
    if (EngineBoard[t - 19] == (kGoteBit | kKnight))
        list[kGoteAttackersAt + gote++] = uint8_t(t - 19);
    SenteAttackerCount = int16_t(sente);
    GoteAttackerCount = int16_t(gote);
}

void ListAttackers(uint8_t* list) {
    ListAttackersOf(CurMovePtr->to, list);
}

uint8_t FindKing(uint8_t code) {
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
    CurMovePtr = &scratch;
    {
        ScratchList list(kAttackerListBytes);
        ListAttackers(list.data());
    }
    CurMovePtr = saved;
    return true;
}

}  // namespace

int OpponentKingAttacked() {
    if (!ListKingAttackers(kSenteKing)) return 0;
    return GoteAttackerCount & 0xFF;
}

int EngineKingAttacked() {
    if (!ListKingAttackers(kGoteKing)) return 0;
    return SenteAttackerCount & 0xFF;
}

// ---------------------------------------------------------------------------------------------

int CannotPromote() {
    const Move& m = *CurMovePtr;
    const uint8_t p = m.piece & 0x7F;
    if ((p & kPromotedBit) || (p & 7) == kKing || (p & 7) == kGold) return 1;
    if (IsEngine(p)) return (m.from >= 81 || m.to >= 81) ? 0 : 1;
    return (m.from <= 49 || m.to <= 49) ? 0 : 1;
}

int MustPromote() {
    const Move& m = *CurMovePtr;
    if (m.piece & (kPromoteFlag | kPromotedBit)) return 0;
    const int kind = m.piece & 7;
    if (kind < kKnight) return 0;
    if (IsEngine(m.piece)) return m.to >= (kind == kKnight ? 91 : 101) ? 1 : 0;
    return m.to < (kind == kKnight ? 41 : 31) ? 1 : 0;
}

int IsDoublePawnDrop() {
    const Move& m = *CurMovePtr;
    if ((m.piece & 15) != kPawn) return 0;
    const uint8_t pawn = m.piece & 0x1F;
    const int top = kFirstSquare + (m.to - kFirstSquare) % 10;
    for (int s = top; s <= top + 80; s += 10)
        if (EngineBoard[s] == pawn) return 1;
    return 0;
}
