// The board window's pictures as the game keeps them: a 600 x 414 screen picture of one palette
// index a pixel, over a background of 4 bits a pixel (two pixels a byte, the even x in the high
// nibble), both stored bottom-up. Coordinates are top-down picture coordinates unless a buffer
// row is named. No toolkit types here: the drawing is tested without a display.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/core/board_canvas.h"

inline constexpr int PictureWidth = 600;
inline constexpr int PictureHeight = 414;

inline constexpr size_t kScreenBitsSize = size_t(PictureWidth) * PictureHeight + 1;
inline constexpr size_t kBackgroundBitsSize = size_t(PictureWidth) * PictureHeight / 2 + 1;
inline constexpr size_t kSpriteBitsSize = 46080;  // 32 sprites of 36 x 40
inline constexpr size_t kGlyphSheetSize = 36352;  // 142 glyphs of 16 x 16
inline constexpr size_t kSaveUnderBitsSize = 3456;
inline constexpr int kBackgroundSourceRows = 207;  // resource 103: rows of 300 bytes, top first
inline constexpr int kBackgroundSourceStride = PictureWidth / 2;
inline constexpr size_t kBackgroundSourceSize =
    size_t(kBackgroundSourceRows) * kBackgroundSourceStride;
inline constexpr int kGlyphCount = 142;  // resource 104: 128 bytes a glyph
inline constexpr size_t kGlyphSourceSize = size_t(kGlyphCount) * 128;

// A picture rectangle: left, top, right, bottom; right and bottom exclusive. The drawing's own.
using BoardRect = draw::Rect;

// 4-bit fills on a top-down buffer whose rows are PictureWidth / 2 bytes.
// A run of n pixels from (x, y) to the right.
void FillRun4bpp(int x, int y, int n, int colour, uint8_t* bits);
// A column of n pixels from (x, y) downward.
void FillColumn4bpp(int x, int y, int n, int colour, uint8_t* bits);
// A w x h rectangle from (x, y).
void FillRect4bpp(int x, int y, int w, int h, int colour, uint8_t* bits);

// Builds the background from resource 103: each source row written twice (so 414 rows from the
// top), the board grid, the white fills and the shadows, then the rows turned bottom-up.
// `bits` holds kBackgroundBitsSize bytes; `source` holds kBackgroundSourceSize bytes.
void BuildBackground(const uint8_t* source, uint8_t* bits);

// The screen picture from the background: every 4-bit pixel becomes its palette index 0 to 15.
void ExpandBackground(const uint8_t* background, uint8_t* screen);

// The glyph sheet from resource 104: each 16 x 16 glyph as 256 bytes, row r from source row
// 15 - r of the left half and then of the right half; values not 0 become v | 16 in glyphs 0 to
// 19 and v | 32 in the others. `sheet` holds kGlyphSheetSize bytes.
void ConvertGlyphSheet(const uint8_t* source, uint8_t* sheet);
