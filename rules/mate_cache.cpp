#include "rules/mate_cache.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "rules/mate_state.h"
#include "rules/position.h"

namespace {

// Random numbers for the position keys: each entry gives the key and its check word.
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

struct Entry {
    uint64_t key;
    uint32_t check;
    uint32_t generation;  // 0: never used
    uint16_t peak;        // the most lines stored at once above the count at entry
    int8_t value;
    uint8_t remaining;
    uint8_t mode;
    int8_t capHigh;  // the highest limit probed that passed, relative to the node's ply
    int8_t capLow;   // the lowest limit probed that failed, relative to the node's ply
};

constexpr int kWays = 4;
constexpr size_t kBuckets = size_t(1) << 17;
constexpr int kPlaceholderLimitMost = 34;
constexpr int8_t kNoCapHigh = INT8_MIN;
constexpr int8_t kNoCapLow = INT8_MAX;
// The tracking's marks for "no probe yet", far outside any relative or absolute limit.
constexpr int kNoneHigh = -1000;
constexpr int kNoneLow = 1000;

Entry* gTable = nullptr;
uint32_t gGeneration = 0;
int gScopes = 0;

// What the node being searched has done so far: the most lines stored at once, and the
// futile-interposition test's probes of its absolute limit (absolute plies).
int32_t gPeak = 0;
int gCapHigh = kNoneHigh;
int gCapLow = kNoneLow;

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

void PositionKey(uint8_t extra, uint64_t* key, uint32_t* check) {
#ifndef NDEBUG
    uint64_t k, c;
    BoardKeys(&k, &c);
    assert(k == gBoardKey && c == gBoardCheck && "a change of the board went past the keys");
#endif
    const KeyPair& g = gKeys.goteKing[MateKingSq];
    const KeyPair& s = gKeys.senteKing[SenteKingSq];
    const KeyPair& x = gKeys.extra[extra];
    *key = gBoardKey ^ g.key ^ s.key ^ x.key;
    *check = uint32_t((gBoardCheck ^ g.check ^ s.check ^ x.check) >> 32);
}

Entry* Bucket(uint64_t key) {
    return gTable + (size_t(key) & (kBuckets - 1)) * kWays;
}

bool Matches(const Entry& e, const MateCacheNode& n) {
    return e.generation == gGeneration && e.key == n.key && e.check == n.check &&
           e.remaining == n.remaining && e.mode == n.mode;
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
    gTable = static_cast<Entry*>(std::calloc(kBuckets * kWays, sizeof(Entry)));
    gGeneration = 0;
}

void FreeMateCache() {
    std::free(gTable);
    gTable = nullptr;
}

MateCacheScope::MateCacheScope() {
    if (gScopes++ == 0 && gTable != nullptr) {
        if (++gGeneration == 0) {
            // After 2^32 searches the marks come round again: forget every entry.
            std::fill(gTable, gTable + kBuckets * kWays, Entry{});
            gGeneration = 1;
        }
        gPeak = SolutionCount;
        gCapHigh = kNoneHigh;
        gCapLow = kNoneLow;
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

// Mode bits of an entry.
constexpr int kShortestMate = 1;
constexpr int kDefender = 2;

bool MateCacheEnter(MateCacheNode& n, MateNodeKind kind, int remaining, uint8_t extra,
                    int32_t* value) {
    if (gScopes == 0 || gTable == nullptr) return false;
    n.active = true;
    n.ply = MatePly;
    n.remaining = remaining;
    n.mode =
        (RecheckMode != 0 ? kShortestMate : 0) | (kind == MateNodeKind::kDefender ? kDefender : 0);
    n.countAtEntry = SolutionCount;
    PositionKey(extra, &n.key, &n.check);
    for (Entry* e = Bucket(n.key); e != Bucket(n.key) + kWays; ++e) {
        if (!Matches(*e, n)) continue;
        if (!CapHolds(*e, n.ply) || n.countAtEntry + e->peak > MateHalfRoom()) break;
        gPeak = std::max(gPeak, n.countAtEntry + e->peak);
        if (e->capHigh != kNoCapHigh) gCapHigh = std::max(gCapHigh, e->capHigh + n.ply);
        if (e->capLow != kNoCapLow) gCapLow = std::min(gCapLow, e->capLow + n.ply);
        *value = e->value;
        n.active = false;
        return true;
    }
    n.outerPeak = gPeak;
    n.outerCapHigh = gCapHigh;
    n.outerCapLow = gCapLow;
    gPeak = n.countAtEntry;
    gCapHigh = kNoneHigh;
    gCapLow = kNoneLow;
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
        fresh.check = n.check;
        fresh.generation = gGeneration;
        fresh.peak = uint16_t(gPeak - n.countAtEntry);
        fresh.value = int8_t(value);
        fresh.remaining = uint8_t(n.remaining);
        fresh.mode = uint8_t(n.mode);
        fresh.capHigh = gCapHigh == kNoneHigh ? kNoCapHigh : int8_t(gCapHigh - n.ply);
        fresh.capLow = gCapLow == kNoneLow ? kNoCapLow : int8_t(gCapLow - n.ply);
        // The same node again, else a free or stale slot, else the slot with the least work.
        Entry* bucket = Bucket(n.key);
        Entry* slot = nullptr;
        for (Entry* e = bucket; e != bucket + kWays && slot == nullptr; ++e)
            if (Matches(*e, n)) slot = e;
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
}
