// Drawing the board window into the view's off-screen pictures, as plain operations over the
// buffers: the view's drawing members hand their blocks, the raw sheets and the position to a
// BoardCanvas, so that everything here runs (and is tested) without a window.
//
// Pictures store their rows bottom-up: in a picture of height H, screen row y is stored row
// H - 1 - y. An item h rows high drawn at y starts at stored row H - y - h; an item that would
// reach past the bottom edge is drawn touching it. Every write is kept inside the picture, and
// every read inside its sheet: a code or index that names no sprite, glyph, square or hand slot
// draws nothing, so a hostile position (record files come from outside) cannot reach past a
// buffer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

#include "rules/types.h"

namespace draw {

// The picture's size (the view's PictureWidth and PictureHeight).
inline constexpr int kPictureWidth = 600;
inline constexpr int kPictureHeight = 414;

// Rectangles are left, top, right, bottom in picture coordinates, right and bottom exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Piece sprites (resource 100, copied whole into the view's sprite block): 32 sprites of
// 36 x 40, one byte a pixel, rows bottom-up; a pixel whose low 4 bits are 0 is transparent.
inline constexpr int kSpriteWidth = 36;
inline constexpr int kSpriteHeight = 40;
inline constexpr int kSpriteBytes = kSpriteWidth * kSpriteHeight;
inline constexpr int kSpriteCount = 32;
inline constexpr int kSpriteSheetBytes = kSpriteBytes * kSpriteCount;  // 46080

// The 16 x 16 glyph sheet (built by the view from resource 104): 142 glyphs of 256 bytes, rows
// bottom-up, 0 transparent. 0-9 the open hand, 10-19 the hand holding a piece (left column of
// five glyphs, then the right column, top to bottom), 20-79 the upright numbers 00-59, 80-139
// the turned ones, 140 and 141 the upright and the turned colon.
inline constexpr int kGlyph16Size = 16;
inline constexpr int kGlyph16Bytes = 256;
inline constexpr int kGlyph16Count = 142;
inline constexpr int kGlyphSheetBytes = kGlyph16Bytes * kGlyph16Count;  // 36352
inline constexpr int kOpenHandGlyph = 0;
inline constexpr int kHoldingHandGlyph = 10;
// DrawGlyph16's code: the glyph number in the low byte, plus this to turn it by 180 degrees.
inline constexpr int kGlyphTurned = 0xC000;

// The block under a dragged or flying picture: at most 36 x 96 pixels.
inline constexpr int kSaveUnderBytes = 3456;

// The raw sheets (resources "bindata" 105 to 111), read by the view: 105 the 12 x 12 coordinate
// and mark glyphs ("9".."1", "一".."九", 成, 打, 手), 106 the 12 x 28 turn glyphs (後手, 先手),
// 107 the 40 x 24 player glyphs, 108 the digits (10 rows of 8 bytes, 6 used), 109 the
// information panel, 110 and 111 the button panel raised and pressed (108 x 106 each).
inline constexpr int kCoordGlyphSize = 12;
inline constexpr int kCoordGlyphCount = 21;
inline constexpr int kCoordSheetBytes = kCoordGlyphSize * kCoordGlyphSize * kCoordGlyphCount;
inline constexpr int kTurnGlyphWidth = 12;
inline constexpr int kTurnGlyphHeight = 28;
inline constexpr int kTurnGlyphCount = 2;
inline constexpr int kPlayerGlyphWidth = 40;
inline constexpr int kPlayerGlyphHeight = 24;
inline constexpr int kPlayerGlyphCount = 6;
inline constexpr int kDigitWidth = 6;
inline constexpr int kDigitHeight = 10;
inline constexpr int kDigitRowBytes = 8;
inline constexpr int kDigitCount = 10;
inline constexpr int kPanelWidth = 108;
inline constexpr int kPanelHeight = 106;
inline constexpr int kPanelBytes = kPanelWidth * kPanelHeight;  // 11448
inline constexpr int kPanelLeft = 486;
inline constexpr int kPanelTop = 142;
inline constexpr int kButtonRowHeight = 21;

// Small-glyph flags: turned by 180 degrees, each row drawn twice (12 x 24).
inline constexpr int kSmallTurned = 1;
inline constexpr int kSmallDouble = 2;

// The board: nine columns of 38 and nine rows of 42 pixels between the grid lines.
inline constexpr int kBoardLeft = 123;
inline constexpr int kBoardTop = 23;
inline constexpr int kCellWidth = 38;
inline constexpr int kCellHeight = 42;

// The code for an empty hand in the held-piece pictures.
inline constexpr int kEmptyHand = 255;

// The view's pictures and blocks as the drawing sees them. A null block (one that could not be
// had) makes every operation on it draw nothing.
struct Pictures {
    int width = 0;              // 600 in the game
    int height = 0;             // 414 in the game
    uint8_t* screen = nullptr;  // 8 bits a pixel, width bytes a row
    size_t screenBytes = 0;
    uint8_t* background = nullptr;  // 4 bits a pixel, width / 2 bytes a row, even x high nibble
    size_t backgroundBytes = 0;
    const uint8_t* sprites = nullptr;
    size_t spriteBytes = 0;
    const uint8_t* glyphs = nullptr;
    size_t glyphBytes = 0;
    uint8_t* saveUnder = nullptr;
    size_t saveUnderBytes = 0;
    Rect* saveUnderRect = nullptr;  // the area that saveUnder holds
};

// A raw sheet's bytes; an empty or short sheet draws nothing.
using Sheet = std::span<const uint8_t>;

// What a hit test found under a point: kind and slot.
struct BoardHit {
    uint8_t kind;
    uint8_t slot;
};
static_assert(sizeof(BoardHit) == 2);
inline constexpr uint8_t kHitBoard = 0;      // slot: the square
inline constexpr uint8_t kHitSenteHand = 1;  // slot: kind 1 to 7
inline constexpr uint8_t kHitGoteHand = 2;
inline constexpr uint8_t kHitBoxRight = 6;  // piece box column at x 60 and more; slot: row 0-4
inline constexpr uint8_t kHitBoxLeft = 7;
inline constexpr uint8_t kHitNothing = 8;  // slot not written

// The rectangles of the hand slots (kind 1 to 7) and of the piece box (kind 0 to 7).
Rect LowerHandSlot(int kind);
Rect UpperHandSlot(int kind);
Rect PieceBoxSlot(int kind);

// Where a board square or a hand code (0xE0 + k sente, 0xF0 + k gote) is shown: the middle of
// its cell, or where the first piece of the hand slot stands. false, and nothing written, for
// any other code.
bool SquareToPixel(int code, bool flipped, int* x, int* y);
// What lies under a point of the picture.
void HitTest(int x, int y, bool flipped, BoardHit* hit);
// The button of the panel at (486, 142) under a point: column + 2 x row, 0 to 9 (8 and 9 are
// the one wide button of the last row), or -1 outside its live area, x 486 to 593 and y 142 to
// 246.
int PanelButtonAt(int x, int y);

// The stacking step of n pieces in a slot w pixels wide; 0 when n is below 2.
int StackStep(int slotWidth, int n);

class BoardCanvas {
public:
    using MarkFn = std::function<void(const Rect&)>;

    // mark receives every rectangle that an operation changed (for repainting); may be empty.
    BoardCanvas(const Pictures& pictures, MarkFn mark);

    // Glyphs of the raw sheets.
    void DrawCoordGlyph(int x, int y, int glyph, Sheet coords);
    void DrawTurnGlyph(int x, int y, int glyph, int colour, int turned, Sheet turn);
    void DrawPlayerGlyph(int x, int y, int glyph, int colour, Sheet players);
    void DrawSmallGlyph(int x, int y, int glyph, int colour, int flags, Sheet coords);
    void DrawDigitGlyph(int x, int y, int digit, int colour, int turned, Sheet digits);
    void DrawCoordinates(bool flipped, Sheet coords);

    // The panel at (486, 142).
    void DrawInfoPanel(Sheet panel);
    void DrawButtonPanel(int firstRowOnly, Sheet panel);
    // panel: the pressed sheet (111) or the raised one (110).
    void DrawPanelButton(int column, int row, Sheet panel);

    // Piece sprites.
    void DrawPieceOnBackground(int x, int y, int code);
    void DrawPieceTransparent(int x, int y, int code);
    void DrawPieceAt(int x, int y, int code, bool flipped);
    // One frame (phase 0 to 5) of a promotion's turn-over; true when it drew.
    bool DrawTurningPiece(const Board& board, int square, int phase, bool flipped);

    // Screen rectangles.
    void RestoreRect(int left, int top, int right, int bottom);
    void DrawGlyph16(int x, int y, int code);
    void SaveUnder(int left, int top, int right, int bottom);
    void RestoreUnder();

    // Pieces in hand, the held piece and the piece box.
    void DrawHeldPieceBottom(int x, int y, int code, bool flipped);
    void DrawHeldPieceTop(int x, int y, int code, bool flipped);
    void RedrawCell(int code, const GamePos& pos, bool flipped);
    void DrawHandSlot(int kind, int layout, int count);
    void DrawPieceBoxSlot(int kind, const uint8_t* pieceBox);
    void DrawPieceBox(const uint8_t* pieceBox);

private:
    bool ScreenOk() const;
    bool BackgroundOk() const;
    uint8_t* ScreenPixel(int x, int y) const;
    uint8_t BackgroundPixel(int x, int y) const;
    void SetBackgroundPixel(int x, int y, uint8_t value) const;
    int PlaceTop(int y, int h) const;
    const uint8_t* Sprite(int code) const;
    void Mark(const Rect& r) const;

    Pictures p_;
    MarkFn mark_;
};

}  // namespace draw
