// The mate solver's cache of settled nodes.
//
// A node entered with the bound -1 gives a result that depends only on the position (with the
// two kings' squares), the plies left to the length's end and, for a defender node, the checker
// and whether the check was a pawn drop; not on the path to it: in the normal mode every bound
// in the tree is -1, and below a bound of -1 the shortest-mate mode's bounds are set by the node
// itself. The futile-interposition test measures its limits from the mate it examines, with one
// exception: its absolute limit of ply 34. So an entry remembers how near that limit the probes
// under it came, and is used at another ply only where every probe falls on the same side of it.
//
// In the normal mode only results that store no line are kept: no mate (-1), and a mate that
// ends before the length's last ply (spare plies above 0); either leaves SolutionCount as the
// node found it, but may have stored lines for a while on its way. The entry keeps how many, and
// is not used where that many would overrun the half's room: the search then runs and stops on
// the full table as it must. In the shortest-mate mode nothing is stored: a defender node keeps
// every value, an attacker node only "no mate" (its other values depend on beta).
//
// The plies left matter only where the search under a node reaches the length's last ply, the
// one ply at which the search is cut short. An entry remembers the deepest defender node under
// it; while that stays short of the last ply, the same search runs with any number of plies
// left, its mates as many plies long (their spare plies grow with the plies left), so the entry
// answers for every such number: a length searched after a shorter one reuses it.
//
// The table is allocated with the solver's tables and used only while a search or a line choice
// runs (MateCacheScope); each of them starts with an empty cache.
#pragma once
#include <cstdint>

#include "rules/types.h"

// Allocates and frees the table; without it the solver runs as well, only slower.
void AllocMateCache();
void FreeMateCache();

// The cache serves the nodes searched while one of these lives: a search or a line choice.
class MateCacheScope {
public:
    MateCacheScope();
    ~MateCacheScope();
    MateCacheScope(const MateCacheScope&) = delete;
    MateCacheScope& operator=(const MateCacheScope&) = delete;
};

// The room of the half of the solution table that the search stores its lines in.
int32_t MateHalfRoom();

// The position's keys: computed afresh at the start of each search of one length, then kept up
// to date by the solver's make and take-back, which make and take back moves with these.
void ResetMateKeys();
void ApplyMoveKeyed(const Move* m);
void UndoMoveKeyed(const Move* m);

// Called by StoreMateLine after each stored line, with the new SolutionCount.
void NoteMateLineStored(int32_t count);
// Asks the memory for the cache's entries of the node that will answer m, of the given kind with
// `extra` as CachedMateNode takes it, before m is made: a hint that changes nothing else.
enum class MateNodeKind : uint8_t;
void PrefetchMateNode(const Move& m, MateNodeKind kind, uint8_t extra);
// Called by every defender node of the main tree with its ply.
void NoteMateDefenderPly(int ply);
// Called by the futile-interposition test at each check of its absolute limit, with the limit
// it compares (PlaceholderLimit + 2).
void NotePlaceholderLimitProbe(int limit);

// The kinds of node the cache serves.
enum class MateNodeKind : uint8_t { kAttacker, kDefender };

// A node entered with the bound -1 (alpha for an attacker node), answered from the cache or
// searched by `search` and remembered. `remaining` is MateDepth less the ply of the attacker's
// move the node makes (attacker) or answers (defender), plus 1 for an attacker; `extra` is what
// else the node reads of the move before it (for a defender node: the checker square and whether
// the check was a pawn drop).
template <typename Search>
int CachedMateNode(MateNodeKind kind, int remaining, uint8_t extra, Search search);

// ---------------------------------------------------------------------------------------------
// What the template needs.

struct MateCacheNode {
    bool active = false;  // the cache is in use for this node
    uint64_t key = 0;
    uint64_t index = 0;
    int ply = 0;
    int remaining = 0;
    int mode = 0;
    int32_t countAtEntry = 0;
    // The tracking of the enclosing node, kept while this one runs.
    int32_t outerPeak = 0;
    int outerCapHigh = 0;
    int outerCapLow = 0;
    int outerDeepest = 0;
};

// Looks the node up: true with *value when the cache answers it. Otherwise starts the tracking
// of what the node's search does.
bool MateCacheEnter(MateCacheNode& node, MateNodeKind kind, int remaining, uint8_t extra,
                    int32_t* value);
// Remembers the node's result when it may be kept and ends the tracking.
void MateCacheLeave(MateCacheNode& node, int32_t value);

template <typename Search>
int CachedMateNode(MateNodeKind kind, int remaining, uint8_t extra, Search search) {
    MateCacheNode node;
    int32_t value;
    if (MateCacheEnter(node, kind, remaining, extra, &value)) return value;
    value = search();
    MateCacheLeave(node, value);
    return value;
}
