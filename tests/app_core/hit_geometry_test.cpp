/*
 * Checks the window's geometry in both directions: which area and slot a pixel belongs to, and
 * which pixel stands for a square or hand code. Tables pin the edges of the areas, and points from
 * SquareToPixel are fed back into HitTest, so a change to one of the two that the other doesn't
 * follow fails here. The orientation is passed in with each call, and the tests share no state.
 * The button panel beside the board has its own table, without orientation.
 */
#include <gtest/gtest.h>

#include "app/core/board_canvas.h"

using namespace draw;

namespace {

struct HitCase {
    int x, y;
    bool flipped;
    int kind;
    int slot;  // not checked for nothing
};

// The test framework prints a failing parameter through this operator. It has to stay in the
// namespace of HitCase, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const HitCase& c) {
    return os << "(" << c.x << ", " << c.y << (c.flipped ? ") flipped" : ")");
}

class HitTestTable : public testing::TestWithParam<HitCase> {};

TEST_P(HitTestTable, FindsWhatLiesUnderThePoint) {
    const HitCase& c = GetParam();
    // A filler that the table never expects as a slot, so the test can tell a written slot from an
    // untouched one. After kHitNothing a caller must not read the slot.
    BoardHit hit{0x55, 0x55};
    HitTest(c.x, c.y, c.flipped, &hit);
    EXPECT_EQ(hit.kind, c.kind);
    if (c.kind == kHitNothing)
        EXPECT_EQ(hit.slot, 0x55) << "the slot is left unwritten";
    else
        EXPECT_EQ(hit.slot, c.slot);
}

constexpr int N = kHitNothing;

// Pairs of neighbouring pixels fix the borders: (160, 64) is still square 21, while (161, 65) is
// one column and one row on, 21 + 1 + 10 = 32. Flipping turns square s into 130 - s, so 21 becomes
// 109 and 65 stays. In the hands, slot 7 spans both columns, and the lower hand is the upper one
// turned by 180 degrees, which puts slot 7 at its top and slot 1 at the lower right.
INSTANTIATE_TEST_SUITE_P(
    Points, HitTestTable,
    testing::Values(
        // The board: the middle square maps to itself; the corners swap when flipped.
        HitCase{300, 200, false, kHitBoard, 65}, HitCase{300, 200, true, kHitBoard, 65},
        HitCase{130, 30, false, kHitBoard, 21}, HitCase{130, 30, true, kHitBoard, 109},
        HitCase{118, 30, false, kHitBoard, 21},  // left of the grid still column 0
        HitCase{114, 23, false, kHitBoard, 21}, HitCase{464, 400, false, kHitBoard, 109},
        HitCase{464, 400, true, kHitBoard, 21}, HitCase{160, 64, false, kHitBoard, 21},
        HitCase{161, 65, false, kHitBoard, 32}, HitCase{450, 30, false, kHitBoard, 29},
        HitCase{450, 30, true, kHitBoard, 101}, HitCase{130, 390, false, kHitBoard, 101},
        HitCase{300, 22, false, N, 0}, HitCase{300, 401, false, N, 0},
        // The upper hand: gote's unflipped, sente's flipped.
        HitCase{30, 20, false, kHitGoteHand, 1}, HitCase{61, 20, false, kHitGoteHand, 2},
        HitCase{60, 20, false, kHitGoteHand, 1}, HitCase{30, 60, false, kHitGoteHand, 3},
        HitCase{100, 60, false, kHitGoteHand, 4}, HitCase{30, 133, false, kHitGoteHand, 5},
        HitCase{100, 100, false, kHitGoteHand, 6}, HitCase{30, 134, false, kHitGoteHand, 7},
        HitCase{100, 134, false, kHitGoteHand, 7}, HitCase{30, 173, false, kHitGoteHand, 7},
        HitCase{30, 20, true, kHitSenteHand, 1}, HitCase{100, 150, true, kHitSenteHand, 7},
        HitCase{30, 174, false, N, 0}, HitCase{30, 13, false, N, 0},
        // The lower hand: sente's unflipped, gote's flipped.
        HitCase{500, 290, false, kHitSenteHand, 7}, HitCase{560, 290, false, kHitSenteHand, 7},
        HitCase{500, 291, false, kHitSenteHand, 6}, HitCase{560, 291, false, kHitSenteHand, 5},
        HitCase{540, 350, false, kHitSenteHand, 4}, HitCase{541, 350, false, kHitSenteHand, 3},
        HitCase{500, 371, false, kHitSenteHand, 2}, HitCase{560, 409, false, kHitSenteHand, 1},
        HitCase{560, 413, false, kHitSenteHand, 1}, HitCase{560, 370, false, kHitSenteHand, 3},
        HitCase{560, 300, true, kHitGoteHand, 5}, HitCase{500, 260, true, kHitGoteHand, 7},
        HitCase{486, 300, false, N, 0}, HitCase{500, 250, false, N, 0},
        // The piece box of board editing.
        HitCase{30, 210, false, N, 0}, HitCase{30, 211, false, kHitBoxLeft, 0},
        HitCase{59, 250, false, kHitBoxLeft, 1}, HitCase{60, 250, false, kHitBoxRight, 1},
        HitCase{70, 390, false, kHitBoxRight, 4}, HitCase{10, 330, true, kHitBoxLeft, 3},
        HitCase{30, 200, false, N, 0},
        // Between the areas and outside the picture.
        HitCase{470, 100, false, N, 0}, HitCase{486, 300, true, N, 0},
        HitCase{500, 200, false, N, 0}, HitCase{-1, 100, false, N, 0},
        HitCase{560, 414, false, N, 0}, HitCase{600, 300, false, N, 0},
        HitCase{560, 5000, false, N, 0}, HitCase{30, 412, false, N, 0}));

// Every square of the board is hit at its own middle, in both orientations.
TEST(SquareToPixel, EverySquaresMiddleHitsItself) {
    for (bool flipped : {false, true})
        for (int rank = 1; rank <= 9; ++rank)
            for (int file = 1; file <= 9; ++file) {
                const int s = MakeSquare(file, rank);
                // Starts outside the picture, so coordinates left unwritten can't hit a square by
                // chance.
                int x = -1, y = -1;
                ASSERT_TRUE(SquareToPixel(s, flipped, &x, &y));
                BoardHit hit{};
                HitTest(x, y, flipped, &hit);
                EXPECT_EQ(hit.kind, kHitBoard);
                EXPECT_EQ(hit.slot, s) << "flipped " << flipped;
            }
}

// The points lie 38 pixels apart across and 42 down, starting from (143, 44): square 65 is four
// steps each way, 143 + 152 = 295 and 44 + 168 = 212. Flipped, 21 and 109 trade places.
TEST(SquareToPixel, SquaresLieInTheMiddleOfTheirCells) {
    struct {
        int square;
        bool flipped;
        int x, y;
    } cases[] = {
        {21, false, 143, 44},  {29, false, 447, 44}, {109, false, 447, 380}, {101, false, 143, 380},
        {65, false, 295, 212}, {21, true, 447, 380}, {109, true, 143, 44},   {65, true, 295, 212},
    };
    for (auto& c : cases) {
        int x = 0, y = 0;
        EXPECT_TRUE(SquareToPixel(c.square, c.flipped, &x, &y));
        EXPECT_EQ(x, c.x) << c.square;
        EXPECT_EQ(y, c.y) << c.square;
    }
}

TEST(SquareToPixel, HandSlotsAreWhereTheirFirstPieceStands) {
    // Entry 0 is blank because hand slots start at 1. The lower points are the upper ones turned:
    // x values add up to 582 and y values to 424, as for slot 7 with 504 + 78 and 270 + 154.
    struct {
        int x, y;
    } lower[8] = {{},         {558, 390}, {504, 390}, {558, 350},
                  {504, 350}, {558, 310}, {504, 310}, {504, 270}},
      upper[8] = {{}, {24, 34}, {78, 34}, {24, 74}, {78, 74}, {24, 114}, {78, 114}, {78, 154}};
    for (int k = 1; k <= 7; ++k) {
        int x = 0, y = 0;
        SquareToPixel(0xE0 + k, false, &x, &y);
        EXPECT_EQ(x, lower[k].x) << "sente " << k;
        EXPECT_EQ(y, lower[k].y) << "sente " << k;
        SquareToPixel(0xF0 + k, true, &x, &y);
        EXPECT_EQ(x, lower[k].x) << "gote flipped " << k;
        EXPECT_EQ(y, lower[k].y);
        SquareToPixel(0xF0 + k, false, &x, &y);
        EXPECT_EQ(x, upper[k].x) << "gote " << k;
        EXPECT_EQ(y, upper[k].y) << "gote " << k;
        SquareToPixel(0xE0 + k, true, &x, &y);
        EXPECT_EQ(x, upper[k].x) << "sente flipped " << k;
        EXPECT_EQ(y, upper[k].y);
        // The point lies on the slot it stands for (the upper pawns' point too).
        BoardHit hit{};
        SquareToPixel(0xE0 + k, false, &x, &y);
        HitTest(x, y, false, &hit);
        EXPECT_EQ(hit.kind, kHitSenteHand);
        EXPECT_EQ(hit.slot, k);
        SquareToPixel(0xF0 + k, false, &x, &y);
        HitTest(x, y, false, &hit);
        EXPECT_EQ(hit.kind, kHitGoteHand);
        EXPECT_EQ(hit.slot, k);
    }
}

TEST(SquareToPixel, OtherCodesWriteNothing) {
    // Border codes, the neighbours of the hand ranges 1 to 7, and values that don't fit a byte.
    // 300 cut to a byte would be 44, a real square, so the range has to be checked on the full
    // int.
    for (int code : {0, 20, 30, 110, 131, 0xE0, 0xE8, 0xEF, 0xF0, 0xF8, 0xFF, -1, 300}) {
        int x = 7, y = 9;
        EXPECT_FALSE(SquareToPixel(code, false, &x, &y)) << code;
        EXPECT_FALSE(SquareToPixel(code, true, &x, &y)) << code;
        EXPECT_EQ(x, 7);
        EXPECT_EQ(y, 9);
    }
}

TEST(PanelButtons, TheLiveAreaAndItsButtons) {
    struct Case {
        int x, y, button;
    };
    // Two columns of 54 pixels start at x = 486 and five rows of 21 at y = 142; the button is 2 *
    // row + column. (560, 184) is row 2, column 1, so button 5. The area ends before x = 594 and y
    // = 247.
    const Case cases[] = {
        {486, 142, 0},  {539, 142, 0},  {540, 142, 1},  {593, 142, 1}, {594, 142, -1},
        {485, 150, -1}, {500, 141, -1}, {500, 162, 0},  {500, 163, 2}, {560, 170, 3},
        {560, 184, 5},  {500, 205, 6},  {560, 225, 7},  {486, 226, 8}, {593, 246, 9},
        {500, 247, -1}, {593, 248, -1}, {600, 200, -1}, {0, 0, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(PanelButtonAt(c.x, c.y), c.button) << c.x << ", " << c.y;
}

}  // namespace
