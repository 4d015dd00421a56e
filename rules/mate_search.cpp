// The mate solver's search: lengths 1, 3, 5, ... in turn, attacker nodes that try checks and
// defender nodes that try every evasion, and the storing of every full-length mating line of the
// proof found. Node values count spare plies (how much shorter than MateDepth the mate under the
// node is); a negative value means the defender escapes.
#include <algorithm>

#include "rules/game_globals.h"
#include "rules/host.h"
#include "rules/mate_cache.h"
#include "rules/mate_state.h"
#include "rules/move_rules.h"
#include "rules/position.h"

int32_t MateMaxDepth = 0;
uint8_t MateDepth = 0;
uint8_t MatePly = 0;
Square SenteKingSq = 0;
MateMove* PlyCursor[kMatePlies] = {};
MatePlyList* PlyLists = nullptr;
MateLine* SolTable = nullptr;
MateLine* SolTableGote = nullptr;
int32_t SolCapacity = kMateTableLines;
int32_t SolutionCount = 0;
int32_t RecheckMode = 0;

namespace {

bool gUntimedTrials = false;

// The move before ply 1: nothing reads it but the evasions of FindEvasion, which set their own.
MateMove gBeforeFirstPly;

// The gote king's flights as the attacker node at the length's last ply found them, before its
// checks: the defender answering one of them may have an evasion without looking further. They
// stand for that node's position only while it searches its checks.
KingFlights gLastPlyFlights;
bool gLastPlyFlightsKnown = false;

struct LastPlyFlights {
    explicit LastPlyFlights(bool lastPly) {
        gLastPlyFlightsKnown = lastPly;
        if (lastPly) FindKingFlights(&gLastPlyFlights);
    }
    ~LastPlyFlights() { gLastPlyFlightsKnown = false; }
    LastPlyFlights(const LastPlyFlights&) = delete;
    LastPlyFlights& operator=(const LastPlyFlights&) = delete;
};

bool StoresInFirstHalf() {
    return PlayContext == kPlayContextMateProblem || SideToMove == kSenteToMove;
}

// Stores the line PlyCursor[1] to PlyCursor[p] as the next line of the half in use.
void StoreMateLine(int p) {
    if (SolutionCount >= MateHalfRoom()) throw MateAbandon{kMateTableFull};
    MateLine& line = (StoresInFirstHalf() ? SolTable : SolTableGote)[SolutionCount];
    for (int i = 1; i <= p; ++i) line.slot[i].move = PlyCursor[i]->move;
    line.slot[p + 1].move.from = 0;
    ++SolutionCount;
    NoteMateLineStored(SolutionCount);
}

// What a defender node reads of the check it answers, besides the position: the checker and
// whether the check was a pawn drop.
uint8_t DefenderExtra(const MateMove& check) {
    return uint8_t(check.checkSq ^ (check.move.from == kSentePawnDrop ? 0x80 : 0));
}

// Searches the defender's moves of `list` at ply q = MatePly with the attacker's answers below.
// True when the node's value is settled before the list's end.
bool SearchReplies(MateMove* list, int32_t bound, int32_t& v, int32_t savedCount) {
    const int q = MatePly;
    for (MateMove* m = list; m->move.from != 0; ++m) {
        if (bound == -1 && m[1].move.from != 0)
            PrefetchMateNode(m[1].move, MateNodeKind::kAttacker, 0);
        PlyCursor[q] = m;
        ApplyMoveTimed(m);
        const bool king = m->move.piece == kGoteKing;
        if (king) MateKingSq = m->move.to;
        const int r = MateAttackerNode(bound, v);
        UndoMoveSolver(m);
        if (king) MateKingSq = m->move.from;
        v = std::min(v, int32_t(r));
        if (v < 0) {
            SolutionCount = savedCount;  // the lines stored under this node lead nowhere
            return true;
        }
        if (bound > v) return true;
    }
    return false;
}

// The attacker's checks of `list` at ply p = MatePly; true when the node's value is settled.
bool SearchChecks(MateMove* list, int32_t beta, int32_t& best, bool stopAtMate) {
    const int p = MatePly;
    for (MateMove* m = list; m->move.from != 0; ++m) {
        if (best == -1 && p < MateDepth && m[1].move.from != 0)
            PrefetchMateNode(m[1].move, MateNodeKind::kDefender, DefenderExtra(m[1]));
        PlyCursor[p] = m;
        int r;
        if (p >= MateDepth && gLastPlyFlightsKnown && FlightStaysOpen(gLastPlyFlights, *m)) {
            // The defender at the length's last ply escapes by a king move: no need to make it.
            NoteMateDefenderPly(p);
            r = -1;
        } else {
            ApplyMoveTimed(m);
            r = MateDefenderNode(best);
            UndoMoveSolver(m);
        }
        if (RecheckMode == 0 && r >= 0) {
            best = r;  // the first mating check wins
            return true;
        }
        best = std::max(best, int32_t(r));
        if (best > beta || best == MateDepth - p) return true;
        if (stopAtMate && best >= 0) return true;
    }
    return false;
}

int SearchDefenderNode(int32_t bound);

// The attacker node without the cache.
int SearchAttackerNode(int32_t alpha, int32_t beta) {
    MateMove* list = PlyLists[MatePly];
    GenerateChecks(list);
    if (list[0].move.from == 0) return -1;  // the distant pass is not tried
    const LastPlyFlights flights(MatePly == MateDepth);
    int32_t best = alpha;
    if (SearchChecks(list, beta, best, false) || best >= 0) return best;
    GenerateDistantDropChecks(list);
    if (list[0].move.from == 0) return best;
    SearchChecks(list, beta, best, true);
    return best;
}

}  // namespace

int32_t MateHalfRoom() {
    // The first half runs on into the second; the second has the rest of the table.
    return StoresInFirstHalf() ? MateTableLines()
                               : int32_t(SolTable + MateTableLines() - SolTableGote);
}

UntimedMateTrials::UntimedMateTrials() : previous_(gUntimedTrials) {
    gUntimedTrials = true;
}
UntimedMateTrials::~UntimedMateTrials() {
    gUntimedTrials = previous_;
}

void ApplyMateTrial(const MateMove* m) {
    if (gUntimedTrials)
        ApplyMoveKeyed(&m->move);
    else
        ApplyMoveTimed(m);
}

void MateCheckpoint() {
    if (SearchPumpInterrupted()) throw MateAbandon{kMateInterrupted};
    if (PlayContext == kPlayContextGame && MateTimeLeft == 0) throw MateAbandon{kMateOutOfTime};
}

void ApplyMoveTimed(const MateMove* m) {
    MateCheckpoint();
    ApplyMoveKeyed(&m->move);
}

void UndoMoveSolver(const MateMove* m) {
    UndoMoveKeyed(&m->move);
}

int SearchMate() {
    if (SolTable == nullptr || PlyLists == nullptr) return 0;  // the tables could not be had
    const GamePos saved = CurrentPos;
    const Square savedKing = MateKingSq;
    try {
        MateCacheScope cache;
        RecheckMode = 0;
        gBeforeFirstPly = MateMove{};
        PlyCursor[0] = &gBeforeFirstPly;
        const int goteKing = FindKingSquare(kGoteKing);
        if (goteKing == 0) return 0;
        MateKingSq = uint8_t(goteKing);
        SenteKingSq = FindKingSquare(kSenteKing);
        if (SenteKingSq != 0 && SenteKingSafe() == 0) return 0;
        // The ply lists and the stored lines have room for 25 plies.
        const int longest = std::min(MateMaxDepth, int32_t(kMateLongestLine));
        MateDepth = 1;
        if (longest < 1) return 0;
        for (;;) {
            const int r = SearchMateRoot();
            if (r == 0) return 1;
            if (r == 1) return 0;  // no check at all: no longer length can mate
            MateDepth += 2;
            if (MateDepth > longest) return 0;
        }
    } catch (const MateAbandon& a) {
        CurrentPos = saved;
        MateKingSq = savedKing;
        MateInPlay = 0;
        return (a.code == kMateOutOfTime || a.code == kMateTableFull) ? 0 : -1;
    }
}

int SearchMateRoot() {
    ResetMateKeys();
    MatePly = 1;
    SolutionCount = 0;
    MateMove* list = PlyLists[1];
    GenerateChecks(list);
    if (list[0].move.from == 0) return 1;
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) {
            GenerateDistantDropChecks(list);
            if (list[0].move.from == 0) return -1;
        }
        int32_t best = -1;
        for (MateMove* m = list; m->move.from != 0; ++m) {
            SolutionCount = 0;
            PlyCursor[1] = m;
            ApplyMoveTimed(m);
            const int r = MateDefenderNode(best);
            best = std::max(best, int32_t(r));
            UndoMoveSolver(m);
            if (best != -1) return best;
        }
    }
    return -1;
}

int MateAttackerNode(int32_t alpha, int32_t beta) {
    PlyStep step;
    // Entered with alpha -1, a node's result does not depend on its path (mate_cache.h).
    if (alpha != -1) return SearchAttackerNode(alpha, beta);
    return CachedMateNode(MateNodeKind::kAttacker, MateDepth - MatePly + 1, 0,
                          [&] { return SearchAttackerNode(alpha, beta); });
}

int MateDefenderNode(int32_t bound) {
    const int p = MatePly;
    NoteMateDefenderPly(p);
    // Below the last ply, with the bound -1, the node's result depends only on the position, the
    // plies left and the check it answers (mate_cache.h).
    if (bound != -1 || p >= MateDepth) return SearchDefenderNode(bound);
    return CachedMateNode(MateNodeKind::kDefender, MateDepth - p, DefenderExtra(*PlyCursor[p]),
                          [&] { return SearchDefenderNode(bound); });
}

namespace {

int SearchDefenderNode(int32_t bound) {
    const int p = MatePly;
    const int32_t s = MateDepth - p;
    const int32_t savedCount = SolutionCount;
    PlyStep step;
    MateMove* list = PlyLists[MatePly];
    bool kingMovesLater = false;
    int kingMovesAt = 0;
    if (p >= MateDepth) {
        // The length's last ply: any evasion is an escape; only their absence needs a list.
        // (The checks that leave a flight open do not get here.)
        if (HasEvasion()) return -1;
        list[0] = MateMove{};
    } else {
        // A list too long for its room would hide defences: it counts as an escape. The king's
        // moves are made only when the others do not settle the node, and when they cannot
        // overrun the list.
        const int others = GenerateEvasionsBeforeKingMoves(list);
        if (others < 0) return -1;
        kingMovesLater = others > 0 && others + KingMoveCandidates() <= kMateListMoves;
        if (!kingMovesLater && !AppendKingMoves(list, others)) return -1;
        kingMovesAt = others;
    }

    if (list[0].move.from == 0) {
        ConsiderFutileBlock(list, s);
        if (list[0].move.from == 0) {
            if (PlyCursor[p]->move.from == kSentePawnDrop) return -1;  // a pawn-drop mate
            if (RecheckMode != 0 || p != MateDepth) return s;
            StoreMateLine(p);
            return 0;
        }
        if (p >= MateDepth) return -1;
        int32_t v = s - 2;
        if (bound == v) return v;
        SearchReplies(list, bound, v, savedCount);
        return v;
    }

    if (p + 1 >= MateDepth) return -1;
    int32_t v = s - 2;
    if (bound == v) return v;
    if (SearchReplies(list, bound, v, savedCount)) return v;
    if (kingMovesLater) {
        AppendKingMoves(list, kingMovesAt);
        if (SearchReplies(list + kingMovesAt, bound, v, savedCount)) return v;
    }
    ConsiderFutileBlock(list, v);
    SearchReplies(list, bound, v, savedCount);
    return v;
}

}  // namespace
