// The printed board diagram: the position drawn in black and white on a page picture of the
// view's picture size, which the printer then gets scaled to its page.
//
// The page picture holds one bit a pixel (ink or paper), top row first. The diagram has the
// board rectangle with its ten lines each way, the two hand boxes, the coordinate labels taken
// from the screen picture, and every piece: on the board as outlines of the print glyphs, in the
// hands filled, overlapping leftwards, the pieces of the top box turned. With the board shown
// turned the whole diagram is turned like the screen.
#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "rules/types.h"

namespace print {

inline constexpr int kPageWidth = 600;
inline constexpr int kPageHeight = 414;

// The print glyphs (resource "bindata" 101): 16 glyphs of 32 x 32 pixels, one for each piece
// kind 0 to 15, 128 bytes each: 32 rows of 4 bytes, the bottom row first, the most significant
// bit of a row's first byte leftmost; a 0 bit is ink.
inline constexpr int kGlyphSize = 32;
inline constexpr int kGlyphBytes = kGlyphSize * kGlyphSize / 8;
inline constexpr int kGlyphSheetBytes = 16 * kGlyphBytes;

class PagePicture {
public:
    PagePicture();  // all paper

    bool Ink(int x, int y) const;
    // Pixels outside the picture are left alone.
    void Set(int x, int y, bool ink);
    // A rectangle as the printer draws one: a one-pixel ink frame on the edges of (left, top)
    // to (right - 1, bottom - 1), paper inside.
    void Rectangle(int left, int top, int right, int bottom);
    // A line from (x0, y0) up to, not including, (x1, y1); horizontal or vertical.
    void Line(int x0, int y0, int x1, int y1);

    // 1 for ink, 0 for paper, kPageWidth a row, top row first.
    const std::vector<uint8_t>& Pixels() const { return px_; }

private:
    std::vector<uint8_t> px_;
};

// The 8-bit screen picture (rows bottom-up, one palette index a pixel) and its palette's
// colours as 0xRRGGBB, from which the coordinate labels are copied.
struct ScreenSource {
    std::span<const uint8_t> bits;
    std::span<const uint32_t> colours;  // 256 entries
};

// What the diagram is drawn from.
struct DiagramSource {
    const GamePos* position = nullptr;
    bool flipped = false;             // the board shown turned (BoardFlipped)
    std::span<const uint8_t> glyphs;  // kGlyphSheetBytes, or empty: no pieces drawn
    ScreenSource screen;              // empty bits: no labels
};

// One print glyph at (x, y): upright (its top row at y + 6, its leftmost column at x + 5) or,
// for a piece with the gote bit, turned by 180 degrees (its bottom row at y + 6, its rightmost
// column at x). Outline: the ink pixels set. Filled: in each glyph row the pixels from its first
// ink pixel to its last, ink and paper as the glyph has them. Nothing for code 8.
void DrawPrintPieceOutline(PagePicture& page, std::span<const uint8_t> glyphs, int x, int y,
                           Piece piece);
void DrawPrintPieceFilled(PagePicture& page, std::span<const uint8_t> glyphs, int x, int y,
                          Piece piece);
// `count` pieces of `kind` in the hand box that `box` names, filled, from the last one at the
// kind's origin plus (count - 1) steps back to the first at the origin, so the leftmost lies on
// top: box 0xE0 + kind is the bottom box (upright pieces), 0xF0 + kind the top box (turned
// pieces). The step is 18 / (count - 1) for rook to lance and 72 / (count - 1) for pawns, at
// most 36.
void DrawPrintHand(PagePicture& page, std::span<const uint8_t> glyphs, int kind, int box,
                   int count);
// A board square (its piece as an outline on its cell) or a hand slot (0xE0 + kind sente's,
// 0xF0 + kind gote's), placed as the board is shown.
void DrawPrintCell(PagePicture& page, const DiagramSource& src, int code);
// Every square, then sente's and gote's hand slots.
void DrawPrintPosition(PagePicture& page, const DiagramSource& src);

// The whole page: paper, the board with its lines, the hand boxes, the labels, the position.
PagePicture DrawDiagramPage(const DiagramSource& src);

}  // namespace print
