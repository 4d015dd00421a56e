// The view: palette, background, glyph sheet, painting, child windows, creation and destruction.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

#include "app/app.h"
#include "app/document.h"
#include "app/main_frame.h"
#include "app/palette.h"
#include "app/picture.h"
#include "app/record_list.h"
#include "app/resource_ids.h"
#include "app/view.h"
#include "app/voice.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/timers.h"
#include "tests/app/app_fixtures.h"

namespace {

// --- Palette ---

struct Rgb {
    // Channels from 0 to 255, kept as int like the results of qRed, qGreen and qBlue, so a failure
    // prints them as numbers.
    int r, g, b;
};

// The palette's final colours as the game shows them on a display of more than 16 colours.
const Rgb kFinal[64] = {
    {0, 0, 0},       {180, 129, 51},  {180, 129, 57},  {177, 132, 54},  {180, 132, 64},
    {180, 135, 60},  {180, 138, 57},  {180, 138, 64},  {180, 138, 70},  {180, 141, 64},
    {180, 141, 67},  {180, 141, 73},  {180, 145, 60},  {180, 145, 70},  {180, 148, 67},
    {255, 255, 255}, {241, 241, 240}, {240, 241, 192}, {240, 209, 128}, {224, 177, 128},
    {240, 177, 80},  {224, 113, 80},  {0, 0, 0},       {255, 251, 240}, {192, 220, 192},
    {0, 128, 128},   {255, 0, 0},     {128, 128, 128}, {255, 0, 0},     {192, 192, 192},
    {0, 0, 0},       {0, 0, 0},       {0, 0, 0},       {0, 0, 0},       {240, 241, 0},
    {0, 0, 0},       {0, 0, 0},       {0, 0, 0},       {0, 0, 0},       {0, 0, 0},
    {0, 0, 0},       {0, 0, 0},       {0, 0, 0},       {0, 0, 0},       {0, 0, 0},
    {0, 0, 0},       {0, 0, 0},       {241, 241, 240}, {85, 85, 85},    {0, 0, 0},
    {85, 51, 17},    {136, 85, 51},   {187, 136, 68},  {221, 170, 85},  {238, 187, 119},
    {255, 221, 136}, {255, 238, 204}, {238, 0, 0},     {51, 119, 0},    {255, 0, 255},
    {0, 255, 0},     {0, 17, 119},    {0, 0, 255},     {255, 255, 255},
};

// Compares channel by channel, so that a failure names the palette entry and shows which channel
// differs. Alpha is not looked at.
void ExpectColour(QRgb got, Rgb want, int entry) {
    EXPECT_EQ(qRed(got), want.r) << "entry " << entry;
    EXPECT_EQ(qGreen(got), want.g) << "entry " << entry;
    EXPECT_EQ(qBlue(got), want.b) << "entry " << entry;
}

TEST(Palette, FullTableHasTheFinalColours) {
    plat::Palette256 pal = BuildViewPalette(32);
    for (int i = 0; i < 64; ++i) ExpectColour(pal[i], kFinal[i], i);
    // The entries past the 64 defined ones are black. Comparing whole QRgb values also checks that
    // they are opaque, since qRgb sets alpha to 255.
    for (int i = 64; i < 256; ++i) EXPECT_EQ(pal[i], qRgb(0, 0, 0)) << i;
}

TEST(Palette, BoardShadesAreTheSameOnEveryDisplayOfMoreThan16Colours) {
    // Worked by hand: entry 1 (194, 116, 38) is the base and becomes (180, 129, 51); entry 3
    // (180, 129, 51) has a red below the base, (180 - 194) / 4 = -3 (toward zero, not -4), so
    // (177, 132, 54); entry 14 (194, 194, 103) gives green 129 + 78 / 4 = 148, blue 51 + 65 / 4
    // = 67.
    for (int depth : {8, 16, 24, 32}) {
        plat::Palette256 pal = BuildViewPalette(depth);
        ExpectColour(pal[1], {180, 129, 51}, 1);
        ExpectColour(pal[3], {177, 132, 54}, 3);
        ExpectColour(pal[14], {180, 148, 67}, 14);
        // The three entries above are spelled out as worked examples; this loop holds the whole
        // range of board shades to the same table at each depth.
        for (int i = 1; i <= 14; ++i) ExpectColour(pal[i], kFinal[i], i);
    }
}

TEST(Palette, SixteenColourDisplayHasItsOwnTable) {
    plat::Palette256 pal = BuildViewPalette(4);
    ExpectColour(pal[0], {0, 0, 0}, 0);
    // With so few colours the fourteen board shades fall together into one.
    for (int i = 1; i <= 14; ++i) ExpectColour(pal[i], {164, 132, 42}, i);
    ExpectColour(pal[15], {255, 255, 255}, 15);
    const Rgb mid[16] = {{241, 241, 240}, {255, 255, 255}, {255, 255, 255}, {128, 128, 128},
                         {128, 128, 128}, {128, 128, 128}, {0, 0, 0},       {170, 144, 107},
                         {110, 110, 0},   {85, 51, 17},    {66, 28, 72},    {128, 128, 128},
                         {255, 0, 0},     {192, 192, 192}, {0, 0, 0},       {0, 0, 0}};
    // `mid` starts at entry 16, so entry 23 is compared with mid[7], (170, 144, 107).
    for (int i = 16; i < 32; ++i) ExpectColour(pal[i], mid[i - 16], i);
    // This stretch equals the full table except for entry 34, which is (240, 241, 0) there and
    // pure yellow here.
    for (int i = 32; i < 48; ++i) ExpectColour(pal[i], i == 34 ? Rgb{255, 255, 0} : kFinal[i], i);
    for (int i = 48; i < 64; ++i) {
        // The order of the cases: 49 to 51 are black, 57 is red, 63 is white, and what remains, 48
        // included, is yellow.
        Rgb want = (i >= 49 && i <= 51) ? Rgb{0, 0, 0}
                   : i == 57            ? Rgb{255, 0, 0}
                   : i == 63            ? Rgb{255, 255, 255}
                                        : Rgb{255, 255, 0};
        ExpectColour(pal[i], want, i);
    }
}

// --- 4-bit fills and the background ---

int Nibble(const std::vector<uint8_t>& topDown, int x, int y) {
    // Two pixels share a byte, the left one in the high nibble, and a row takes PictureWidth / 2 =
    // 300 bytes without padding. Pixel (5, 3) is in byte 3 * 300 + 2 = 902, and its odd x selects
    // the low nibble. Rows are counted in buffer order.
    uint8_t b = topDown[static_cast<size_t>(y) * (PictureWidth / 2) + x / 2];
    return (x & 1) ? (b & 15) : (b >> 4);
}

TEST(Fill4bpp, RunsTouchOnlyTheirOwnNibbles) {
    // Each nibble starts as 7, a value that no fill below uses, so a neighbour that was
    // overwritten is noticed.
    std::vector<uint8_t> bits(kBackgroundBitsSize, 0x77);
    // The arguments are x, y, length and value. This run takes the low nibble of byte 2, all of
    // byte 3 and the high nibble of byte 4, so both of its end bytes are shared with pixels that
    // must survive.
    FillRun4bpp(5, 3, 4, 0xA, bits.data());  // odd start: pixels 5 to 8
    EXPECT_EQ(Nibble(bits, 4, 3), 7);
    for (int x = 5; x <= 8; ++x) EXPECT_EQ(Nibble(bits, x, 3), 0xA) << x;
    EXPECT_EQ(Nibble(bits, 9, 3), 7);         // the other nibble of the last byte stays
    FillRun4bpp(10, 4, 3, 0x1, bits.data());  // even start, odd length: ends on a high nibble
    EXPECT_EQ(Nibble(bits, 12, 4), 1);
    EXPECT_EQ(Nibble(bits, 13, 4), 7);
    // A column at an odd x writes only low nibbles; pixel 6, in the same byte, has to keep its
    // value in each row. It covers y 10 to 12, so row 13 is untouched.
    FillColumn4bpp(7, 10, 3, 0x2, bits.data());
    for (int y = 10; y < 13; ++y) {
        EXPECT_EQ(Nibble(bits, 7, y), 2);
        EXPECT_EQ(Nibble(bits, 6, y), 7);
    }
    EXPECT_EQ(Nibble(bits, 7, 13), 7);
    // Two pixels wide from x = 1, the rectangle straddles bytes 0 and 1 and owns only half of
    // each.
    FillRect4bpp(1, 20, 2, 2, 0xF, bits.data());
    EXPECT_EQ(Nibble(bits, 0, 20), 7);
    EXPECT_EQ(Nibble(bits, 1, 21), 15);
    EXPECT_EQ(Nibble(bits, 2, 21), 15);
    EXPECT_EQ(Nibble(bits, 3, 21), 7);
}

// Builds the background afresh for each test from the fixture's wood, so the tests can compare
// pixels with a known source.
class Background : public testing::Test {
protected:
    void SetUp() override {
        QByteArray wood = fixtures::Background();
        bits.assign(kBackgroundBitsSize, 0);
        BuildBackground(reinterpret_cast<const uint8_t*>(wood.constData()), bits.data());
    }
    // Pixel (x, y) in top-down picture coordinates of the finished, bottom-up background.
    int At(int x, int y) const { return Nibble(bits, x, PictureHeight - 1 - y); }
    std::vector<uint8_t> bits;
};

// Rows 24 and 25 both show source row 12, while 63 and 64 show rows 31 and 32, so the pairs test
// both sides of a doubling. The points avoid the grid, whose columns lie at x = 123 + 38k and rows
// at y = 23 + 42k.
TEST_F(Background, WoodRowsAreDoubledFromTheTop) {
    // Inside a board cell, away from lines: picture row y shows source row y / 2.
    for (int y : {24, 25, 63, 64, 300, 301})
        for (int x : {124, 125, 160, 300})
            EXPECT_EQ(At(x, y), fixtures::WoodNibble(x, y / 2)) << x << "," << y;
}

// Ten lines each way bound nine cells of 38 by 42 pixels. The last column is at 123 + 38 * 9 = 465
// and the last row at 23 + 42 * 9 = 401. The inner loops sample each line in steps of 17 or 19
// rather than visiting all its pixels.
TEST_F(Background, GridLinesBoundNineByNineCells) {
    for (int k = 0; k <= 9; ++k) {
        for (int x = 123; x <= 465; x += 17) EXPECT_EQ(At(x, 23 + 42 * k), 0) << "row line " << k;
        for (int y = 23; y <= 401; y += 19)
            EXPECT_EQ(At(123 + 38 * k, y), 0) << "column line " << k;
    }
    EXPECT_EQ(At(465, 23), 0);
    EXPECT_EQ(At(123, 401), 0);
    // Cell (0, 0) spans x 123 to 161 and y 23 to 65: its inside is wood.
    EXPECT_NE(At(124, 24), 0);
    EXPECT_NE(At(160, 64), 0);
    EXPECT_NE(At(466, 200), 0);  // just right of the board
}

// Works on palette indices, not colours: 15 is white and 0 is black in the view's palette.
TEST_F(Background, FramesAreWhiteWithTheirShadows) {
    for (auto [x, y] : std::vector<std::pair<int, int>>{{0, 0},
                                                        {599, 0},
                                                        {0, 413},
                                                        {599, 413},
                                                        {300, 5},
                                                        {475, 200},
                                                        {50, 300},
                                                        {500, 200},
                                                        {116, 100},
                                                        {484, 100}})
        EXPECT_EQ(At(x, y), 15) << x << "," << y;
    // Shadows.
    EXPECT_EQ(At(470, 16), 0);
    EXPECT_EQ(At(470, 411), 0);
    EXPECT_EQ(At(120, 410), 0);
    EXPECT_EQ(At(470, 411), 0);
    EXPECT_EQ(At(114, 175), 0);
    EXPECT_EQ(At(8, 175), 0);
    // A shadow of odd length from an even x ends with its pixel at x = 594 set.
    EXPECT_EQ(At(594, 138), 0);
    EXPECT_EQ(At(594, 139), 0);
    EXPECT_EQ(At(595, 138), 15);
    // Pixels 487 and 595 are still frame, so the shadow runs from 488 to 594, an odd 107 pixels.
    // Its last byte is shared: the high nibble is shadow and the low one frame.
    EXPECT_EQ(At(487, 138), 15);
    EXPECT_EQ(At(488, 138), 0);
    EXPECT_EQ(At(594, 16), 0);
    EXPECT_EQ(At(594, 252), 0);
}

// Byte k of the background becomes the screen pixels 2k and 2k + 1: byte 500, 0xA5, gives pixel
// 1000 the index 10 and pixel 1001 the index 5.
TEST(ScreenPicture, TakesTheBackgroundsIndicesHighNibbleFirst) {
    std::vector<uint8_t> background(kBackgroundBitsSize, 0x00);
    // The last byte that holds pixels, 600 * 414 / 2 - 1 = 124199. The buffer has one more byte
    // after it.
    const size_t last = size_t(PictureWidth) * PictureHeight / 2 - 1;
    background[0] = 0x12;
    background[1] = 0x3F;
    background[500] = 0xA5;
    background[last] = 0x9C;
    background[last + 1] = 0x77;  // the spare byte is not a pixel
    // 0xEE cannot come out of a nibble, so a byte that was not written stays recognisable.
    std::vector<uint8_t> screen(kScreenBitsSize, 0xEE);
    ExpandBackground(background.data(), screen.data());
    const struct {
        // A position in the buffer, not an x and y: the expansion keeps the order of the rows.
        size_t pixel;
        int index;
    } cases[] = {{0, 1},     {1, 2},    {2, 3},        {3, 15},           {4, 0},
                 {1000, 10}, {1001, 5}, {2 * last, 9}, {2 * last + 1, 12}};
    for (const auto& c : cases) EXPECT_EQ(screen[c.pixel], c.index) << c.pixel;
    EXPECT_EQ(screen[kScreenBitsSize - 1], 0xEE);  // the spare byte is not written
}

TEST(GlyphSheet, RowsAreTurnedAndValuesMarked) {
    std::vector<uint8_t> src(kGlyphSourceSize, 0);
    // Glyph 0: left half row 15 (the output's top) = 0x12 0x00 ...; right half row 15 = 0x30.
    src[0 * 128 + 15 * 4] = 0x12;
    // A source glyph takes 128 bytes: 16 rows of 4 bytes for the left half, then the same for the
    // right half from offset 64.
    src[0 * 128 + 64 + 15 * 4] = 0x30;
    // Glyph 20: left half row 0 (the output's bottom row 15) ends with 0x0F.
    src[20 * 128 + 0 * 4 + 3] = 0x0F;
    // The sheet starts out non-zero, so the zeros expected below must have been written by the
    // conversion.
    std::vector<uint8_t> sheet(kGlyphSheetSize, 0xEE);
    ConvertGlyphSheet(src.data(), sheet.data());
    // A non-zero nibble is marked with an added bit, 16 in glyph 0 and 32 in glyph 20; a zero
    // nibble stays plain 0.
    EXPECT_EQ(sheet[0], 1 | 16);
    EXPECT_EQ(sheet[1], 2 | 16);
    EXPECT_EQ(sheet[2], 0);
    EXPECT_EQ(sheet[8], 3 | 16);  // the right half follows the left half's 8 pixels
    EXPECT_EQ(sheet[9], 0);
    // An output glyph is 16 by 16 with one byte a pixel, 256 bytes in all, so glyph 20 starts at
    // 5120. The source byte 0x0F fills pixels 6 and 7 of its row, 0 from the high nibble and 15
    // from the low.
    size_t g20 = 20 * 256;
    EXPECT_EQ(sheet[g20 + 15 * 16 + 7], 15 | 32);
    EXPECT_EQ(sheet[g20 + 15 * 16 + 6], 0);
    EXPECT_EQ(sheet[kGlyphSheetSize - 1], 0);
}

// --- The view in its frame ---

class View : public fixtures::AppTest {
protected:
    // Uses EXPECT_NE because gtest's ASSERT macros need a function that returns void. A failed
    // start therefore yields null, and each caller asserts on that itself.
    CSumrekaiView* StartView() {
        Start();
        EXPECT_NE(app->MainFrame(), nullptr);
        return app->MainFrame() ? app->MainFrame()->View() : nullptr;
    }
};

TEST_F(View, CreationMakesEveryBufferAndChildWindow) {
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->SpriteBits.size(), kSpriteBitsSize);
    // Four bits a pixel here and eight in ScreenBits, each with one spare byte at the end.
    EXPECT_EQ(v->BackgroundBits.size(), size_t(600 * 414 / 2 + 1));
    EXPECT_EQ(v->ScreenBits.size(), size_t(600 * 414 + 1));
    // 36352 bytes are 142 glyphs of 256 bytes.
    EXPECT_EQ(v->GlyphSheet.size(), 36352u);
    EXPECT_EQ(v->SaveUnderBits.size(), 3456u);
    QByteArray sprites = fixtures::Sprites();
    EXPECT_EQ(0, std::memcmp(v->SpriteBits.data(), sprites.constData(), kSpriteBitsSize));
    EXPECT_EQ(v->ViewBitmapInfo.headerSize, 40u);
    EXPECT_EQ(v->ViewBitmapInfo.planes, 1);
    EXPECT_EQ(v->ViewBitmapInfo.bitCount, 8);
    // The bitmap header carries its own copy of the colours, which has to agree with the palette
    // used for painting.
    EXPECT_EQ(v->ViewBitmapInfo.colors, v->ViewPalette);
    EXPECT_EQ(v->ViewPalette, BuildViewPalette(32));

    ASSERT_NE(v->RecordList, nullptr);
    EXPECT_TRUE(v->RecordList->isHidden());
    EXPECT_EQ(v->RecordList->geometry(), QRect(6, 253, 106, 156));
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(StatusLabel[i], nullptr);
        EXPECT_EQ(StatusLabel[i]->parentWidget(), v);
        EXPECT_EQ(StatusLabel[i]->text(), " ");
        // The labels are stacked 16 pixels apart at y 195, 211 and 227, in the same column and of
        // the same width as the list that starts below them at 253.
        EXPECT_EQ(StatusLabel[i]->geometry(), QRect(6, 195 + 16 * i, 106, 16));
        // alignment() may hold vertical flags as well, so only the horizontal bit is tested.
        EXPECT_TRUE(StatusLabel[i]->alignment() & Qt::AlignHCenter);
        EXPECT_FALSE(StatusLabel[i]->isHidden());
    }
    EXPECT_EQ(ListFont, nullptr);  // "Point" 0 keeps the system font
    EXPECT_EQ(v->DragLimits.left, 16);
    EXPECT_EQ(v->DragLimits.top, 40);
    EXPECT_EQ(v->DragLimits.right, 580);
    EXPECT_EQ(v->DragLimits.bottom, 390);
    EXPECT_EQ(v->Document()->View, v);
    EXPECT_EQ(ViewWindow, v);
    EXPECT_EQ(InputEnabled, 1);
    EXPECT_EQ(v->PanelIdle, 1);
    EXPECT_EQ(v->CloseAllowed, 1);
    EXPECT_TRUE(plat::TimerExists(v->TimerId()));
}

TEST_F(View, DestructionFreesEverythingAndStopsTheTimer) {
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    // The id is read while the timer still runs, so that it can be looked up after OnDestroy.
    int timer = v->TimerId();
    v->OnDestroy();
    EXPECT_EQ(ViewClosing, 1);
    EXPECT_FALSE(plat::TimerExists(timer));
    EXPECT_TRUE(v->SpriteBits.empty());
    EXPECT_TRUE(v->BackgroundBits.empty());
    EXPECT_TRUE(v->ScreenBits.empty());
    EXPECT_TRUE(v->GlyphSheet.empty());
    EXPECT_TRUE(v->SaveUnderBits.empty());
    EXPECT_EQ(VoiceBuffer, nullptr);
    EXPECT_EQ(ViewWindow, nullptr);
    // The second call has to cope with empty buffers and null pointers; the test passes if it
    // returns without harm.
    v->OnDestroy();  // once only
}

TEST_F(View, ListFontFollowsTheSettings) {
    // The settings must be in place before StartView, since the list font is made while the view
    // is created.
    fixtures::WriteProfile("[FONT]\nFont=IPAGothic\nPoint=13\n");
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(ListFont, nullptr);
    EXPECT_EQ(ListFont->pixelSize(), 13);
    EXPECT_EQ(ListFont->family(), "IPAGothic");
    EXPECT_TRUE(ListFont->fixedPitch());
    EXPECT_EQ(v->RecordList->font().pixelSize(), 13);
    for (QLabel* l : StatusLabel) EXPECT_EQ(l->font().pixelSize(), 13);
    // Kept so that the label's own font can be read after OnDestroy. This shows that the label was
    // given another font, not just that ListFont was reset.
    QLabel* first = StatusLabel[0];
    v->OnDestroy();
    EXPECT_EQ(ListFont, nullptr);
    EXPECT_NE(first->font().pixelSize(), 13);  // the system font is back
}

TEST_F(View, PaintsTheScreenPictureThroughThePalette) {
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    // Mark a few pixels so that the comparison sees the indices, not just the wood.
    auto put = [&](int x, int y, uint8_t index) {
        // The screen picture is stored bottom-up: the window's (0, 0) is at 413 * 600 = 247800 and
        // (599, 413) at 599. The two corners set below would change places if painting forgot the
        // flip.
        v->ScreenBits[static_cast<size_t>(PictureHeight - 1 - y) * PictureWidth + x] = index;
    };
    put(300, 200, 26);  // red
    put(0, 0, 58);      // green
    put(599, 413, 62);  // blue
    // grab() runs the view's painting into a pixmap, so the frame need not be on the screen.
    QImage shot = v->grab().toImage();
    for (auto [x, y] : std::vector<std::pair<int, int>>{
             {300, 200}, {0, 0}, {599, 413}, {123, 23}, {130, 30}, {10, 300}}) {
        uint8_t index =
            v->ScreenBits[static_cast<size_t>(PictureHeight - 1 - y) * PictureWidth + x];
        EXPECT_EQ(shot.pixel(x, y), v->ViewPalette[index]) << x << "," << y;
    }
    EXPECT_EQ(shot.pixel(300, 200), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(123, 23), qRgb(0, 0, 0));  // a grid corner
}

TEST_F(View, ClipBeyondThePictureDrawsNothing) {
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    QImage img(700, 500, QImage::Format_RGB32);
    // A colour that the test can tell from anything drawn marks the pixels left alone.
    img.fill(qRgb(1, 2, 3));
    {
        QPainter p(&img);
        // The picture ends at x = 599 and y = 413, so these two clips start just outside it, one
        // to the right and one below. Each painter sits in its own block, so that it is finished
        // before the pixels are read.
        v->OnDraw(p, QRect(600, 0, 50, 50));
        v->OnDraw(p, QRect(0, 414, 50, 50));
    }
    EXPECT_EQ(img.pixel(0, 0), qRgb(1, 2, 3));
    EXPECT_EQ(img.pixel(610, 10), qRgb(1, 2, 3));
    {
        // A clip reaching past the picture draws only the picture's part.
        QPainter p(&img);
        // Only x 590 to 599 and y 400 to 413 of this clip lie in the picture. The checks below
        // take one pixel inside and the first ones past the right and bottom edges.
        v->OnDraw(p, QRect(590, 400, 100, 100));
    }
    EXPECT_NE(img.pixel(595, 405), qRgb(1, 2, 3));
    EXPECT_EQ(img.pixel(600, 405), qRgb(1, 2, 3));
    EXPECT_EQ(img.pixel(595, 414), qRgb(1, 2, 3));
}

TEST_F(View, InvalidatedRectanglesArePaintedAndNullIsIgnored) {
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    // Qt sends paint events only to visible widgets. The first full paint is processed before the
    // spy is installed, so that it is not counted.
    app->MainFrame()->show();
    QApplication::processEvents();
    struct Spy : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
            // False passes the event on, so the view still paints itself while it is watched.
            return false;
        }
    } spy;
    v->installEventFilter(&spy);
    v->InvalidateBoardRect(nullptr);
    QApplication::processEvents();
    EXPECT_TRUE(spy.painted.isEmpty());
    // Right and bottom are exclusive: 200 to 236 and 100 to 140 make the 36 by 40 pixels of the
    // QRect below.
    BoardRect r{200, 100, 236, 140};
    v->InvalidateBoardRect(&r);
    QApplication::processEvents();
    // For a rectangle, QRegion::contains is already true when the two overlap, so a repaint larger
    // than the one requested passes too.
    EXPECT_TRUE(spy.painted.contains(QRect(200, 100, 36, 40)));
    v->removeEventFilter(&spy);
}

TEST_F(View, ClickIsPlayedOnceWhenTheViewIsMade) {
    plat::RecordingSound sound;
    // The recorder has to be in place before StartView, because the click sounds during creation.
    plat::SetSoundBackend(&sound);
    StartView();
    // `sound` is a local object, so the global pointer to it is cleared before an ASSERT can leave
    // the test.
    plat::SetSoundBackend(nullptr);
    ASSERT_EQ(sound.played.size(), 1u);
    QByteArray clip = fixtures::Wave(1100, 200);
    EXPECT_EQ(sound.played[0], std::vector<uint8_t>(clip.begin(), clip.end()));
}

// A missing picture resource ends the start with the framework's message.
class MissingPicture : public fixtures::AppTest, public testing::WithParamInterface<int> {};

// Runs once for each picture listed below. With any one of them unusable the start has to stop
// with a single message and leave neither a frame nor a view window behind.
TEST_P(MissingPicture, FailsTheEmptyDocument) {
    plat::OverrideResource(kResBinData, std::to_string(GetParam()),
                           QByteArray(10, '\0'));  // too short
    // The answer is queued before Start, since the message box comes up while Start is running.
    testenv::Boxes().Answer(plat::kOk);
    Start();
    EXPECT_EQ(testenv::Boxes().Texts(),
              std::vector<std::string>{"Failed to create empty document."});
    EXPECT_EQ(app->MainFrame(), nullptr);
    EXPECT_EQ(ViewWindow, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Pictures, MissingPicture,
                         testing::Values(res::kPieceSprites, res::kWoodTexture, res::kGlyphSheet));

TEST_F(View, AMissingToolbarFailsTheFrame) {
    // The toolbar is looked up under the bitmap type, unlike the pictures above. The failure
    // occurs in the frame, but the user sees the same message.
    plat::OverrideResource(kResBitmap, std::to_string(res::kToolbarBitmap),
                           QByteArray("not a bitmap"));
    testenv::Boxes().Answer(plat::kOk);
    Start();
    EXPECT_EQ(testenv::Boxes().Texts(),
              std::vector<std::string>{"Failed to create empty document."});
    EXPECT_EQ(app->MainFrame(), nullptr);
}

}  // namespace
