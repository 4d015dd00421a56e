// Making and unmaking moves on the game position, and the attack tests the rules ask of it.
#include "rules/position.h"

GamePos CurrentPos{};
SideWord SideToMove = kSenteToMove;
// 0 lies off the board, so GoteKingAttacked answers 0 until a king square is stored here.
Square MateKingSq = 0;

namespace {

Board& B() {
    return CurrentPos.board;
}
Hands& H() {
    return CurrentPos.hands;
}

// The hand that a capture of `captured` feeds: sente's for a gote piece, gote's for a sente one.
int CaptureHandIndex(uint8_t captured) {
    return HandIndex(BaseKind(captured), !IsGotePiece(captured));
}

// The walk from s toward the piece that may attack it in that side's direction d: sente's
// direction d is DirOffset[d], gote's DirOffset[d + 4]. The piece found attacks s when it is of
// that side and reaches back, in its direction OppositeDir(d).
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
        // A promoted captive enters the hand as its base kind, so only the byte kept in the move
        // can tell UndoMove what stood here.
        if (m->captured != kNoCapture) ++H()[CaptureHandIndex(m->captured)];
    } else if (!IsGoteDropCode(m->from)) {
        --H()[HandIndex(BaseKind(m->piece), false)];
        b[m->to] = m->piece;
    } else {
        --H()[HandIndex(BaseKind(m->piece), true)];
        b[m->to] = GotePiece(m->piece);
    }
}

void UndoMove(const Move* m) {
    Board& b = B();
    if (!IsDropCode(m->from)) {
        b[m->from] = PromotesNow(m->piece) ? Unpromoted(m->piece) : m->piece;
        // The captured byte still has its side and promotion, so it goes back as it stands. After
        // a move without capture this writes kNoCapture, which therefore has to equal kEmpty.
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
    // Knights jump, so their two origins are looked up directly. A sente knight on 75 attacks 54
    // and 56: 54 + 21 and 56 + 19 both give 75.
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

// Entry 0 carries the count, and a zero follows the last square: two attackers fill entries 1 and
// 2, with 0 in entry 3. Only the sente bytes are written, so gote results in the same array
// survive. An off-board s gives an empty list.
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
        // Every gote attacker of s in the order of AttackedByGote; each is tried in turn.
        int from[10];
        // Eight walks and two knight squares give at most ten origins, the size of the array.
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
            // When the king itself captures, MateKingSq must follow it, or the test would look at
            // the square it left. It is put back after the undo, ready for the next candidate.
            if (king) MateKingSq = s;
            if (GoteKingAttacked() == 0) list[++n].gote = m.from;
            UndoMove(&m);
            if (king) MateKingSq = m.from;
        }
    }
    list[0].gote = uint8_t(n);
    list[n + 1].gote = 0;
}

int SentePawnDropAnswerable(Square s) {
    MateKingSq = uint8_t(s - 10);
    AttackerEntry list[kAttackerListEntries];
    ListGoteCapturers(s, list);
    // The list includes the king taking the pawn, so the loop below can skip s. The pawn stands
    // next to the king, leaving no square to interpose on.
    if (list[0].gote > 0) return 1;

    const Board& b = B();
    const Square king = MateKingSq;
    for (int e = 4; e < 12; ++e) {
        const int t = king + DirOffset[e];
        const Piece p = b[t];
        if (p == kOffBoard || AttackedBySente(uint8_t(t)) || IsGotePiece(p) || t == s) continue;
        const Move m{king, kGoteKing, uint8_t(t), p};
        ApplyMove(&m);
        // The test before the move had the king on its old square, where it can shield t. With the
        // king on 45, a rook on 43 and 44 empty, 46 looks free until the king has left 45.
        const int attacked = AttackedBySente(uint8_t(t));
        UndoMove(&m);
        if (!attacked) return 1;
    }
    return 0;
}

int GotePawnDropAnswerable(Square s) {
    MateKingSq = uint8_t(s + 10);
    const Square king = MateKingSq;
    AttackerEntry list[kAttackerListEntries];
    ListSenteAttackers(s, list);
    const Board& b = B();
    // ListSenteAttackers, unlike ListGoteCapturers, keeps pinned pieces and a king that would step
    // into attack, so each capture is tried here. MateKingSq returns to the saved square before
    // the next try.
    for (int i = 1; i <= list[0].sente; ++i) {
        const uint8_t from = list[i].sente;
        const Move m{from, b[from], s, b[s]};
        ApplyMove(&m);
        if (m.piece == kSenteKing) MateKingSq = s;
        const int attacked = AttackedByGote(MateKingSq);
        UndoMove(&m);
        MateKingSq = king;
        if (!attacked) return 1;
    }
    for (int d = 0; d < 8; ++d) {
        const int t = king + DirOffset[d];
        const Piece p = b[t];
        if (p == kOffBoard || AttackedByGote(uint8_t(t)) || IsSentePiece(p) || t == s) continue;
        const Move m{king, kSenteKing, uint8_t(t), p};
        ApplyMove(&m);
        const int attacked = AttackedByGote(uint8_t(t));
        UndoMove(&m);
        if (!attacked) return 1;
    }
    return 0;
}

void RotatePosition() {
    // The turn is built in a separate position, since writing in place would overwrite cells and
    // counts not yet read.
    GamePos turned;
    turned.board.fill(kOffBoard);
    const Board& b = CurrentPos.board;
    for (int s = kFirstSquare; s <= kLastSquare; ++s) {
        Piece p = b[s];
        // Empty and border cells belong to no side, so toggling the bit would spoil their values.
        if (p != kEmpty && p != kOffBoard) p ^= kGoteBit;
        turned.board[130 - s] = p;
    }
    for (int k = 0; k < 8; ++k) {
        turned.hands[2 * k] = CurrentPos.hands[2 * k + 1];
        turned.hands[2 * k + 1] = CurrentPos.hands[2 * k];
    }
    CurrentPos = turned;
}

uint8_t RotateSquare(uint8_t c) {
    // Values below kFirstDropCode are squares: 21 becomes 109, and 65 stays 65.
    if (c < kFirstDropCode) return uint8_t(130 - c);
    return DropCode(DropKind(c), !IsGoteDropCode(c));
}
