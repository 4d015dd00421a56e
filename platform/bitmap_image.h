// Bitmap file images (BMP) of 8 bits a pixel in memory, as the title pictures are stored: the
// headers are checked against the image before a byte of its palette or its rows is read. Needs
// no window system.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace plat {

struct Bitmap8 {
    int width = 0;
    int height = 0;
    // 0xFFRRGGBB for each of the palette's entries; entries the image does not hold are black.
    std::array<uint32_t, 256> palette{};
    const uint8_t* bits = nullptr;  // inside the image; the bottom row first
    size_t stride = 0;              // bytes a stored row: the width rounded up to 4
};

// The picture of an uncompressed, bottom-up bitmap file image of 8 bits a pixel with a
// 40-byte information header; false when the image is another kind, or when its palette or its
// rows run past the image's end. `out` is changed only on success.
bool ParseBitmap8(const uint8_t* image, size_t size, Bitmap8* out);

}  // namespace plat
