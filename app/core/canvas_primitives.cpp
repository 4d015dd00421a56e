// Glyphs, panels and piece sprites drawn into the off-screen pictures.
#include <algorithm>
#include <utility>

#include "app/core/board_canvas.h"

namespace draw {

namespace {

// Panel colour maps: the panel pictures carry values of their own, turned into palette entries.
uint8_t InfoPanelColour(uint8_t v) {
    switch (v) {
        case 25:
            return 23;  // cream
        case 28:
            return 24;  // light green
        case 32:
            return 25;  // teal
        case 42:
            return 26;  // red
        // A value without an entry becomes 0, which the panel drawing writes as a colour and not
        // as a gap.
        default:
            return 0;
    }
}

uint8_t ButtonPanelColour(uint8_t v) {
    switch (v) {
        case 7:
            return 29;  // silver
        case 248:
            return 27;  // grey
        case 255:
            return 15;  // white
        default:
            return 0;
    }
}

// The whole sheet has to be there, not just the glyph asked for: a truncated sheet draws nothing
// even for glyph 0. Callers form the glyph's address only after this test.
bool HasGlyph(Sheet sheet, int glyph, int count, int bytes) {
    return glyph >= 0 && glyph < count &&
           sheet.size() >= static_cast<size_t>(count) * static_cast<size_t>(bytes);
}

}  // namespace

BoardCanvas::BoardCanvas(const Pictures& pictures, MarkFn mark)
    : p_(pictures), mark_(std::move(mark)) {}

bool BoardCanvas::ScreenOk() const {
    // Every drawing member tests this before it touches the screen, since ScreenPixel itself
    // checks nothing. The factors are widened before the product, so large sizes do not overflow
    // an int.
    return p_.screen && p_.width > 0 && p_.height > 0 &&
           p_.screenBytes >= static_cast<size_t>(p_.width) * static_cast<size_t>(p_.height);
}

bool BoardCanvas::BackgroundOk() const {
    return p_.background && p_.width > 0 && p_.height > 0 &&
           p_.backgroundBytes >= static_cast<size_t>(p_.width / 2) * static_cast<size_t>(p_.height);
}

// Callers keep (x, y) inside the picture.
uint8_t* BoardCanvas::ScreenPixel(int x, int y) const {
    // With height 414, screen row 0 is stored row 413 and screen row 413 is stored row 0.
    return p_.screen + static_cast<ptrdiff_t>(p_.height - 1 - y) * p_.width + x;
}

uint8_t BoardCanvas::BackgroundPixel(int x, int y) const {
    if (x >= (p_.width & ~1)) return 0;  // an odd width's last column has no nibble
    // Two pixels share a byte: x 4 and 5 both read byte 2 of the row, 4 its high nibble and 5 its
    // low one.
    uint8_t b = p_.background[static_cast<ptrdiff_t>(p_.height - 1 - y) * (p_.width / 2) + x / 2];
    return (x & 1) ? (b & 0x0F) : (b >> 4);
}

void BoardCanvas::SetBackgroundPixel(int x, int y, uint8_t value) const {
    if (x >= (p_.width & ~1)) return;
    uint8_t& b = p_.background[static_cast<ptrdiff_t>(p_.height - 1 - y) * (p_.width / 2) + x / 2];
    // Only one nibble is replaced, so the neighbouring pixel in the same byte keeps its colour.
    // The value is cut to its low 4 bits.
    if (x & 1)
        b = static_cast<uint8_t>((b & 0xF0) | (value & 0x0F));
    else
        b = static_cast<uint8_t>((b & 0x0F) | (value << 4));
}

// The placement rule: an item that would reach past the bottom edge is drawn touching it.
int BoardCanvas::PlaceTop(int y, int h) const {
    return p_.height - y - h <= 0 ? p_.height - h : y;
}

// Null stands for both a code without a sprite and a missing or short sheet, so callers have one
// test to make before drawing.
const uint8_t* BoardCanvas::Sprite(int code) const {
    if (code < 0 || code >= kSpriteCount || !p_.sprites ||
        p_.spriteBytes < static_cast<size_t>(kSpriteSheetBytes))
        return nullptr;
    return p_.sprites + static_cast<ptrdiff_t>(code) * kSpriteBytes;
}

void BoardCanvas::Mark(const Rect& r) const {
    // Calling an empty std::function would throw, so a canvas without a mark callback skips the
    // report.
    if (mark_) mark_(r);
}

namespace {

// Draws a w x h item by the placement rule, clipped to the picture. pixel(column, row from the
// item's top) gives the value to write, or -1 to leave the pixel. The item's top is returned.
template <class Pixel, class Put>
int PutItem(int width, int height, int x, int y, int w, int h, Pixel pixel, Put put) {
    // In a picture 414 high, a 40-row item asked for at y 380 would end at 420, so it moves up to
    // 374. An item taller than the picture gets a negative top, and the row test below drops what
    // sticks out.
    int top = height - y - h <= 0 ? height - h : y;
    for (int i = 0; i < h; ++i) {
        int sy = top + i;
        if (sy < 0 || sy >= height) continue;
        for (int j = 0; j < w; ++j) {
            int sx = x + j;
            if (sx < 0 || sx >= width) continue;
            // The value stays an int until it is written, so that -1 can mean "leave the pixel"
            // while 0 remains a colour that is drawn.
            int v = pixel(j, i);
            if (v >= 0) put(sx, sy, static_cast<uint8_t>(v));
        }
    }
    return top;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Glyphs

void BoardCanvas::DrawCoordGlyph(int x, int y, int glyph, Sheet coords) {
    constexpr int n = kCoordGlyphSize;
    if (!ScreenOk() || !BackgroundOk() || !HasGlyph(coords, glyph, kCoordGlyphCount, n * n)) return;
    const uint8_t* g = coords.data() + glyph * n * n;
    // Opaque: paper white, ink black, into both pictures, so the labels survive every restore.
    int top = PutItem(
        p_.width, p_.height, x, y, n, n,
        [&](int j, int i) { return g[(n - 1 - i) * n + j] ? 15 : 0; },
        [&](int sx, int sy, uint8_t v) {
            *ScreenPixel(sx, sy) = v;
            // RestoreRect copies the background over the screen, so a label written to the screen
            // alone would vanish at the next restore.
            SetBackgroundPixel(sx, sy, v);
        });
    // The rectangle starts at the top PutItem returned, which may lie above the requested y. It is
    // not clipped to the picture.
    Mark({x, top, x + n, top + n});
}

void BoardCanvas::DrawTurnGlyph(int x, int y, int glyph, int colour, int turned, Sheet turn) {
    constexpr int w = kTurnGlyphWidth, h = kTurnGlyphHeight, bytes = w * h;
    if (!ScreenOk() || !HasGlyph(turn, glyph, kTurnGlyphCount, bytes)) return;
    const uint8_t* g = turn.data() + glyph * bytes;
    int top = PutItem(
        p_.width, p_.height, x, y, w, h,
        [&](int j, int i) {
            // Reading the bytes in reverse order turns the glyph by 180 degrees, because it
            // reverses rows and columns together: of the 336 bytes, byte 0 is swapped with byte
            // 335.
            int n = (h - 1 - i) * w + j;  // the byte in stored order
            uint8_t v = turned ? g[bytes - 1 - n] : g[n];
            return v ? colour : -1;
        },
        [&](int sx, int sy, uint8_t v) { *ScreenPixel(sx, sy) = v; });
    Mark({x, top, x + w, top + h});
}

void BoardCanvas::DrawPlayerGlyph(int x, int y, int glyph, int colour, Sheet players) {
    constexpr int w = kPlayerGlyphWidth, h = kPlayerGlyphHeight, bytes = w * h;
    if (!ScreenOk() || !HasGlyph(players, glyph, kPlayerGlyphCount, bytes)) return;
    const uint8_t* g = players.data() + glyph * bytes;
    int top = PutItem(
        p_.width, p_.height, x, y, w, h,
        [&](int j, int i) { return g[(h - 1 - i) * w + j] ? colour : -1; },
        [&](int sx, int sy, uint8_t v) { *ScreenPixel(sx, sy) = v; });
    Mark({x, top, x + w, top + h});
}

void BoardCanvas::DrawSmallGlyph(int x, int y, int glyph, int colour, int flags, Sheet coords) {
    constexpr int n = kCoordGlyphSize, bytes = n * n;
    if (!ScreenOk() || !HasGlyph(coords, glyph, kCoordGlyphCount, bytes)) return;
    const uint8_t* g = coords.data() + glyph * bytes;
    const bool turned = flags & kSmallTurned;
    const int scale = (flags & kSmallDouble) ? 2 : 1;
    const int h = n * scale;
    // Here the ink (0) takes the colour and the paper is transparent.
    int top = PutItem(
        p_.width, p_.height, x, y, n, h,
        [&](int j, int i) {
            // With scale 2, item rows 0 and 1 both read the glyph's top row, stored row 11. The
            // division comes before the turn, so a turned glyph is doubled the same way.
            int idx = (n - 1 - i / scale) * n + j;
            uint8_t v = turned ? g[bytes - 1 - idx] : g[idx];
            return v == 0 ? colour : -1;
        },
        [&](int sx, int sy, uint8_t v) { *ScreenPixel(sx, sy) = v; });
    Mark({x, top, x + n, top + h});
}

void BoardCanvas::DrawDigitGlyph(int x, int y, int digit, int colour, int turned, Sheet digits) {
    constexpr int w = kDigitWidth, h = kDigitHeight, row = kDigitRowBytes, bytes = row * h;
    if (!ScreenOk() || !HasGlyph(digits, digit, kDigitCount, bytes)) return;
    const uint8_t* g = digits.data() + digit * bytes;
    int top = PutItem(
        p_.width, p_.height, x, y, w, h,
        [&](int j, int i) {
            // For the top left pixel the upright digit reads byte 72, the start of stored row 9,
            // and the turned one reads byte 5, the last used byte of stored row 0. Reversing the
            // whole 80 bytes would bring in the unused ones.
            int r = h - 1 - i;  // stored row
            // Turned: read from the last byte back, skipping each row's two unused bytes.
            uint8_t v = turned ? g[(h - 1 - r) * row + (w - 1 - j)] : g[r * row + j];
            return v ? colour : -1;
        },
        [&](int sx, int sy, uint8_t v) { *ScreenPixel(sx, sy) = v; });
    Mark({x, top, x + w, top + h});
}

void BoardCanvas::DrawCoordinates(bool flipped, Sheet coords) {
    // The steps of 38 and 42 are the cell sizes, so each label keeps its place beside the board.
    // Flipping only reverses the glyph order: 8 down to 0 along the top, 17 down to 9 down the
    // side.
    for (int c = 0; c < 9; ++c) DrawCoordGlyph(136 + 38 * c, 2, flipped ? 8 - c : c, coords);
    for (int r = 0; r < 9; ++r) DrawCoordGlyph(472, 38 + 42 * r, flipped ? 17 - r : 9 + r, coords);
}

// ---------------------------------------------------------------------------------------------
// Panels

void BoardCanvas::DrawInfoPanel(Sheet panel) {
    if (!ScreenOk() || panel.size() < static_cast<size_t>(kPanelBytes)) return;
    const uint8_t* src = panel.data();
    int top = PutItem(
        p_.width, p_.height, kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight,
        [&](int j, int i) {
            // The colour map returns no negative value, so the panel is opaque and covers whatever
            // was there.
            return InfoPanelColour(src[(kPanelHeight - 1 - i) * kPanelWidth + j]);
        },
        [&](int sx, int sy, uint8_t v) { *ScreenPixel(sx, sy) = v; });
    Mark({kPanelLeft, top, kPanelLeft + kPanelWidth, top + kPanelHeight});
}

void BoardCanvas::DrawButtonPanel(int firstRowOnly, Sheet panel) {
    if (!ScreenOk() || panel.size() < static_cast<size_t>(kPanelBytes)) return;
    const uint8_t* src = panel.data();
    // The book modes show only the first button row; the rest of the panel is white.
    const int firstBlankRow = firstRowOnly == 1 ? 164 - kPanelTop : kPanelHeight;
    int top = PutItem(
        p_.width, p_.height, kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight,
        [&](int j, int i) {
            // With firstRowOnly 1 the blank part starts at panel row 164 - 142 = 22. The constant
            // is a uint8_t because both returns of the lambda must have the same type.
            if (i >= firstBlankRow) return uint8_t{15};
            return ButtonPanelColour(src[(kPanelHeight - 1 - i) * kPanelWidth + j]);
        },
        [&](int sx, int sy, uint8_t v) { *ScreenPixel(sx, sy) = v; });
    Mark({kPanelLeft, top, kPanelLeft + kPanelWidth, top + kPanelHeight});
}

void BoardCanvas::DrawPanelButton(int column, int row, Sheet panel) {
    if (!ScreenOk() || panel.size() < static_cast<size_t>(kPanelBytes)) return;
    if (row < 0 || row > 4 || column < 0 || column > 1) return;
    int w = 54;
    // The column has already passed the range test, so either column selects the wide button;
    // setting it to 0 keeps the 108 pixels inside the panel.
    if (row == 4) {  // the one wide stop button
        w = 108;
        column = 0;
    }
    const uint8_t* src = panel.data();
    // The same offsets serve the sheet and the picture, so a button lands exactly over its place
    // in the full panel. Column 1, row 2 gives offsets 54 and 42, which is (540, 184) in the
    // picture.
    const int sx0 = w * column, sy0 = kButtonRowHeight * row;
    const int x = kPanelLeft + sx0, y = kPanelTop + sy0;
    int top = PutItem(
        p_.width, p_.height, x, y, w, kButtonRowHeight,
        [&](int j, int i) {
            return ButtonPanelColour(src[(kPanelHeight - 1 - (sy0 + i)) * kPanelWidth + sx0 + j]);
        },
        [&](int sx, int sy, uint8_t v) { *ScreenPixel(sx, sy) = v; });
    Mark({x, top, x + w, top + kButtonRowHeight});
}

// ---------------------------------------------------------------------------------------------
// Piece sprites

void BoardCanvas::DrawPieceOnBackground(int x, int y, int code) {
    const uint8_t* s = Sprite(code);
    if (!s || !ScreenOk() || !BackgroundOk() || p_.height < kSpriteHeight) return;
    x &= ~1;  // the background is read two pixels a byte
    // Clamping here makes PutItem keep y as the top. The pixel function reads the background at y
    // + i, and a later shift would make it fetch the wrong rows. The height test above is needed
    // because std::clamp requires its lower bound not to exceed the upper.
    y = std::clamp(y, 0, p_.height - kSpriteHeight);
    int top = PutItem(
        p_.width, p_.height, x, y, kSpriteWidth, kSpriteHeight,
        [&](int j, int i) {
            uint8_t v = s[(kSpriteHeight - 1 - i) * kSpriteWidth + j];
            // Transparent pixels take the background instead of being left, so drawing also wipes
            // the previous piece from these 36 x 40 pixels.
            return (v & 0x0F) ? int{v} : int{BackgroundPixel(x + j, y + i)};
        },
        [&](int sx, int sy, uint8_t v) { *ScreenPixel(sx, sy) = v; });
    Mark({x, top, x + kSpriteWidth, top + kSpriteHeight});
}

void BoardCanvas::DrawPieceTransparent(int x, int y, int code) {
    const uint8_t* s = Sprite(code);
    if (!s || !ScreenOk()) return;
    // Row 0 is kept free of sprites; the bottom edge is left to PutItem's placement rule.
    if (y < 1) y = 1;
    int top = PutItem(
        p_.width, p_.height, x, y, kSpriteWidth, kSpriteHeight,
        [&](int j, int i) {
            uint8_t v = s[(kSpriteHeight - 1 - i) * kSpriteWidth + j];
            // What is on the screen shows through here, so stacked pieces can overlap. A caller
            // that replaces a picture has to restore the area first.
            return (v & 0x0F) ? int{v} : -1;
        },
        [&](int sx, int sy, uint8_t v) { *ScreenPixel(sx, sy) = v; });
    Mark({x, top, x + kSpriteWidth, top + kSpriteHeight});
}

void BoardCanvas::DrawPieceAt(int x, int y, int code, bool flipped) {
    // The XOR switches the piece to the other side's sprite. The point given is the sprite's
    // middle, hence half of 36 and half of 40 are taken off.
    if (flipped) code ^= kGoteBit;
    DrawPieceTransparent(x - 18, y - 20, code);
}

bool BoardCanvas::DrawTurningPiece(const Board& board, int square, int phase, bool flipped) {
    // The square is tested before it indexes the board.
    if (!IsBoardSquare(square) || board[square] == kOffBoard) return false;
    if (phase < 0 || phase > 5 || !ScreenOk() || !BackgroundOk()) return false;
    if (p_.height < kSpriteHeight) return false;
    int p = board[square];
    int s = square;
    if (flipped) {
        // A half turn of the board: square 21, column 0 and row 0, becomes 109, which is column 8
        // and row 8.
        s = 130 - s;
        if (p != kEmpty) p ^= kGoteBit;
    }
    const uint8_t* sprite = Sprite(p);
    if (!sprite) return false;
    // Square 34 is 13 past square 21, so column 3 and row 1: x is 124 + 3 * 38 = 238 and y is 23 +
    // 42 = 65.
    const int x = kBoardLeft + 1 + kCellWidth * ((s - 21) % 10);
    const int y =
        std::clamp(kBoardTop + kCellHeight * ((s - 21) / 10), 0, p_.height - kSpriteHeight);
    // The piece narrows toward its middle column: source column j lands on dest(j).
    auto dest = [phase](int j) { return 18 + (j - 18) * phase / 5; };
    for (int i = 0; i < kSpriteHeight; ++i) {
        const int sy = y + i;
        const uint8_t* row = sprite + (kSpriteHeight - 1 - i) * kSpriteWidth;
        // The full width goes back to the background first, because a narrow frame would otherwise
        // leave the edges of a wider one standing.
        for (int j = 0; j < kSpriteWidth; ++j) {
            if (x + j < p_.width) *ScreenPixel(x + j, sy) = BackgroundPixel(x + j, sy);
        }
        for (int j = 0; j < kSpriteWidth; ++j) {
            // Phase 5 is the full width and phase 0 puts every column on 18. At phase 2, columns 0
            // to 35 land on 11 to 24; where several share a target the last one wins, even when
            // its pixel is transparent.
            const int dx = x + dest(j);
            if (dx >= p_.width) continue;
            *ScreenPixel(dx, sy) = (row[j] & 0x0F) ? row[j] : BackgroundPixel(dx, sy);
        }
    }
    // The whole sprite area is marked at every phase, since the clearing pass changed more than
    // the narrowed piece covers.
    Mark({x, y, x + kSpriteWidth, y + kSpriteHeight});
    return true;
}

}  // namespace draw
