#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/blit.h"

namespace {

// A 4 x 3 picture stored bottom-up: stored row 0 is the picture's bottom row.
struct Fixture {
    uint8_t bits[3][4] = {{20, 21, 22, 23}, {10, 11, 12, 13}, {0, 1, 2, 3}};
    plat::Palette256 palette{};
    plat::IndexedPicture pic{&bits[0][0], 4, 3, 4};
    Fixture() {
        for (int i = 0; i < 256; ++i) palette[i] = qRgb(i, 255 - i, i / 2);
    }
};

}  // namespace

TEST(Blit, TopRowOfThePictureIsTheLastStoredRow) {
    Fixture f;
    QImage img = plat::IndexedToImage(f.pic, f.palette, QRect(0, 0, 4, 3));
    ASSERT_EQ(img.size(), QSize(4, 3));
    EXPECT_EQ(img.pixel(0, 0), f.palette[0]);
    EXPECT_EQ(img.pixel(3, 0), f.palette[3]);
    EXPECT_EQ(img.pixel(1, 2), f.palette[21]);
    QImage part = plat::IndexedToImage(f.pic, f.palette, QRect(1, 1, 2, 2));
    EXPECT_EQ(part.pixel(0, 0), f.palette[11]);
    EXPECT_EQ(part.pixel(1, 1), f.palette[22]);
}

TEST(Blit, DrawsARectangleAtItsPlaceClippedToThePictureAndLeavesTheRest) {
    Fixture f;
    QImage target(10, 10, QImage::Format_RGB32);
    target.fill(qRgb(1, 2, 3));
    {
        QPainter p(&target);
        // Half of this rectangle lies left of the picture: only the part inside is drawn.
        plat::BlitIndexed8(p, QPoint(5, 5), f.pic, f.palette, QRect(-1, 0, 3, 2));
    }
    EXPECT_EQ(target.pixel(5, 5), qRgb(1, 2, 3));  // the clipped column stays untouched
    EXPECT_EQ(target.pixel(6, 5), f.palette[0]);
    EXPECT_EQ(target.pixel(7, 6), f.palette[11]);
    EXPECT_EQ(target.pixel(8, 5), qRgb(1, 2, 3));
    EXPECT_EQ(target.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_TRUE(plat::IndexedToImage(f.pic, f.palette, QRect(10, 10, 2, 2)).isNull());
}
