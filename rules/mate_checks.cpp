// The attacker's moves of the mate solver: checks, in two passes. The first pass holds the drops
// next to the gote king and every checking board move; the distant pass the rook, bishop and
// lance drops from farther away, tried only when no check of the first pass mated. The order of
// the lists decides which mate the solver finds first.
//
// Whether a board move checks, and whether it leaves the sente king attacked, is worked out from
// the lines through the two kings, without making the move: while neither king is attacked, a
// move checks by the piece it puts on its target or by the slider it uncovers behind its origin,
// and it exposes the sente king only when its piece is pinned and leaves the pin's line. With a
// king already attacked (a position set up so, or a defence that checks the sente king) each move
// is made and the kings are tested.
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

// What a trial of one attacker move found.
enum class Trial { kNoCheck, kCheck, kOwnKingExposed };

// Makes the move, and unless it leaves the sente king attacked writes the checker into its fifth
// byte; takes it back.
Trial TryAttackerMoveByMaking(MateMove* m) {
    ApplyMateTrial(m);
    if (SenteKingSq != 0 && SenteKingSafe() == 0) {
        UndoMoveSolver(m);
        return Trial::kOwnKingExposed;
    }
    m->checkSq = uint8_t(FindChecker());
    UndoMoveSolver(m);
    return m->checkSq != 0 ? Trial::kCheck : Trial::kNoCheck;
}

// The lines through the two kings while neither is attacked: the sente pieces that stand first
// on a line from the gote king with a sente slider behind them, and the sente pieces pinned to
// the sente king.
class KingLines {
public:
    // False when a king is attacked (or a king square is off the board): then moves are made.
    bool Prepare() {
        king_ = MateKingSq;
        if (!IsBoardSquare(king_)) return false;
        const Board& b = B();
        for (int d = 0; d < 8; ++d) {
            uncovering_[d] = 0;
            const int o = DirOffset[d];
            const auto [first, dist] = WalkToPiece(b, king_, o);
            const Piece p = b[first];
            if (!IsSentePiece(p)) continue;
            if (Reaches(p, OppositeDir(d), dist)) return false;  // the gote king is attacked
            const auto [behind, far] = WalkToPiece(b, first, o);
            (void)far;
            if (IsSentePiece(b[behind]) && Reaches(b[behind], OppositeDir(d), 2)) {
                uncovering_[d] = uint8_t(first);
                slider_[d] = uint8_t(behind);
                sliderSteps_[d] = int8_t(LineBetween(king_, behind).steps);
            }
        }
        if (b[king_ + 19] == kKnight || b[king_ + 21] == kKnight) return false;

        senteKing_ = SenteKingSq;
        if (senteKing_ == 0) return true;
        if (!IsBoardSquare(senteKing_)) return false;
        for (int d = 0; d < 8; ++d) {
            pinned_[d] = 0;
            const int o = DirOffset[d + 4];  // gote's direction d
            const auto [first, dist] = WalkToPiece(b, senteKing_, o);
            const Piece p = b[first];
            if (IsGotePiece(p) && Reaches(p, OppositeDir(d), dist)) return false;  // sente in check
            if (!IsSentePiece(p)) continue;
            const auto [behind, far] = WalkToPiece(b, first, o);
            (void)far;
            if (IsGotePiece(b[behind]) && Reaches(b[behind], OppositeDir(d), 2)) {
                pinned_[d] = uint8_t(first);
                pinnedAny_ = true;
                pinSteps_[d] = int8_t(LineBetween(senteKing_, behind).steps);
                pinDir_[d] = int8_t(LineBetween(senteKing_, behind).dir);
            }
        }
        return b[senteKing_ - 21] != GotePiece(kKnight) && b[senteKing_ - 19] != GotePiece(kKnight);
    }

    // The piece on s uncovers a check when it moves, or is pinned to its king: each of its moves
    // must be looked at in turn.
    bool Special(int s) const {
        const LineStep k = LineBetween(king_, s);
        if (k.dir >= 0 && uncovering_[k.dir] == s) return true;
        return senteKing_ != 0 && pinnedAny_ && IsPinned(s);
    }
    int King() const { return king_; }
    bool IsPinned(int s) const {
        for (int d = 0; d < 8; ++d)
            if (pinned_[d] == s) return true;
        return false;
    }

    // The move of the sente piece on `from` to `to` leaves the sente king attacked.
    bool Exposes(int from, int to) const {
        if (senteKing_ == 0 || !pinnedAny_) return false;
        const LineStep l = LineBetween(senteKing_, from);
        if (l.dir < 0) return false;
        for (int d = 0; d < 8; ++d) {
            if (pinned_[d] != from) continue;
            // It stays pinned unless it moves along the line toward its king or onto the pinner.
            const LineStep t = LineBetween(senteKing_, to);
            return !(t.dir == pinDir_[d] && t.steps <= pinSteps_[d]);
        }
        return false;
    }

    // The checker square after the sente piece on `from` moved to `to`, standing there as
    // `piece`: 0 none, kDoubleCheck two.
    int CheckerAfter(int from, int to, Piece piece) const {
        int found = 0;
        int count = 0;
        if (piece == kKnight) {
            if (to == king_ + 19 || to == king_ + 21) found = to, ++count;
        } else {
            const LineStep l = LineBetween(king_, to);
            if (l.dir >= 0 && Reaches(piece, OppositeDir(l.dir), l.steps == 1 ? 1 : 2) &&
                PathEmptyBut(king_, l, from))
                found = to, ++count;
        }
        const LineStep f = LineBetween(king_, from);
        if (f.dir >= 0 && uncovering_[f.dir] == from) {
            const LineStep t = LineBetween(king_, to);
            if (!(t.dir == f.dir && t.steps < sliderSteps_[f.dir])) found = slider_[f.dir], ++count;
        }
        return count == 0 ? 0 : count == 1 ? found : kDoubleCheck;
    }

private:
    // The squares strictly between `from` and the square l.steps along l.dir are empty, the
    // square `vacated` counting as empty.
    static bool PathEmptyBut(int from, LineStep l, int vacated) {
        const int o = DirOffset[l.dir];
        for (int i = 1, s = from + o; i < l.steps; ++i, s += o)
            if (s != vacated && B()[s] != kEmpty) return false;
        return true;
    }

    int king_ = 0;
    int senteKing_ = 0;
    uint8_t uncovering_[8] = {};
    uint8_t slider_[8] = {};
    int8_t sliderSteps_[8] = {};
    uint8_t pinned_[8] = {};
    bool pinnedAny_ = false;  // some sente piece is pinned to its king
    int8_t pinSteps_[8] = {};
    int8_t pinDir_[8] = {};
};

// Whether a sente piece of each code, standing at K - delta, could attack K were nothing in the
// way: indexed by code and delta + kSpan.
struct ReachTable {
    bool reach[16][2 * mate_geometry::kSpan + 1];
};
constexpr ReachTable MakeReachTable() {
    ReachTable t{};
    for (int code = 0; code < 16; ++code) {
        if (code == kKnight) {
            t.reach[code][mate_geometry::kSpan - 19] = true;
            t.reach[code][mate_geometry::kSpan - 21] = true;
            continue;
        }
        for (int d = 0; d < 8; ++d) {
            const int pattern = MoveDirTable[code][d];
            for (int n = 1; n <= (pattern == kSlide ? 8 : pattern); ++n)
                t.reach[code][mate_geometry::kSpan + n * DirOffset[d]] = true;
        }
    }
    return t;
}
constexpr ReachTable kReach = MakeReachTable();
// The same for a piece plain or promoted: what a move that may promote can reach.
constexpr ReachTable MakeEitherReachTable() {
    ReachTable t{};
    for (int code = 0; code < 16; ++code)
        for (size_t i = 0; i < 2 * mate_geometry::kSpan + 1; ++i)
            t.reach[code][i] = kReach.reach[code][i] || kReach.reach[code | kPromotedBit][i];
    return t;
}
constexpr ReachTable kEitherReach = MakeEitherReachTable();

// The piece, plain or promoted, could check from `to` were nothing in the way.
bool CouldCheckFrom(Piece piece, int to, int king) {
    return kEitherReach.reach[Kind(piece)][size_t(mate_geometry::kSpan + king - to)];
}

// The most steps a piece that moves one square at a time (a knight two ranks) can be from the
// king and still check after one move.
constexpr int kStepperReach = 4;

constexpr std::array<bool, 16> MakeOneStepTable() {
    std::array<bool, 16> t{};
    for (int code = 0; code < 16; ++code) {
        t[size_t(code)] = true;
        for (int d = 0; d < 8; ++d)
            if (MoveDirTable[code][d] == kSlide) t[size_t(code)] = false;
    }
    return t;
}
constexpr std::array<bool, 16> kMovesOneStep = MakeOneStepTable();

bool MovesOneStep(Piece piece) {
    return kMovesOneStep[size_t(Kind(piece))];
}

// Tries one attacker move: with the lines prepared they answer, otherwise the move is made.
Trial TryAttackerMove(MateMove* m, const KingLines* lines) {
    if (lines == nullptr) return TryAttackerMoveByMaking(m);
    const Move& mv = m->move;
    if (lines->Exposes(mv.from, mv.to)) return Trial::kOwnKingExposed;
    const Piece standing = PromotesNow(mv.piece) ? PromotedPiece(mv.piece) : mv.piece;
    m->checkSq = uint8_t(lines->CheckerAfter(mv.from, mv.to, standing));
    return m->checkSq != 0 ? Trial::kCheck : Trial::kNoCheck;
}

// A drop that checks by standing where it stands: kept unless it leaves the sente king attacked,
// which only a drop that fails to block a check on it can do. False once the list is full.
bool AddDropCheck(MateListWriter& out, int kind, int sq, bool senteKingSafe) {
    MateMove m{{DropCode(kind, false), uint8_t(kind), uint8_t(sq), kNoCapture}, uint8_t(sq)};
    if (SenteKingSq != 0 && !senteKingSafe) {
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
bool AddAdjacentDrops(MateListWriter& out, bool senteKingSafe) {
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
            if (B()[sq] == kEmpty && !AddDropCheck(out, g.kind, sq, senteKingSafe)) return false;
        }
    }
    if (HasInHand(kPawn) && B()[k + 10] == kEmpty && FileFreeOfSentePawn(uint8_t(k + 10)))
        return AddDropCheck(out, kPawn, k + 10, senteKingSafe);
    return true;
}

// The checking moves of the sente piece on s; false once the list is full. A move that leaves
// the sente king attacked ends the piece's moves.
bool AddBoardChecks(MateListWriter& out, int s, const KingLines* lines) {
    const Piece piece = B()[s];
    // A piece that neither uncovers a check nor is pinned checks only from a square it could
    // attack the king from, and none of its moves leaves its king attacked.
    const bool plainMover = lines != nullptr && !lines->Special(s);
    if (plainMover && MovesOneStep(piece)) {
        const int k = lines->King();
        const int files = SquareFile(s) - SquareFile(k), ranks = SquareRank(s) - SquareRank(k);
        if (files > kStepperReach || files < -kStepperReach || ranks > kStepperReach ||
            ranks < -kStepperReach)
            return true;
    }
    uint8_t targets[24];
    ListPieceTargets(uint8_t(s), piece, targets);
    for (const uint8_t* t = targets; *t != 0; ++t) {
        const Piece there = B()[*t];
        if (there != kEmpty && !IsGotePiece(there)) continue;
        if (plainMover && !CouldCheckFrom(piece, *t, lines->King())) continue;
        const MateMove plain{{uint8_t(s), piece, *t, there}, 0};
        const int status = SentePromotionStatus(&plain);
        if (status != 0) {
            MateMove promoting = plain;
            promoting.move.piece |= kPromoteFlag;
            const Trial r = TryAttackerMove(&promoting, lines);
            if (r == Trial::kOwnKingExposed) return true;
            if (r == Trial::kCheck && !out.Add(promoting)) return false;
            if (status < 0) continue;
        }
        MateMove m = plain;
        const Trial r = TryAttackerMove(&m, lines);
        if (r == Trial::kOwnKingExposed) return true;
        if (r == Trial::kCheck && !out.Add(m)) return false;
    }
    return true;
}

// The drops on K + 2d, K + 3d, ... up to lim in direction d; false once the list is full.
bool AddDropsUpTo(MateListWriter& out, int kind, int d, int lim, bool senteKingSafe) {
    const int k = MateKingSq;
    const int n = (lim - k) / d;
    for (int i = 2; i <= n; ++i)
        if (!AddDropCheck(out, kind, k + i * d, senteKingSafe)) return false;
    return true;
}

bool AddDistantDrops(MateListWriter& out) {
    const bool safe = SenteKingSq == 0 || SenteKingSafe() != 0;
    if (HasInHand(kRook)) {
        for (int d : {+10, -10, +1, -1})
            if (!AddDropsUpTo(out, kRook, d, DistantDropLimit(d), safe)) return false;
    }
    if (HasInHand(kBishop)) {
        for (int d : {+9, +11, -11, -9})
            if (!AddDropsUpTo(out, kBishop, d, DistantDropLimit(d), safe)) return false;
    }
    const int k = MateKingSq;
    if (HasInHand(kLance) && B()[k + 10] == kEmpty) {
        for (int sq = k + 20; B()[sq] == kEmpty; sq += 10)
            if (!AddDropCheck(out, kLance, sq, safe)) return false;
    }
    return true;
}

}  // namespace

void GenerateChecks(MateMove* list) {
    MateListWriter out(list);
    KingLines lines;
    const bool prepared = lines.Prepare();
    const KingLines* known = prepared ? &lines : nullptr;
    // Prepared lines mean the sente king is not attacked: no drop can expose it.
    if (AddAdjacentDrops(out, prepared || SenteKingSq == 0 || SenteKingSafe() != 0)) {
        for (int s = kFirstSquare; s <= kLastSquare; ++s) {
            const Piece p = B()[s];
            if (IsSentePiece(p) && p != kSenteKing && !AddBoardChecks(out, s, known)) break;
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
