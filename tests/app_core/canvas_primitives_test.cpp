/*
 * Compares the pixels written by the canvas's single drawing calls with values computed from the
 * sprite and sheet patterns. The tests share the fixture's screen, packed background, sprites and
 * list of marked rectangles. A typical test prepares the screen, makes a call, then checks the
 * picture, the pixels beside it and the rectangle marked for it. The last tests pass codes,
 * positions, short sheets and null blocks that must be refused or clipped.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/app_core/canvas_fixture.h"

using namespace canvas_test;
using draw::Rect;

namespace {

using Primitives = CanvasFixture;

// ---------------------------------------------------------------------------------------------
// Sprites

TEST_F(Primitives, PieceOnBackgroundComposesSpriteAndBackground) {
    // Draw over a picture that is not the background, so both halves of the rule show.
    std::fill(screen.begin(), screen.end(), 99);
    // The call writes its whole 36 x 40 rectangle and takes the background where the sprite is
    // transparent, so no 99 may remain inside. DrawPieceTransparent would keep the 99 there.
    Canvas().DrawPieceOnBackground(200, 100, 7);
    ExpectSpriteOnBackground(200, 100, 7);
    EXPECT_EQ(Px(199, 120), 99);
    EXPECT_EQ(Px(236, 120), 99);
    EXPECT_EQ(Px(210, 99), 99);
    EXPECT_EQ(Px(210, 140), 99);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0], (Rect{200, 100, 236, 140}));
}

TEST_F(Primitives, PieceOnBackgroundRoundsXDownToEvenAndClampsY) {
    std::fill(screen.begin(), screen.end(), 99);
    auto c = Canvas();
    // Rounding x to even fits the background, which holds two pixels in a byte. y is clamped so
    // that 40 rows fit: -5 becomes 0, and 390 becomes 414 - 40 = 374. The mark has to name the
    // moved rectangle, not the requested one.
    c.DrawPieceOnBackground(201, -5, 3);
    ExpectSpriteOnBackground(200, 0, 3);
    EXPECT_EQ(Px(236, 10), 99);
    c.DrawPieceOnBackground(300, 390, 4);
    ExpectSpriteOnBackground(300, 374, 4);
    EXPECT_EQ(marks.back(), (Rect{300, 374, 336, 414}));
}

TEST_F(Primitives, EmptySpriteRestoresTheBackground) {
    // The game's sprite 8 (an empty square) is transparent all over.
    std::fill(sprites.begin() + 8 * 1440, sprites.begin() + 9 * 1440, 0);
    std::fill(screen.begin(), screen.end(), 99);
    Canvas().DrawPieceOnBackground(124, 23, 8);
    ExpectBackground({124, 23, 160, 63});
    EXPECT_EQ(Px(123, 30), 99);
    EXPECT_EQ(Px(160, 30), 99);
}

// Transparency: drawn over a picture, a sprite leaves its transparent border and inner pixels
// (values 0 and 48) as they were and writes every opaque pixel unchanged.
TEST_F(Primitives, TransparentSpriteLeavesItsBorderUntouched) {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) Px(x, y) = static_cast<uint8_t>(100 + (x + y) % 50);
    const std::vector<uint8_t> before = screen;
    Canvas().DrawPieceTransparent(300, 200, 19);
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 36; ++j) {
            const uint8_t s = SpriteAt(19, i, j);
            const uint8_t was = before[(H - 1 - (200 + i)) * W + 300 + j];
            // Both values have zero low four bits; later comparisons write the same rule as s &
            // 15.
            if (s == 0 || s == 48)
                ASSERT_EQ(Px(300 + j, 200 + i), was) << j << "," << i;
            else
                ASSERT_EQ(Px(300 + j, 200 + i), s) << j << "," << i;
        }
    // Rows 0-1, the last row and the outer columns are transparent in every sprite.
    for (int j = 0; j < 36; ++j) {
        EXPECT_EQ(Px(300 + j, 200), before[(H - 201) * W + 300 + j]);
        EXPECT_EQ(Px(300 + j, 239), before[(H - 240) * W + 300 + j]);
    }
    EXPECT_EQ(marks.back(), (Rect{300, 200, 336, 240}));
}

TEST_F(Primitives, TransparentSpriteStaysOffTheTopRowAndTouchesTheBottom) {
    auto c = Canvas();
    // A y of 0 becomes 1 here, whereas DrawPieceOnBackground accepts 0. The lower limit, 374, is
    // the same for both.
    c.DrawPieceTransparent(10, 0, 1);
    EXPECT_EQ(marks.back(), (Rect{10, 1, 46, 41}));
    ExpectSprite(10, 1, 1, [this](int x, int y) { return Bg(x, y); });
    ScreenFromBackground();
    c.DrawPieceTransparent(10, 390, 2);
    EXPECT_EQ(marks.back(), (Rect{10, 374, 46, 414}));
    ExpectSprite(10, 374, 2, [this](int x, int y) { return Bg(x, y); });
}

TEST_F(Primitives, PieceAtIsCentredAndTurnedWhenFlipped) {
    auto c = Canvas();
    // The point given is the middle of the piece: taking off half of 36 x 40 leads to (200, 200).
    // The flip changes sprite 5 into 21 and leaves the position alone.
    c.DrawPieceAt(218, 220, 5, false);
    ExpectSprite(200, 200, 5, [this](int x, int y) { return Bg(x, y); });
    ScreenFromBackground();
    c.DrawPieceAt(218, 220, 5, true);
    ExpectSprite(200, 200, 21, [this](int x, int y) { return Bg(x, y); });
}

// ---------------------------------------------------------------------------------------------
// The promotion turn-over

TEST_F(Primitives, TurningPieceAtFullPhaseEqualsThePlainCell) {
    GamePos pos{};
    pos.board.fill(kOffBoard);
    pos.board[44] = 4;  // a sente silver on 6二
    std::fill(screen.begin(), screen.end(), 99);
    auto c = Canvas();
    // Phase 5 is the full width. Square 44 is 23 past the first one, so it lies in column 3 and
    // row 2, at (238, 107).
    ASSERT_TRUE(c.DrawTurningPiece(pos.board, 44, 5, false));
    const int x = 124 + 38 * 3, y = 23 + 42 * 2;
    ExpectSpriteOnBackground(x, y, 4);
    EXPECT_EQ(marks.back(), (Rect{x, y, x + 36, y + 40}));
    const std::vector<uint8_t> turned = screen;
    std::fill(screen.begin(), screen.end(), 99);
    // The plain call must give the same whole buffer; otherwise the picture would jump when the
    // turning ends and the normal cell is drawn.
    c.DrawPieceOnBackground(x, y, 4);
    EXPECT_EQ(screen, turned);
}

TEST_F(Primitives, TurningPieceAtPhaseZeroIsOneColumn) {
    GamePos pos{};
    pos.board.fill(kOffBoard);
    pos.board[65] = 7;
    auto c = Canvas();
    std::fill(screen.begin(), screen.end(), 99);
    ASSERT_TRUE(c.DrawTurningPiece(pos.board, 65, 0, false));
    const int x = 124 + 38 * 4, y = 23 + 42 * 4;
    for (int i = 0; i < 40; ++i) {
        for (int j = 0; j < 36; ++j) {
            // Outside the middle column the cell has to show the background, not the 99 from
            // before, so the call clears the old piece as well.
            if (j == 18) continue;
            ASSERT_EQ(Px(x + j, y + i), Bg(x + j, y + i)) << j << "," << i;
        }
        // Every source column lands on the middle one; the last opaque one wins.
        int want = Bg(x + 18, y + i);
        // want is replaced for each j, by the background too where the sprite is transparent, so
        // the value left after the loop is decided by column 35.
        for (int j = 0; j < 36; ++j)
            want = (SpriteAt(7, i, j) & 15) ? SpriteAt(7, i, j) : Bg(x + 18, y + i);
        EXPECT_EQ(Px(x + 18, y + i), want) << i;
    }
}

TEST_F(Primitives, TurningPieceShrinksTowardItsMiddle) {
    GamePos pos{};
    pos.board.fill(kEmpty);
    pos.board[65] = 2;
    auto c = Canvas();
    ASSERT_TRUE(c.DrawTurningPiece(pos.board, 65, 2, false));
    const int x = 124 + 38 * 4, y = 23 + 42 * 4;
    // Phase 2 maps columns 0..35 onto 18 + (j - 18) * 2 / 5: from 11 to 25.
    for (int i = 0; i < 40; ++i) {
        // These expectations match a target column of 11 + j * 2 / 5, rounded down: source 0 gives
        // 11, 3 and 4 give 12, and 35 gives 25.
        for (int j = 0; j < 36; ++j)
            if (j < 11 || j > 25) {
                ASSERT_EQ(Px(x + j, y + i), Bg(x + j, y + i));
            }
    }
    // Column 11 receives source columns 0 to 2; column 12 source 3 and 4 (the later wins).
    for (int i = 0; i < 40; ++i) {
        // Source column 4 overwrites column 3, with the background if it is transparent. Comparing
        // with column 4 alone therefore also checks that the source runs from left to right.
        uint8_t s = SpriteAt(2, i, 4);
        EXPECT_EQ(Px(x + 12, y + i), (s & 15) ? s : Bg(x + 12, y + i));
    }
}

TEST_F(Primitives, TurningPieceFlippedDrawsTheTurnedPieceInTheOppositeCell) {
    GamePos pos{};
    pos.board.fill(kEmpty);
    pos.board[21] = 6;  // sente lance on 9一
    ASSERT_TRUE(Canvas().DrawTurningPiece(pos.board, 21, 5, true));
    // Square 21 is shown in the cell of 130 - 21 = 109, and sente's 6 turns into 22. The board
    // itself is still read at 21.
    ExpectSpriteOnBackground(428, 359, 22);
    EXPECT_EQ(marks.back(), (Rect{428, 359, 464, 399}));
}

TEST_F(Primitives, TurningPieceRefusesWhatIsNoPieceOnTheBoard) {
    GamePos pos{};
    pos.board.fill(kEmpty);
    for (int s = 0; s < 132; ++s)
        if (!IsBoardSquare(s)) pos.board[s] = kOffBoard;
    pos.board[55] = 0x47;  // a byte no piece has
    pos.board[30] = 3;     // something on an off-board cell
    const std::vector<uint8_t> before = screen;
    auto c = Canvas();
    // 200 and -5 lie outside the 132 cells, so the square has to be tested before the board is
    // read. Square 30 holds the valid code 3 and is refused for its place, 55 for its byte.
    for (int sq : {0, 20, 30, 55, 110, 131, 200, -5})
        for (int phase : {0, 5}) EXPECT_FALSE(c.DrawTurningPiece(pos.board, sq, phase, false));
    for (int phase : {-1, 6, 100}) EXPECT_FALSE(c.DrawTurningPiece(pos.board, 65, phase, false));
    EXPECT_EQ(screen, before);
    EXPECT_TRUE(marks.empty());
}

// ---------------------------------------------------------------------------------------------
// Glyphs of the raw sheets

TEST_F(Primitives, CoordGlyphGoesIntoBothPictures) {
    const auto sheet = CoordSheet();
    // The label is written into the background as well, so restoring this area later brings back
    // the label and not bare wood. The twelve pixels from 137 to 148 begin and end in the middle
    // of a byte, which is why 136 and 149 are checked.
    Canvas().DrawCoordGlyph(137, 2, 4, sheet);  // an odd x: the first pixel is a low nibble
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) {
            const uint8_t want = CoordInk(4, i, j) ? 0 : 15;
            ASSERT_EQ(Px(137 + j, 2 + i), want);
            ASSERT_EQ(Bg(137 + j, 2 + i), want);
        }
    EXPECT_EQ(Bg(136, 5), WoodAt(136, 5)) << "the other nibble of a shared byte stays";
    EXPECT_EQ(Bg(149, 5), WoodAt(149, 5));
    EXPECT_EQ(marks.back(), (Rect{137, 2, 149, 14}));
}

TEST_F(Primitives, CoordinatesFollowTheFlip) {
    const auto sheet = CoordSheet();
    auto c = Canvas();
    auto expectLabel = [&](int x, int y, int g) {
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) ASSERT_EQ(Bg(x + j, y + i), CoordInk(g, i, j) ? 0 : 15);
    };
    c.DrawCoordinates(false, sheet);
    // Nine labels for the files and nine for the ranks, with one mark for each.
    EXPECT_EQ(marks.size(), 18u);
    expectLabel(136, 2, 0);           // "9" at the left
    expectLabel(136 + 38 * 8, 2, 8);  // "1" at the right
    expectLabel(472, 38, 9);          // "一" at the top
    expectLabel(472, 38 + 42 * 8, 17);
    // No restore is needed in between, because a label sets its full 12 x 12 square to 0 or 15.
    // Flipped, file place i shows glyph 8 - i and rank place i shows 17 - i, so rank place 3 shows
    // 14.
    c.DrawCoordinates(true, sheet);
    expectLabel(136, 2, 8);    // "1" at the left
    expectLabel(472, 38, 17);  // "九" at the top
    expectLabel(472, 38 + 42 * 3, 14);
}

// The turn, player-kind and digit glyphs: each ink pixel of the sheet's glyph in the item's
// colour, the rest of its rectangle and the columns beside it left as the background (a digit's
// two unused bytes a row never show), and the rectangle marked.
TEST_F(Primitives, SheetGlyphsUprightAndTurned) {
    const auto turn = TurnSheet();
    const auto players = PlayerSheet();
    const auto digits = DigitSheet();
    // A row pairs a canvas call with the ink expected from it. The turned rows read the glyph from
    // its far corner, such as 27 - i and 11 - j for a size of 12 x 28. The drawing callbacks
    // capture the sheets by reference, so the sheets must outlive the table.
    const struct {
        const char* name;
        int x, y, w, h, colour;
        std::function<void(draw::BoardCanvas&)> draw;
        std::function<bool(int, int)> ink;  // at row i, column j of the drawn rectangle
    } cases[] = {
        {"turn glyph 1 upright", 489, 80, 12, 28, 34,
         [&](draw::BoardCanvas& c) { c.DrawTurnGlyph(489, 80, 1, 34, 0, turn); },
         [](int i, int j) { return TurnInk(1, i, j); }},
        {"turn glyph 0 turned", 578, 37, 12, 28, 15,
         [&](draw::BoardCanvas& c) { c.DrawTurnGlyph(578, 37, 0, 15, 1, turn); },
         [](int i, int j) { return TurnInk(0, 27 - i, 11 - j); }},
        {"player glyph 5", 502, 80, 40, 24, 15,
         [&](draw::BoardCanvas& c) { c.DrawPlayerGlyph(502, 80, 5, 15, players); },
         [](int i, int j) { return PlayerInk(5, i, j); }},
        {"digit 7 upright", 489, 119, 6, 10, 15,
         [&](draw::BoardCanvas& c) { c.DrawDigitGlyph(489, 119, 7, 15, 0, digits); },
         [](int i, int j) { return DigitInk(7, i, j); }},
        {"digit 7 turned", 573, 17, 6, 10, 15,
         [&](draw::BoardCanvas& c) { c.DrawDigitGlyph(573, 17, 7, 15, 1, digits); },
         [](int i, int j) { return DigitInk(7, 9 - i, 5 - j); }},
    };
    for (const auto& k : cases) {
        ScreenFromBackground();
        marks.clear();
        auto c = Canvas();
        k.draw(c);
        for (int i = 0; i < k.h; ++i)
            for (int j = -1; j <= k.w; ++j) {
                const int x = k.x + j, y = k.y + i;
                const bool inside = j >= 0 && j < k.w;
                // Blank pixels inside the rectangle keep the background, unlike those of the
                // coordinate labels, which are painted 15.
                ASSERT_EQ(Px(x, y), inside && k.ink(i, j) ? k.colour : Bg(x, y))
                    << k.name << " at " << j << "," << i;
            }
        ASSERT_EQ(marks.size(), 1u) << k.name;
        EXPECT_EQ(marks[0], (Rect{k.x, k.y, k.x + k.w, k.y + k.h})) << k.name;
    }
}

TEST_F(Primitives, SmallGlyphFlags) {
    const auto sheet = CoordSheet();
    // Bit 0 of the flags turns the glyph by half and bit 1 doubles its rows, so 2 and 3 are 24
    // pixels high.
    struct {
        int flags;
        int h;
    } cases[] = {{0, 12}, {1, 12}, {2, 24}, {3, 24}};
    for (auto& k : cases) {
        ScreenFromBackground();
        marks.clear();
        Canvas().DrawSmallGlyph(520, 108, 18, 33, k.flags, sheet);
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_EQ(marks[0], (Rect{520, 108, 532, 108 + k.h})) << k.flags;
        for (int i = 0; i < k.h; ++i)
            for (int j = 0; j < 12; ++j) {
                // The doubling is undone first, then the turn: with flags 3, drawn row 23 gives gi
                // = 11 and so glyph row 11 - 11 = 0.
                int gi = (k.flags & 2) ? i / 2 : i;  // the glyph's row
                bool ink = (k.flags & 1) ? CoordInk(18, 11 - gi, 11 - j) : CoordInk(18, gi, j);
                ASSERT_EQ(Px(520 + j, 108 + i), ink ? 33 : Bg(520 + j, 108 + i))
                    << "flags " << k.flags << " at " << j << "," << i;
            }
        EXPECT_EQ(Px(520, 108 + k.h), Bg(520, 108 + k.h));
    }
}

// ---------------------------------------------------------------------------------------------
// Panels

TEST_F(Primitives, InfoPanelThroughItsColourMap) {
    const auto sheet = PanelSheet(0);
    Canvas().DrawInfoPanel(sheet);
    for (int i = 0; i < 106; ++i)
        for (int j = 0; j < 108; ++j) {
            const uint8_t v = InfoValue(i, j);
            // The map is applied once, to the sheet's value: 32 becomes 25 and does not go on to
            // 23, as a 25 in the sheet does. Unlisted values become 0.
            const uint8_t want = v == 25 ? 23 : v == 28 ? 24 : v == 32 ? 25 : v == 42 ? 26 : 0;
            ASSERT_EQ(Px(486 + j, 142 + i), want);
        }
    EXPECT_EQ(marks.back(), (Rect{486, 142, 594, 248}));
}

// Three sheet values have a colour of their own and the rest become 0. The button tests pass their
// expected values through this map, so it has to change together with the canvas's button colours.
uint8_t ButtonColour(uint8_t v) {
    return v == 7 ? 29 : v == 248 ? 27 : v == 255 ? 15 : 0;
}

TEST_F(Primitives, ButtonPanelWholeAndFirstRowOnly) {
    const auto sheet = PanelSheet(1);
    auto c = Canvas();
    // The order matters: the second pass starts from the full panel, which shows that the lower
    // part is painted over with 15 and not merely skipped. The first 164 - 142 = 22 rows keep the
    // buttons.
    for (int firstRow : {0, 1}) {
        c.DrawButtonPanel(firstRow, sheet);
        for (int i = 0; i < 106; ++i)
            for (int j = 0; j < 108; ++j) {
                const int y = 142 + i;
                const uint8_t want =
                    (firstRow && y >= 164) ? 15 : ButtonColour(ButtonValue(i, j, false));
                ASSERT_EQ(Px(486 + j, y), want) << firstRow << " " << j << "," << i;
            }
        EXPECT_EQ(marks.back(), (Rect{486, 142, 594, 248}));
    }
}

TEST_F(Primitives, PanelButtonCopiesItsCellFromTheSheet) {
    const auto raised = PanelSheet(1), pressed = PanelSheet(2);
    auto c = Canvas();
    c.DrawButtonPanel(0, raised);
    // Buttons are 54 x 21, so column 1 and row 2 start at x 486 + 54 = 540 and y 142 + 2 * 21 =
    // 184. The button is cut from the same offsets in the pressed sheet, and the rest of the panel
    // must stay raised.
    c.DrawPanelButton(1, 2, pressed);  // forward fast, pressed
    for (int i = 0; i < 106; ++i)
        for (int j = 0; j < 108; ++j) {
            const bool inCell = j >= 54 && i >= 42 && i < 63;
            ASSERT_EQ(Px(486 + j, 142 + i), ButtonColour(ButtonValue(i, j, inCell)));
        }
    EXPECT_EQ(marks.back(), (Rect{540, 184, 594, 205}));
    // The wide stop button: column taken as 0, the whole width.
    c.DrawPanelButton(1, 4, pressed);
    // Row 4 starts at 142 + 4 * 21 = 226. Five rows of 21 end at 247, one short of the panel's end
    // at 248.
    EXPECT_EQ(marks.back(), (Rect{486, 226, 594, 247}));
    for (int i = 84; i < 105; ++i)
        for (int j = 0; j < 108; ++j)
            ASSERT_EQ(Px(486 + j, 142 + i), ButtonColour(ButtonValue(i, j, true)));
    // The sheet's last row belongs to no button.
    for (int j = 0; j < 108; ++j)
        EXPECT_EQ(Px(486 + j, 247), ButtonColour(ButtonValue(105, j, false)));
}

// ---------------------------------------------------------------------------------------------
// Nothing outside a buffer, whatever the values

TEST_F(Primitives, HostileCodesAndIndicesDrawNothing) {
    const auto coords = CoordSheet(), turn = TurnSheet(), players = PlayerSheet(),
               digits = DigitSheet();
    const auto panel = PanelSheet(1);
    const std::vector<uint8_t> before = screen, bg = background;
    auto c = Canvas();
    // Sprite codes end at 31. 0x80 and 0x88 would pass for 0 and 8 if the high bits were simply
    // dropped.
    for (int code : {32, 33, 0x47, 0x80, 0x88, 255, 1000, -1, -100}) {
        c.DrawPieceOnBackground(200, 200, code);
        c.DrawPieceTransparent(200, 200, code);
        c.DrawPieceAt(200, 200, code, false);
    }
    for (int g : {21, 22, 255, -1}) {
        c.DrawCoordGlyph(100, 100, g, coords);
        c.DrawSmallGlyph(100, 100, g, 15, 3, coords);
    }
    for (int g : {2, 3, -1}) c.DrawTurnGlyph(100, 100, g, 15, 1, turn);
    for (int g : {6, 7, -1}) c.DrawPlayerGlyph(100, 100, g, 15, players);
    for (int d : {10, 11, -1}) c.DrawDigitGlyph(100, 100, d, 15, 1, digits);
    // Column 2 and row 5 are one past the panel's two columns and five rows; -1 checks the lower
    // end.
    for (auto [col, row] : {std::pair{2, 0}, {-1, 0}, {0, 5}, {0, -1}})
        c.DrawPanelButton(col, row, panel);
    // Sheets shorter than their layout (a damaged resource) draw nothing either.
    const draw::Sheet shortSheet(coords.data(), coords.size() - 1);
    // A single missing byte is enough to refuse even glyph 0, since the sheet is judged by its
    // whole length.
    c.DrawCoordGlyph(100, 100, 0, shortSheet);
    c.DrawSmallGlyph(100, 100, 0, 15, 0, shortSheet);
    c.DrawInfoPanel(draw::Sheet(panel.data(), panel.size() - 1));
    c.DrawButtonPanel(0, draw::Sheet());
    c.DrawTurnGlyph(100, 100, 0, 15, 0, draw::Sheet(turn.data(), 335));
    EXPECT_EQ(screen, before);
    EXPECT_EQ(background, bg);
    EXPECT_TRUE(marks.empty());
}

TEST_F(Primitives, WritesAreClippedToThePicture) {
    const auto coords = CoordSheet(), turn = TurnSheet();
    auto c = Canvas();
    // Partly outside at every edge: only the pixels inside are written.
    c.DrawPieceTransparent(-20, 100, 3);
    c.DrawPieceTransparent(580, 100, 3);
    c.DrawPieceOnBackground(-20, 300, 3);
    c.DrawPieceOnBackground(590, 300, 3);
    c.DrawCoordGlyph(-6, 20, 2, coords);
    // This label is cut at two edges: rows 6 to 11 and columns 0 to 4 remain, in the top right
    // corner.
    c.DrawCoordGlyph(595, -6, 2, coords);
    // Flag 2 makes the glyph 24 rows high, so from y -20 its last four rows are visible.
    c.DrawSmallGlyph(10, -20, 2, 15, 2, coords);
    c.DrawTurnGlyph(596, 200, 1, 34, 0, turn);
    // Here no column is inside, so clipping must leave an empty range rather than a negative one.
    c.DrawPieceTransparent(-1000, 100, 3);
    c.DrawPieceTransparent(100000, 100, 3);
    c.DrawSmallGlyph(10, -1000, 2, 15, 2, coords);
    // Inside pixels are those of the unclipped drawing.
    for (int i = 0; i < 40; ++i)
        for (int j = 20; j < 36; ++j) {
            uint8_t s = SpriteAt(3, i, j);
            ASSERT_EQ(Px(j - 20, 100 + i), (s & 15) ? s : Bg(j - 20, 100 + i));
        }
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 20; ++j) {
            uint8_t s = SpriteAt(3, i, j);
            ASSERT_EQ(Px(580 + j, 100 + i), (s & 15) ? s : Bg(580 + j, 100 + i));
        }
    for (int i = 6; i < 12; ++i)
        for (int j = 0; j < 5; ++j) ASSERT_EQ(Px(595 + j, i - 6), CoordInk(2, i, j) ? 0 : 15);
}

TEST_F(Primitives, MissingBlocksDrawNothing) {
    // The copy leaves the fixture's own pictures whole. The canvas is built by hand from it, with
    // a callback that still records marks, so a refused call that marks its rectangle is noticed.
    draw::Pictures p = Pics();
    p.sprites = nullptr;
    p.background = nullptr;
    const std::vector<uint8_t> before = screen;
    draw::BoardCanvas c(p, [this](const Rect& r) { marks.push_back(r); });
    c.DrawPieceTransparent(100, 100, 3);
    c.DrawPieceOnBackground(100, 100, 3);
    // Labels go into two pictures. With the background gone they must not be drawn on the screen
    // alone, or the next restore would not match it.
    c.DrawCoordinates(false, CoordSheet());
    c.RestoreRect(0, 0, 600, 414);
    EXPECT_EQ(screen, before);
    EXPECT_TRUE(marks.empty());
}

}  // namespace
