// The solver's tables, and the choice of the one mating line the mate-problem command shows.
//
// The search stores every full-length line of its proof, often dozens. The choice first drops
// the groups of lines in which the attacker, after some defender reply, could have mated faster,
// then keeps, in turn, the lines that leave the fewest pieces in the attacker's hand, that hold
// the fewest defender drops, the fewest attacker captures, and that leave the fewest attacker
// pieces on the board, and sorts what remains: at the first ply where two lines differ, a board
// move comes before a drop and a cheaper drop before a dearer one.
#include <algorithm>
#include <new>
#include <vector>

#include "rules/mate_cache.h"
#include "rules/mate_state.h"
#include "rules/move_rules.h"
#include "rules/position.h"

namespace {

int32_t gTableLines = 0;

// The length of the stored lines; the re-checks change MateDepth.
uint8_t LineLength = 0;

MateMove gBeforeFirstPly;

const MateMove& LineMove(int line, int ply) {
    return SolTable[line].slot[ply];
}

// Plays plies 1 to `plies` of a line (all of it when 0) with the solver's make.
void PlayLine(int line, int plies) {
    for (int i = 1; i <= kMateLongestLine && (plies == 0 || i <= plies); ++i) {
        const MateMove& m = LineMove(line, i);
        if (m.move.from == 0) break;
        ApplyMoveTimed(&m);
    }
}

// The index after the run of lines from `first` that share line first's move at ply k.
int GroupEnd(int k, int first, int end) {
    const Move& m = LineMove(first, k).move;
    int i = first + 1;
    while (i < end && LineMove(i, k).move == m) ++i;
    return i;
}

// 0 a mate of at most d plies exists on CurrentPos, -1 none.
int RecheckMateAtDepth(int d) {
    PlyCursor[0] = &gBeforeFirstPly;
    const Square king = FindKingSquare(kGoteKing);
    if (king == 0) return -1;
    MateKingSq = king;
    MateDepth = uint8_t(d);
    const int r = SearchMateRoot();
    // 1: not even a first check, so certainly no mate.
    return (r == -1 || r == 1) ? -1 : 0;
}

// 0 when the attacker, after plies 1 to k of line g, mates in two plies fewer than the line's
// remainder; -1 when not.
int PrefixHasShorterMate(int g, int k) {
    const GamePos saved = CurrentPos;
    PlayLine(g, k);
    const int r = RecheckMateAtDepth(LineLength - k - 2);
    CurrentPos = saved;
    return r == -1 ? -1 : 0;
}

// Lines first to end - 1 share their moves up to ply k - 1; appends those of the groups at ply
// k that have no faster mate.
void FilterLineGroups(int first, int end, int k, std::vector<int>& out) {
    for (int g = first; g < end;) {
        const int h = GroupEnd(k, g, end);
        if (PrefixHasShorterMate(g, k) != 0) {
            if (k + 3 >= LineLength || h - g == 1) {
                for (int i = g; i < h; ++i) out.push_back(i);
            } else {
                FilterLineGroups(g, h, k + 2, out);
            }
        }
        g = h;
    }
}

void SelectProperLines(int n, std::vector<int>& out) {
    if (n == 1) {
        out.push_back(0);
        return;
    }
    RecheckMode = 1;
    int k = 1;
    while (k <= LineLength && GroupEnd(k, 0, n) == n) ++k;
    if (k + 1 >= LineLength) {
        // The lines differ only in the defender's last reply (or not at all).
        for (int i = 0; i < n; ++i) out.push_back(i);
        return;
    }
    FilterLineGroups(0, n, k, out);
}

int CountAttackerHandAfter(int line) {
    const GamePos saved = CurrentPos;
    PlayLine(line, 0);
    int count = 0;
    for (int kind = kRook; kind <= kPawn; ++kind) count += CurrentPos.hands[HandIndex(kind, false)];
    CurrentPos = saved;
    return count;
}

int CountAttackerPiecesAfter(int line) {
    const GamePos saved = CurrentPos;
    PlayLine(line, 0);
    int count = 0;
    for (int s = kFirstSquare; s <= kLastSquare; ++s) {
        const Piece p = CurrentPos.board[s];
        if (IsSentePiece(p)) ++count;
    }
    CurrentPos = saved;
    return count;
}

// Defender drops: moves at even plies from a drop code.
int CountDefenderDrops(int line) {
    int count = 0;
    for (int i = 1; i <= kMateLongestLine && LineMove(line, i).move.from != 0; ++i)
        if (i % 2 == 0 && LineMove(line, i).move.from > kFirstDropCode) ++count;
    return count;
}

// Attacker captures: moves at odd plies that take a piece.
int CountAttackerCaptures(int line) {
    int count = 0;
    for (int i = 1; i <= kMateLongestLine && LineMove(line, i).move.from != 0; ++i)
        if (i % 2 == 1 && LineMove(line, i).move.captured != kNoCapture) ++count;
    return count;
}

int DropSortWeight(const MateMove* m) {
    return IsDropCode(m->move.from) ? 8 - BaseKind(m->move.piece) : 0;
}

// Keeps the lines with the smallest count.
template <typename Count>
std::vector<int> KeepSmallest(const std::vector<int>& lines, Count count) {
    std::vector<int> counts;
    counts.reserve(lines.size());
    for (int line : lines) counts.push_back(count(line));
    const int least = *std::min_element(counts.begin(), counts.end());
    std::vector<int> kept;
    for (size_t i = 0; i < lines.size(); ++i)
        if (counts[i] == least) kept.push_back(lines[i]);
    return kept;
}

// The order of the last stage. Two lines compare by the drop weights of their moves ply by ply,
// then by index: wherever two lines first differ in moves of different weight, this gives the
// order that weight gives; lines that first differ in moves of equal weight keep a fixed order
// instead of comparing equal, so the sort is well defined.
void SortLines(std::vector<int>& lines) {
    const int plies = LineLength;
    std::vector<std::vector<int>> weights(size_t(kMateMostChoiceLines) + 1);
    for (int line : lines) {
        std::vector<int>& w = weights[size_t(line)];
        for (int i = 1; i <= plies; ++i) w.push_back(DropSortWeight(&LineMove(line, i)));
    }
    std::stable_sort(lines.begin(), lines.end(), [&](int a, int b) {
        const std::vector<int>& wa = weights[size_t(a)];
        const std::vector<int>& wb = weights[size_t(b)];
        if (wa != wb) return wa < wb;
        return a < b;
    });
}

int ChooseAmong(int n) {
    // First: the groups without a faster mate. Should the grouping keep nothing (a proof tree
    // does not allow it), every stored line stays in the choice.
    std::vector<int> lines;
    SelectProperLines(n, lines);
    if (lines.empty())
        for (int i = 0; i < n; ++i) lines.push_back(i);
    if (lines.size() == 1) return lines[0];

    lines = KeepSmallest(lines, CountAttackerHandAfter);
    if (lines.size() == 1) return lines[0];
    lines = KeepSmallest(lines, CountDefenderDrops);
    if (lines.size() == 1) return lines[0];
    lines = KeepSmallest(lines, CountAttackerCaptures);
    if (lines.size() == 1) return lines[0];
    lines = KeepSmallest(lines, CountAttackerPiecesAfter);
    SortLines(lines);
    return lines[0];
}

}  // namespace

void AllocMateTables() {
    FreeMateTables();
    const int32_t lines = std::max(SolCapacity, int32_t(0));
    SolTable = new (std::nothrow) MateLine[size_t(lines)]();
    if (SolTable != nullptr) {
        gTableLines = lines;
        SolTableGote = SolTable + lines / 2;
    }
    PlyLists = new (std::nothrow) MatePlyList[kMatePlies]();
    AllocMateCache();
}

void FreeMateTables() {
    delete[] SolTable;
    delete[] PlyLists;
    SolTable = SolTableGote = nullptr;
    PlyLists = nullptr;
    gTableLines = 0;
    FreeMateCache();
}

int32_t MateTableLines() {
    return gTableLines;
}

int ChooseMateLine() {
    const int n = SolutionCount;
    if (SolTable == nullptr || PlyLists == nullptr) return kMateTableFull;
    if (n < 1 || n > kMateMostChoiceLines || n > gTableLines) return kMateTableFull;
    const GamePos saved = CurrentPos;
    LineLength = MateDepth;
    try {
        MateCacheScope cache;
        return ChooseAmong(n);
    } catch (const MateAbandon& a) {
        CurrentPos = saved;
        return a.code == kMateTableFull ? kMateTableFull : kMateInterrupted;
    } catch (const std::bad_alloc&) {
        CurrentPos = saved;
        return kMateTableFull;
    }
}
