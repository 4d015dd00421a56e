// The reference copy of the mate solver (reference_solver.h), as it stood:
// The defender's moves of the mate solver: captures of the checking piece, the interpositions
// that fixed rules about who reaches and who defends a square admit, and king moves. The
// interpositions these rules leave out are the futile-interposition test's to examine. The same
// generator gives the computer its fallback move, FindEvasion.

#include "tests/rules/mate_reference/reference_solver.h"

namespace mate_reference {

namespace {

Board& B() {
    return CurrentPos.board;
}
Hands& H() {
    return CurrentPos.hands;
}

// The kinds in the order gote's interposing drops are generated.
constexpr int kDropOrder[] = {kKnight, kBishop, kPawn, kSilver, kRook, kGold, kLance};

// The move of the gote piece on `from` to `to`, with every form the promotion rule gives: the
// promoting form only when the piece must promote, the plain one then the promoting one when it
// may, else the plain one.
void AddGoteMove(MateListWriter& out, int from, int to) {
    MateMove m{{uint8_t(from), B()[from], uint8_t(to), B()[to]}, 0};
    const int status = GotePromotionStatus(&m);
    if (status >= 0 && !out.Add(m)) return;
    if (status != 0) {
        m.move.piece |= kPromoteFlag;
        out.Add(m);
    }
}

// The same move in its plain form, or promoting only when it must.
void AddGoteMovePlainUnlessForced(MateListWriter& out, int from, int to) {
    MateMove m{{uint8_t(from), B()[from], uint8_t(to), B()[to]}, 0};
    if (GotePromotionStatus(&m) < 0) m.move.piece |= kPromoteFlag;
    out.Add(m);
}

void AddKingMoves(MateListWriter& out, int checker) {
    const uint8_t k = MateKingSq;
    for (int e = 4; e < 12 && !out.overflow; ++e) {
        const int t = k + DirOffset[e];
        const Piece p = B()[t];
        if (p == kOffBoard || AttackedBySente(uint8_t(t)) || IsGotePiece(p) || t == checker)
            continue;
        const MateMove m{{k, kGoteKing, uint8_t(t), p}, 0};
        ApplyMateTrial(&m);
        MateKingSq = uint8_t(t);
        const int attacked = GoteKingAttacked();
        UndoMoveSolver(&m);
        MateKingSq = k;
        if (!attacked) out.Add(m);
    }
}

}  // namespace

bool GenerateEvasions(MateMove* list) {
    MateListWriter out(list);
    const int checker = PlyCursor[MatePly - 1]->checkSq;
    if (checker != 0 && checker != kDoubleCheck) {
        AttackerEntry capturers[kAttackerListEntries];
        ListGoteCapturers(uint8_t(checker), capturers);
        for (int i = 1; i <= capturers[0].gote && !out.overflow; ++i)
            AddGoteMove(out, capturers[i].gote, checker);

        if (!IsNextToOrKnightJump(checker - MateKingSq) && !out.overflow) {
            uint8_t between[8];
            SquaresBetween(uint8_t(checker), BetweenOrder::kFromKing, between);
            if (between[0] != 0) {
                GenerateBlocksOnSquare(between[0], uint8_t(checker), out);
                for (const uint8_t* b = between + 1; *b != 0 && !out.overflow; ++b)
                    GenerateMovesToSquare(*b, out);
            }
        }
    }
    if (!out.overflow) AddKingMoves(out, checker);
    out.End();
    return !out.overflow;
}

void GenerateBlocksOnSquare(Square b, Square checker, MateListWriter& out) {
    // Who would defend the checker if it took a piece interposed on b, next to the king.
    const MateMove take{{checker, B()[checker], b, B()[b]}, 0};
    ApplyMateTrial(&take);
    const int defenders = CountSenteAttackers(b);
    UndoMoveSolver(&take);

    AttackerEntry movers[kAttackerListEntries];
    ListGoteCapturers(b, movers);
    const int m = movers[0].gote;
    if (defenders == 0) {
        AddGoteDropsOnSquare(b, out);
        for (int i = 1; i <= m && !out.overflow; ++i) AddGoteMove(out, movers[i].gote, b);
    } else if (m >= 2) {
        for (int i = 1; i <= m && !out.overflow; ++i) AddGoteMove(out, movers[i].gote, b);
    } else if (m == 1) {
        AddGoteDropsOnSquare(b, out);
    }
}

void GenerateMovesToSquare(Square b, MateListWriter& out) {
    AttackerEntry movers[kAttackerListEntries];
    ListGoteCapturers(b, movers);
    const int m = movers[0].gote;
    if (m >= 2) {
        for (int i = 1; i <= m && !out.overflow; ++i)
            AddGoteMovePlainUnlessForced(out, movers[i].gote, b);
    }
    if (m >= 1) AddGoteDropsOnSquare(b, out);
}

void AddGoteDropsOnSquare(Square b, MateListWriter& out) {
    for (int kind : kDropOrder) {
        if (H()[HandIndex(kind, true)] == 0) continue;
        if (kind == kKnight && b >= 91) continue;
        if (kind == kLance && b >= 101) continue;
        if (kind == kPawn && (b >= 101 || !FileFreeOfGotePawn(b))) continue;
        if (!out.Add({{DropCode(kind, true), uint8_t(kind), b, kNoCapture}, 0})) return;
    }
}

void SquaresBetween(Square checker, BetweenOrder order, uint8_t* out) {
    const int k = MateKingSq;
    const int d = checker - k;
    // The step from the king toward the checker; 0 for a piece that checks from no distance.
    int step = 0;
    switch (B()[checker]) {
        case kRook:
        case kDragon:
            step = d >= 20 ? 10 : d >= 1 ? 1 : d >= -8 ? -1 : -10;
            break;
        case kBishop:
        case kHorse:
            if (d >= 18)
                step = d % 9 == 0 ? 9 : 11;
            else if (d <= -18)
                step = d % 9 == 0 ? -9 : -11;
            break;
        case kLance:
            step = 10;
            break;
        default:
            break;
    }
    int n = 0;
    if (step != 0) {
        const bool fromKing = order == BetweenOrder::kFromKing;
        const int first = fromKing ? k : checker;
        const int last = fromKing ? checker : k;
        if (!fromKing) step = -step;
        // On a real check every square between is empty; the walk never leaves the line.
        for (int t = first + step; t != last && n < 7 && B()[t] == kEmpty; t += step)
            out[n++] = uint8_t(t);
    }
    out[n] = 0;
}

int CountSenteAttackers(Square s) {
    AttackerEntry list[kAttackerListEntries];
    ListSenteAttackers(s, list);
    return list[0].sente;
}

int FileFreeOfGotePawn(Square s) {
    for (int t = s; B()[t] != kOffBoard; t += 10)
        if (B()[t] == GotePiece(kPawn)) return 0;
    for (int t = s - 10; B()[t] != kOffBoard; t -= 10)
        if (B()[t] == GotePiece(kPawn)) return 0;
    return 1;
}

int GotePromotionStatus(const MateMove* m) {
    const Piece p = WithoutPromoteFlag(m->move.piece);
    if (m->move.piece == PIECE_PLACEHOLDER || IsPromoted(p)) return 0;
    const int to = m->move.to, from = m->move.from;
    switch (BaseKind(p)) {
        case kRook:
        case kBishop:
        case kSilver:
            return (to >= 81 || from >= 81) ? 1 : 0;
        case kKnight:
            return to < 81 ? 0 : to < 91 ? 1 : -1;
        case kLance:
        case kPawn:
            return to < 81 ? 0 : to < 101 ? 1 : -1;
        default:
            return 0;  // king, gold
    }
}

void FindEvasion(Move* out) {
    const Square king = FindKingSquare(kGoteKing);
    if (king == 0) {
        out->from = 0;
        return;
    }
    AttackerEntry attackers[kAttackerListEntries];
    ListSenteAttackers(uint8_t(king), attackers);
    static MateMove before;
    before = MateMove{};
    before.checkSq = attackers[0].sente == 1 ? attackers[1].sente : 0;
    MatePly = 1;
    PlyCursor[0] = &before;
    MateKingSq = uint8_t(king);

    MateMove list[kMateListSlots];
    {
        UntimedMateTrials untimed;
        GenerateEvasions(list);  // a list cut short still starts with the first evasion
    }
    *out = list[0].move;
}

}  // namespace mate_reference
