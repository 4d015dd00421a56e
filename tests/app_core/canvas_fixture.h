// Pictures, sprites and sheets for the drawing tests: every buffer has exactly the size of the
// view's block, so a read or write past one is caught by the address sanitizer.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "app/core/board_canvas.h"

namespace draw {
inline void PrintTo(const Rect& r, std::ostream* os) {
    *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
}  // namespace draw

namespace canvas_test {

inline constexpr int W = draw::kPictureWidth;
inline constexpr int H = draw::kPictureHeight;

// The background's wood: a pattern of the nibbles 1 to 14 that differs between neighbours.
inline uint8_t WoodAt(int x, int y) {
    return static_cast<uint8_t>(1 + (x * 7 + y * 3) % 14);
}

// Fixture sprite c, pixel (row i from the top, column j): transparent (0) on the border rows and
// columns the sprites leave free, the transparent value 48 here and there inside, else a piece
// colour 49 to 57 that depends on c, i and j (so orientation and identity show).
inline uint8_t SpriteAt(int c, int i, int j) {
    if (i < 3 || i > 38 || j < 5 || j > 30) return 0;
    if ((i + j + c) % 5 == 0) return 48;
    return static_cast<uint8_t>(49 + (c * 3 + i * 5 + j) % 9);
}

// Fixture 16 x 16 glyph g (row i from the top, column j): 0 (transparent) or a palette index.
inline uint8_t Glyph16At(int g, int i, int j) {
    if ((i * 3 + j + g) % 4 == 0) return 0;
    return static_cast<uint8_t>((g < 20 ? 16 : 32) + (g + i + 2 * j) % 8 + 1);
}

// Raw sheet 105 (12 x 12, ink 0, paper 255), glyph g row i from the top, column j.
inline bool CoordInk(int g, int i, int j) {
    return (i * 3 + j * 5 + g) % 7 == 0 || (j == 0 && i < 6);
}

inline std::vector<uint8_t> CoordSheet() {
    std::vector<uint8_t> s(draw::kCoordSheetBytes);
    for (int g = 0; g < draw::kCoordGlyphCount; ++g)
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j)
                s[g * 144 + (11 - i) * 12 + j] = CoordInk(g, i, j) ? 0 : 255;
    return s;
}

// Raw sheet 106 (12 x 28, ink non-zero), 107 (40 x 24), 108 (6 x 10 in rows of 8).
inline bool TurnInk(int g, int i, int j) {
    return (i + 2 * j + g) % 3 == 0 || (i < 4 && j < 3);
}
inline bool PlayerInk(int g, int i, int j) {
    return (i * j + g) % 5 == 1;
}
inline bool DigitInk(int d, int i, int j) {
    return (i + j + d) % 3 == 0 || (i == 0 && j == 0);
}

inline std::vector<uint8_t> TurnSheet() {
    std::vector<uint8_t> s(12 * 28 * 2);
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < 28; ++i)
            for (int j = 0; j < 12; ++j) s[g * 336 + (27 - i) * 12 + j] = TurnInk(g, i, j) ? 15 : 0;
    return s;
}
inline std::vector<uint8_t> PlayerSheet() {
    std::vector<uint8_t> s(40 * 24 * 6);
    for (int g = 0; g < 6; ++g)
        for (int i = 0; i < 24; ++i)
            for (int j = 0; j < 40; ++j)
                s[g * 960 + (23 - i) * 40 + j] = PlayerInk(g, i, j) ? 15 : 0;
    return s;
}
inline std::vector<uint8_t> DigitSheet() {
    std::vector<uint8_t> s(80 * 10);
    for (int d = 0; d < 10; ++d)
        for (int i = 0; i < 10; ++i) {
            for (int j = 0; j < 6; ++j) s[d * 80 + (9 - i) * 8 + j] = DigitInk(d, i, j) ? 1 : 0;
            s[d * 80 + (9 - i) * 8 + 6] = 1;  // the two unused bytes of a row hold ink
            s[d * 80 + (9 - i) * 8 + 7] = 1;
        }
    return s;
}

// Panel sheets 109 to 111: value at (row i from the top, column j).
inline uint8_t InfoValue(int i, int j) {
    static const uint8_t v[] = {25, 28, 32, 42, 3, 0};
    return v[(i + j) % 6];
}
inline uint8_t ButtonValue(int i, int j, bool pressed) {
    static const uint8_t v[] = {0, 7, 248, 255, 9};
    return v[(i * 2 + j + (pressed ? 1 : 0)) % 5];
}
inline std::vector<uint8_t> PanelSheet(int kind) {  // 0 info, 1 raised, 2 pressed
    std::vector<uint8_t> s(draw::kPanelBytes);
    for (int i = 0; i < 106; ++i)
        for (int j = 0; j < 108; ++j)
            s[(105 - i) * 108 + j] = kind == 0 ? InfoValue(i, j) : ButtonValue(i, j, kind == 2);
    return s;
}

struct CanvasFixture : testing::Test {
    std::vector<uint8_t> screen = std::vector<uint8_t>(W * H + 1);
    std::vector<uint8_t> background = std::vector<uint8_t>(W * H / 2 + 1);
    std::vector<uint8_t> sprites = std::vector<uint8_t>(draw::kSpriteSheetBytes);
    std::vector<uint8_t> glyphs = std::vector<uint8_t>(draw::kGlyphSheetBytes);
    std::vector<uint8_t> saveUnder = std::vector<uint8_t>(draw::kSaveUnderBytes);
    draw::Rect saveRect;
    std::vector<draw::Rect> marks;

    CanvasFixture() {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; x += 2)
                background[(H - 1 - y) * (W / 2) + x / 2] =
                    static_cast<uint8_t>(WoodAt(x, y) << 4 | WoodAt(x + 1, y));
        for (int c = 0; c < 32; ++c)
            for (int i = 0; i < 40; ++i)
                for (int j = 0; j < 36; ++j)
                    sprites[c * 1440 + (39 - i) * 36 + j] = SpriteAt(c, i, j);
        for (int g = 0; g < 142; ++g)
            for (int i = 0; i < 16; ++i)
                for (int j = 0; j < 16; ++j)
                    glyphs[g * 256 + (15 - i) * 16 + j] = Glyph16At(g, i, j);
        ScreenFromBackground();
    }

    void ScreenFromBackground() {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) Px(x, y) = Bg(x, y);
    }

    draw::Pictures Pics() {
        draw::Pictures p;
        p.width = W;
        p.height = H;
        p.screen = screen.data();
        p.screenBytes = screen.size();
        p.background = background.data();
        p.backgroundBytes = background.size();
        p.sprites = sprites.data();
        p.spriteBytes = sprites.size();
        p.glyphs = glyphs.data();
        p.glyphBytes = glyphs.size();
        p.saveUnder = saveUnder.data();
        p.saveUnderBytes = saveUnder.size();
        p.saveUnderRect = &saveRect;
        return p;
    }
    draw::BoardCanvas Canvas() {
        return draw::BoardCanvas(Pics(), [this](const draw::Rect& r) { marks.push_back(r); });
    }

    uint8_t& Px(int x, int y) { return screen[(H - 1 - y) * W + x]; }
    uint8_t Bg(int x, int y) const {
        uint8_t b = background[(H - 1 - y) * (W / 2) + x / 2];
        return (x & 1) ? (b & 15) : (b >> 4);
    }

    // Sprite c composed over whatever `under` gives, at top-left (x, y).
    template <class Under>
    void ExpectSprite(int x, int y, int c, Under under) {
        for (int i = 0; i < 40; ++i)
            for (int j = 0; j < 36; ++j) {
                uint8_t s = SpriteAt(c, i, j);
                uint8_t want = (s & 15) ? s : uint8_t(under(x + j, y + i));
                ASSERT_EQ(Px(x + j, y + i), want) << "sprite " << c << " pixel " << j << "," << i;
            }
    }
    void ExpectSpriteOnBackground(int x, int y, int c) {
        ExpectSprite(x, y, c, [this](int px, int py) { return Bg(px, py); });
    }
    // Every pixel of the rectangle shows the background.
    void ExpectBackground(draw::Rect r) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                ASSERT_EQ(Px(x, y), Bg(x, y)) << "at " << x << "," << y;
    }
};

}  // namespace canvas_test
