// Small random positions around a gote king, for comparing the generators with the oracle.
#pragma once
#include <algorithm>
#include <random>

#include "tests/rules/fixtures.h"
#include "tests/rules/mate/oracle.h"

namespace matetest {

struct RandomPositionShape {
    int goteKingFiles = 9;  // the king stands on files 1 to this
    int goteKingRanks = 3;  // and ranks 1 to this
    int gotePieces = 3;     // at most this many gote pieces besides the king
    int sentePieces = 4;    // at most this many sente pieces besides the king
    int senteHand = 3;      // at most this many pieces in sente's hand
    int goteHand = 3;       // at most this many in gote's hand
    bool senteKing = true;  // a sente king somewhere in ranks 7 to 9
};

// A position with the pieces placed at random within the piece counts of a set, no piece that
// could never move, no two unpromoted pawns of a side on a file. Kings may stand in check.
inline GamePos RandomPosition(std::mt19937& rng, const RandomPositionShape& shape) {
    GamePos pos = rulestest::EmptyPos();
    int pool[8] = {0, 2, 2, 4, 4, 4, 4, 18};
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const int kf = uniform(1, shape.goteKingFiles), kr = uniform(1, shape.goteKingRanks);
    pos.board[MakeSquare(kf, kr)] = kGoteKing;
    if (shape.senteKing) pos.board[MakeSquare(uniform(1, 9), uniform(7, 9))] = kSenteKing;
    auto pawnOnFile = [&](int file, Piece pawn) {
        for (int r = 1; r <= 9; ++r)
            if (pos.board[MakeSquare(file, r)] == pawn) return true;
        return false;
    };
    auto place = [&](bool gote) {
        for (int attempt = 0; attempt < 30; ++attempt) {
            const int kind = uniform(1, 7);
            if (pool[kind] == 0) continue;
            const int f = std::clamp(kf + uniform(-3, 3), 1, 9);
            const int r = std::clamp(kr + uniform(gote ? -2 : -1, gote ? 2 : 5), 1, 9);
            const int s = MakeSquare(f, r);
            if (pos.board[size_t(s)] != kEmpty) continue;
            Piece p = Piece(kind);
            if (kind != kGold && uniform(0, 5) == 0) p |= kPromotedBit;
            if (gote) p |= kGoteBit;
            if (!(p & kPromotedBit) && oracle::Dead(p, s, !gote)) continue;
            if (p == kPawn && pawnOnFile(f, kPawn)) continue;
            if (p == (kGoteBit | kPawn) && pawnOnFile(f, kGoteBit | kPawn)) continue;
            pos.board[size_t(s)] = p;
            --pool[kind];
            return;
        }
    };
    for (int i = uniform(0, shape.gotePieces); i > 0; --i) place(true);
    for (int i = uniform(1, shape.sentePieces); i > 0; --i) place(false);
    auto hand = [&](int count, bool gote) {
        for (int i = uniform(0, count); i > 0; --i) {
            const int kind = uniform(1, 7);
            if (pool[kind] == 0) continue;
            --pool[kind];
            ++pos.hands[size_t(HandIndex(kind, gote))];
        }
    };
    hand(shape.senteHand, false);
    hand(shape.goteHand, true);
    return pos;
}

}  // namespace matetest
