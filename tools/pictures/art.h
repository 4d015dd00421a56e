// Shared pieces of the picture tools: the game's palette, the fonts, small raster helpers and
// the writers of the raw formats (bottom-up byte pictures, BMP files).
#pragma once
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace art {

[[noreturn]] void Fail(const std::string& msg);

// The game's 64 colours (entries 64 to 255 are black), from the committed palette file.
struct Palette {
    std::array<QRgb, 256> rgb{};
    QRgb operator[](int i) const { return rgb[i & 255]; }
};
Palette LoadPalette(const QString& path);

// The nearest of the given palette entries to a colour (plain distance in RGB).
int Nearest(const Palette& pal, QColor c, const std::vector<int>& entries);

// The fonts the pictures are lettered in: IPA Mincho for the pieces and titles, IPA Gothic for
// the small glyphs. Registered from their Debian files, or found by fontconfig.
struct Fonts {
    QString mincho;  // fixed-width Latin
    QString gothic;
    QString pmincho;  // proportional Latin, for words in Latin letters
    QString pgothic;
};
Fonts LoadFonts();

// A picture of palette indices (or raw values), top row first while it is drawn.
struct Indexed {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    Indexed() = default;
    Indexed(int w_, int h_, uint8_t fill = 0) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}
    uint8_t& at(int x, int y) { return px[size_t(y) * w + x]; }
    uint8_t at(int x, int y) const { return px[size_t(y) * w + x]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    void set(int x, int y, uint8_t v) {
        if (inside(x, y)) at(x, y) = v;
    }
    // The same picture turned by 180 degrees.
    Indexed turned() const;
};

// Rows from the bottom up, one byte a pixel, as every raw picture resource stores them.
QByteArray BottomUp(const Indexed& pic);
// Rows from the top down, two pixels a byte with the left one in the high nibble.
QByteArray TopDown4(const Indexed& pic);

// Coverage (0..1) of a text drawn in a font at a pixel size, one value a pixel of a w x h box;
// the text is centred on (cx, cy) of the box. bold adds a stroke of that width around the glyph
// outlines, which keeps thin strokes of small kanji visible.
std::vector<float> TextCoverage(int w, int h, const QString& text, const QString& family,
                                double pixelSize, double cx, double cy, double bold = 0,
                                int weight = 400);

// Coverage of a filled shape given as a painter path, sampled 8 x 8 a pixel.
std::vector<float> ShapeCoverage(int w, int h, const QPainterPath& path);

// An 8-bit BMP file (file header, information header, 256-entry colour table, rows bottom-up).
QByteArray Bmp8(const Indexed& pic, const std::array<QRgb, 256>& colours);
// A 4-bit BMP file with a 16-entry colour table.
QByteArray Bmp4(const Indexed& pic, const std::array<QRgb, 16>& colours);

// A true-colour picture reduced to at most 256 colours (median cut, then error diffusion).
struct Quantised {
    Indexed pic;
    std::array<QRgb, 256> colours{};
};
Quantised Quantise(const QImage& image);

// Writes a whole file through a temporary one, so a failed run leaves no half file behind.
void WriteFile(const QString& path, const QByteArray& bytes);

}  // namespace art
