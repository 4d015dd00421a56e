// The side box, the lower left panel and the status lines' rule, over fixture pictures.
#include "app/core/side_panels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "app/core/clock_text.h"
#include "app/core/record.h"
#include "tests/app_core/canvas_fixture.h"

using namespace canvas_test;

namespace {

// ---------------------------------------------------------------------------------------------
// Status lines

struct StatusCase {
    const char* text;
    std::optional<std::string> l1, l2, l3;
};

TEST(StatusLines, LeadingDigitChoosesTheLines) {
    const StatusCase cases[] = {
        {"0先手番です", "先手番です", " ", " "},
        {"0", "", " ", " "},
        {"0 ", " ", " ", " "},
        {"1ＣＰＵの手を　", "ＣＰＵの手を　", std::nullopt, std::nullopt},
        {"2指示して下さい", std::nullopt, "指示して下さい", std::nullopt},
        {"312 秒経過", std::nullopt, std::nullopt, "12 秒経過"},
        {"2", std::nullopt, "", std::nullopt},
        {"4four", std::nullopt, std::nullopt, std::nullopt},
        {"先手", std::nullopt, std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto u = panels::StatusLinesFor(c.text);
        EXPECT_EQ(u.lines[0], c.l1) << c.text;
        EXPECT_EQ(u.lines[1], c.l2) << c.text;
        EXPECT_EQ(u.lines[2], c.l3) << c.text;
    }
}

// ---------------------------------------------------------------------------------------------
// Clock texts

TEST(ClockTexts, PairsForATableOfTexts) {
    using P = std::array<int, 3>;
    const struct {
        const char* text;
        std::optional<P> want;
    } cases[] = {
        {"00:00:00", P{0, 0, 0}},    {"12:34:56", P{12, 34, 56}},      {"59:59:59", P{59, 59, 59}},
        {"60:00:00", P{59, 0, 0}},  // the glyph sets end at 59: hours above are shown as 59
        {"99:59:59", P{59, 59, 59}}, {"00:60:00", std::nullopt},       {"00:00:60", std::nullopt},
        {"00:99:00", std::nullopt},  {"0a:00:00", std::nullopt},       {"00:00:0", std::nullopt},
        {"", std::nullopt},          {"\xff\xff:00:00", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(panels::ClockPairs(c.text), c.want) << c.text;
    EXPECT_EQ(panels::ClockPairs(nullptr), std::nullopt);
}

TEST(ClockTexts, AdvanceCarriesAndWrapsAfter99Hours) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"00:00:00", "00:00:01"}, {"00:00:09", "00:00:10"}, {"00:00:59", "00:01:00"},
        {"00:09:59", "00:10:00"}, {"00:59:59", "01:00:00"}, {"09:59:59", "10:00:00"},
        {"59:59:59", "60:00:00"}, {"98:59:59", "99:00:00"}, {"99:59:59", "00:00:00"},
    };
    for (const auto& c : cases) {
        ClockText t;
        std::memcpy(t, c.before, 9);
        t[9] = 0;
        AdvanceClockText(t + 7);
        EXPECT_STREQ(t, c.after) << c.before;
    }
}

struct PanelFixture : CanvasFixture {
    std::vector<uint8_t> coords = CoordSheet();
    std::vector<uint8_t> turn = TurnSheet();
    std::vector<uint8_t> players = PlayerSheet();
    std::vector<uint8_t> digits = DigitSheet();
    panels::PanelSheets Sheets() { return {coords, turn, players, digits}; }

    PanelFixture() {
        // As in the game's sheet, sprite 8 (an empty square) is transparent throughout.
        std::fill(sprites.begin() + 8 * 1440, sprites.begin() + 9 * 1440, uint8_t{0});
    }

    // The 16 x 16 fixture glyph g drawn plain at (x, y), columns j0 to j1 (the clock's glyphs
    // overlap their neighbours; the sheet's own digits and colons keep to these columns).
    void ExpectGlyph16(int x, int y, int g, int j0, int j1) {
        for (int i = 0; i < 16; ++i)
            for (int j = j0; j <= j1; ++j) {
                uint8_t v = Glyph16At(g, i, j);
                if (v) {
                    ASSERT_EQ(Px(x + j, y + i), v) << "glyph " << g << " at " << j << "," << i;
                }
            }
    }
    // Every ink pixel of small glyph g (flags as DrawSmallGlyph) drawn in `colour` at (x, y),
    // but for the first column, where the next item's shadow may fall.
    void ExpectSmall(int x, int y, int g, int flags, int colour) {
        const int scale = (flags & 2) ? 2 : 1;
        for (int i = 0; i < 12 * scale; ++i)
            for (int j = 1; j < 12; ++j) {
                int si = i / scale, sj = j;
                if (flags & 1) si = 11 - si, sj = 11 - j;
                if (CoordInk(g, si, sj)) {
                    ASSERT_EQ(Px(x + j, y + i), colour) << "small " << g << " at " << j << "," << i;
                }
            }
    }
    // The opaque pixels of sprite c at (x, y); its transparent border may carry neighbours.
    void ExpectOpaqueSprite(int x, int y, int c) {
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 36; ++j) {
                uint8_t v = SpriteAt(c, i, j);
                if (v & 15) {
                    ASSERT_EQ(Px(x + j, y + i), v) << "sprite " << c << " at " << j << "," << i;
                }
            }
    }
    // Digit d drawn in `colour` at (x, y), turned or not. The turned number is drawn from the
    // right, so each next item's shadow may fall on a turned digit's first column.
    void ExpectDigit(int x, int y, int d, bool turned, int colour) {
        for (int i = 0; i < 10; ++i)
            for (int j = turned ? 1 : 0; j < 6; ++j) {
                bool ink = turned ? DigitInk(d, 9 - i, 5 - j) : DigitInk(d, i, j);
                if (ink) {
                    ASSERT_EQ(Px(x + j, y + i), colour) << "digit " << d;
                }
            }
    }
};

TEST_F(PanelFixture, ClockTextUprightAndTurned) {
    auto c = Canvas();
    panels::DrawClocks(c, false, "12:34:56", "01:02:03");
    // Sente at the bottom, upright: pairs at 545, 560, 575, colons at 557 and 572.
    ExpectGlyph16(545, 80, 20 + 12, 0, 11);
    ExpectGlyph16(557, 80, 140, 0, 2);
    ExpectGlyph16(560, 80, 20 + 34, 0, 11);
    ExpectGlyph16(572, 80, 140, 0, 2);
    ExpectGlyph16(575, 80, 20 + 56, 0, 15);
    // Gote at the top, turned glyphs of the sheet, leftward from 519.
    ExpectGlyph16(519, 50, 80 + 1, 4, 15);
    ExpectGlyph16(507, 50, 141, 13, 15);
    ExpectGlyph16(504, 50, 80 + 2, 4, 15);
    ExpectGlyph16(492, 50, 141, 13, 15);
    ExpectGlyph16(489, 50, 80 + 3, 0, 15);

    // Flipped, the clocks change places.
    ScreenFromBackground();
    panels::DrawClocks(c, true, "12:34:56", "01:02:03");
    ExpectGlyph16(545, 80, 20 + 1, 0, 11);
    ExpectGlyph16(519, 50, 80 + 12, 4, 15);
}

TEST_F(PanelFixture, BadClockTextDrawsNothingButRestores) {
    auto c = Canvas();
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) Px(x, y) = 63;  // something to restore over
    panels::DrawClocks(c, false, "00:75:00", "ab:00:00");
    ExpectBackground({545, 80, 587, 92});
    ExpectBackground({493, 54, 535, 66});
    // Nothing outside the restored rectangles was touched: no glyph reached below them.
    for (int y = 92; y < 96; ++y) EXPECT_EQ(Px(560, y), 63);
}

TEST_F(PanelFixture, HoursAbove59ShowAs59) {
    auto c = Canvas();
    panels::DrawClocks(c, false, "75:08:09", "00:00:00");
    ExpectGlyph16(545, 80, 20 + 59, 0, 11);
    ExpectGlyph16(560, 80, 20 + 8, 0, 11);
    ExpectGlyph16(575, 80, 20 + 9, 0, 15);
}

// The turn glyph g (12 x 28) at (x, y), turned or not, with its shadow one pixel right and down.
TEST_F(PanelFixture, TurnGlyphsMarkTheSideToMove) {
    auto c = Canvas();
    auto inkAt = [](int g, int i, int j, bool turned) {
        return turned ? TurnInk(g, 27 - i, 11 - j) : TurnInk(g, i, j);
    };
    auto expect = [&](int x, int y, int g, bool turned, int colour) {
        for (int i = 0; i < 28; ++i)
            for (int j = 0; j < 12; ++j) {
                if (inkAt(g, i, j, turned)) {
                    ASSERT_EQ(Px(x + j, y + i), colour) << g << " " << j << "," << i;
                } else if (i > 0 && j > 0 && inkAt(g, i - 1, j - 1, turned)) {
                    ASSERT_EQ(Px(x + j, y + i), 0) << "shadow " << j << "," << i;
                }
            }
    };
    const struct {
        bool flipped;
        SideWord side;
        int upperGlyph, upperColour, lowerGlyph, lowerColour;
    } cases[] = {
        {false, kSenteToMove, 0, 15, 1, 34},
        {false, kGoteToMove, 0, 34, 1, 15},
        {true, kSenteToMove, 1, 34, 0, 15},
        {true, kGoteToMove, 1, 15, 0, 34},
    };
    for (const auto& k : cases) {
        ScreenFromBackground();
        panels::DrawTurnGlyphs(c, Sheets(), k.flipped, k.side);
        expect(578, 37, k.upperGlyph, true, k.upperColour);
        expect(489, 80, k.lowerGlyph, false, k.lowerColour);
    }
}

// The player-kind sheet: the turned words for the upper half first, then the upright ones.
enum PlayerSheetGlyph {
    kBlankTurned = 0,  // the link partner's: a blank
    kComputerTurned = 1,
    kYouTurned = 2,  // あなた
    kBlankUpright = 3,
    kComputerUpright = 4,
    kYouUpright = 5,
};

TEST_F(PanelFixture, EachPlayerKindShowsItsWordInBothHalves) {
    const struct {
        int32_t type;
        int upper, lower;
    } cases[] = {
        {PLAYER_HUMAN, kYouTurned, kYouUpright},
        {PLAYER_CPU1, kComputerTurned, kComputerUpright},
        {PLAYER_CPU2, kComputerTurned, kComputerUpright},
        {PLAYER_CPU3, kComputerTurned, kComputerUpright},
        {PLAYER_LINK, kBlankTurned, kBlankUpright},
        // A number that names no player kind (a damaged record file) shows the person.
        {5, kYouTurned, kYouUpright},
        {-1, kYouTurned, kYouUpright},
        {255, kYouTurned, kYouUpright},
    };
    auto c = Canvas();
    // Where a glyph is drawn, its ink is white.
    auto expectHalf = [&](int x, int y, int glyph, int32_t type) {
        for (int i = 0; i < 24; ++i)
            for (int j = 0; j < 40; ++j)
                if (PlayerInk(glyph, i, j)) {
                    ASSERT_EQ(Px(x + j, y + i), 15) << "type " << type << " glyph " << glyph;
                }
    };
    for (const auto& k : cases) {
        for (int x = 0; x < W; ++x)
            for (int y = 0; y < H; ++y) Px(x, y) = 63;  // something to restore over
        const PlayerType type = PlayerType(k.type);
        panels::DrawPlayerTypes(c, Sheets(), false, type, type);
        expectHalf(537, 41, k.upper, k.type);
        expectHalf(502, 80, k.lower, k.type);
    }
}

TEST_F(PanelFixture, PlayerTypesFollowTheFlip) {
    auto c = Canvas();
    auto expectGlyph = [&](int x, int y, int g) {
        for (int i = 0; i < 24; ++i)
            for (int j = 0; j < 40; ++j)
                if (PlayerInk(g, i, j)) {
                    ASSERT_EQ(Px(x + j, y + i), 15) << g;
                }
    };
    panels::DrawPlayerTypes(c, Sheets(), false, PLAYER_HUMAN, PLAYER_CPU2);
    expectGlyph(537, 41, 1);  // CPU, turned, at the top
    expectGlyph(502, 80, 5);  // あなた at the bottom
    ScreenFromBackground();
    panels::DrawPlayerTypes(c, Sheets(), true, PLAYER_HUMAN, PLAYER_CPU2);
    expectGlyph(537, 41, 2);
    expectGlyph(502, 80, 4);
}

struct LastMoveFixture : PanelFixture {
    std::vector<RecordEntry> record = std::vector<RecordEntry>(kRecordEntries);
    void Put(int n, Move m) { record[n].move = m; }
};

TEST_F(LastMoveFixture, SenteDropShowsInTheLowerHalfUpright) {
    auto c = Canvas();
    Put(7, {0xE7, kPawn, 65, kNoCapture});  // a pawn dropped on 5五
    panels::DrawLastMovePanel(c, Sheets(), false, kSenteToMove, 7, record.data());
    ExpectOpaqueSprite(544, 95, kPawn);
    ExpectSmall(520, 108, 4, 2, 15);   // "5"
    ExpectSmall(532, 108, 13, 2, 15);  // "五"
    ExpectSmall(580, 108, 19, 2, 15);  // 打
    ExpectDigit(501, 119, 7, false, 15);
    ExpectSmall(507, 119, 20, 0, 15);        // 手
    ExpectBackground({489, 119, 501, 130});  // 7 has no tens or hundreds
    // The upper half stays clear.
    ExpectBackground({561, 17, 592, 30});
}

TEST_F(LastMoveFixture, AfterAFlipTheSameMoveShowsTurnedAtTheTop) {
    auto c = Canvas();
    Put(123, {53, kSilver | kPromoteFlag, 43, kNoCapture});  // a silver promoting on 7二
    panels::DrawLastMovePanel(c, Sheets(), true, kSenteToMove, 123, record.data());
    ExpectOpaqueSprite(501, 13, kSilver | kGoteBit);
    ExpectSmall(548, 16, (43 - 21) % 10, 3, 15);
    ExpectSmall(536, 16, 9 + (43 - 21) / 10, 3, 15);
    ExpectSmall(490, 16, 18, 3, 15);  // 成
    ExpectDigit(585, 17, 1, true, 15);
    ExpectDigit(579, 17, 2, true, 15);
    ExpectDigit(573, 17, 3, true, 15);
    ExpectSmall(561, 17, 20, 1, 15);
    // The lower half was cleared: its piece place shows the background.
    ExpectBackground({544, 95, 580, 135});
}

TEST_F(LastMoveFixture, NoMarkForAMoveThatDoesNotPromote) {
    auto c = Canvas();
    Put(10, {33, kBishop, 87, kNoCapture});
    panels::DrawLastMovePanel(c, Sheets(), false, kSenteToMove, 10, record.data());
    ExpectBackground({580, 108, 592, 132});
    ExpectDigit(495, 119, 1, false, 15);
    ExpectDigit(501, 119, 0, false, 15);
}

TEST_F(LastMoveFixture, HostileEntriesDrawNothingOfWhatTheyName) {
    auto c = Canvas();
    Put(5, {0xE7, kPawn, 200, kNoCapture});  // no board square
    panels::DrawLastMovePanel(c, Sheets(), false, kSenteToMove, 5, record.data());
    ExpectBackground({520, 108, 544, 132});
    for (int n : {0, -1, 1000, 100000}) {
        ScreenFromBackground();
        for (int x = 486; x < 594; ++x)
            for (int y = 13; y < 135; ++y) Px(x, y) = 63;
        panels::DrawLastMovePanel(c, Sheets(), false, kSenteToMove, n, record.data());
        ExpectBackground({489, 119, 520, 132});  // cleared, no number
        ExpectBackground({561, 17, 592, 30});
    }
    panels::DrawLastMovePanel(c, Sheets(), false, kSenteToMove, 5, nullptr);
}

TEST_F(PanelFixture, ClearLeftPanelRestoresItWhole) {
    auto c = Canvas();
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) Px(x, y) = 63;
    panels::ClearLeftPanel(c);
    ExpectBackground({6, 210, 114, 410});
    EXPECT_EQ(Px(6, 209), 63);
    EXPECT_EQ(Px(114, 300), 63);
}

}  // namespace
