// The two set-up positions, byte for byte.
#include "app/core/setups.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Short names for the cells of the table. A gote piece is the plain code with G set, so G | 7 is
// the counterpart of 7. Code 0 is a king, which is why an empty cell has a code of its own.
constexpr uint8_t X = kOffBoard, E = kEmpty, G = kGoteBit;

// The even-game board written out cell by cell, ten cells a row.
constexpr uint8_t kEvenBoard[132] = {
    X, X,     X,     X,     X,     X,     X,     X,     X,     X,      // 0-9
    X, X,     X,     X,     X,     X,     X,     X,     X,     X,      // 10-19
    X, G | 6, G | 5, G | 4, G | 3, G | 0, G | 3, G | 4, G | 5, G | 6,  // 20-29: 一
    X, E,     G | 1, E,     E,     E,     E,     E,     G | 2, E,      // 30-39: 二
    X, G | 7, G | 7, G | 7, G | 7, G | 7, G | 7, G | 7, G | 7, G | 7,  // 40-49: 三
    X, E,     E,     E,     E,     E,     E,     E,     E,     E,      // 四
    X, E,     E,     E,     E,     E,     E,     E,     E,     E,      // 五
    X, E,     E,     E,     E,     E,     E,     E,     E,     E,      // 六
    X, 7,     7,     7,     7,     7,     7,     7,     7,     7,      // 七
    X, E,     2,     E,     E,     E,     E,     E,     1,     E,      // 八
    X, 6,     5,     4,     3,     0,     3,     4,     5,     6,      // 九
    X, X,     X,     X,     X,     X,     X,     X,     X,     X,      // 110-119
    X, X,     X,     X,     X,     X,     X,     X,     X,     X,      // 120-129
    X, X,
};

TEST(SetupPositions, EvenGameByteForByte) {
    GamePos pos;
    // A known filler in every byte makes a cell or hand count that BuildEvenGame leaves unwritten
    // show up as a difference.
    std::memset(&pos, 0x5A, sizeof pos);
    uint8_t box[8];
    std::memset(box, 3, sizeof box);
    BuildEvenGame(pos, box);
    EXPECT_EQ(0, std::memcmp(pos.board.data(), kEvenBoard, 132));
    for (uint8_t h : pos.hands) EXPECT_EQ(h, 0);
    for (uint8_t b : box) EXPECT_EQ(b, 0);
    // 20 pieces a side, the kings on 5九 and 5一.
    int sente = 0, gote = 0;
    // The range also crosses the edge cells 30, 40 and so on up to 100, so the loop has to skip
    // kOffBoard as well as kEmpty.
    for (int s = kFirstSquare; s <= kLastSquare; ++s) {
        const Piece p = pos.board[s];
        if (p == kEmpty || p == kOffBoard) continue;
        (IsGotePiece(p) ? gote : sente)++;
    }
    EXPECT_EQ(sente, 20);
    EXPECT_EQ(gote, 20);
    EXPECT_EQ(pos.board[105], kSenteKing);
    EXPECT_EQ(pos.board[25], kGoteKing);
}

TEST(SetupPositions, MateProblemByteForByte) {
    GamePos pos;
    uint8_t box[8];
    BuildEvenGame(pos, box);
    // BuildMateProblem leaves this pair as it finds it, so the comparison of all 16 hand bytes
    // needs both to be 0 beforehand.
    pos.hands[0] = 0;
    pos.hands[1] = 0;
    BuildMateProblem(pos, box);
    uint8_t want[132];
    std::memcpy(want, kEvenBoard, 132);
    for (int s = 21; s <= 109; ++s)
        if (s % 10 != 0) want[s] = E;
    want[25] = G | 0;
    EXPECT_EQ(0, std::memcmp(pos.board.data(), want, 132));
    // Piece code k has its two counts at 2k and 2k + 1. Pawns, code 7, are at 14 and 15, with all
    // 18 in the second.
    const uint8_t hands[16] = {0, 0, 0, 2, 0, 2, 0, 4, 0, 4, 0, 4, 0, 4, 0, 18};
    EXPECT_EQ(0, std::memcmp(pos.hands.data(), hands, 16));
    const uint8_t wantBox[8] = {1, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(0, std::memcmp(box, wantBox, 8));
    // With the board and the hands the piece box accounts for all 40 pieces.
    int pieces = box[0];
    // The hands add up to 38; the king in the box and the one on the board make 40.
    for (uint8_t h : pos.hands) pieces += h;
    for (int s = 21; s <= 109; ++s) pieces += (pos.board[s] != E && pos.board[s] != X);
    EXPECT_EQ(pieces, 40);
}

TEST(SetupPositions, MateProblemLeavesOffBoardCellsAndTheKingsPair) {
    GamePos pos;
    std::memset(&pos, 0x33, sizeof pos);
    // A null box is accepted: the position is built without box counts being stored.
    BuildMateProblem(pos, nullptr);
    EXPECT_EQ(pos.board[0], 0x33);
    EXPECT_EQ(pos.board[30], 0x33);
    EXPECT_EQ(pos.board[131], 0x33);
    EXPECT_EQ(pos.hands[0], 0x33);
    EXPECT_EQ(pos.hands[1], 0x33);
}

}  // namespace
