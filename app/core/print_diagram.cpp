/*
 * Builds the black and white diagram in memory from a position, a glyph sheet and a screen
 * picture. DrawDiagramPage lays down frames, grid and labels, then DrawPrintPosition sends squares
 * and hand slots through DrawPrintCell, which applies the turned view and chooses outline or
 * filled drawing. Both drawings use PlaceGlyph to map glyph pixels to page positions. Pixels are
 * written through PagePicture::Set, which clips at the page edge and replaces what was there, so
 * the drawing order matters.
 */
#include "app/core/print_diagram.h"

#include <algorithm>

namespace print {
namespace {

// Whether glyph pixel (column, row), row 0 the top one, is ink.
bool GlyphInk(std::span<const uint8_t> glyphs, int glyph, int column, int row) {
    // Rows are stored bottom first, so the top row is the last in the glyph. Glyph 1, column 9,
    // row 0 reads byte 128 + 31 * 4 + 1 = 253 with mask 0x40.
    const size_t at = size_t(glyph) * kGlyphBytes + size_t(kGlyphSize - 1 - row) * 4 + column / 8;
    return (glyphs[at] & (0x80 >> (column % 8))) == 0;
}

// Draws one glyph with `plot(x, y, column, row)` for every pixel it covers, in page positions.
template <typename Plot>
void PlaceGlyph(int x, int y, Piece piece, Plot plot) {
    const bool turned = IsGotePiece(piece);
    for (int row = 0; row < kGlyphSize; ++row)
        for (int column = 0; column < kGlyphSize; ++column) {
            // The two offsets mirror each other inside a board cell: with x = 124, an upright
            // glyph covers 129 to 160 and a turned one 124 to 155, both between the grid lines at
            // 123 and 161.
            const int px = turned ? x + kGlyphSize - 1 - column : x + 5 + column;
            const int py = turned ? y + 6 + kGlyphSize - 1 - row : y + 6 + row;
            plot(px, py, column, row);
        }
}

bool GlyphDrawable(std::span<const uint8_t> glyphs, Piece piece) {
    return glyphs.size() >= size_t(kGlyphSheetBytes) && Kind(piece) != kEmpty;
}

// Where each kind's pieces in hand start, in the top and the bottom box.
struct Origin {
    int x, y;
};
// Indexed by kind; entry 0 is a filler, since DrawPrintHand refuses kinds below kRook.
constexpr Origin kTopOrigin[8] = {{0, 0},   {6, 12}, {60, 12}, {6, 52},
                                  {60, 52}, {6, 92}, {60, 92}, {6, 132}};
constexpr Origin kBottomOrigin[8] = {{0, 0},     {540, 368}, {486, 368}, {540, 328},
                                     {486, 328}, {540, 288}, {486, 288}, {486, 248}};

// Picture colours as ink or paper: darker than the middle grey is ink.
bool IsDark(uint32_t rgb) {
    const int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    // The weights add up to 100, so the limit is scaled instead of dividing: pure red gives 7650
    // and is ink, pure green 15045 and is paper.
    return r * 30 + g * 59 + b * 11 < 128 * 100;
}

// Copies a rectangle of the screen picture 1:1, its colours turned into ink and paper.
void CopyLabels(PagePicture& page, const ScreenSource& screen, int left, int top, int width,
                int height) {
    // A palette of 256 entries covers every value of the 8-bit index, so the lookup below needs no
    // check of its own.
    if (screen.bits.size() < size_t(kPageWidth) * kPageHeight || screen.colours.size() < 256)
        return;
    for (int y = top; y < std::min(top + height, kPageHeight); ++y)
        for (int x = left; x < std::min(left + width, kPageWidth); ++x) {
            const uint8_t index = screen.bits[size_t(kPageHeight - 1 - y) * kPageWidth + x];
            page.Set(x, y, IsDark(screen.colours[index]));
        }
}

}  // namespace

PagePicture::PagePicture() : px_(size_t(kPageWidth) * kPageHeight, 0) {}

bool PagePicture::Ink(int x, int y) const {
    if (x < 0 || y < 0 || x >= kPageWidth || y >= kPageHeight) return false;
    return px_[size_t(y) * kPageWidth + x] != 0;
}

void PagePicture::Set(int x, int y, bool ink) {
    if (x < 0 || y < 0 || x >= kPageWidth || y >= kPageHeight) return;
    px_[size_t(y) * kPageWidth + x] = ink ? 1 : 0;
}

void PagePicture::Rectangle(int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            Set(x, y, x == left || x == right - 1 || y == top || y == bottom - 1);
}

void PagePicture::Line(int x0, int y0, int x1, int y1) {
    if (y0 == y1)
        for (int x = std::min(x0, x1); x < std::max(x0, x1); ++x) Set(x, y0, true);
    else if (x0 == x1)
        for (int y = std::min(y0, y1); y < std::max(y0, y1); ++y) Set(x0, y, true);
}

void DrawPrintPieceOutline(PagePicture& page, std::span<const uint8_t> glyphs, int x, int y,
                           Piece piece) {
    if (!GlyphDrawable(glyphs, piece)) return;
    const int glyph = Kind(piece);
    PlaceGlyph(x, y, piece, [&](int px, int py, int column, int row) {
        // Paper pixels are skipped, so grid lines already on the page stay visible around and
        // inside the character.
        if (GlyphInk(glyphs, glyph, column, row)) page.Set(px, py, true);
    });
}

void DrawPrintPieceFilled(PagePicture& page, std::span<const uint8_t> glyphs, int x, int y,
                          Piece piece) {
    if (!GlyphDrawable(glyphs, piece)) return;
    const int glyph = Kind(piece);
    int first[kGlyphSize], last[kGlyphSize];
    for (int row = 0; row < kGlyphSize; ++row) {
        // A row without ink keeps first = 32 and last = -1, which no column satisfies, so nothing
        // is drawn for it. In other rows the paper between the outer ink pixels is written too and
        // hides the piece beneath.
        first[row] = kGlyphSize;
        last[row] = -1;
        for (int column = 0; column < kGlyphSize; ++column)
            if (GlyphInk(glyphs, glyph, column, row)) {
                first[row] = std::min(first[row], column);
                last[row] = column;
            }
    }
    PlaceGlyph(x, y, piece, [&](int px, int py, int column, int row) {
        if (column >= first[row] && column <= last[row])
            page.Set(px, py, GlyphInk(glyphs, glyph, column, row));
    });
}

void DrawPrintHand(PagePicture& page, std::span<const uint8_t> glyphs, int kind, int box,
                   int count) {
    if (count <= 0 || kind < kRook || kind > kPawn) return;
    const bool top = IsGoteDropCode(box);
    const Origin o = top ? kTopOrigin[kind] : kBottomOrigin[kind];
    const int spread = kind == kPawn ? 72 : 18;
    // A single piece must not reach the division. Four golds lie 18 / 3 = 6 apart, eighteen pawns
    // 72 / 17 = 4, and two pawns 36 because of the cap.
    const int step = count > 1 ? std::min(spread / (count - 1), 36) : 0;
    const Piece piece = top ? GotePiece(kind) : Piece(kind);
    for (int i = count - 1; i >= 0; --i)
        DrawPrintPieceFilled(page, glyphs, o.x + i * step, o.y, piece);
}

void DrawPrintCell(PagePicture& page, const DiagramSource& src, int code) {
    if (!src.position) return;
    const GamePos& pos = *src.position;
    if (IsDropCode(code)) {
        const int kind = DropKind(code);
        if (kind < kRook || kind > kPawn) return;
        const bool gote = IsGoteDropCode(code);
        // Gote's pieces in hand lie in the top box, sente's in the bottom one; turned over when
        // the board is.
        const bool top = gote != src.flipped;
        // Only the box follows the turned view; the count is still read from the owner's hand.
        // Turned, sente's pieces therefore appear in the top box with turned glyphs.
        DrawPrintHand(page, src.glyphs, kind, DropCode(kind, top),
                      pos.hands[HandIndex(kind, gote)]);
        return;
    }
    if (code < kFirstSquare || code > kLastSquare) return;
    Piece piece = pos.board[code];
    if (piece == kEmpty || piece == kOffBoard) return;
    int square = code;
    if (src.flipped) {
        // Turning maps the first square to the last and swaps the side bit, so the glyph turns as
        // well. Code 21 becomes 109, giving f = 8 and r = 8, and is drawn at (428, 359).
        square = 130 - code;
        piece = Piece(piece ^ kGoteBit);
    }
    const int f = (square - 21) % 10, r = (square - 21) / 10;
    DrawPrintPieceOutline(page, src.glyphs, 124 + 38 * f, 23 + 42 * r, piece);
}

void DrawPrintPosition(PagePicture& page, const DiagramSource& src) {
    // The range also contains codes between the ranks, such as 30; DrawPrintCell drops them
    // because their cells hold kOffBoard.
    for (int code = kFirstSquare; code <= kLastSquare; ++code) DrawPrintCell(page, src, code);
    for (int kind = kRook; kind <= kPawn; ++kind) DrawPrintCell(page, src, DropCode(kind, false));
    for (int kind = kRook; kind <= kPawn; ++kind) DrawPrintCell(page, src, DropCode(kind, true));
}

PagePicture DrawDiagramPage(const DiagramSource& src) {
    PagePicture page;
    // The frames come first because Rectangle also fills its inside with paper and would wipe out
    // lines or pieces drawn before it.
    page.Rectangle(120, 16, 469, 409);
    // Line leaves out its end point, so 466 and 402 lie one past the last grid lines at 465 and
    // 401, which closes the corner.
    for (int i = 0; i < 10; ++i) page.Line(123, 23 + 42 * i, 466, 23 + 42 * i);
    for (int i = 0; i < 10; ++i) page.Line(123 + 38 * i, 23, 123 + 38 * i, 402);
    page.Rectangle(8, 16, 115, 175);
    page.Rectangle(488, 252, 595, 411);
    // The file numbers above the board and the rank numbers at its right.
    CopyLabels(page, src.screen, 136, 2, 354, 12);
    // Copying writes paper as well as ink, so the strip has to stay clear of the frames: it covers
    // columns 472 to 483, between the board frame's edge at 468 and the hand box at 488.
    CopyLabels(page, src.screen, 472, 38, 12, kPageHeight - 38);
    DrawPrintPosition(page, src);
    return page;
}

}  // namespace print
