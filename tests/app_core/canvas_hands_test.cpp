/*
 * Draws board cells, hand slots, the piece box, 16 x 16 glyphs and held-piece pictures into memory
 * buffers and compares the pixels. The tests share the fixture's screen, background, sprites, save
 * block and list of marked rectangles. A test sets the screen to the background or to a marker
 * such as 99, calls the canvas, then reads pixels or the whole buffer. Where a picture has several
 * parts, the expected one is built with simpler canvas calls and copied, and the screen is reset
 * before the call under test. Screen and sprites store their lowest row first, so y turns into H -
 * 1 - y.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/app_core/canvas_fixture.h"

using namespace canvas_test;
using draw::Rect;

namespace {

using Hands = CanvasFixture;

// Works in two passes: the 132 cells become off-board, then the real squares become empty. The
// border must not stay at the zero of GamePos{}, because code 0 is itself a drawable sprite.
GamePos EmptyPosition() {
    GamePos pos{};
    pos.board.fill(kOffBoard);
    for (int s = 0; s < 132; ++s)
        if (IsBoardSquare(s)) pos.board[s] = kEmpty;
    return pos;
}

// ---------------------------------------------------------------------------------------------
// A redrawn cell against a pixel fixture

class CellFixture : public Hands {
protected:
    // A small pawn: '#' outline 50, 'r' red 57, '.' the transparent value 48.
    static constexpr const char* kPawnArt[] = {"#####", "#rrr#", "#r.r#", "#####"};

    // 0 and 48 both have zero in their low four bits, which is what makes a sprite pixel
    // transparent. 50 and 57 do not, and reach the screen unchanged.
    static uint8_t Value(char c) { return c == '#' ? 50 : c == 'r' ? 57 : c == '.' ? 48 : 0; }

    CellFixture() {
        // Sprite 7 holds the pawn at rows 3-6, columns 5-9; sprite 23 the same turned.
        std::fill(sprites.begin() + 7 * 1440, sprites.begin() + 8 * 1440, 0);
        std::fill(sprites.begin() + 23 * 1440, sprites.begin() + 24 * 1440, 0);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 5; ++j) {
                const uint8_t v = Value(kPawnArt[i][j]);
                // A sprite is 36 x 40 bytes with the bottom row first, so the art's top left
                // pixel, row 3 and column 5, goes to 7 * 1440 + 36 * 36 + 5.
                sprites[7 * 1440 + (39 - (3 + i)) * 36 + 5 + j] = v;
                // Half a turn moves row r, column c to row 39 - r, column 35 - c. Counting rows
                // from the bottom cancels the 39, so row 3 is simply stored as row 3.
                sprites[23 * 1440 + (3 + i) * 36 + (35 - (5 + j))] = v;  // row 39 - r from the top
            }
        // A plain wood of value 5 under both corner cells.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; x += 2) {
                // The wood is 42 rows high, the distance between ranks, while a cell draws 40. A
                // cell drawn too tall would copy wood into the two spare rows, 63 and 64 in the
                // upper cell.
                const bool cell = (y >= 23 && y < 65 && x >= 124 && x < 160) ||
                                  (y >= 359 && y < 401 && x >= 428 && x < 464);
                // The background packs two pixels into a byte, hence the step of two in x; 0x55
                // gives both of them the value 5.
                if (cell) background[(H - 1 - y) * (W / 2) + x / 2] = 0x55;
            }
        // Neither the wood nor the pawn contains 99, so an 'x' in Region means that the pixel was
        // not written.
        std::fill(screen.begin(), screen.end(), 99);
    }

    // The picture at (x0 + column, y0 + row) as text: 'w' wood, '#' and 'r' the piece, 'x' the
    // untouched screen.
    std::string Region(int x0, int y0, int w, int h) {
        // Rows are read from the top, so a failed comparison prints as a picture; '?' stands for a
        // value from none of the expected sources.
        std::string s;
        for (int i = 0; i < h; ++i) {
            for (int j = 0; j < w; ++j) {
                const uint8_t v = Px(x0 + j, y0 + i);
                s += v == 5 ? 'w' : v == 50 ? '#' : v == 57 ? 'r' : v == 99 ? 'x' : '?';
            }
            s += '\n';
        }
        return s;
    }
};

TEST_F(CellFixture, SquareNineOneUpright) {
    GamePos pos = EmptyPosition();
    pos.board[21] = kPawn;
    Canvas().RedrawCell(21, pos, false);
    // The region starts two columns left of the cell to show its edge. The pawn's column 5 lies at
    // x 124 + 5 = 129, the eighth character, and the transparent pixel in its middle lets the wood
    // through.
    EXPECT_EQ(Region(122, 23, 14, 9),
              "xxwwwwwwwwwwww\n"
              "xxwwwwwwwwwwww\n"
              "xxwwwwwwwwwwww\n"
              "xxwwwww#####ww\n"
              "xxwwwww#rrr#ww\n"
              "xxwwwww#rwr#ww\n"
              "xxwwwww#####ww\n"
              "xxwwwwwwwwwwww\n"
              "xxwwwwwwwwwwww\n");
    EXPECT_EQ(Region(124, 63, 4, 1), "xxxx\n");  // below the 40 rows
    ExpectBackground({136, 23, 160, 63});
}

TEST_F(CellFixture, SquareNineOneFlippedIsTheBottomRightCellTurned) {
    GamePos pos = EmptyPosition();
    pos.board[21] = kPawn;
    Canvas().RedrawCell(21, pos, true);
    // The cell is now at (428, 359). The pawn's rows 3-6 become 36-33, ending at y 392 at the top,
    // and its columns 5-9 become 30-26, starting at x 454: the third line and third character
    // here.
    EXPECT_EQ(Region(452, 390, 14, 9),
              "wwwwwwwwwwwwxx\n"
              "wwwwwwwwwwwwxx\n"
              "ww#####wwwwwxx\n"
              "ww#rwr#wwwwwxx\n"
              "ww#rrr#wwwwwxx\n"
              "ww#####wwwwwxx\n"
              "wwwwwwwwwwwwxx\n"
              "wwwwwwwwwwwwxx\n"
              "wwwwwwwwwwwwxx\n");
    EXPECT_EQ(Px(124 + 20, 23 + 20), 99) << "the unflipped cell is not drawn";
    EXPECT_EQ(marks.back(), (Rect{428, 359, 464, 399}));
}

TEST_F(CellFixture, EmptySquareShowsTheWood) {
    GamePos pos = EmptyPosition();
    // An empty square is drawn with a sprite too. With its pixels cleared, the background alone
    // must remain.
    std::fill(sprites.begin() + 8 * 1440, sprites.begin() + 9 * 1440, 0);
    Canvas().RedrawCell(21, pos, false);
    ExpectBackground({124, 23, 160, 63});
    Canvas().RedrawCell(109, pos, true);  // 1九 flipped is the top-left cell again
    ExpectBackground({124, 23, 160, 63});
}

TEST_F(Hands, EveryCellIsDrawnInItsPlace) {
    GamePos pos = EmptyPosition();
    // The factor 7 gives neighbouring squares different codes: 21 holds 147 % 32 = 19 and 22 holds
    // 26. A cell drawn one place off would therefore show the wrong sprite.
    for (int s = 21; s <= 109; ++s)
        if (IsBoardSquare(s))
            pos.board[s] = static_cast<Piece>((s * 7) % 32 == 11 ? 1 : (s * 7) % 32);
    for (bool flipped : {false, true}) {
        ScreenFromBackground();
        auto c = Canvas();
        // The loop also passes the cells between ranks, such as 30, which hold kOffBoard.
        // Comparing starts after the last call, so a cell that spills over an earlier one is
        // noticed too.
        for (int s = 21; s <= 109; ++s) c.RedrawCell(s, pos, flipped);
        for (int s = 21; s <= 109; ++s) {
            if (!IsBoardSquare(s)) continue;
            // Half a turn sends square s to 130 - s, so 21 appears where 109 was. Ranks are 10
            // apart: 109 - 21 = 88 gives column 8 and row 8, at x 428 and y 359.
            const int shown = flipped ? 130 - s : s;
            int p = pos.board[s];
            // The side bit turns with the board; an empty square belongs to neither side and keeps
            // its code.
            if (flipped && p != kEmpty) p ^= kGoteBit;
            const int x = 124 + 38 * ((shown - 21) % 10), y = 23 + 42 * ((shown - 21) / 10);
            ExpectSpriteOnBackground(x, y, p);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Hand slots

TEST(StackStep, FromTheSlotWidthAndTheCount) {
    // The expected steps divide the room beside one 36-pixel piece by the n - 1 gaps, rounded
    // down: (108 - 36) / 3 = 24 for four pieces, 72 / 17 = 4 for eighteen. A quotient of 38
    // stands, but 39 or more becomes 36. Fewer than two pieces have no gap, and their step of 0
    // avoids a division by zero.
    struct {
        int w, n, step;
    } cases[] = {{108, 0, 0}, {108, 1, 0}, {108, 2, 36}, {108, 3, 36}, {108, 4, 24}, {108, 18, 4},
                 {54, 2, 18}, {54, 3, 9},  {54, 4, 6},   {74, 2, 38},  {75, 2, 36},  {108, 255, 0}};
    for (auto& c : cases) EXPECT_EQ(draw::StackStep(c.w, c.n), c.step) << c.w << " " << c.n;
}

// The reference: the slot restored, then the pieces at the given x, right to left, at top - 2.
void ReferenceSlot(CanvasFixture& f, Rect slot, int sprite, std::initializer_list<int> xs) {
    // The empty callback keeps the reference's own drawing out of marks. The order of xs matters,
    // because a later piece covers an earlier one.
    auto c = draw::BoardCanvas(f.Pics(), {});
    c.RestoreRect(slot.left, slot.top, slot.right, slot.bottom);
    for (int x : xs) c.DrawPieceTransparent(x, slot.top - 2, sprite);
}

TEST_F(Hands, PiecesInASlotStackFromTheRightWithTheLeftmostOnTop) {
    struct Case {
        int kind, layout, n;
        Rect slot;
        int sprite;
        std::initializer_list<int> xs;
    };
    // The layout's high digit picks the side: 0xE7 lies at the lower right with the upright sprite
    // 7, 0xF7 at the upper left with sprite 7 + 16 = 23. Kind 7 has a slot 108 wide, the other
    // kinds here 54. Eighteen pieces at step 4 run from 6 + 17 * 4 = 74 down to 6.
    const Case cases[] = {
        {7, 0xE7, 4, {486, 250, 594, 290}, 7, {486 + 72, 486 + 48, 486 + 24, 486}},
        {7, 0xE7, 2, {486, 250, 594, 290}, 7, {486 + 36, 486}},
        {3, 0xE3, 3, {540, 330, 594, 370}, 3, {540 + 18, 540 + 9, 540}},
        {3, 0xF3, 2, {6, 54, 60, 94}, 19, {6 + 18, 6}},
        {7,
         0xF7,
         18,
         {6, 134, 114, 174},
         23,
         {74, 70, 66, 62, 58, 54, 50, 46, 42, 38, 34, 30, 26, 22, 18, 14, 10, 6}},
        {1, 0xF1, 1, {6, 14, 60, 54}, 17, {6}},
        {2, 0xE2, 0, {486, 370, 540, 410}, 2, {}},
    };
    for (const Case& k : cases) {
        std::fill(screen.begin(), screen.end(), 99);
        ReferenceSlot(*this, k.slot, k.sprite, k.xs);
        // Both pictures are made in the one screen buffer, so the expected one is copied out
        // before the reset. Comparing whole buffers also reveals writes outside the slot.
        const std::vector<uint8_t> want = screen;
        std::fill(screen.begin(), screen.end(), 99);
        Canvas().DrawHandSlot(k.kind, k.layout, k.n);
        EXPECT_EQ(screen, want) << "kind " << k.kind << " layout " << k.layout << " n " << k.n;
    }
}

TEST_F(Hands, OnePieceLiesAtTheSlotsLeftEdgeTwoPixelsAboveIt) {
    Canvas().DrawHandSlot(4, 0xE4, 1);
    ExpectSpriteOnBackground(486, 328, 4);
    ScreenFromBackground();
    Canvas().DrawHandSlot(4, 0xF4, 1);
    ExpectSpriteOnBackground(60, 52, 20);
}

TEST_F(Hands, HandCellsFollowTheSideAndTheFlip) {
    GamePos pos = EmptyPosition();
    pos.hands[HandIndex(kGold, false)] = 1;  // sente one gold
    pos.hands[HandIndex(kGold, true)] = 2;   // gote two
    // The code says whose hand is counted, the flip where and how it is shown. 0xE3 flipped still
    // uses sente's count of 1, but in the upper left slot with the turned sprite 19. The unequal
    // counts expose a mix-up of the two hands.
    struct {
        int code;
        bool flipped;
        Rect slot;
        int sprite, n;
    } cases[] = {
        {0xE3, false, {540, 330, 594, 370}, 3, 1},
        {0xE3, true, {6, 54, 60, 94}, 19, 1},
        {0xF3, false, {6, 54, 60, 94}, 19, 2},
        {0xF3, true, {540, 330, 594, 370}, 3, 2},
    };
    for (auto& k : cases) {
        std::fill(screen.begin(), screen.end(), 99);
        if (k.n == 1)
            ReferenceSlot(*this, k.slot, k.sprite, {k.slot.left});
        else
            ReferenceSlot(*this, k.slot, k.sprite, {k.slot.left + 18, k.slot.left});
        const std::vector<uint8_t> want = screen;
        std::fill(screen.begin(), screen.end(), 99);
        Canvas().RedrawCell(k.code, pos, k.flipped);
        EXPECT_EQ(screen, want) << std::hex << k.code << " flipped " << k.flipped;
    }
}

TEST_F(Hands, PieceBoxSlotsAreUprightInTheLowerLeftPanel) {
    // The index is the piece kind, with the king at 0. In a slot 54 wide, four golds are (54 - 36)
    // / 3 = 6 apart and three lances 9.
    const uint8_t box[8] = {1, 2, 0, 4, 1, 1, 3, 18};
    std::fill(screen.begin(), screen.end(), 99);
    auto ref = draw::BoardCanvas(Pics(), {});
    auto slot = [&](Rect r, int sprite, std::initializer_list<int> xs) {
        ref.RestoreRect(r.left, r.top, r.right, r.bottom);
        for (int x : xs) ref.DrawPieceTransparent(x, r.top - 2, sprite);
    };
    slot({6, 210, 60, 250}, 0, {6});                               // king
    slot({60, 370, 114, 410}, 1, {60 + 18, 60});                   // rooks
    slot({6, 370, 60, 410}, 2, {});                                // no bishop
    slot({60, 330, 114, 370}, 3, {60 + 18, 60 + 12, 60 + 6, 60});  // golds
    slot({6, 330, 60, 370}, 4, {6});                               // silver
    slot({60, 290, 114, 330}, 5, {60});                            // knight
    slot({6, 290, 60, 330}, 6, {6 + 18, 6 + 9, 6});                // lances
    slot({6, 250, 114, 290}, 7,
         {74, 70, 66, 62, 58, 54, 50, 46, 42, 38, 34, 30, 26, 22, 18, 14, 10, 6});
    // This checks the reference; the comparison with want below puts the same demand on
    // DrawPieceBox.
    EXPECT_EQ(Px(80, 230), 99) << "right of the king's slot is no slot";
    const std::vector<uint8_t> want = screen;
    std::fill(screen.begin(), screen.end(), 99);
    Canvas().DrawPieceBox(box);
    EXPECT_EQ(screen, want);
}

// ---------------------------------------------------------------------------------------------
// Rectangles

TEST_F(Hands, RestoreRectPutsTheBackgroundBack) {
    std::fill(screen.begin(), screen.end(), 99);
    // The odd left edge makes the first pixel the second half of a background byte, whose other
    // half, x 100, must not be copied. Right and bottom are exclusive, so 149 and 69 are the last
    // column and row restored.
    Canvas().RestoreRect(101, 50, 150, 70);
    ExpectBackground({101, 50, 150, 70});
    EXPECT_EQ(Px(100, 60), 99);
    EXPECT_EQ(Px(150, 60), 99);
    EXPECT_EQ(Px(120, 49), 99);
    EXPECT_EQ(Px(120, 70), 99);
    EXPECT_EQ(marks.back(), (Rect{101, 50, 150, 70}));
    Canvas().RestoreRect(-50, -50, 10000, 10000);  // clipped to the picture
    ExpectBackground({0, 0, W, H});
}

TEST_F(Hands, SaveAndRestoreUnder) {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) Px(x, y) = static_cast<uint8_t>(x * 3 + y);
    const std::vector<uint8_t> before = screen;
    auto c = Canvas();
    c.SaveUnder(300, 200, 336, 296);
    EXPECT_EQ(saveRect, (Rect{300, 200, 336, 296}));
    // The last row inside is y 295, which the screen stores at H - 1 - 295 = H - 296.
    EXPECT_EQ(saveUnder[0], before[(H - 296) * W + 300]) << "the lowest row comes first";
    EXPECT_EQ(marks.back(), (Rect{300, 200, 336, 296}));
    // Filling the screen with 7 shows both sides of RestoreUnder: the rectangle returns and its
    // neighbours keep the 7.
    std::fill(screen.begin(), screen.end(), 7);
    c.RestoreUnder();
    for (int y = 200; y < 296; ++y)
        for (int x = 300; x < 336; ++x) ASSERT_EQ(Px(x, y), before[(H - 1 - y) * W + x]);
    EXPECT_EQ(Px(299, 250), 7);
    EXPECT_EQ(Px(336, 250), 7);
    const std::vector<uint8_t> once = screen;
    c.RestoreUnder();  // a second time puts the same pixels back
    EXPECT_EQ(screen, once);
    EXPECT_EQ(marks.back(), (Rect{300, 200, 336, 296}));
}

TEST_F(Hands, SaveUnderClipsAndEmpties) {
    auto c = Canvas();
    c.SaveUnder(580, 380, 616, 476);  // past the right and bottom edges
    EXPECT_EQ(saveRect, (Rect{580, 380, 600, 414}));
    c.SaveUnder(-10, -30, 26, 66);
    EXPECT_EQ(saveRect, (Rect{0, 0, 26, 66}));
    const size_t marked = marks.size();
    for (Rect r : {Rect{600, 0, 636, 96}, Rect{-40, 0, -1, 96}, Rect{0, 414, 36, 510},
                   Rect{0, -97, 36, -1}}) {
        // The start value proves that SaveUnder itself writes the empty rectangle. A zero left
        // from the round before would hide a call that did nothing.
        saveRect = Rect{9, 9, 9, 9};
        c.SaveUnder(r.left, r.top, r.right, r.bottom);
        EXPECT_EQ(saveRect, (Rect{0, 0, 0, 0}));
    }
    EXPECT_EQ(marks.size(), marked) << "nothing saved, nothing marked";
    c.SaveUnder(0, 0, 0, 0);  // the animations' start: nothing to restore
    EXPECT_EQ(saveRect, (Rect{0, 0, 0, 0}));
    const std::vector<uint8_t> before = screen;
    c.RestoreUnder();
    EXPECT_EQ(screen, before);
}

// The block holds 36 x 96 pixels: a larger rectangle saves nothing rather than running past it.
TEST_F(Hands, SaveUnderNeverCopiesMoreThanItsBlock) {
    auto c = Canvas();
    // This size fits exactly. One column more, 137, and the saved rectangle becomes empty instead
    // of being cut down to what fits.
    c.SaveUnder(100, 100, 136, 196);
    EXPECT_EQ(saveRect.right, 136);
    for (Rect r : {Rect{100, 100, 137, 196}, Rect{0, 0, 600, 414}, Rect{100, 100, 200, 200}}) {
        c.SaveUnder(r.left, r.top, r.right, r.bottom);
        EXPECT_EQ(saveRect, (Rect{0, 0, 0, 0}));
    }
    // A rectangle that a caller wrote over SaveUnderRect is not restored past the block either.
    saveRect = Rect{0, 0, 600, 414};
    const std::vector<uint8_t> before = screen;
    c.RestoreUnder();
    EXPECT_EQ(screen, before);
}

// ---------------------------------------------------------------------------------------------
// 16 x 16 glyphs and the hand picture

TEST_F(Hands, Glyph16PlainTurnedAndClippedRows) {
    auto c = Canvas();
    c.DrawGlyph16(100, 100, 25);
    c.DrawGlyph16(200, 100, draw::kGlyphTurned | 25);
    c.DrawGlyph16(300, 100, 0x4000 | 25);  // one bit alone does not turn it
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) {
            const uint8_t g = Glyph16At(25, i, j);
            ASSERT_EQ(Px(100 + j, 100 + i), g ? g : Bg(100 + j, 100 + i));
            ASSERT_EQ(Px(300 + j, 100 + i), g ? g : Bg(300 + j, 100 + i));
            // Half a turn reads the glyph from the opposite corner: the pixel drawn at row 0,
            // column 0 is the glyph's row 15, column 15.
            const uint8_t t = Glyph16At(25, 15 - i, 15 - j);
            ASSERT_EQ(Px(200 + j, 100 + i), t ? t : Bg(200 + j, 100 + i));
        }
    EXPECT_TRUE(marks.empty()) << "the callers mark";
    // Rows above the top and below the bottom are dropped; the rest stay in their places.
    c.DrawGlyph16(400, -5, 3);
    // From -5, glyph row 5 is the first one visible, at y 0. From 405, row 8 is the last, at y
    // 413. These are the limits i >= 5 and i < 9 below.
    c.DrawGlyph16(450, 405, 3);
    for (int i = 0; i < 16; ++i)
        for (int j = 0; j < 16; ++j) {
            const uint8_t g = Glyph16At(3, i, j);
            if (i >= 5) {
                ASSERT_EQ(Px(400 + j, i - 5), g ? g : Bg(400 + j, i - 5));
            }
            if (i < 9) {
                ASSERT_EQ(Px(450 + j, 405 + i), g ? g : Bg(450 + j, 405 + i));
            }
        }
}

TEST_F(Hands, Glyph16OutsideOrUnknownDrawsNothing) {
    const std::vector<uint8_t> before = screen;
    auto c = Canvas();
    // The last two codes carry high bits above the number 255, which must not help an unknown
    // glyph past the range check.
    for (int code : {142, 143, 255, 0xC0FF, 0x80FF}) c.DrawGlyph16(100, 100, code);
    for (int y : {-16, -100, 414, 1000}) c.DrawGlyph16(100, y, 3);
    for (int x : {-16, -1000, 600, 100000}) c.DrawGlyph16(x, 100, 3);
    EXPECT_EQ(screen, before);
    // Screen rows follow one another in memory, so without clipping the hidden half would land at
    // the end of a neighbouring row. Glyph columns 8 to 15 appear at x 0 to 7.
    c.DrawGlyph16(-8, 100, 3);  // half a glyph at the left edge
    for (int i = 0; i < 16; ++i)
        for (int j = 8; j < 16; ++j) {
            const uint8_t g = Glyph16At(3, i, j);
            ASSERT_EQ(Px(j - 8, 100 + i), g ? g : Bg(j - 8, 100 + i));
        }
}

TEST_F(Hands, HeldPieceBottom) {
    const int x = 300, y = 200;
    struct Case {
        int code;
        bool flipped;
        int sprite;  // -1 the open hand
        int offset;
    };
    // The flip is applied before the offset is chosen: 7 flipped becomes 23 and gets 10. The
    // offset follows the low three bits, so 15 + 16 gets the same 10 as 7 + 16, and 9 + 16 the
    // same 4 as 1 + 16.
    const Case cases[] = {
        {255, false, -1, 0},      {255, true, -1, 0},
        {7, false, 7, 0},         // a sente pawn, upright
        {7 + 16, false, 23, 10},  // a gote pawn sits lower
        {7, true, 23, 10},        // flipped: the side bit turns
        {6 + 16, false, 22, 9},   {5 + 16, false, 21, 7},
        {1 + 16, false, 17, 4},   {9 + 16, false, 25, 4},
        {15 + 16, false, 31, 10},  // a gote tokin: kind of the code's low bits
    };
    for (const Case& k : cases) {
        ScreenFromBackground();
        const std::vector<uint8_t> clean = screen;
        auto ref = draw::BoardCanvas(Pics(), {});
        // The piece goes first so that the hand covers it. Its last column, x + 20, is one past
        // the saved area; restoring still gives a clean screen because a sprite's outer columns
        // are transparent.
        if (k.sprite >= 0) ref.DrawPieceTransparent(x - 15, y - 14 + k.offset, k.sprite);
        const int base = k.sprite >= 0 ? draw::kHoldingHandGlyph : draw::kOpenHandGlyph;
        for (int r = 0; r < 5; ++r) {
            ref.DrawGlyph16(x - 16, y - 8 + 16 * r, base + r);
            ref.DrawGlyph16(x, y - 8 + 16 * r, base + 5 + r);
        }
        const std::vector<uint8_t> want = screen;
        screen = clean;
        marks.clear();
        Canvas().DrawHeldPieceBottom(x, y, k.code, k.flipped);
        EXPECT_EQ(screen, want) << "code " << k.code << " flipped " << k.flipped;
        EXPECT_EQ(saveRect, (Rect{x - 16, y - 16, x + 20, y + 80}));
        ASSERT_FALSE(marks.empty());
        // The save has to come before the drawing, so its rectangle is the first mark. If it came
        // after, RestoreUnder would bring the piece back instead of the clean screen.
        EXPECT_EQ(marks.front(), (Rect{x - 16, y - 16, x + 20, y + 80}));
        // Taking the picture away leaves the clean screen.
        Canvas().RestoreUnder();
        EXPECT_EQ(screen, clean) << "code " << k.code;
    }
}

TEST_F(Hands, HeldPieceTop) {
    const int x = 300, y = 200;
    struct Case {
        int code;
        bool flipped;
        int sprite;
        int offset;
    };
    // Here the rule is reversed: upright sprites are moved up by their offset and the turned pawn
    // stays in place. 7 + 16 flipped becomes 7 and so gets 10.
    const Case cases[] = {
        {255, false, -1, 0},   {7 + 16, false, 23, 0},  // a gote pawn: no offset
        {7, false, 7, 10},                              // a sente pawn sits higher
        {7 + 16, true, 7, 10}, {6, false, 6, 9},       {5, false, 5, 7}, {4, false, 4, 4},
    };
    for (const Case& k : cases) {
        ScreenFromBackground();
        const std::vector<uint8_t> clean = screen;
        auto ref = draw::BoardCanvas(Pics(), {});
        if (k.sprite >= 0) {
            ref.DrawPieceTransparent(x - 17, y - 18 - k.offset, k.sprite);
            for (int r = 0; r < 5; ++r) {
                // The turned hand is built upwards, 16 pixels a row, and its columns change
                // places: glyphs 15 to 19 stand at the left, 10 to 14 at the right. Turning the
                // glyphs without this exchange would split the hand.
                ref.DrawGlyph16(x - 14, y + 2 - 16 * r, draw::kGlyphTurned | (15 + r));
                ref.DrawGlyph16(x + 2, y + 2 - 16 * r, draw::kGlyphTurned | (10 + r));
            }
        } else {
            for (int r = 0; r < 5; ++r) {
                // The open hand starts three pixels lower than the holding one; its lowest glyphs
                // end at y + 21, the bottom of the saved area.
                ref.DrawGlyph16(x - 14, y + 5 - 16 * r, draw::kGlyphTurned | (5 + r));
                ref.DrawGlyph16(x + 2, y + 5 - 16 * r, draw::kGlyphTurned | r);
            }
        }
        const std::vector<uint8_t> want = screen;
        screen = clean;
        Canvas().DrawHeldPieceTop(x, y, k.code, k.flipped);
        EXPECT_EQ(screen, want) << "code " << k.code;
        EXPECT_EQ(saveRect, (Rect{x - 16, y - 75, x + 20, y + 21}));
    }
}

TEST_F(Hands, HeldPictureAtTheEdgesOfThePicture) {
    // From the top over the first rank: the upper glyph rows lie above the picture.
    auto c = Canvas();
    // The saved area would begin at y 44 - 75 = -31 and is cut to 0, while its bottom stays at 44
    // + 21 = 65.
    c.DrawHeldPieceTop(143, 44, 255, false);
    EXPECT_EQ(saveRect, (Rect{127, 0, 163, 65}));
    // Glyph row k = 3 is at y = 44 + 5 - 48 = 1: fully inside; k = 4 at -15: one row inside.
    for (int j = 0; j < 16; ++j) {
        const uint8_t g = Glyph16At(4, 0, 15 - j);  // the turned glyph's bottom row is its row 0
        EXPECT_EQ(Px(145 + j, 0), g ? g : Bg(145 + j, 0));
    }
    c.RestoreUnder();
    // From the bottom near the bottom edge: the saved area stops at the last row.
    ScreenFromBackground();
    const std::vector<uint8_t> before = screen;
    c.DrawHeldPieceBottom(504, 380, 7, false);
    EXPECT_EQ(saveRect, (Rect{488, 364, 524, 414}));
    c.RestoreUnder();
    EXPECT_EQ(screen, before);
}

// ---------------------------------------------------------------------------------------------
// Nothing outside a buffer, whatever the position holds

TEST_F(Hands, HostileCellsAndCodesDrawNothing) {
    GamePos pos = EmptyPosition();
    // The border holds drawable codes here, so a cell outside the board has to be refused for its
    // number, not for its contents.
    for (int s = 0; s < 132; ++s)
        if (!IsBoardSquare(s)) pos.board[s] = static_cast<Piece>(s % 32);  // pieces off the board
    pos.board[55] = 0x47;
    pos.board[56] = 0xFF;
    pos.board[57] = 32;
    pos.hands.fill(3);
    const std::vector<uint8_t> before = screen;
    auto c = Canvas();
    // Hand codes run from 0xE1 to 0xE7 and from 0xF1 to 0xF7, and their neighbours are tried.
    // 0x1E1 ends in a valid byte, so a code must be compared whole. 55 to 57 are real squares
    // whose bytes name no piece.
    for (int code : {0,    1,    10,   20,   30,   40,   100,   110, 120,   131, 132, 200, 0xDF,
                     0xE0, 0xE8, 0xEF, 0xF0, 0xF8, 0xFF, 0x1E1, -1,  -0xE1, 55,  56,  57})
        for (bool flipped : {false, true}) c.RedrawCell(code, pos, flipped);
    for (int kind : {0, 8, 15, -1, 255}) c.DrawHandSlot(kind, 0xE0 + 1, 3);
    const uint8_t box[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    for (int kind : {8, -1, 100}) c.DrawPieceBoxSlot(kind, box);
    c.DrawPieceBox(nullptr);
    EXPECT_EQ(screen, before);
    // The screen already equals the background, so a restored slot would not change it. The empty
    // list is what shows that refusal comes before the restoring.
    EXPECT_TRUE(marks.empty());
}

TEST_F(Hands, ManyPiecesInHandStayInTheirSlot) {
    GamePos pos = EmptyPosition();
    // With 255 pieces the step is 72 / 254 = 0 in a wide slot and 18 / 254 = 0 in a narrow one.
    pos.hands.fill(255);
    std::fill(screen.begin(), screen.end(), 99);
    auto c = Canvas();
    for (int k = 1; k <= 7; ++k) {
        c.RedrawCell(0xE0 + k, pos, false);
        c.RedrawCell(0xF0 + k, pos, false);
    }
    const uint8_t box[8] = {255, 255, 255, 255, 255, 255, 255, 255};
    c.DrawPieceBox(box);
    // All pieces pile at the slot's left: the board and the side box are untouched.
    for (int y = 0; y < H; ++y)
        for (int x = 120; x < 480; ++x) ASSERT_EQ(Px(x, y), 99);
    // The sprite starts two rows above its slot at y 250. Those rows are not restored, so 99 still
    // shows through them.
    ExpectSprite(486, 248, 7, [this](int x, int y) { return y < 250 ? 99 : Bg(x, y); });
}

}  // namespace
