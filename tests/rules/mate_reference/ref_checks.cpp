// The reference copy of the mate solver (reference_solver.h), as it stood:
// The attacker's moves of the mate solver: checks, in two passes. The first pass holds the drops
// next to the gote king and every checking board move; the distant pass the rook, bishop and
// lance drops from farther away, tried only when no check of the first pass mated. The order of
// the lists decides which mate the solver finds first.

#include "tests/rules/mate_reference/reference_solver.h"

namespace mate_reference {

namespace {

Board& B() {
    return CurrentPos.board;
}
Hands& H() {
    return CurrentPos.hands;
}

// What a trial of one attacker move found.
enum class Trial { kNoCheck, kCheck, kOwnKingExposed };

// Makes the move, and unless it leaves the sente king attacked writes the checker into its fifth
// byte; takes it back.
Trial TryAttackerMove(MateMove* m) {
    ApplyMateTrial(m);
    if (SenteKingSq != 0 && SenteKingSafe() == 0) {
        UndoMoveSolver(m);
        return Trial::kOwnKingExposed;
    }
    m->checkSq = uint8_t(FindChecker());
    UndoMoveSolver(m);
    return m->checkSq != 0 ? Trial::kCheck : Trial::kNoCheck;
}

// A drop that checks by standing where it stands: kept unless it leaves the sente king attacked.
// False once the list is full.
bool AddDropCheck(MateListWriter& out, int kind, int sq) {
    MateMove m{{DropCode(kind, false), uint8_t(kind), uint8_t(sq), kNoCapture}, uint8_t(sq)};
    if (SenteKingSq != 0) {
        ApplyMateTrial(&m);
        const int safe = SenteKingSafe();
        UndoMoveSolver(&m);
        if (!safe) return true;
    }
    return out.Add(m);
}

bool HasInHand(int kind) {
    return H()[HandIndex(kind, false)] > 0;
}

// The drops of the first pass; false once the list is full.
bool AddAdjacentDrops(MateListWriter& out) {
    const int k = MateKingSq;
    struct Group {
        int kind;
        int count;
        int offsets[6];
    };
    static constexpr Group kGroups[] = {
        {kRook, 4, {+10, -10, +1, -1}},
        {kBishop, 4, {+9, +11, -11, -9}},
        {kGold, 6, {+1, +11, +10, +9, -1, -10}},
        {kSilver, 5, {-9, +11, +10, +9, -11}},
        {kKnight, 2, {+19, +21}},
        {kLance, 1, {+10}},
    };
    for (const Group& g : kGroups) {
        if (!HasInHand(g.kind)) continue;
        for (int i = 0; i < g.count; ++i) {
            const int sq = k + g.offsets[i];
            if (B()[sq] == kEmpty && !AddDropCheck(out, g.kind, sq)) return false;
        }
    }
    if (HasInHand(kPawn) && B()[k + 10] == kEmpty && FileFreeOfSentePawn(uint8_t(k + 10)))
        return AddDropCheck(out, kPawn, k + 10);
    return true;
}

// The checking moves of the sente piece on s; false once the list is full. A move that leaves
// the sente king attacked ends the piece's moves.
bool AddBoardChecks(MateListWriter& out, int s) {
    const Piece piece = B()[s];
    uint8_t targets[24];
    ListPieceTargets(uint8_t(s), piece, targets);
    for (const uint8_t* t = targets; *t != 0; ++t) {
        const Piece there = B()[*t];
        if (there != kEmpty && !IsGotePiece(there)) continue;
        const MateMove plain{{uint8_t(s), piece, *t, there}, 0};
        const int status = SentePromotionStatus(&plain);
        if (status != 0) {
            MateMove promoting = plain;
            promoting.move.piece |= kPromoteFlag;
            const Trial r = TryAttackerMove(&promoting);
            if (r == Trial::kOwnKingExposed) return true;
            if (r == Trial::kCheck && !out.Add(promoting)) return false;
            if (status < 0) continue;
        }
        MateMove m = plain;
        const Trial r = TryAttackerMove(&m);
        if (r == Trial::kOwnKingExposed) return true;
        if (r == Trial::kCheck && !out.Add(m)) return false;
    }
    return true;
}

// The drops on K + 2d, K + 3d, ... up to lim in direction d; false once the list is full.
bool AddDropsUpTo(MateListWriter& out, int kind, int d, int lim) {
    const int k = MateKingSq;
    const int n = (lim - k) / d;
    for (int i = 2; i <= n; ++i)
        if (!AddDropCheck(out, kind, k + i * d)) return false;
    return true;
}

bool AddDistantDrops(MateListWriter& out) {
    if (HasInHand(kRook)) {
        for (int d : {+10, -10, +1, -1})
            if (!AddDropsUpTo(out, kRook, d, DistantDropLimit(d))) return false;
    }
    if (HasInHand(kBishop)) {
        for (int d : {+9, +11, -11, -9})
            if (!AddDropsUpTo(out, kBishop, d, DistantDropLimit(d))) return false;
    }
    const int k = MateKingSq;
    if (HasInHand(kLance) && B()[k + 10] == kEmpty) {
        for (int sq = k + 20; B()[sq] == kEmpty; sq += 10)
            if (!AddDropCheck(out, kLance, sq)) return false;
    }
    return true;
}

}  // namespace

void GenerateChecks(MateMove* list) {
    MateListWriter out(list);
    if (AddAdjacentDrops(out)) {
        for (int s = kFirstSquare; s <= kLastSquare; ++s) {
            const Piece p = B()[s];
            if (IsSentePiece(p) && p != kSenteKing && !AddBoardChecks(out, s)) break;
        }
    }
    out.End();
}

void GenerateDistantDropChecks(MateMove* list) {
    MateListWriter out(list);
    AddDistantDrops(out);
    out.End();
}

Square DistantDropLimit(int offset) {
    int last = MateKingSq;
    int s = last + offset;
    while (B()[s] == kEmpty) {
        if (AttackedByGote(uint8_t(s))) last = s;
        s += offset;
    }
    // At most two empty squares past the farthest square that gote defends.
    if (B()[last + offset] == kEmpty) {
        last += offset;
        if (B()[last + offset] == kEmpty) last += offset;
    }
    return uint8_t(last);
}

int FindChecker() {
    const int k = MateKingSq;
    int found = 0;
    for (int d = 0; d < 8; ++d) {
        const auto [t, dist] = WalkToPiece(B(), k, DirOffset[d]);
        const Piece p = B()[t];
        if (IsSentePiece(p) && Reaches(p, OppositeDir(d), dist)) {
            if (found != 0) return kDoubleCheck;
            found = t;
        }
    }
    for (int t : {k + 19, k + 21}) {
        if (B()[t] == kKnight) {
            if (found != 0) return kDoubleCheck;
            found = t;
        }
    }
    return found;
}

int SentePromotionStatus(const MateMove* m) {
    // The attacker's moves are sente board moves, for which the rule of entered moves holds.
    return SentePromotionRule(m->move.from, m->move.to, WithoutPromoteFlag(m->move.piece));
}

void ListPieceTargets(Square s, Piece piece, uint8_t* out) {
    if (piece == kKnight) {
        for (int t : {s - 19, s - 21})
            if (B()[t] != kOffBoard) *out++ = uint8_t(t);
    } else {
        for (int d = 0; d < 8; ++d) {
            const int pattern = MovePattern(piece)[d];
            if (pattern == kNoStep) continue;
            const int offset = DirOffset[d];
            int t = s + offset;
            while (B()[t] != kOffBoard) {
                *out++ = uint8_t(t);
                if (pattern == kOneStep || B()[t] != kEmpty) break;
                t += offset;
            }
        }
    }
    *out = 0;
}

int SenteKingSafe() {
    return AttackedByGote(SenteKingSq) ? 0 : 1;
}

int FileFreeOfSentePawn(Square s) {
    for (int t = s; B()[t] != kOffBoard; t += 10)
        if (B()[t] == kPawn) return 0;
    for (int t = s - 10; B()[t] != kOffBoard; t -= 10)
        if (B()[t] == kPawn) return 0;
    return 1;
}

}  // namespace mate_reference
