/*
 * Builds the board window's 4-bit background and converts packed 4-bit pixels to one byte a pixel.
 * The fills work on a top-down buffer and do not clip, so callers keep coordinates inside the
 * picture. BuildBackground layers source rows, grid, white areas and shadows with them, and turns
 * the rows over only at the end. ExpandBackground keeps the row order it is given, so it takes the
 * finished background.
 */
#include "app/picture.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kRowBytes = PictureWidth / 2;

// Changes one pixel and keeps its neighbour in the same byte; only the low four bits of the colour
// count.
void SetNibble(uint8_t* byte, bool high, int colour) {
    uint8_t c = static_cast<uint8_t>(colour & 15);
    *byte = high ? static_cast<uint8_t>((*byte & 0x0F) | (c << 4))
                 : static_cast<uint8_t>((*byte & 0xF0) | c);
}

}  // namespace

void FillRun4bpp(int x, int y, int n, int colour, uint8_t* bits) {
    // Without this return an odd x would still write one pixel for an empty run.
    if (n <= 0) return;
    uint8_t* p = bits + static_cast<ptrdiff_t>(y) * kRowBytes + x / 2;
    if (x & 1) {  // a first pixel at an odd x is the low nibble of its byte
        SetNibble(p++, false, colour);
        --n;
    }
    // Times 17 puts the colour in both nibbles: 5 gives 85, or 0x55. A run of 343 from x = 123
    // writes one low nibble, then 171 whole bytes.
    uint8_t both = static_cast<uint8_t>((colour & 15) * 17);
    for (; n >= 2; n -= 2) *p++ = both;
    if (n == 1) SetNibble(p, true, colour);  // a last pixel at an even x is the high nibble
}

void FillColumn4bpp(int x, int y, int n, int colour, uint8_t* bits) {
    for (int i = 0; i < n; ++i)
        SetNibble(bits + static_cast<ptrdiff_t>(y + i) * kRowBytes + x / 2, (x & 1) == 0, colour);
}

void FillRect4bpp(int x, int y, int w, int h, int colour, uint8_t* bits) {
    for (int row = y; row < y + h; ++row) FillRun4bpp(x, row, w, colour, bits);
}

void BuildBackground(const uint8_t* source, uint8_t* bits) {
    const int W = PictureWidth, H = PictureHeight;
    // Each source row fills two picture rows, from the top.
    int rows = std::min(H / 2, 300);
    int bytes = std::min(W / 2, 320);
    for (int r = 0; r < rows; ++r) {
        const uint8_t* src = source + static_cast<ptrdiff_t>(r) * (W / 2);
        std::memcpy(bits + static_cast<ptrdiff_t>(2 * r) * kRowBytes, src,
                    static_cast<size_t>(bytes));
        std::memcpy(bits + static_cast<ptrdiff_t>(2 * r + 1) * kRowBytes, src,
                    static_cast<size_t>(bytes));
    }
    // The board: 9 x 9 cells of 38 x 42 pixels.
    for (int k = 0; k <= 9; ++k) {
        // The lines include both ends: 9 * 38 + 1 = 343 pixels across, 9 * 42 + 1 = 379 down.
        FillRun4bpp(123, 23 + 42 * k, 343, 0, bits);
        FillColumn4bpp(123 + 38 * k, 23, 379, 0, bits);
    }
    // The white frames around and between the board and the side areas.
    const int white[][4] = {
        {0, 0, W, 14},        {470, 0, 12, H - 4}, {0, 174, 118, H - 174},
        {486, 138, 114, 112}, {W - 6, 0, 6, H},    {0, H - 4, W, 4},
        {0, 0, 6, H},         {114, 0, 4, H},      {482, 0, 4, H},
    };
    for (auto& r : white) FillRect4bpp(r[0], r[1], r[2], r[3], 15, bits);
    // Their shadows.
    const int shadow[][4] = {
        {470, 16, 1, 396},  {120, 410, 351, 2}, {114, 16, 1, 160}, {8, 174, 107, 2},
        {594, 252, 1, 160}, {488, 410, 107, 2}, {594, 16, 1, 122}, {488, 138, 107, 2},
    };
    // These lie on the white areas, so they must be drawn after them.
    for (auto& r : shadow) FillRect4bpp(r[0], r[1], r[2], r[3], 0, bits);
    // Bottom-up from here on, like every other picture.
    std::vector<uint8_t> tmp(static_cast<size_t>(kRowBytes));
    // Half the rows are enough, as each step swaps a pair; going through all of them would restore
    // the top-down order.
    for (int i = 0; i < H / 2; ++i) {
        uint8_t* a = bits + static_cast<ptrdiff_t>(i) * kRowBytes;
        uint8_t* b = bits + static_cast<ptrdiff_t>(H - 1 - i) * kRowBytes;
        std::memcpy(tmp.data(), a, tmp.size());
        std::memcpy(a, b, tmp.size());
        std::memcpy(b, tmp.data(), tmp.size());
    }
}

void ExpandBackground(const uint8_t* background, uint8_t* screen) {
    const size_t n = size_t(PictureWidth) * PictureHeight / 2;
    for (size_t i = 0; i < n; ++i) {
        screen[2 * i] = background[i] >> 4;
        screen[2 * i + 1] = background[i] & 15;
    }
}

void ConvertGlyphSheet(const uint8_t* source, uint8_t* sheet) {
    for (int g = 0; g < kGlyphCount; ++g) {
        const uint8_t* src = source + static_cast<ptrdiff_t>(g) * 128;
        uint8_t* out = sheet + static_cast<ptrdiff_t>(g) * 256;
        uint8_t mark = g < 20 ? 16 : 32;
        for (int r = 0; r < 16; ++r) {
            for (int half = 0; half < 2; ++half) {
                // A half is 16 rows of 4 bytes, 8 pixels each. For r = 0 the right half starts at
                // byte 64 + 60 = 124.
                const uint8_t* row = src + half * 64 + (15 - r) * 4;
                for (int b = 0; b < 4; ++b) {
                    // Zero stays 0 without the mark, so it remains distinct from the glyph's
                    // colours.
                    uint8_t hi = row[b] >> 4, lo = row[b] & 15;
                    *out++ = hi ? static_cast<uint8_t>(hi | mark) : 0;
                    *out++ = lo ? static_cast<uint8_t>(lo | mark) : 0;
                }
            }
        }
    }
}
