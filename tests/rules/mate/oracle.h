// A brute-force rules oracle for the mate solver's tests, written apart from the code under
// test: its own move geometry, attack test, legal move generator and make, all on a copy of a
// position. Slow and simple on purpose.
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "rules/types.h"

namespace oracle {

inline bool OnBoard(int s) {
    return s >= 21 && s <= 109 && s % 10 != 0;
}
inline int Rank(int s) {
    return s / 10 - 1;
}
inline int File(int s) {
    return 10 - s % 10;
}
inline bool IsSente(uint8_t p) {
    return p != 8 && p != 11 && (p & 0x10) == 0;
}
inline bool IsGote(uint8_t p) {
    return p != 8 && p != 11 && (p & 0x10) != 0;
}
inline bool IsSide(uint8_t p, bool sente) {
    return sente ? IsSente(p) : IsGote(p);
}

struct Reach {
    std::vector<int> steps;
    std::vector<int> slides;
};

// Sente's moves of each piece code (0 to 15) as square offsets: forward is -10, toward file 1 is
// +1. Gote's are the same negated.
inline const Reach& ReachOf(int code) {
    static const std::vector<Reach> table = [] {
        const std::vector<int> king = {-11, -10, -9, -1, +1, +9, +10, +11};
        const std::vector<int> gold = {-11, -10, -9, -1, +1, +10};
        const std::vector<int> silver = {-11, -10, -9, +9, +11};
        const std::vector<int> orth = {-10, +10, -1, +1};
        const std::vector<int> diag = {-11, -9, +9, +11};
        std::vector<Reach> t(16);
        t[0] = {king, {}};
        t[1] = {{}, orth};
        t[2] = {{}, diag};
        t[3] = {gold, {}};
        t[4] = {silver, {}};
        t[5] = {{-21, -19}, {}};
        t[6] = {{}, {-10}};
        t[7] = {{-10}, {}};
        t[9] = {diag, orth};
        t[10] = {orth, diag};
        for (int c = 12; c <= 15; ++c) t[c] = {gold, {}};
        return t;
    }();
    return table[size_t(code & 15)];
}

// The squares the piece on s reaches (own pieces included), as a list.
inline std::vector<int> Targets(const GamePos& pos, int s) {
    const uint8_t p = pos.board[size_t(s)];
    const int sign = (p & 0x10) ? -1 : 1;
    const Reach& r = ReachOf(p & 15);
    std::vector<int> out;
    for (int d : r.steps)
        if (OnBoard(s + sign * d)) out.push_back(s + sign * d);
    for (int d : r.slides) {
        for (int t = s + sign * d; OnBoard(t); t += sign * d) {
            out.push_back(t);
            if (pos.board[size_t(t)] != 8) break;
        }
    }
    return out;
}

inline bool Attacked(const GamePos& pos, int sq, bool bySente) {
    for (int s = 21; s <= 109; ++s) {
        if (!OnBoard(s) || !IsSide(pos.board[size_t(s)], bySente)) continue;
        for (int t : Targets(pos, s))
            if (t == sq) return true;
    }
    return false;
}

inline int KingSquare(const GamePos& pos, bool sente) {
    for (int s = 21; s <= 109; ++s)
        if (OnBoard(s) && pos.board[size_t(s)] == (sente ? 0 : 0x10)) return s;
    return 0;
}

inline bool InCheck(const GamePos& pos, bool sente) {
    const int k = KingSquare(pos, sente);
    return k != 0 && Attacked(pos, k, !sente);
}

// The make, written apart from ApplyMove.
inline GamePos After(const GamePos& pos, const Move& m) {
    GamePos q = pos;
    if (m.from >= 110) {
        const bool gote = m.from >= 0xF0;
        const int kind = m.piece & 7;
        q.hands[size_t(2 * kind + (gote ? 1 : 0))]--;
        q.board[m.to] = uint8_t(kind | (gote ? 0x10 : 0));
    } else {
        uint8_t p = uint8_t(m.piece & 0x7F);
        if (m.piece & 0x80) p |= 0x08;
        q.board[m.from] = 8;
        if (m.captured != 8) {
            const bool capturedGote = (m.captured & 0x10) != 0;
            q.hands[size_t(2 * (m.captured & 7) + (capturedGote ? 0 : 1))]++;
        }
        q.board[m.to] = p;
    }
    return q;
}

// A piece of this code standing on `to` could never move again.
inline bool Dead(int code, int to, bool sente) {
    const int rank = sente ? Rank(to) : 10 - Rank(to);
    switch (code & 0x0F) {
        case 5:
            return rank <= 2;
        case 6:
        case 7:
            return rank <= 1;
        default:
            return false;
    }
}

inline bool InZone(int s, bool sente) {
    return sente ? Rank(s) <= 3 : Rank(s) >= 7;
}

inline bool CanPromote(uint8_t p) {
    const int c = p & 15;
    return !(c & 8) && c != 0 && c != 3;
}

struct Options {
    bool pawnDropMateIsIllegal = true;
};

std::vector<Move> LegalMoves(const GamePos& pos, bool sente, Options opt = {});

// Every move of the side by the piece rules, without the test for its own king.
inline std::vector<Move> PseudoMoves(const GamePos& pos, bool sente) {
    std::vector<Move> out;
    for (int s = 21; s <= 109; ++s) {
        if (!OnBoard(s)) continue;
        const uint8_t p = pos.board[size_t(s)];
        if (!IsSide(p, sente)) continue;
        for (int t : Targets(pos, s)) {
            const uint8_t there = pos.board[size_t(t)];
            if (IsSide(there, sente)) continue;
            const Move plain{uint8_t(s), p, uint8_t(t), there};
            if (CanPromote(p) && (InZone(s, sente) || InZone(t, sente)))
                out.push_back(Move{uint8_t(s), uint8_t(p | 0x80), uint8_t(t), there});
            if (!Dead(p, t, sente)) out.push_back(plain);
        }
    }
    for (int kind = 1; kind <= 7; ++kind) {
        if (pos.hands[size_t(2 * kind + (sente ? 0 : 1))] == 0) continue;
        for (int t = 21; t <= 109; ++t) {
            if (!OnBoard(t) || pos.board[size_t(t)] != 8 || Dead(kind, t, sente)) continue;
            if (kind == 7) {
                bool twoPawns = false;
                for (int r = 1; r <= 9; ++r)
                    if (pos.board[size_t(10 * r + 20 - File(t))] == (sente ? 7 : 0x17))
                        twoPawns = true;
                if (twoPawns) continue;
            }
            out.push_back(
                Move{uint8_t((sente ? 0xE0 : 0xF0) + kind), uint8_t(kind), uint8_t(t), 8});
        }
    }
    return out;
}

inline std::vector<Move> LegalMoves(const GamePos& pos, bool sente, Options opt) {
    std::vector<Move> out;
    for (const Move& m : PseudoMoves(pos, sente)) {
        const GamePos q = After(pos, m);
        if (InCheck(q, sente)) continue;
        if (opt.pawnDropMateIsIllegal && m.from >= 110 && (m.piece & 7) == 7 &&
            InCheck(q, !sente) && LegalMoves(q, !sente, opt).empty())
            continue;
        out.push_back(m);
    }
    return out;
}

// Legal sente moves that leave the gote king attacked.
inline std::vector<Move> LegalChecks(const GamePos& pos, Options opt = {}) {
    std::vector<Move> out;
    for (const Move& m : LegalMoves(pos, true, opt))
        if (InCheck(After(pos, m), false)) out.push_back(m);
    return out;
}

// Whether sente mates within `plies` (odd) plies, playing only checks, against every legal
// defence (every interposition counts, futile or not).
inline bool MatesWithin(const GamePos& pos, int plies) {
    if (plies < 1) return false;
    for (const Move& c : LegalChecks(pos)) {
        const GamePos q = After(pos, c);
        const std::vector<Move> replies = LegalMoves(q, false);
        bool all = true;
        for (const Move& r : replies) {
            if (!MatesWithin(After(q, r), plies - 2)) {
                all = false;
                break;
            }
        }
        if (all) return true;
    }
    return false;
}

// The shortest mate length up to `most` plies, 0 when none.
inline int MateLength(const GamePos& pos, int most) {
    for (int n = 1; n <= most; n += 2)
        if (MatesWithin(pos, n)) return n;
    return 0;
}

inline bool SameMoveSet(std::vector<Move> a, std::vector<Move> b) {
    auto key = [](const Move& m) {
        return (uint32_t(m.from) << 24) | (uint32_t(m.piece) << 16) | (uint32_t(m.to) << 8) |
               m.captured;
    };
    auto less = [&](const Move& x, const Move& y) { return key(x) < key(y); };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    return a == b;
}

}  // namespace oracle
