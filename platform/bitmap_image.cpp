/*
 * Checks a bitmap file in memory, headers first and then the extent of palette and rows, and
 * returns a copied palette with a pointer to rows that stay in the caller's buffer, which must
 * therefore outlive the result.
 */
#include "platform/bitmap_image.h"

#include "platform/little_endian.h"

namespace plat {
namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kInfoHeaderBytes = 40;

}  // namespace

bool ParseBitmap8(const uint8_t* image, size_t size, Bitmap8* out) {
    if (size < kFileHeaderBytes + kInfoHeaderBytes || image[0] != 'B' || image[1] != 'M')
        return false;
    const uint8_t* info = image + kFileHeaderBytes;
    const auto width = static_cast<int32_t>(Le32(info + 4));
    const auto height = static_cast<int32_t>(Le32(info + 8));  // below 0 for top-down rows
    const uint32_t colours = Le32(info + 32);
    if (Le32(info) != kInfoHeaderBytes || width <= 0 || height <= 0 || Le16(info + 12) != 1 ||
        Le16(info + 14) != 8 || Le32(info + 16) != 0 || colours > 256)
        return false;
    // A colour count of 0 in the header stands for the full 256 entries.
    const size_t entries = colours == 0 ? 256 : colours;
    const size_t paletteAt = kFileHeaderBytes + kInfoHeaderBytes;
    const size_t pixelsAt = Le32(image + 10);
    // A full palette ends at 54 + 4 * 256 = 1078, so pixels may not start before that; the second
    // test keeps `size - pixelsAt` below from wrapping.
    if (pixelsAt < paletteAt + 4 * entries || pixelsAt > size) return false;
    // Both factors are below 2^31, so the product fits 64 bits.
    const uint64_t stride = (uint64_t(width) + 3) / 4 * 4;
    // A picture 5 pixels wide and 10 high has a stride of 8 and needs 80 bytes here.
    if (stride * uint64_t(height) > size - pixelsAt) return false;

    Bitmap8 b;
    b.width = width;
    b.height = height;
    for (size_t i = 0; i < entries; ++i) {
        const uint8_t* e = image + paletteAt + 4 * i;  // blue, green, red, reserved
        b.palette[i] = 0xFF000000u | uint32_t(e[2]) << 16 | uint32_t(e[1]) << 8 | e[0];
    }
    b.bits = image + pixelsAt;
    b.stride = static_cast<size_t>(stride);
    *out = b;
    return true;
}

}  // namespace plat
