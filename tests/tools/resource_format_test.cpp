// The generated resources, read back through the platform layer as the game reads them, checked
// against the formats the drawing, printing, sound and start-up code rely on.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/res/resource_ids.h"
#include "platform/resources.h"
#include "tests/support/test_env.h"

namespace {

QByteArray Bindata(int id) {
    auto r = plat::LoadResource("bindata", id);
    if (!r) ADD_FAILURE() << "no bindata resource " << id;
    return r.value_or(QByteArray());
}

uint8_t At(const QByteArray& b, int i) {
    return uint8_t(b[i]);
}

uint32_t Le32(const QByteArray& b, int i) {
    return At(b, i) | At(b, i + 1) << 8 | At(b, i + 2) << 16 | uint32_t(At(b, i + 3)) << 24;
}
uint16_t Le16(const QByteArray& b, int i) {
    return uint16_t(At(b, i) | At(b, i + 1) << 8);
}

TEST(PictureResources, EveryListedResourceIsCompiledIn) {
    auto all = res::AllResources();
    EXPECT_EQ(all.size(), 11u + 2 + 1 + 1 + 63);
    for (const res::ResourceName& r : all) {
        auto bytes = plat::LoadResource(r.type, r.name);
        ASSERT_TRUE(bytes.has_value()) << plat::ResourcePath(r.type, r.name);
        EXPECT_FALSE(bytes->isEmpty()) << plat::ResourcePath(r.type, r.name);
    }
    EXPECT_EQ(res::VoiceResource(36), 137);
}

// ---- Sizes -----------------------------------------------------------------------------------

TEST(PictureResources, EveryRawSheetHasItsSize) {
    const std::pair<int, int> sizes[] = {{100, 46080}, {101, 2048},  {103, 62100}, {104, 18176},
                                         {105, 3024},  {106, 672},   {107, 5760},  {108, 800},
                                         {109, 11448}, {110, 11448}, {111, 11448}};
    for (auto [id, size] : sizes) EXPECT_EQ(Bindata(id).size(), size) << "bindata " << id;
    EXPECT_FALSE(plat::LoadResource("bindata", 102).has_value());
}

// ---- Piece sprites (100) ---------------------------------------------------------------------

// Sprite c, pixel (x, y) counted from its top-left; rows are stored bottom-up.
struct Sprites {
    QByteArray b = Bindata(100);
    uint8_t px(int c, int x, int y) const { return At(b, 1440 * c + (39 - y) * 36 + x); }
    bool opaque(int c, int x, int y) const { return (px(c, x, y) & 15) != 0; }
    int visible(int c) const {
        int n = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 36; ++x) n += opaque(c, x, y);
        return n;
    }
    bool uses(int c, int value) const {
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 36; ++x)
                if (px(c, x, y) == value) return true;
        return false;
    }
};

TEST(PieceSprites, VisiblePixelsUseOnlyThePieceColours) {
    Sprites s;
    ASSERT_EQ(s.b.size(), 46080);
    for (int c = 0; c < 32; ++c)
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 36; ++x) {
                int v = s.px(c, x, y);
                if ((v & 15) == 0) {
                    EXPECT_TRUE(v == 0 || v == 48) << "sprite " << c << " at " << x << "," << y;
                } else {
                    EXPECT_TRUE(v >= 49 && v <= 57) << "sprite " << c << " value " << v;
                }
            }
}

TEST(PieceSprites, BordersStayTransparent) {
    // Two top rows, the bottom row, the leftmost and rightmost columns; and the room the hand
    // pictures and save-under areas count on: three clear rows above, five clear columns left.
    Sprites s;
    ASSERT_EQ(s.b.size(), 46080);
    for (int c = 0; c < 32; ++c) {
        for (int x = 0; x < 36; ++x)
            for (int y : {0, 1, 2, 39}) EXPECT_FALSE(s.opaque(c, x, y)) << c << ": row " << y;
        for (int y = 0; y < 40; ++y)
            for (int x : {0, 1, 2, 3, 4, 35}) EXPECT_FALSE(s.opaque(c, x, y)) << c << ": col " << x;
    }
}

TEST(PieceSprites, EachCodeShowsItsPiece) {
    Sprites s;
    ASSERT_EQ(s.b.size(), 46080);
    for (int c = 0; c < 32; ++c) {
        // 24, the promoted-king slot of gote, repeats the gote king.
        int kind = c == 24 ? 0 : c & 15;
        bool empty = kind == 8 || kind == 11;
        if (empty) {
            EXPECT_EQ(s.visible(c), 0) << "sprite " << c << " must be empty";
            continue;
        }
        EXPECT_GT(s.visible(c), 500) << "sprite " << c;
        // The character: black for plain pieces, red for promoted ones.
        bool promoted = kind >= 8;
        EXPECT_EQ(s.uses(c, 57), promoted) << "red in sprite " << c;
        if (!promoted) {
            EXPECT_TRUE(s.uses(c, 49)) << "black ink in sprite " << c;
        }
    }
    // The king is the largest piece and the pawn the smallest.
    EXPECT_GT(s.visible(0), s.visible(7));
    for (int k = 1; k < 7; ++k) EXPECT_GE(s.visible(k), s.visible(7)) << k;
}

TEST(PieceSprites, GoteFormsAreTheSenteFormsTurned) {
    Sprites s;
    ASSERT_EQ(s.b.size(), 46080);
    // Turned about the middle of the piece box (columns 5-34, rows 3-37), so both forms keep the
    // clear borders; 24, the promoted-king slot, repeats the gote king.
    for (int c = 0; c < 16; ++c) {
        int turned = c == 8 ? 24 : c + 16;
        int source = c == 8 ? 0 : c;
        for (int y = 3; y <= 37; ++y)
            for (int x = 5; x <= 34; ++x)
                ASSERT_EQ(s.px(turned, 39 - x, 40 - y), s.px(source, x, y))
                    << "sprite " << turned << " at " << 39 - x << "," << 40 - y;
    }
}

TEST(PieceSprites, PiecesAreNotAllAlike) {
    Sprites s;
    ASSERT_EQ(s.b.size(), 46080);
    std::set<QByteArray> seen;
    for (int c : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15})
        seen.insert(s.b.mid(1440 * c, 1440));
    EXPECT_EQ(seen.size(), 14u);
}

// ---- Wood (103) ------------------------------------------------------------------------------

TEST(WoodTexture, EveryPixelIsAWoodShade) {
    QByteArray b = Bindata(103);
    ASSERT_EQ(b.size(), 62100);
    std::vector<int> count(16, 0);
    for (char c : b) {
        ++count[uint8_t(c) >> 4];
        ++count[uint8_t(c) & 15];
    }
    EXPECT_EQ(count[0], 0);
    EXPECT_EQ(count[15], 0);
    // A grain of many shades, not a flat colour.
    int shades = 0;
    for (int v = 1; v <= 14; ++v) shades += count[v] > 1000;
    EXPECT_GE(shades, 10);
}

// ---- Glyph sheet (104) -----------------------------------------------------------------------

// Glyph g as 16 x 16 values, top row first: the left 8 columns come first, top row first,
// 4 bytes a row with the high nibble leftmost, then the right 8 columns.
std::vector<int> Glyph16(const QByteArray& b, int g) {
    std::vector<int> px(256);
    for (int half = 0; half < 2; ++half)
        for (int s = 0; s < 16; ++s)
            for (int i = 0; i < 4; ++i) {
                int byte = At(b, 128 * g + 64 * half + 4 * s + i);
                px[s * 16 + half * 8 + 2 * i] = byte >> 4;
                px[s * 16 + half * 8 + 2 * i + 1] = byte & 15;
            }
    return px;
}

// The bounding box of the non-zero pixels: left, top, right, bottom (inclusive).
std::array<int, 4> InkBox(const std::vector<int>& px) {
    std::array<int, 4> box{16, 16, -1, -1};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (px[y * 16 + x]) {
                box[0] = std::min(box[0], x);
                box[1] = std::min(box[1], y);
                box[2] = std::max(box[2], x);
                box[3] = std::max(box[3], y);
            }
    return box;
}

TEST(GlyphSheet, HandsUseTheHandColours) {
    QByteArray b = Bindata(104);
    ASSERT_EQ(b.size(), 18176);
    // Values 1-6 become palette 17-22 (skin tones and outline).
    for (int g = 0; g < 20; ++g)
        for (int v : Glyph16(b, g)) EXPECT_TRUE(v >= 0 && v <= 6) << "glyph " << g << ": " << v;
    // Each hand is two columns of five glyphs: the fingertips reach the top of the open hand,
    // both hands run out at the bottom (the arm), and the two hands differ.
    auto top = [&](int first) {
        for (int y = 0; y < 80; ++y)
            for (int col = 0; col < 2; ++col)
                for (int x = 0; x < 16; ++x)
                    if (Glyph16(b, first + col * 5 + y / 16)[(y % 16) * 16 + x]) return y;
        return 80;
    };
    EXPECT_LE(top(0), 3);
    EXPECT_GT(top(10), top(0) + 10);
    for (int first : {0, 10}) {
        EXPECT_NE(InkBox(Glyph16(b, first + 4))[3], -1);
        EXPECT_EQ(InkBox(Glyph16(b, first + 4))[3], 15) << "the arm reaches the bottom";
    }
    EXPECT_NE(b.mid(0, 1280), b.mid(1280, 1280));
}

TEST(GlyphSheet, ClockDigitsSitInTheirBoxes) {
    QByteArray b = Bindata(104);
    ASSERT_EQ(b.size(), 18176);
    std::set<std::vector<int>> numbers;
    for (int n = 0; n < 60; ++n) {
        std::vector<int> up = Glyph16(b, 20 + n), down = Glyph16(b, 80 + n);
        for (int v : up) EXPECT_TRUE(v == 0 || v == 1 || v == 15) << n;  // 33 black, 47 white
        auto box = InkBox(up);
        EXPECT_GE(box[0], 1) << n;
        EXPECT_GE(box[1], 1) << n;
        EXPECT_LE(box[2], 11) << n;
        EXPECT_LE(box[3], 11) << n;
        auto turned = InkBox(down);
        EXPECT_GE(turned[0], 5) << n;
        EXPECT_GE(turned[1], 5) << n;
        EXPECT_LE(turned[2], 15) << n;
        EXPECT_LE(turned[3], 15) << n;
        numbers.insert(up);
    }
    EXPECT_EQ(numbers.size(), 60u);
    auto colon = InkBox(Glyph16(b, 140));
    EXPECT_EQ(colon[0], 1);
    EXPECT_EQ(colon[2], 2);
    EXPECT_GE(colon[1], 3);
    EXPECT_LE(colon[3], 9);
    auto turnedColon = InkBox(Glyph16(b, 141));
    EXPECT_EQ(turnedColon[0], 14);
    EXPECT_EQ(turnedColon[2], 15);
    EXPECT_GE(turnedColon[1], 7);
    EXPECT_LE(turnedColon[3], 13);
}

TEST(GlyphSheet, TurnedDigitsAreTheUprightOnesTurnedAboutTheirMiddle) {
    // Upright pixel (x, y) lands at (16 - x, 16 - y): rows and columns 1-11 become 5-15.
    QByteArray b = Bindata(104);
    ASSERT_EQ(b.size(), 18176);
    for (auto [upright, turned] : std::vector<std::pair<int, int>>{{140, 141}})
        for (int y = 1; y < 16; ++y)
            for (int x = 1; x < 16; ++x)
                EXPECT_EQ(Glyph16(b, turned)[y * 16 + x],
                          Glyph16(b, upright)[(16 - y) * 16 + 16 - x]);
    for (int n = 0; n < 60; ++n) {
        std::vector<int> up = Glyph16(b, 20 + n), down = Glyph16(b, 80 + n);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                int expect = (x == 0 || y == 0) ? 0 : up[(16 - y) * 16 + 16 - x];
                ASSERT_EQ(down[y * 16 + x], expect) << "number " << n << " at " << x << "," << y;
            }
    }
}

// ---- Small sheets (105-108) ------------------------------------------------------------------

TEST(SmallGlyphs, CoordinatesAreInkAndPaper) {
    QByteArray b = Bindata(105);
    ASSERT_EQ(b.size(), 3024);
    std::set<QByteArray> glyphs;
    for (int g = 0; g < 21; ++g) {
        QByteArray one = b.mid(144 * g, 144);
        int ink = 0;
        for (char c : one) {
            EXPECT_TRUE(uint8_t(c) == 0 || uint8_t(c) == 255) << "glyph " << g;
            ink += c == 0;
        }
        EXPECT_GE(ink, 4) << "glyph " << g;
        EXPECT_LT(ink, 100) << "glyph " << g;
        glyphs.insert(one);
    }
    EXPECT_EQ(glyphs.size(), 21u);
    // "一" is one stroke across, "二" two: rows holding ink.
    auto inkRows = [&](int g) {
        int rows = 0;
        for (int y = 0; y < 12; ++y) {
            bool any = false;
            for (int x = 0; x < 12; ++x) any |= At(b, 144 * g + y * 12 + x) == 0;
            rows += any;
        }
        return rows;
    };
    EXPECT_LE(inkRows(9), 2);
    EXPECT_GT(inkRows(10), inkRows(9));
}

TEST(SmallGlyphs, TurnMarksAndPlayerKinds) {
    QByteArray turns = Bindata(106), players = Bindata(107);
    ASSERT_EQ(turns.size(), 672);
    ASSERT_EQ(players.size(), 5760);
    EXPECT_NE(turns.mid(0, 336), turns.mid(336, 336));
    for (int g = 0; g < 2; ++g)
        EXPECT_GT(std::count_if(turns.begin() + 336 * g, turns.begin() + 336 * (g + 1),
                                [](char c) { return c != 0; }),
                  20);
    auto glyph = [&](int g) { return players.mid(960 * g, 960); };
    for (char c : players) EXPECT_TRUE(c == 0 || c == 15);
    EXPECT_EQ(glyph(0), QByteArray(960, 0));
    EXPECT_EQ(glyph(3), QByteArray(960, 0));
    for (int g : {4, 5}) EXPECT_GT(glyph(g).count(char(15)), 40) << g;
    EXPECT_NE(glyph(4), glyph(5));
    // The far side's glyphs are the near side's turned: read from the last byte to the first.
    for (int g : {1, 2}) {
        QByteArray near = glyph(g + 3);
        std::reverse(near.begin(), near.end());
        EXPECT_EQ(glyph(g), near) << g;
    }
}

TEST(SmallGlyphs, MoveDigitsUseSixColumns) {
    QByteArray b = Bindata(108);
    ASSERT_EQ(b.size(), 800);
    std::set<QByteArray> digits;
    for (int d = 0; d < 10; ++d) {
        QByteArray one = b.mid(80 * d, 80);
        for (int row = 0; row < 10; ++row) {
            EXPECT_EQ(one[row * 8 + 6], 0) << d;
            EXPECT_EQ(one[row * 8 + 7], 0) << d;
        }
        EXPECT_GT(80 - one.count(char(0)), 10) << d;
        digits.insert(one);
    }
    EXPECT_EQ(digits.size(), 10u);
}

// ---- Panels (109-111) ------------------------------------------------------------------------

TEST(Panels, InformationPanelIsRedOnGreenBetweenBlackBands) {
    QByteArray b = Bindata(109);
    ASSERT_EQ(b.size(), 11448);
    auto count = [&](int v) { return int(b.count(char(v))); };
    EXPECT_GT(count(42), 500);   // red characters
    EXPECT_GT(count(28), 3000);  // light green ground
    EXPECT_GT(count(25), 50);    // cream speckles
    // The top and bottom rows lie in the black bands (values that map to 0).
    auto black = [](uint8_t v) { return v != 25 && v != 28 && v != 32 && v != 42; };
    for (int stored : {0, 105})
        for (int x = 0; x < 108; ++x) EXPECT_TRUE(black(At(b, stored * 108 + x))) << stored;
}

TEST(Panels, ButtonPanelsUseTheFourButtonValuesAndDifferInEveryButton) {
    QByteArray up = Bindata(110), down = Bindata(111);
    ASSERT_EQ(up.size(), 11448);
    ASSERT_EQ(down.size(), 11448);
    for (const QByteArray* b : {&up, &down})
        for (char c : *b) {
            uint8_t v = uint8_t(c);
            EXPECT_TRUE(v == 0 || v == 7 || v == 248 || v == 255) << int(v);
        }
    // Cell of button b (column, row), counted from the panel's top-left.
    auto cell = [](const QByteArray& b, int col, int row, int w) {
        QByteArray out;
        for (int y = 21 * row; y < 21 * (row + 1); ++y)
            for (int x = w * col; x < w * (col + 1); ++x) out.append(b[(105 - y) * 108 + x]);
        return out;
    };
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < (row < 4 ? 2 : 1); ++col) {
            int w = row < 4 ? 54 : 108;
            QByteArray a = cell(up, col, row, w), p = cell(down, col, row, w);
            EXPECT_NE(a, p) << col << "," << row;
            EXPECT_GT(a.count(char(7)), 300) << "button face";
            EXPECT_GT(a.count(char(0)), 20) << "button symbol";
        }
    // The two buttons of a row show different symbols, and the rows differ from each other.
    std::set<QByteArray> cells;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 2; ++col) cells.insert(cell(up, col, row, 54));
    EXPECT_EQ(cells.size(), 8u);
}

// ---- Print glyphs (101) ----------------------------------------------------------------------

TEST(PrintGlyphs, OnePieceOutlineAKind) {
    QByteArray b = Bindata(101);
    ASSERT_EQ(b.size(), 2048);
    // Row y (from the top) of glyph g as 32 booleans, true for ink (a 0 bit).
    auto ink = [&](int g, int y, int x) {
        int byte = At(b, 128 * g + 4 * (31 - y) + x / 8);
        return ((byte >> (7 - x % 8)) & 1) == 0;
    };
    std::set<QByteArray> seen;
    for (int g = 0; g < 16; ++g) {
        QByteArray one = b.mid(128 * g, 128);
        if (g == 8 || g == 11) {
            EXPECT_EQ(one, QByteArray(128, char(0xFF))) << "glyph " << g << " is never drawn";
            continue;
        }
        seen.insert(one);
        // The outline is closed: every row between the first and the last inked one has ink at
        // both ends, so that a filled drawing covers what lies under the piece.
        int first = -1, last = -1;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (ink(g, y, x)) {
                    if (first < 0) first = y;
                    last = y;
                }
        ASSERT_GE(first, 0) << g;
        EXPECT_GE(last - first, 20) << g;
        // The character: ink inside the outline, away from each row's two ends.
        int inside = 0;
        for (int y = first; y <= last; ++y) {
            int n = 0;
            for (int x = 0; x < 32; ++x) n += ink(g, y, x);
            EXPECT_GE(n, 1) << "glyph " << g << " row " << y;
            inside += std::max(0, n - 2);
        }
        EXPECT_GT(inside, 20) << g;
    }
    EXPECT_EQ(seen.size(), 14u);
}

// ---- Voice clips (WAVE 101-164) ---------------------------------------------------------------

struct Clip {
    int code;
    QByteArray bytes;
    double seconds() const { return double(bytes.size() - 44) / 11025.0; }
};

std::vector<Clip> AllClips() {
    std::vector<Clip> clips;
    for (int code = 0; code <= 63; ++code)
        if (auto r = plat::LoadResource("WAVE", code + 101)) clips.push_back({code, *r});
    return clips;
}

TEST(VoiceClips, EveryCodeButFortyFourHasAClip) {
    for (int code = 0; code <= 66; ++code) {
        bool want = code <= 63 && code != 44;
        EXPECT_EQ(plat::LoadResource("WAVE", code + 101).has_value(), want) << "code " << code;
    }
}

TEST(VoiceClips, PlainHeaderOfEightBitMonoAt11025) {
    auto clips = AllClips();
    ASSERT_EQ(clips.size(), 63u);
    for (const Clip& c : clips) {
        const QByteArray& b = c.bytes;
        ASSERT_GT(b.size(), 44) << c.code;
        EXPECT_EQ(b.mid(0, 4), "RIFF") << c.code;
        EXPECT_EQ(Le32(b, 4), uint32_t(b.size() - 8)) << c.code;
        EXPECT_EQ(b.mid(8, 4), "WAVE") << c.code;
        EXPECT_EQ(b.mid(12, 4), "fmt ") << c.code;
        EXPECT_EQ(Le32(b, 16), 16u);
        EXPECT_EQ(Le16(b, 20), 1);  // PCM
        EXPECT_EQ(Le16(b, 22), 1);  // mono
        EXPECT_EQ(Le32(b, 24), 11025u);
        EXPECT_EQ(Le32(b, 28), 11025u);
        EXPECT_EQ(Le16(b, 32), 1);
        EXPECT_EQ(Le16(b, 34), 8);
        EXPECT_EQ(b.mid(36, 4), "data") << c.code;
        EXPECT_EQ(Le32(b, 40), uint32_t(b.size() - 44)) << c.code;
    }
}

TEST(VoiceClips, LengthsFitWhereTheyArePlayed) {
    auto clips = AllClips();
    ASSERT_EQ(clips.size(), 63u);
    for (const Clip& c : clips) {
        EXPECT_GE(c.seconds(), 0.03) << c.code;
        EXPECT_LE(c.seconds(), 3.0) << c.code;
        // The byoyomi counts at 26 to 29 seconds play once a second.
        if (c.code >= 18 && c.code <= 21) {
            EXPECT_LE(c.seconds(), 0.9) << c.code;
        }
        // The wooden clicks are short.
        double click = c.code == 61 ? 0.25 : c.code == 62 ? 0.4 : 3.0;
        EXPECT_LE(c.seconds(), click) << c.code;
    }
}

TEST(VoiceClips, SilenceIsTrimmedAtBothEnds) {
    auto clips = AllClips();
    ASSERT_EQ(clips.size(), 63u);
    auto loud = [](const QByteArray& b, int from, int to) {
        int peak = 0;
        for (int i = from; i < to; ++i) peak = std::max(peak, std::abs(At(b, i) - 128));
        return peak;
    };
    for (const Clip& c : clips) {
        const QByteArray& b = c.bytes;
        int n = int(b.size());
        // Sound begins within 3 ms and ends within 12 ms of the clip's edges.
        EXPECT_GT(loud(b, 44, std::min(n, 44 + 33)), 4) << "start of code " << c.code;
        EXPECT_GT(loud(b, std::max(44, n - 133), n), 4) << "end of code " << c.code;
        EXPECT_GT(loud(b, 44, n), 60) << "code " << c.code << " is too quiet";
    }
}

// ---- Title pictures, setup picture, toolbar, icon ----------------------------------------------

void ExpectBmp8(const QByteArray& b, const std::string& what) {
    ASSERT_EQ(b.size(), 1078 + 376 * 300) << what;
    EXPECT_EQ(b.mid(0, 2), "BM") << what;
    EXPECT_EQ(Le32(b, 2), uint32_t(b.size())) << what;
    EXPECT_EQ(Le32(b, 10), 1078u) << what;
    EXPECT_EQ(Le32(b, 14), 40u) << what;
    EXPECT_EQ(Le32(b, 18), 376u) << what;
    EXPECT_EQ(Le32(b, 22), 300u) << what;  // positive: rows bottom-up
    EXPECT_EQ(Le16(b, 26), 1) << what;
    EXPECT_EQ(Le16(b, 28), 8) << what;
    EXPECT_EQ(Le32(b, 30), 0u) << what;
    QImage img;
    ASSERT_TRUE(img.loadFromData(b, "BMP")) << what;
    EXPECT_EQ(img.size(), QSize(376, 300)) << what;
    std::set<uint8_t> used(b.begin() + 1078, b.end());
    EXPECT_GT(used.size(), 64u) << what << " is a picture, not a few flat colours";
}

TEST(FullPictures, TitlePicturesAre8BitBitmapFiles) {
    auto maker = plat::LoadResource("RCDATA", "IDTITLEOVN");
    auto title = plat::LoadResource("RCDATA", "IDTITLE_GM");
    ASSERT_TRUE(maker && title);
    ExpectBmp8(*maker, "IDTITLEOVN");
    ExpectBmp8(*title, "IDTITLE_GM");
    EXPECT_NE(*maker, *title);
}

TEST(FullPictures, SetupPictureLiesInTheDiscLayout) {
    const char* build = std::getenv("SHOGI_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    QFile f(QString(build) + "/disc/SHOGI/SETUP.BMP");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
    ExpectBmp8(f.readAll(), "SETUP.BMP");
}

TEST(FullPictures, ToolbarStripHoldsElevenImages) {
    auto r = plat::LoadResource("BMP", 2);
    ASSERT_TRUE(r);
    const QByteArray& b = *r;
    ASSERT_GE(b.size(), 118);
    EXPECT_EQ(b.mid(0, 2), "BM");
    EXPECT_EQ(Le32(b, 10), 118u);
    EXPECT_EQ(Le32(b, 18), 396u);
    EXPECT_EQ(Le32(b, 22), 12u);
    EXPECT_EQ(Le16(b, 28), 4);
    EXPECT_EQ(b.size(), 118 + 200 * 12);
    QImage img;
    ASSERT_TRUE(img.loadFromData(b, "BMP"));
    ASSERT_EQ(img.size(), QSize(396, 12));
    for (int i = 0; i < 11; ++i) {
        QImage cell = img.copy(36 * i, 0, 36, 12);
        int marked = 0;
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 36; ++x) marked += cell.pixel(x, y) != cell.pixel(35, 0);
        EXPECT_GT(marked, 30) << "image " << i;
    }
    for (int i = 0; i < 11; ++i)
        for (int j = i + 1; j < 11; ++j)
            EXPECT_NE(img.copy(36 * i, 0, 36, 12), img.copy(36 * j, 0, 36, 12)) << i << "," << j;
}

TEST(FullPictures, ProgramIconIsASquarePictureWithTransparency) {
    auto r = plat::LoadResource("ICON", 2);
    ASSERT_TRUE(r);
    QImage img;
    ASSERT_TRUE(img.loadFromData(*r));
    EXPECT_EQ(img.width(), img.height());
    EXPECT_GE(img.width(), 32);
    EXPECT_TRUE(img.hasAlphaChannel());
    EXPECT_EQ(qAlpha(img.pixel(0, img.height() - 1)), 0);
    EXPECT_EQ(qAlpha(img.pixel(img.width() / 2, img.height() / 2)), 255);
}

}  // namespace
