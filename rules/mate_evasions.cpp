// The defender's moves of the mate solver: captures of the checking piece, the interpositions
// that fixed rules about who reaches and who defends a square admit, and king moves. The
// interpositions these rules leave out are the futile-interposition test's to examine. The same
// generator gives the computer its fallback move, FindEvasion.
//
// Whether a gote move leaves its king attacked is judged from the lines through the king (the
// sente pieces attacking it and the gote pieces pinned to it), and a king step from the attacks
// on its target with the king's own square opened, without making the move.
#include "rules/mate_lines_geometry.h"
#include "rules/mate_state.h"
#include "rules/move_rules.h"
#include "rules/position.h"

namespace {

Board& B() {
    return CurrentPos.board;
}
Hands& H() {
    return CurrentPos.hands;
}

// The kinds in the order gote's interposing drops are generated.
constexpr int kDropOrder[] = {kKnight, kBishop, kPawn, kSilver, kRook, kGold, kLance};

// A sente piece on the far end of a walk attacks back along it (the walk's direction d as sente
// sees the board, `dist` 1 for the next square and 2 for any farther).
bool SenteAttacksAlong(Piece p, int d, int dist) {
    return p != kOffBoard && !IsGotePiece(p) && Reaches(p, OppositeDir(d), dist);
}

// The sente attacks on the gote king and the gote pieces pinned to it, as the position stands.
class KingGuard {
public:
    KingGuard() {
        king_ = MateKingSq;
        if (!IsBoardSquare(king_)) return;
        const Board& b = B();
        for (int d = 0; d < 8; ++d) {
            const int o = DirOffset[d];
            const auto [first, dist] = WalkToPiece(b, king_, o);
            if (SenteAttacksAlong(b[first], d, dist)) {
                attackers_[count_++] = {uint8_t(first), int8_t(d), int8_t(dist == 1 ? 1 : 2)};
                attackerSteps_[count_ - 1] = int8_t(LineBetween(king_, first).steps);
            } else if (IsGotePiece(b[first])) {
                const auto [behind, far] = WalkToPiece(b, first, o);
                (void)far;
                if (SenteAttacksAlong(b[behind], d, 2)) {
                    pinned_[d] = uint8_t(first);
                    pinSteps_[d] = int8_t(LineBetween(king_, behind).steps);
                }
            }
        }
        for (int t : {king_ + 19, king_ + 21})
            if (b[t] == kKnight) attackers_[count_++] = {uint8_t(t), -1, 1};
    }

    // The gote king is attacked once the gote piece (not a king) on `from` stands on `to`.
    bool AttackedAfter(int from, int to) const {
        if (!IsBoardSquare(king_)) return false;
        const LineStep t = LineBetween(king_, to);
        for (int i = 0; i < count_; ++i) {
            const Attacker& a = attackers_[i];
            if (a.sq == to) continue;                                                   // taken
            if (a.dir >= 0 && t.dir == a.dir && t.steps < attackerSteps_[i]) continue;  // blocked
            return true;
        }
        for (int d = 0; d < 8; ++d)
            if (pinned_[d] == from && from != 0) return !(t.dir == d && t.steps <= pinSteps_[d]);
        return false;
    }

private:
    struct Attacker {
        uint8_t sq;
        int8_t dir;  // -1 for a knight
        int8_t dist;
    };
    int king_ = 0;
    int count_ = 0;
    Attacker attackers_[10] = {};
    int8_t attackerSteps_[10] = {};
    uint8_t pinned_[8] = {};
    int8_t pinSteps_[8] = {};
};

// A gote king stepping from `from` to the next square `to` is attacked there: sente attacks on
// `to` as the board stands, or a sente slider on the line from `to` through the king's old
// square, which the step opens.
bool KingStepAttacked(int from, int to) {
    if (AttackedBySente(uint8_t(to))) return true;
    const LineStep l = LineBetween(to, from);
    if (l.dir < 0) return false;
    const auto [behind, dist] = WalkToPiece(B(), from, DirOffset[l.dir]);
    (void)dist;
    return SenteAttacksAlong(B()[behind], l.dir, 2);
}

// Every gote piece that can move to s without leaving its king attacked, in the order of the
// walks from s and then the knights, as ListGoteCapturers gives them.
void ListGoteMovers(Square s, const KingGuard& guard, AttackerEntry* list) {
    int n = 0;
    if (IsBoardSquare(s)) {
        const Board& b = B();
        int from[10];
        int count = 0;
        for (int d = 0; d < 8; ++d) {
            const auto [t, dist] = WalkToPiece(b, s, DirOffset[d + 4]);
            if (IsGotePiece(b[t]) && Reaches(b[t], OppositeDir(d), dist)) from[count++] = t;
        }
        if (b[s - 21] == GotePiece(kKnight)) from[count++] = s - 21;
        if (b[s - 19] == GotePiece(kKnight)) from[count++] = s - 19;
        for (int i = 0; i < count; ++i) {
            const bool attacked = b[from[i]] == kGoteKing ? KingStepAttacked(from[i], s)
                                                          : guard.AttackedAfter(from[i], s);
            if (!attacked) list[++n].gote = uint8_t(from[i]);
        }
    }
    list[0].gote = uint8_t(n);
    list[n + 1].gote = 0;
}

}  // namespace

int CountSenteAttackersVacating(Square s, int vacated) {
    const Board& b = B();
    int n = 0;
    for (int d = 0; d < 8; ++d) {
        const int o = DirOffset[d];
        int t = s + o;
        int dist = 1;
        while (b[t] == kEmpty || t == vacated) {
            t += o;
            dist = 2;
        }
        if (SenteAttacksAlong(b[t], d, dist)) ++n;
    }
    for (int t : {s + 19, s + 21})
        if (t != vacated && b[t] == kKnight) ++n;
    return n;
}

namespace {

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
        // Not attacked with the king still on k: only the line from t through k can attack it
        // once the king stands there.
        const int away = OppositeDir(e & 7);
        const auto [behind, dist] = WalkToPiece(B(), k, DirOffset[away]);
        (void)dist;
        if (!SenteAttacksAlong(B()[behind], away, 2)) out.Add({{k, kGoteKing, uint8_t(t), p}, 0});
    }
}

void BlocksOnSquare(Square b, Square checker, MateListWriter& out, const KingGuard& guard) {
    // Who would defend the checker if it took a piece interposed on b, next to the king.
    const int defenders = CountSenteAttackersVacating(b, checker);
    AttackerEntry movers[kAttackerListEntries];
    ListGoteMovers(b, guard, movers);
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

void MovesToSquare(Square b, MateListWriter& out, const KingGuard& guard) {
    AttackerEntry movers[kAttackerListEntries];
    ListGoteMovers(b, guard, movers);
    const int m = movers[0].gote;
    if (m >= 2) {
        for (int i = 1; i <= m && !out.overflow; ++i)
            AddGoteMovePlainUnlessForced(out, movers[i].gote, b);
    }
    if (m >= 1) AddGoteDropsOnSquare(b, out);
}

}  // namespace

namespace {

int Checker() {
    return PlyCursor[MatePly - 1]->checkSq;
}

void EvasionsBeforeKingMoves(MateListWriter& out) {
    const int checker = Checker();
    if (checker != 0 && checker != kDoubleCheck) {
        const KingGuard guard;
        AttackerEntry capturers[kAttackerListEntries];
        ListGoteMovers(uint8_t(checker), guard, capturers);
        for (int i = 1; i <= capturers[0].gote && !out.overflow; ++i)
            AddGoteMove(out, capturers[i].gote, checker);

        if (!IsNextToOrKnightJump(checker - MateKingSq) && !out.overflow) {
            uint8_t between[8];
            SquaresBetween(uint8_t(checker), BetweenOrder::kFromKing, between);
            if (between[0] != 0) {
                BlocksOnSquare(between[0], uint8_t(checker), out, guard);
                for (const uint8_t* b = between + 1; *b != 0 && !out.overflow; ++b)
                    MovesToSquare(*b, out, guard);
            }
        }
    }
}

void Evasions(MateListWriter& out) {
    EvasionsBeforeKingMoves(out);
    if (!out.overflow) AddKingMoves(out, Checker());
}

}  // namespace

int GenerateEvasionsBeforeKingMoves(MateMove* list) {
    MateListWriter out(list);
    EvasionsBeforeKingMoves(out);
    out.End();
    return out.overflow ? -1 : int(out.next - list);
}

void FindKingFlights(KingFlights* out) {
    out->count = 0;
    const int k = MateKingSq;
    if (!IsBoardSquare(k)) return;
    for (int e = 4; e < 12; ++e) {
        const int t = k + DirOffset[e];
        const Piece p = B()[t];
        if (p == kOffBoard || IsGotePiece(p)) continue;
        out->open[out->count] = -1;
        out->sq[out->count++] = uint8_t(t);
    }
}

namespace {

// Whether the king could step to t, next to it, as the position stands.
bool IsFlight(int t) {
    if (AttackedBySente(uint8_t(t))) return false;
    // The line from t through the king's square, which the step opens.
    const int k = MateKingSq;
    const int away = LineBetween(t, k).dir;
    const auto [behind, dist] = WalkToPiece(B(), k, DirOffset[away]);
    (void)dist;
    return !SenteAttacksAlong(B()[behind], away, 2);
}

}  // namespace

namespace {

// The squares strictly between two squares of one line are empty, or one of the two named.
bool PathClear(int from, LineStep l, int vacated1 = 0, int vacated2 = 0) {
    const int o = DirOffset[l.dir];
    for (int i = 1, s = from + o; i < l.steps; ++i, s += o)
        if (B()[s] != kEmpty && s != vacated1 && s != vacated2) return false;
    return true;
}

// A sente piece standing on `from` attacks `to`, the two squares named counting as empty.
bool SenteAttacksFrom(Piece piece, int from, int to, int vacated1, int vacated2) {
    if (piece == kKnight) return to == from - 19 || to == from - 21;
    const LineStep l = LineBetween(from, to);
    return l.dir >= 0 && Reaches(piece, l.dir, l.steps == 1 ? 1 : 2) &&
           PathClear(from, l, vacated1, vacated2);
}

}  // namespace

bool FlightStaysOpen(KingFlights& flights, const MateMove& m) {
    // Before the move no sente piece attacked a flight, with the king on its square or off it.
    // After it, only the moved piece can, or a slider behind the square it left: a flight that
    // neither can reach, counting the king's square as open, is still a king move.
    const int k = MateKingSq;
    const int from = IsDropCode(m.move.from) ? 0 : m.move.from;
    const int to = m.move.to;
    const Piece piece = PromotesNow(m.move.piece) ? PromotedPiece(m.move.piece) : m.move.piece;
    for (int i = 0; i < flights.count; ++i) {
        const int t = flights.sq[i];
        if (t == to || t == from || t == m.checkSq) continue;
        if (from != 0) {
            const LineStep l = LineBetween(t, from);
            if (l.dir >= 0 && (l.dir == LineBetween(t, k).dir || PathClear(t, l))) continue;
        }
        if (SenteAttacksFrom(piece, to, t, from, k)) continue;
        if (flights.open[i] < 0) flights.open[i] = IsFlight(t) ? 1 : 0;
        if (flights.open[i] != 0) return true;
    }
    return false;
}

int KingMoveCandidates() {
    const int k = MateKingSq, checker = Checker();
    int n = 0;
    for (int e = 4; e < 12; ++e) {
        const int t = k + DirOffset[e];
        const Piece p = B()[t];
        if (p != kOffBoard && !IsGotePiece(p) && t != checker) ++n;
    }
    return n;
}

bool AppendKingMoves(MateMove* list, int n) {
    MateListWriter out(list + n, kMateListMoves - n);
    AddKingMoves(out, Checker());
    out.End();
    return !out.overflow;
}

bool GenerateEvasions(MateMove* list) {
    MateListWriter out(list);
    Evasions(out);
    out.End();
    return !out.overflow;
}

bool HasEvasion() {
    // A list without room: the first evasion found fills it and ends the generation.
    MateMove none[1];
    MateListWriter out(none, 0);
    Evasions(out);
    return out.overflow;
}

void GenerateBlocksOnSquare(Square b, Square checker, MateListWriter& out) {
    BlocksOnSquare(b, checker, out, KingGuard());
}

void GenerateMovesToSquare(Square b, MateListWriter& out) {
    MovesToSquare(b, out, KingGuard());
}

void ListGoteMovers(Square s, AttackerEntry* list) {
    ListGoteMovers(s, KingGuard(), list);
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
