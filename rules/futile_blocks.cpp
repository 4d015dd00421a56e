// The futile-interposition test. The defender gets no interposition that only makes the attacker
// capture the interposed piece and mate at most two plies later than without it. For the first
// square between a distant checker and the gote king that the evasion rules leave to this test,
// the one gote piece that can reach it is put there, or a stand-in piece (PIECE_PLACEHOLDER)
// when none can; the attacker captures it with check, and a search decides whether the mate
// still comes in time, allowing further interpositions nearer the king in the same way.
//
// Each interposition level keeps its own interposed move and its own place in the list of
// squares, so a take-back always undoes the level's own move and every capture's further
// interpositions start just past the square it took.
#include "rules/mate_cache.h"
#include "rules/mate_state.h"
#include "rules/position.h"

namespace {

Board& B() {
    return CurrentPos.board;
}

// The highest ply at which the test accepts the attacker's final mating move: the ply of the mate
// without the interposition, plus 2 for each interposition level, never above 34 (the test's
// defender nodes then reach ply 35 at most, the last ply list).
int PlaceholderLimit = 0;
constexpr int kPlaceholderLimitMost = 34;

struct LimitStep {
    LimitStep() { PlaceholderLimit += 2; }
    ~LimitStep() { PlaceholderLimit -= 2; }
    LimitStep(const LimitStep&) = delete;
    LimitStep& operator=(const LimitStep&) = delete;
};

bool IsPlaceholderDrop(const Move& m) {
    return IsDropCode(m.from) && m.piece == PIECE_PLACEHOLDER;
}

// The solver's make and take-back, except that the stand-in piece comes from no hand and goes to
// none: its drop takes nothing from gote's hand and a capture of it gives sente nothing. The
// stand-in is never handed to ApplyMove, whose hand counts it would corrupt.
void ApplyPlaceholderMove(const MateMove* m) {
    MateCheckpoint();
    const Move& mv = m->move;
    if (IsPlaceholderDrop(mv)) {
        B()[mv.to] = PIECE_PLACEHOLDER;
    } else if (mv.captured == PIECE_PLACEHOLDER) {
        Move plain = mv;
        plain.captured = kNoCapture;
        ApplyMove(&plain);
    } else {
        ApplyMove(&mv);
    }
}

void UndoPlaceholderMove(const MateMove* m) {
    const Move& mv = m->move;
    if (IsPlaceholderDrop(mv)) {
        B()[mv.to] = kEmpty;
    } else if (mv.captured == PIECE_PLACEHOLDER) {
        Move plain = mv;
        plain.captured = kNoCapture;
        UndoMove(&plain);
        B()[mv.to] = PIECE_PLACEHOLDER;
    } else {
        UndoMove(&mv);
    }
}

MateMove PlaceholderDrop(Square sq) {
    return {{kGoteDropBase, PIECE_PLACEHOLDER, sq, B()[sq]}, 0};
}

// The gote piece on `from` moving onto sq, promoting only when it must.
MateMove GoteMoveOnto(int from, Square sq) {
    MateMove m{{uint8_t(from), B()[from], sq, B()[sq]}, 0};
    if (GotePromotionStatus(&m) < 0) m.move.piece |= kPromoteFlag;
    return m;
}

// The interposition for the first square from `cursor` on that the test can use, origin 0 when
// none; `cursor` moves past every square looked at. The checker is the one that the move of
// the previous ply gave.
void BuildPlaceholderBlock(MateMove* out, const uint8_t*& cursor) {
    *out = MateMove{};
    const int checker = PlyCursor[MatePly - 1]->checkSq;
    if (*cursor == 0 || checker == 0 || checker == kDoubleCheck) return;
    AttackerEntry movers[kAttackerListEntries];
    while (cursor[1] != 0) {
        const Square sq = *cursor++;
        ListGoteMovers(sq, movers);
        if (movers[0].gote == 0) {
            *out = PlaceholderDrop(sq);
            return;
        }
        if (movers[0].gote == 1) {
            *out = GoteMoveOnto(movers[1].gote, sq);
            return;
        }
        // Two or more gote pieces reach it: the evasions hold their moves; look nearer the king.
    }
    // The square next to the king.
    const Square sq = *cursor++;
    // Whether a sente piece would defend the checker standing there.
    if (CountSenteAttackersVacating(sq, checker) == 0) return;  // the king would take it
    ListGoteMovers(sq, movers);
    if (movers[0].gote == 1)
        *out = GoteMoveOnto(movers[1].gote, sq);
    else if (movers[0].gote == 0)
        *out = PlaceholderDrop(sq);
}

enum class Capture { kNoCheck, kCheck, kOwnKingExposed };

// Makes a capture on b, and unless it leaves the sente king attacked (the king itself may be the
// capturer) writes its checker into the fifth byte; takes it back.
Capture TryCapture(MateMove* m, Square b) {
    const Square kingWas = SenteKingSq;
    ApplyPlaceholderMove(m);
    if (m->move.piece == kSenteKing) SenteKingSq = b;
    const bool exposed = SenteKingSq != 0 && SenteKingSafe() == 0;
    if (!exposed) m->checkSq = uint8_t(FindChecker());
    UndoPlaceholderMove(m);
    SenteKingSq = kingWas;
    if (exposed) return Capture::kOwnKingExposed;
    return m->checkSq != 0 ? Capture::kCheck : Capture::kNoCheck;
}

// The sente captures on b that give check, in the order of ListSenteAttackers.
void ListPlaceholderCaptureChecks(Square b, MateMove* list) {
    MateListWriter out(list);
    AttackerEntry attackers[kAttackerListEntries];
    ListSenteAttackers(b, attackers);
    for (int i = 1; i <= attackers[0].sente; ++i) {
        const uint8_t from = attackers[i].sente;
        const MateMove plain{{from, B()[from], b, B()[b]}, 0};
        const int status = SentePromotionStatus(&plain);
        if (status != 0) {
            MateMove promoting = plain;
            promoting.move.piece |= kPromoteFlag;
            const Capture r = TryCapture(&promoting, b);
            if (r == Capture::kOwnKingExposed) continue;
            if (r == Capture::kCheck) out.Add(promoting);
            if (status < 0) continue;
        }
        MateMove m = plain;
        if (TryCapture(&m, b) == Capture::kCheck) out.Add(m);
    }
    out.End();
}

int SearchWithPlaceholder(Square b, const uint8_t* cursor);
int PlaceholderAttackerNode();

// 1 mated at once, 0 every evasion mated in time, -1 escapes.
int PlaceholderDefenderNode() {
    PlyStep step;
    const int q = MatePly;
    MateMove* list = PlyLists[q];
    const int mated = PlyCursor[q - 1]->move.from == kSentePawnDrop ? -1 : 1;
    // At the limit any evasion is an escape; only their absence counts.
    if (q >= PlaceholderLimit) return HasEvasion() ? -1 : mated;
    if (!GenerateEvasions(list)) return -1;  // too many evasions to look at: an escape
    if (list[0].move.from == 0) return mated;
    for (MateMove* m = list; m->move.from != 0; ++m) {
        PlyCursor[q] = m;
        ApplyPlaceholderMove(m);
        const bool king = m->move.piece == kGoteKing;
        if (king) MateKingSq = m->move.to;
        const int a = PlaceholderAttackerNode();
        UndoPlaceholderMove(m);
        if (king) MateKingSq = m->move.from;
        if (a == -1) return -1;
    }
    return 0;
}

// 0 mates, -1 does not.
int PlaceholderAttackerNode() {
    PlyStep step;
    const int p = MatePly;
    MateMove* list = PlyLists[p];
    GenerateChecks(list);
    if (list[0].move.from == 0) return -1;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            GenerateDistantDropChecks(list);
            if (list[0].move.from == 0) return -1;
        }
        for (MateMove* m = list; m->move.from != 0; ++m) {
            PlyCursor[p] = m;
            ApplyPlaceholderMove(m);
            const int d = PlaceholderDefenderNode();
            UndoPlaceholderMove(m);
            if (d != -1) return 0;
        }
    }
    return -1;
}

// After a capture that mates in time: 0 when no further interposition can be built or the next
// one is futile too, -1 when it is useful.
int TryPlaceholderBlock(const uint8_t* cursor) {
    PlyStep step;
    MateMove block;
    BuildPlaceholderBlock(&block, cursor);
    if (block.move.from == 0) return 0;
    ApplyPlaceholderMove(&block);
    const int r = SearchWithPlaceholder(block.move.to, cursor);
    UndoPlaceholderMove(&block);
    return r;
}

// With an interposed piece on b: 0 the attacker still mates in time (the interposition is
// futile), -1 it does not.
int SearchWithPlaceholder(Square b, const uint8_t* cursor) {
    NotePlaceholderLimitProbe(PlaceholderLimit + 2);
    if (PlaceholderLimit + 2 > kPlaceholderLimitMost) return -1;  // too deep: counts as useful
    LimitStep limit;
    PlyStep step;
    const int q = MatePly;
    MateMove* list = PlyLists[q];
    ListPlaceholderCaptureChecks(b, list);
    for (MateMove* m = list; m->move.from != 0; ++m) {
        PlyCursor[q] = m;
        const Square kingWas = SenteKingSq;
        ApplyPlaceholderMove(m);
        if (m->move.piece == kSenteKing) SenteKingSq = b;
        const int d = PlaceholderDefenderNode();
        const int t = d != -1 ? TryPlaceholderBlock(cursor) : -1;
        UndoPlaceholderMove(m);
        SenteKingSq = kingWas;
        if (t != -1) return 0;
    }
    return -1;
}

}  // namespace

void ConsiderFutileBlock(MateMove* list, int32_t v) {
    MateListWriter out(list);
    const int checker = PlyCursor[MatePly - 1]->checkSq;
    if (checker != 0 && checker != kDoubleCheck && !IsNextToOrKnightJump(checker - MateKingSq)) {
        uint8_t between[8];
        SquaresBetween(uint8_t(checker), BetweenOrder::kFromChecker, between);
        const uint8_t* cursor = between;
        PlaceholderLimit = MateDepth - v;  // the ply of the mate without an interposition
        MateMove block;
        BuildPlaceholderBlock(&block, cursor);
        if (block.move.from != 0) {
            ApplyPlaceholderMove(&block);
            const int r = SearchWithPlaceholder(block.move.to, cursor);
            UndoPlaceholderMove(&block);
            if (r != 0) {
                if (IsPlaceholderDrop(block.move))
                    AddGoteDropsOnSquare(block.move.to, out);
                else
                    out.Add(block);
            }
        }
    }
    out.End();
}
