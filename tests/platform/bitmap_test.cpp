#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/bitmap_image.h"

namespace {

void Put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// A bitmap file image of 8 bits a pixel with `colours` palette entries (0 for 256 stated as 0),
// pixel (x, y) = x + 10 * y, the bottom row stored first.
std::vector<uint8_t> Bitmap(int w, int h, uint32_t colours) {
    const size_t entries = colours == 0 ? 256 : colours;
    const size_t stride = (size_t(w) + 3) / 4 * 4;
    const size_t offset = 54 + 4 * entries;
    std::vector<uint8_t> b(offset + stride * size_t(h), 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, uint32_t(b.size()));
    Put32(b, 10, uint32_t(offset));
    Put32(b, 14, 40);
    Put32(b, 18, uint32_t(w));
    Put32(b, 22, uint32_t(h));
    Put16(b, 26, 1);
    Put16(b, 28, 8);
    Put32(b, 46, colours);
    for (size_t i = 0; i < entries; ++i) {
        b[54 + 4 * i] = uint8_t(i);            // blue
        b[55 + 4 * i] = uint8_t(100 + i);      // green
        b[56 + 4 * i] = uint8_t(200 - i % 7);  // red
    }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            b[offset + stride * size_t(h - 1 - y) + size_t(x)] = uint8_t(x + 10 * y);
    return b;
}

TEST(Bitmap8, ReadsThePaletteAndTheRowsWhereTheHeaderSaysTheyAre) {
    std::vector<uint8_t> b = Bitmap(5, 3, 2);
    plat::Bitmap8 pic;
    ASSERT_TRUE(plat::ParseBitmap8(b.data(), b.size(), &pic));
    EXPECT_EQ(pic.width, 5);
    EXPECT_EQ(pic.height, 3);
    EXPECT_EQ(pic.stride, 8u);  // rows are stored in whole 4-byte words
    EXPECT_EQ(pic.palette[0], 0xFFC86400u);
    EXPECT_EQ(pic.palette[1], 0xFFC76501u);
    EXPECT_EQ(pic.palette[2], 0u) << "entries the image does not hold are black";
    EXPECT_EQ(pic.bits, b.data() + 54 + 8);
    EXPECT_EQ(pic.bits[0], 20) << "the bottom row first";
    EXPECT_EQ(pic.bits[2 * pic.stride + 4], 4);

    // Rows that start further on, after a gap, are read from there.
    std::vector<uint8_t> gap = Bitmap(5, 3, 2);
    gap.insert(gap.begin() + 62, 6, 0xEE);
    Put32(gap, 10, 62 + 6);
    ASSERT_TRUE(plat::ParseBitmap8(gap.data(), gap.size(), &pic));
    EXPECT_EQ(pic.bits, gap.data() + 68);
    EXPECT_EQ(pic.bits[0], 20);

    // A palette of 256 entries stated as 0.
    std::vector<uint8_t> full = Bitmap(4, 1, 0);
    ASSERT_TRUE(plat::ParseBitmap8(full.data(), full.size(), &pic));
    EXPECT_EQ(pic.palette[255], 0xFFC563FFu);
}

// Images of another kind, or whose palette or rows lie past their end, are refused before a
// byte of them is read, and the picture is left as it was.
TEST(Bitmap8, AnImageOfAnotherKindOrCutShortIsRefused) {
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> change;
    } cases[] = {
        {"no BM", [](auto& b) { b[1] = 'A'; }},
        {"a 12-byte header", [](auto& b) { Put32(b, 14, 12); }},
        {"a 124-byte header", [](auto& b) { Put32(b, 14, 124); }},
        {"no width", [](auto& b) { Put32(b, 18, 0); }},
        {"top-down rows", [](auto& b) { Put32(b, 22, uint32_t(-3)); }},
        {"two planes", [](auto& b) { Put16(b, 26, 2); }},
        {"4 bits a pixel", [](auto& b) { Put16(b, 28, 4); }},
        {"run-length coded", [](auto& b) { Put32(b, 30, 1); }},
        {"257 colours", [](auto& b) { Put32(b, 46, 257); }},
        {"rows inside the palette", [](auto& b) { Put32(b, 10, 54 + 4); }},
        {"rows past the end", [](auto& b) { Put32(b, 10, uint32_t(b.size() + 1)); }},
        {"the last row cut", [](auto& b) { b.pop_back(); }},
        {"a width whose rows overflow",
         [](auto& b) {
             Put32(b, 18, 0x7FFFFFFF);
             Put32(b, 22, 0x7FFFFFFF);
         }},
        {"cut inside the header", [](auto& b) { b.resize(53); }},
        {"a palette past the end",
         [](auto& b) {
             Put32(b, 46, 256);
             Put32(b, 10, 54 + 1024);
         }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> b = Bitmap(5, 3, 2);
        c.change(b);
        plat::Bitmap8 pic;
        pic.width = 99;
        EXPECT_FALSE(plat::ParseBitmap8(b.data(), b.size(), &pic)) << c.what;
        EXPECT_EQ(pic.width, 99) << c.what;
    }
}

}  // namespace
