// A bitmap file image as the title dialog takes it: the headers with their stated sizes and
// offsets, then the palette and every row handed to the blit.
#include "fuzz/fuzz_check.h"
#include "platform/bitmap_image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    plat::Bitmap8 pic;
    if (!plat::ParseBitmap8(data, size, &pic)) return 0;
    FUZZ_CHECK(pic.width > 0 && pic.height > 0);
    FUZZ_CHECK(pic.stride % 4 == 0 && pic.stride >= size_t(pic.width) &&
               pic.stride < size_t(pic.width) + 4);
    for (uint32_t c : pic.palette) FUZZ_CHECK(c == 0 || (c >> 24) == 0xFF);
    // The rows lie inside the image, after its headers.
    FUZZ_CHECK(pic.bits >= data + 54 && pic.bits <= data + size);
    FUZZ_CHECK(pic.stride * size_t(pic.height) <= size_t(data + size - pic.bits));
    // Every pixel is looked up as the blit looks it up, so that the address sanitizer sees the
    // whole range.
    volatile uint32_t last = 0;
    for (int y = 0; y < pic.height; ++y) {
        const uint8_t* row = pic.bits + size_t(y) * pic.stride;
        for (int x = 0; x < pic.width; ++x) last = pic.palette[row[x]];
    }
    (void)last;
    return 0;
}
