#include "rules/mate_cache.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>

#include "rules/mate_state.h"
#include "rules/position.h"

namespace {

// Random numbers for the keys: each entry gives a part of the key and of the word that picks the
// bucket.
struct KeyPair {
    uint64_t key;
    uint64_t check;
};
struct KeyTable {
    KeyPair piece[32][kBoardCells];
    KeyPair hand[16][256];
    KeyPair goteKing[kBoardCells];
    KeyPair senteKing[kBoardCells];
    KeyPair extra[256];
    KeyPair mode[4];
};

uint64_t SplitMix(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

const KeyTable* MakeKeyTable() {
    auto* t = new KeyTable{};
    uint64_t seed = 0x6d617465u;
    auto fill = [&](KeyPair& p) {
        p.key = SplitMix(seed);
        p.check = SplitMix(seed);
    };
    for (auto& row : t->piece)
        for (KeyPair& p : row) fill(p);
    for (auto& row : t->hand)
        for (KeyPair& p : row) fill(p);
    for (KeyPair& p : t->goteKing) fill(p);
    for (KeyPair& p : t->senteKing) fill(p);
    for (KeyPair& p : t->extra) fill(p);
    for (KeyPair& p : t->mode) fill(p);
    for (auto& row : t->hand) row[0] = {};       // an empty hand adds nothing
    for (KeyPair& p : t->piece[kEmpty]) p = {};  // nor does an empty square
    return t;
}

const KeyTable& gKeys = *MakeKeyTable();

// A piece byte's row in the key table: its code, the stand-in piece on a row no board cell
// uses.
int PieceRow(Piece p) {
    return p == PIECE_PLACEHOLDER ? kOffBoard : (p & 31);
}

// One remembered node: 16 bytes, four to a bucket that fills one cache line. The key holds
// everything the node's result depends on (position, kings, the move it answers, plies left and
// mode); the bucket is chosen by an independent word, so the key is checked in full.
struct Entry {
    uint64_t key;
    uint16_t generation;  // 0: never used
    // The most lines stored at once above the count at entry.
    uint16_t peak : 10;
    // 1 + the deepest ply at which a defender node answered under the node, relative to the
    // node's ply; 0 when none did.
    uint16_t deepest : 6;
    int8_t value;
    uint8_t remaining;  // the plies left for which the value was found
    int8_t capHigh;     // the highest limit probed that passed, relative to the node's ply
    int8_t capLow;      // the lowest limit probed that failed, relative to the node's ply
};
static_assert(sizeof(Entry) == 16);

constexpr int kWays = 4;
constexpr size_t kBucketBytes = kWays * sizeof(Entry);
static_assert(kBucketBytes == 64);
constexpr size_t kBuckets = size_t(1) << 17;
constexpr int kPlaceholderLimitMost = 34;
constexpr int8_t kNoCapHigh = INT8_MIN;
constexpr int8_t kNoCapLow = INT8_MAX;
// The tracking's marks for "no probe yet", far outside any relative or absolute limit.
constexpr int kNoneHigh = -1000;
constexpr int kNoneLow = 1000;

Entry* gTable = nullptr;
uint16_t gGeneration = 0;
int gScopes = 0;

// What the node being searched has done so far: the most lines stored at once, and the
// futile-interposition test's probes of its absolute limit (absolute plies).
int32_t gPeak = 0;
int gCapHigh = kNoneHigh;
int gCapLow = kNoneLow;
// The deepest ply of a defender node in the search of the node being searched (absolute).
int gDeepest = 0;

// The keys of the board and hands, kept up to date by the solver's make and take-back from the
// start of each search of one length.
uint64_t gBoardKey = 0;
uint64_t gBoardCheck = 0;

void BoardKeys(uint64_t* key, uint64_t* check) {
    const Board& board = CurrentPos.board;
    uint64_t k = 0, c = 0;
    for (int s = kFirstSquare; s <= kLastSquare; ++s) {
        const Piece p = board[s];
        if (p == kEmpty || p == kOffBoard) continue;
        const KeyPair& e = gKeys.piece[PieceRow(p)][s];
        k ^= e.key;
        c ^= e.check;
    }
    for (int i = 0; i < 16; ++i) {
        const KeyPair& e = gKeys.hand[i][CurrentPos.hands[i]];
        k ^= e.key;
        c ^= e.check;
    }
    *key = k;
    *check = c;
}

// Takes the cells and the hand count that a move changes out of the keys, or puts them back in.
void ToggleMoveCells(const Move& m) {
    const Board& board = CurrentPos.board;
    auto toggle = [](const KeyPair& e) {
        gBoardKey ^= e.key;
        gBoardCheck ^= e.check;
    };
    auto cell = [&](int s) { toggle(gKeys.piece[PieceRow(board[s])][s]); };
    auto hand = [&](int i) { toggle(gKeys.hand[i][CurrentPos.hands[i]]); };
    cell(m.to);
    if (!IsDropCode(m.from)) {
        cell(m.from);
        if (m.captured != kNoCapture)
            hand(HandIndex(BaseKind(m.captured), !IsGotePiece(m.captured)));
    } else {
        hand(HandIndex(BaseKind(m.piece), IsGoteDropCode(m.from)));
    }
}

// The node's key and the word that picks its bucket.
void NodeKey(uint8_t extra, int mode, uint64_t* key, uint64_t* index) {
#ifndef NDEBUG
    uint64_t k, c;
    BoardKeys(&k, &c);
    assert(k == gBoardKey && c == gBoardCheck && "a change of the board went past the keys");
#endif
    const KeyPair& g = gKeys.goteKing[MateKingSq];
    const KeyPair& s = gKeys.senteKing[SenteKingSq];
    const KeyPair& x = gKeys.extra[extra];
    const KeyPair& m = gKeys.mode[mode & 3];
    *key = gBoardKey ^ g.key ^ s.key ^ x.key ^ m.key;
    *index = gBoardCheck ^ g.check ^ s.check ^ x.check ^ m.check;
}

Entry* Bucket(uint64_t index) {
    return gTable + (size_t(index >> 20) & (kBuckets - 1)) * kWays;
}

bool Matches(const Entry& e, const MateCacheNode& n) {
    return e.generation == gGeneration && e.key == n.key;
}

// Mode bits of an entry.
constexpr int kShortestMate = 1;
constexpr int kDefender = 2;

// The ply of the length's last attacker move relative to the node's ply, for a node with
// `remaining` plies left.
int LastPlyFrom(int mode, int remaining) {
    return (mode & kDefender) != 0 ? remaining : remaining - 1;
}

// No defender node under the entry's node answered the length's last ply: the search below it
// cut nothing short, and runs the same with any number of plies left that keeps its deepest
// defender short of the last ply.
bool DeepestShortOf(int deepest, int lastPly) {
    return deepest == 0 || deepest - 1 < lastPly;
}

// Whether the entry answers a node with `remaining` plies left: the plies it was found for, or
// any other with which its search runs the same.
bool Serves(const Entry& e, int mode, int remaining) {
    if (e.remaining == remaining) return true;
    return DeepestShortOf(e.deepest, LastPlyFrom(mode, e.remaining)) &&
           DeepestShortOf(e.deepest, LastPlyFrom(mode, remaining));
}

// Whether every probe of the limit under the entry falls on the same side of it at `ply`.
bool CapHolds(const Entry& e, int ply) {
    if (e.capHigh != kNoCapHigh && e.capHigh + ply > kPlaceholderLimitMost) return false;
    if (e.capLow != kNoCapLow && e.capLow + ply <= kPlaceholderLimitMost) return false;
    return true;
}

}  // namespace

void AllocMateCache() {
    FreeMateCache();
    void* block = std::aligned_alloc(kBucketBytes, kBuckets * kBucketBytes);
    if (block != nullptr) std::memset(block, 0, kBuckets * kBucketBytes);
    gTable = static_cast<Entry*>(block);
    gGeneration = 0;
}

void FreeMateCache() {
    std::free(gTable);
    gTable = nullptr;
}

MateCacheScope::MateCacheScope() {
    if (gScopes++ == 0 && gTable != nullptr) {
        if (++gGeneration == 0) {
            // After 65535 searches the marks come round again: forget every entry.
            std::fill(gTable, gTable + kBuckets * kWays, Entry{});
            gGeneration = 1;
        }
        gPeak = SolutionCount;
        gCapHigh = kNoneHigh;
        gCapLow = kNoneLow;
        gDeepest = 0;
    }
}

MateCacheScope::~MateCacheScope() {
    --gScopes;
}

void ResetMateKeys() {
    BoardKeys(&gBoardKey, &gBoardCheck);
}

void ApplyMoveKeyed(const Move* m) {
    ToggleMoveCells(*m);
    ApplyMove(m);
    ToggleMoveCells(*m);
}

void UndoMoveKeyed(const Move* m) {
    ToggleMoveCells(*m);
    UndoMove(m);
    ToggleMoveCells(*m);
}

void NoteMateLineStored(int32_t count) {
    gPeak = std::max(gPeak, count);
}

void NotePlaceholderLimitProbe(int limit) {
    if (limit > kPlaceholderLimitMost)
        gCapLow = std::min(gCapLow, limit);
    else
        gCapHigh = std::max(gCapHigh, limit);
}

void PrefetchMateNode(const Move& m, MateNodeKind kind, uint8_t extra) {
    if (gScopes == 0 || gTable == nullptr) return;
    const Board& board = CurrentPos.board;
    const Hands& hands = CurrentPos.hands;
    uint64_t c = gBoardCheck;
    auto handStep = [&](int i, int by) {
        c ^= gKeys.hand[i][hands[i]].check ^ gKeys.hand[i][(hands[i] + by) & 0xFF].check;
    };
    Piece placed;
    if (!IsDropCode(m.from)) {
        c ^= gKeys.piece[PieceRow(board[m.from])][m.from].check;
        c ^= gKeys.piece[PieceRow(board[m.to])][m.to].check;
        placed = PromotesNow(m.piece) ? PromotedPiece(m.piece) : m.piece;
        if (m.captured != kNoCapture)
            handStep(HandIndex(BaseKind(m.captured), !IsGotePiece(m.captured)), +1);
    } else {
        const bool gote = IsGoteDropCode(m.from);
        placed = gote ? GotePiece(m.piece) : m.piece;
        handStep(HandIndex(BaseKind(m.piece), gote), -1);
    }
    c ^= gKeys.piece[PieceRow(placed)][m.to].check;
    const Square king = m.piece == kGoteKing ? m.to : MateKingSq;
    const int mode =
        (RecheckMode != 0 ? kShortestMate : 0) | (kind == MateNodeKind::kDefender ? kDefender : 0);
    c ^= gKeys.goteKing[king].check ^ gKeys.senteKing[SenteKingSq].check ^
         gKeys.extra[extra].check ^ gKeys.mode[mode].check;
    __builtin_prefetch(Bucket(c));
}

void NoteMateDefenderPly(int ply) {
    gDeepest = std::max(gDeepest, ply);
}

bool MateCacheEnter(MateCacheNode& n, MateNodeKind kind, int remaining, uint8_t extra,
                    int32_t* value) {
    if (gScopes == 0 || gTable == nullptr) return false;
    n.active = true;
    n.ply = MatePly;
    n.remaining = remaining;
    n.mode =
        (RecheckMode != 0 ? kShortestMate : 0) | (kind == MateNodeKind::kDefender ? kDefender : 0);
    n.countAtEntry = SolutionCount;
    NodeKey(extra, n.mode, &n.key, &n.index);
    Entry* const bucket = Bucket(n.index);
    for (Entry* e = bucket; e != bucket + kWays; ++e) {
        if (!Matches(*e, n) || !Serves(*e, n.mode, remaining)) continue;
        if (!CapHolds(*e, n.ply) || n.countAtEntry + e->peak > MateHalfRoom()) continue;
        gPeak = std::max(gPeak, n.countAtEntry + int32_t(e->peak));
        if (e->capHigh != kNoCapHigh) gCapHigh = std::max(gCapHigh, e->capHigh + n.ply);
        if (e->capLow != kNoCapLow) gCapLow = std::min(gCapLow, e->capLow + n.ply);
        if (e->deepest != 0) gDeepest = std::max(gDeepest, n.ply + e->deepest - 1);
        // A mate's spare plies grow with the plies left; no mate stays no mate.
        *value = e->value < 0 ? e->value : e->value + (remaining - e->remaining);
        n.active = false;
        return true;
    }
    n.outerPeak = gPeak;
    n.outerCapHigh = gCapHigh;
    n.outerCapLow = gCapLow;
    n.outerDeepest = gDeepest;
    gPeak = n.countAtEntry;
    gCapHigh = kNoneHigh;
    gCapLow = kNoneLow;
    gDeepest = 0;
    return false;
}

void MateCacheLeave(MateCacheNode& n, int32_t value) {
    if (!n.active) return;
    // Kept: what stores no line and does not depend on beta; and only when the count is back
    // where it was, as a node that stores no line leaves it.
    bool keep;
    if (n.mode & kShortestMate)
        keep = (n.mode & kDefender) != 0 || value == -1;
    else
        keep = value == -1 || value > 0;
    keep = keep && SolutionCount == n.countAtEntry;
    if (keep) {
        Entry fresh{};
        fresh.key = n.key;
        fresh.generation = gGeneration;
        fresh.peak = uint16_t(gPeak - n.countAtEntry) & 0x3FF;
        fresh.deepest = gDeepest == 0 ? 0 : uint16_t(gDeepest - n.ply + 1) & 0x3F;
        fresh.value = int8_t(value);
        fresh.remaining = uint8_t(n.remaining);
        fresh.capHigh = gCapHigh == kNoneHigh ? kNoCapHigh : int8_t(gCapHigh - n.ply);
        fresh.capLow = gCapLow == kNoneLow ? kNoCapLow : int8_t(gCapLow - n.ply);
        // The same node again, else a free or stale slot, else the slot with the least work.
        Entry* bucket = Bucket(n.index);
        Entry* slot = nullptr;
        for (Entry* e = bucket; e != bucket + kWays && slot == nullptr; ++e)
            if (Matches(*e, n) && Serves(*e, n.mode, n.remaining)) slot = e;
        for (Entry* e = bucket; e != bucket + kWays && slot == nullptr; ++e)
            if (e->generation != gGeneration) slot = e;
        if (slot == nullptr) {
            slot = bucket;
            for (Entry* e = bucket + 1; e != bucket + kWays; ++e)
                if (e->remaining < slot->remaining) slot = e;
        }
        *slot = fresh;
    }
    gPeak = std::max(n.outerPeak, gPeak);
    gCapHigh = std::max(n.outerCapHigh, gCapHigh);
    gCapLow = std::min(n.outerCapLow, gCapLow);
    gDeepest = std::max(n.outerDeepest, gDeepest);
}
