// The reference copy of the mate solver (reference_solver.h), as it stood: the operations on the
// position that the solver calls, making and unmaking moves and the attack tests.
#include "tests/rules/mate_reference/reference_solver.h"

namespace mate_reference {

GamePos CurrentPos{};
// Zero means no king is set; it is no board square, so GoteKingAttacked then answers 0. ApplyMove
// and UndoMove leave this alone, so whoever moves the gote king must update it too.
Square MateKingSq = 0;

namespace {

Board& B() {
    return CurrentPos.board;
}
Hands& H() {
    return CurrentPos.hands;
}

// A captured piece joins the hand of the side that did not own it, under its unpromoted kind: a
// gote tokin becomes a pawn in sente's hand.
int CaptureHandIndex(uint8_t captured) {
    return HandIndex(BaseKind(captured), !IsGotePiece(captured));
}

// Directions are relative to the side: for gote the same d reads DirOffset four entries further
// on, so both attack tests can ask Reaches about OppositeDir(d).
inline LineStop WalkFromSquare(int s, int d, bool gote) {
    return WalkToPiece(B(), s, DirOffset[gote ? d + 4 : d]);
}
inline bool SenteAttacksAlong(Piece p, int d, int dist) {
    return p != kOffBoard && !IsGotePiece(p) && Reaches(p, OppositeDir(d), dist);
}
inline bool GoteAttacksAlong(Piece p, int d, int dist) {
    return IsGotePiece(p) && Reaches(p, OppositeDir(d), dist);
}

}  // namespace

void ApplyMove(const Move* m) {
    Board& b = B();
    if (!IsDropCode(m->from)) {
        b[m->from] = kEmpty;
        b[m->to] = PromotesNow(m->piece) ? PromotedPiece(m->piece) : m->piece;
        if (m->captured != kNoCapture) ++H()[CaptureHandIndex(m->captured)];
    } else if (!IsGoteDropCode(m->from)) {
        --H()[HandIndex(BaseKind(m->piece), false)];
        b[m->to] = m->piece;
    } else {
        --H()[HandIndex(BaseKind(m->piece), true)];
        b[m->to] = GotePiece(m->piece);
    }
}

// Works from the move alone, so captured must hold the exact byte that stood on the destination,
// promotion included. It is written back even without a capture, so the no-capture value must also
// be the empty cell.
void UndoMove(const Move* m) {
    Board& b = B();
    if (!IsDropCode(m->from)) {
        b[m->from] = PromotesNow(m->piece) ? Unpromoted(m->piece) : m->piece;
        b[m->to] = m->captured;
        if (m->captured != kNoCapture) --H()[CaptureHandIndex(m->captured)];
    } else {
        b[m->to] = kEmpty;
        ++H()[HandIndex(BaseKind(m->piece), IsGoteDropCode(m->from))];
    }
}

int AttackedBySente(Square s) {
    if (!IsBoardSquare(s)) return 0;
    const Board& b = B();
    for (int d = 0; d < 8; ++d) {
        const auto [t, dist] = WalkFromSquare(s, d, false);
        if (SenteAttacksAlong(b[t], d, dist)) return 1;
    }
    // Knights jump, so the walks cannot find them. A sente knight moves by -19 or -21: one
    // attacking square 45 stands on 64 or 66.
    return (b[s + 19] == kKnight || b[s + 21] == kKnight) ? 1 : 0;
}

int AttackedByGote(Square s) {
    if (!IsBoardSquare(s)) return 0;
    const Board& b = B();
    for (int d = 0; d < 8; ++d) {
        const auto [t, dist] = WalkFromSquare(s, d, true);
        if (GoteAttacksAlong(b[t], d, dist)) return 1;
    }
    return (b[s - 21] == GotePiece(kKnight) || b[s - 19] == GotePiece(kKnight)) ? 1 : 0;
}

int GoteKingAttacked() {
    return AttackedBySente(MateKingSq);
}

// Entries start at 1, with the count in entry 0 and a zero after the last; the gote halves stay
// untouched. Eight walks and two knights can fill ten entries, so the list needs twelve.
void ListSenteAttackers(Square s, AttackerEntry* list) {
    int n = 0;
    if (IsBoardSquare(s)) {
        const Board& b = B();
        for (int d = 0; d < 8; ++d) {
            const auto [t, dist] = WalkFromSquare(s, d, false);
            if (SenteAttacksAlong(b[t], d, dist)) list[++n].sente = uint8_t(t);
        }
        if (b[s + 19] == kKnight) list[++n].sente = uint8_t(s + 19);
        if (b[s + 21] == kKnight) list[++n].sente = uint8_t(s + 21);
    }
    list[0].sente = uint8_t(n);
    list[n + 1].sente = 0;
}

void ListGoteCapturers(Square s, AttackerEntry* list) {
    int n = 0;
    if (IsBoardSquare(s)) {
        int from[10];
        int count = 0;
        const Board& b = B();
        for (int d = 0; d < 8; ++d) {
            const auto [t, dist] = WalkFromSquare(s, d, true);
            if (GoteAttacksAlong(b[t], d, dist)) from[count++] = t;
        }
        if (b[s - 21] == GotePiece(kKnight)) from[count++] = s - 21;
        if (b[s - 19] == GotePiece(kKnight)) from[count++] = s - 19;

        for (int i = 0; i < count; ++i) {
            const Move m{uint8_t(from[i]), b[from[i]], s, b[s]};
            const bool king = m.piece == kGoteKing;
            ApplyMove(&m);
            // A capture by the king is judged on its new square, so MateKingSq follows it and
            // returns to m.from after the undo. For other pieces it stays put, which keeps pinned
            // pieces off the list.
            if (king) MateKingSq = s;
            if (GoteKingAttacked() == 0) list[++n].gote = m.from;
            UndoMove(&m);
            if (king) MateKingSq = m.from;
        }
    }
    list[0].gote = uint8_t(n);
    list[n + 1].gote = 0;
}

Square FindKingSquare(Piece king) {
    const Board& b = B();
    for (int s = kFirstSquare; s <= kLastSquare; ++s)
        if (b[s] == king) return Square(s);
    return 0;
}

// Returns 0 for no promotion, 1 for optional, -1 for forced. A knight landing on 44 may promote;
// on 34 it must, because no further jump is left.
int SentePromotionRule(int from, int to, int piece) {
    if (IsPromoted(Piece(piece)) || IsDropCode(from)) return 0;
    switch (WithoutPromoteFlag(uint8_t(piece))) {
        case kRook:
        case kBishop:
        case kSilver:
            return (to < 51 || from < 51) ? 1 : 0;
        case kKnight:
            return to >= 51 ? 0 : to < 41 ? -1 : 1;
        case kLance:
        case kPawn:
            return to >= 51 ? 0 : to < 31 ? -1 : 1;
        default:
            return 0;
    }
}

}  // namespace mate_reference
