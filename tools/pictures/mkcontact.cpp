// mkcontact: a contact sheet of every generated picture at four times its size, for a person to
// look at.
//
//   mkcontact --in DIR --setup FILE --palette FILE --out SHEET.png [--parts DIR]
//
// Reads the files mkpictures wrote (decoding each raw format on its own, through the game's
// palette), and draws them side by side, together with a preview of the game's board picture
// assembled from them the way the game lays it out. With --parts each section is also written
// as a picture of its own.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <functional>

#include "art.h"

namespace {

using art::Fail;

// Show() and Zoomed() both scale by this, so decoded resources and ordinary picture files appear
// side by side at the same size: a 36 x 40 sprite becomes 144 x 160.
constexpr int kZoom = 4;

// The decoders below compute fixed offsets and do not check them against the length, so raw
// resources are read with their exact size. The default of -1 skips that check, for picture files
// whose length is not known beforehand.
QByteArray Read(const QString& path, int size = -1) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) Fail("cannot read " + path.toStdString());
    QByteArray b = f.readAll();
    if (size >= 0 && b.size() != size)
        Fail(path.toStdString() + " has " + std::to_string(b.size()) + " bytes, not " +
             std::to_string(size));
    return b;
}

// QByteArray holds char, which may be signed. Without the cast a byte such as 248 could come out
// as -8, and the shifts and comparisons in the decoders would go wrong.
uint8_t U(const QByteArray& b, int i) {
    return uint8_t(b[i]);
}

// A picture of palette indices, top row first, and the palette that shows it.
struct Pic {
    // The fill defaults to -1, so a new picture is fully transparent until it is painted. Neither
    // at() checks its range; whoever draws must clip or stay inside.
    int w = 0, h = 0;
    std::vector<int> px;  // -1 transparent
    Pic(int w_ = 0, int h_ = 0, int fill = -1) : w(w_), h(h_), px(size_t(w_) * h_, fill) {}
    int& at(int x, int y) { return px[size_t(y) * w + x]; }
    int at(int x, int y) const { return px[size_t(y) * w + x]; }
};

// Rows stored bottom-up, one byte a pixel.
Pic BottomUpBytes(const QByteArray& b, int offset, int w, int h, int stride,
                  const std::function<int(int)>& map) {
    // Row 0 of the result comes from the last stored row: with h = 12 and stride = 12 it starts
    // 132 bytes after the offset. The stride is separate from w so that a picture can be read
    // narrower than it is stored, as the move digits are (6 of 8 columns). The map gets the raw
    // byte, 0-255, and returns a palette index or -1.
    Pic p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.at(x, y) = map(U(b, offset + (h - 1 - y) * stride + x));
    return p;
}

// Turns by 180 degrees within the picture's own box, so pixel (0, 0) lands on (w - 1, h - 1). This
// differs from the turned clock glyphs in the sheet, which are turned about the point (8, 8) and
// leave row 0 and column 0 empty.
Pic Turned(const Pic& p) {
    Pic t(p.w, p.h);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) t.at(p.w - 1 - x, p.h - 1 - y) = p.at(x, y);
    return t;
}

// Turns palette indices into enlarged RGB images. It keeps a reference to the palette, not a copy,
// so the palette must outlive it.
class Sheet {
public:
    explicit Sheet(const art::Palette& pal) : pal_(pal) {}
    // The ground colour stands in for transparent pixels (-1); other values index the palette
    // directly.
    QImage Show(const Pic& p, QRgb ground) const {
        QImage img(p.w * kZoom, p.h * kZoom, QImage::Format_RGB32);
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                int v = p.at(x, y);
                QRgb c = v < 0 ? ground : pal_[v];
                for (int dy = 0; dy < kZoom; ++dy)
                    for (int dx = 0; dx < kZoom; ++dx)
                        img.setPixel(x * kZoom + dx, y * kZoom + dy, c);
            }
        return img;
    }

private:
    const art::Palette& pal_;
};

// The raw resources, decoded.
struct Raw {
    // main() fills these by position in a braced list, in the order of the resource numbers 100,
    // 101 and 103 to 111. They all have the same type, so a change of order here compiles without
    // complaint and mixes up the pictures.
    QByteArray sprites, print, wood, glyphs, coords, turns, players, digits, info, buttons, pressed;
};

// A sprite takes 36 * 40 = 1440 bytes. Only the low four bits decide transparency, so both 0 and
// 16 are see-through, while other bytes are kept whole as palette indices.
Pic Sprite(const Raw& r, int code) {
    return BottomUpBytes(r.sprites, 1440 * code, 36, 40, 36,
                         [](int v) { return (v & 15) == 0 ? -1 : v; });
}

// Undoes the packing of the glyph sheet: 128 bytes a glyph, first the left 8 columns (64 bytes),
// then the right 8, with the high nibble as the left pixel of each pair. Rows are already top
// first here, so nothing is flipped.
Pic Glyph16(const Raw& r, int g) {
    Pic p(16, 16);
    for (int half = 0; half < 2; ++half)
        for (int s = 0; s < 16; ++s)
            for (int i = 0; i < 4; ++i) {
                int byte = U(r.glyphs, 128 * g + 64 * half + 4 * s + i);
                for (int n = 0; n < 2; ++n) {
                    int v = n == 0 ? byte >> 4 : byte & 15;
                    // Four bits are not a full palette index. The hands (glyphs 0-19) use entries
                    // 17-31 and the clock glyphs 33-47, so a digit's light value 15 becomes 47 and
                    // its shadow value 1 becomes 33. Zero stays transparent in both.
                    p.at(half * 8 + i * 2 + n, s) = v == 0 ? -1 : (g < 20 ? (v | 16) : (v | 32));
                }
            }
    return p;
}

// Ink -1/0 as given: the small sheets hold ink and paper values, not colours.
Pic Small(const QByteArray& b, int g, int w, int h, int stride, bool inkIsZero) {
    return BottomUpBytes(b, g * stride * h, w, h, stride,
                         [inkIsZero](int v) { return (v == 0) == inkIsZero ? 1 : 0; });
}

// Each row is 4 bytes with the leftmost pixel in the top bit: x = 10 is read from byte 1, shifted
// down by 5. A set bit is paper, and the rows are stored bottom-up.
Pic PrintGlyph(const Raw& r, int g) {
    Pic p(32, 32);
    for (int s = 0; s < 32; ++s)
        for (int x = 0; x < 32; ++x) {
            int byte = U(r.print, 128 * g + 4 * s + x / 8);
            bool paper = (byte >> (7 - x % 8)) & 1;
            p.at(x, 31 - s) = paper ? 15 : 0;
        }
    return p;
}

// The panels hold byte values that are not indices into this palette, so each known value is
// translated. The information panel and the two button panels use different values and need
// different tables; a value not listed becomes entry 0.
Pic Panel(const QByteArray& b, bool buttons) {
    return BottomUpBytes(b, 0, 108, 106, 108, [buttons](int v) {
        if (buttons) return v == 7 ? 29 : v == 248 ? 27 : v == 255 ? 15 : 0;
        return v == 25 ? 23 : v == 28 ? 24 : v == 32 ? 25 : v == 42 ? 26 : 0;
    });
}

// The board picture as the game builds it: wood with doubled rows, grid, frames and shadows,
// labels, the information panel, a position with promoted pieces and pieces in hand, the side
// box, and a hand carrying a piece.
Pic BoardPreview(const Raw& r) {
    constexpr int W = 600, H = 414;
    Pic bg(W, H, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int byte = U(r.wood, (y / 2) * 300 + x / 2);
            bg.at(x, y) = x % 2 == 0 ? byte >> 4 : byte & 15;
        }
    // Clips at the right and bottom only, so x and y must not be negative.
    auto fill = [&](int x, int y, int w, int h, int c) {
        for (int j = y; j < y + h && j < H; ++j)
            for (int i = x; i < x + w && i < W; ++i) bg.at(i, j) = c;
    };
    // Ten lines each way bound nine squares of 38 x 42. The lengths include the closing line: 9 *
    // 38 + 1 = 343 and 9 * 42 + 1 = 379.
    for (int k = 0; k <= 9; ++k) {
        fill(123, 23 + 42 * k, 343, 1, 0);
        fill(123 + 38 * k, 23, 1, 379, 0);
    }
    for (auto [x, y, w, h] : std::vector<std::array<int, 4>>{{0, 0, 600, 14},
                                                             {470, 0, 12, 410},
                                                             {0, 174, 118, 240},
                                                             {486, 138, 114, 112},
                                                             {594, 0, 6, 414},
                                                             {0, 410, 600, 4},
                                                             {0, 0, 6, 414},
                                                             {114, 0, 4, 414},
                                                             {482, 0, 4, 414}})
        fill(x, y, w, h, 15);
    // These thin dark lines lie along the light bands just painted and would vanish under them if
    // drawn first.
    for (auto [x, y, w, h] : std::vector<std::array<int, 4>>{{470, 16, 1, 396},
                                                             {120, 410, 351, 2},
                                                             {114, 16, 1, 160},
                                                             {8, 174, 107, 2},
                                                             {594, 252, 1, 160},
                                                             {488, 410, 107, 2},
                                                             {594, 16, 1, 122},
                                                             {488, 138, 107, 2}})
        fill(x, y, w, h, 0);
    auto coord = [&](int x, int y, int g) {
        Pic c = Small(r.coords, g, 12, 12, 12, true);
        for (int j = 0; j < 12; ++j)
            for (int i = 0; i < 12; ++i) bg.at(x + i, y + j) = c.at(i, j) ? 0 : 15;
    };
    // The sheet begins with the digits 9 down to 1, so counting c up gives files that fall from
    // left to right. The rank numerals follow from glyph 9, which is why the right edge uses 9 +
    // c.
    for (int c = 0; c < 9; ++c) {
        coord(136 + 38 * c, 2, c);
        coord(472, 38 + 42 * c, 9 + c);
    }
    Pic s = bg;
    Pic info = Panel(r.info, false);
    for (int y = 0; y < 106; ++y)
        for (int x = 0; x < 108; ++x) s.at(486 + x, 142 + y) = info.at(x, y);
    // Draws a picture with transparency onto s. The bounds test lets a picture hang over the edge,
    // which at() itself would not survive.
    auto over = [&](const Pic& p, int x0, int y0) {
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (p.at(x, y) >= 0 && x0 + x >= 0 && x0 + x < W && y0 + y >= 0 && y0 + y < H)
                    s.at(x0 + x, y0 + y) = p.at(x, y);
    };
    // A position from an even game with some promoted pieces of both sides.
    const char* rows[9] = {
        "22 21 20 19 16 19 20 21 22", "08 18 08 08 08 08 08 26 08", "23 23 23 08 23 23 08 23 23",
        "08 08 08 23 08 29 25 08 08", "08 08 12 08 10 31 08 08 08", "08 08 07 08 08 15 08 08 08",
        "07 07 08 07 07 08 07 07 07", "08 08 08 08 08 08 08 01 08", "06 05 04 03 00 03 04 09 06"};
    for (int r9 = 0; r9 < 9; ++r9)
        for (int c = 0; c < 9; ++c) {
            // The numbers are sprite codes, with 8 for an empty square. toInt() reads base 10, so
            // the leading zero in "08" does not make it octal.
            int code = QString(rows[r9]).split(' ')[c].toInt();
            // Column 124 is one to the right of the grid line at 123, so a 36 pixel sprite stays
            // between the vertical lines.
            if (code != 8) over(Sprite(r, code), 124 + 38 * c, 23 + 42 * r9);
        }
    // Spreads n equal pieces over a box of width w so that the last one ends at its right edge.
    // Five in 108 give (108 - 36) / 4 = 18, so they overlap by half; two in 108 would give 72,
    // which is cut back to 36 so that they lie side by side. Drawing runs from right to left,
    // leaving the leftmost piece on top.
    auto slot = [&](int code, int left, int top, int w, int n) {
        int step = n >= 2 ? (w - 36) / (n - 1) : 36;
        if (step > 38) step = 36;
        for (int i = n - 1; i >= 0; --i) over(Sprite(r, code), left + i * step, top - 2);
    };
    slot(7, 486, 250, 108, 3);  // sente: three pawns, a gold, two silvers
    slot(3, 540, 330, 54, 1);
    slot(4, 486, 330, 54, 2);
    slot(23, 6, 134, 108, 5);  // gote: five pawns, a bishop, two knights
    slot(18, 60, 14, 54, 1);
    slot(21, 6, 94, 54, 2);
    // The side box: turn marks, player kinds, clocks, the last move and its number.
    auto ink = [&](const Pic& g, int x, int y, int colour) {
        for (int pass = 0; pass < 2; ++pass)
            for (int j = 0; j < g.h; ++j)
                for (int i = 0; i < g.w; ++i)
                    if (g.at(i, j) == 1)
                        s.at(x + i + 1 - pass, y + j + 1 - pass) = pass ? colour : 0;
    };
    // Turn marks are stored upright only, so the far player's is turned here. The player kinds are
    // stored both ways: glyph 1 is the turned "CPU" and glyph 5 the upright "あなた".
    ink(Turned(Small(r.turns, 0, 12, 28, 12, false)), 578, 37, 15);
    ink(Small(r.turns, 1, 12, 28, 12, false), 489, 80, 34);
    ink(Small(r.players, 1, 40, 24, 40, false), 537, 41, 15);
    ink(Small(r.players, 5, 40, 24, 40, false), 502, 80, 15);
    // The text must have the form "hh:mm:ss". A base of 60 selects the upright numbers at glyphs
    // 20-79 and 120 the turned ones at 80-139. A negative step runs the pairs from right to left,
    // so the far player's clock reads properly from that side. In "00:12:34" with base 60, the
    // pair "12" is glyph 32 at x = 561 - 16 + 15 = 560.
    auto clock = [&](const char* text, int base, int step, int x, int y) {
        for (int pair = 0; pair < 3; ++pair) {
            int n = (text[pair * 3] - '0') * 10 + text[pair * 3 + 1] - '0';
            int gx = x - 16 + pair * step;
            over(Glyph16(r, base - 40 + std::min(n, 59)), gx, y - 16);
            if (pair < 2)
                over(Glyph16(r, step > 0 ? 140 : 141), gx + (step > 0 ? 12 : -12), y - 16);
        }
    };
    clock("00:12:34", 60, 15, 561, 96);
    clock("01:05:09", 120, -15, 535, 66);
    // Bit 1 of flags turns the glyph and bit 2 doubles its height by showing each row twice; 3
    // does both.
    auto small = [&](int g, int x, int y, int flags) {
        Pic p = Small(r.coords, g, 12, 12, 12, true);
        if (flags & 1) p = Turned(p);
        Pic d(12, (flags & 2) ? 24 : 12);
        for (int j = 0; j < d.h; ++j)
            for (int i = 0; i < 12; ++i) d.at(i, j) = p.at(i, (flags & 2) ? j / 2 : j);
        ink(d, x, y, 15);
    };
    auto digit = [&](int dgt, int x, int y, bool turned) {
        // Digits are stored 8 wide, but the ink stays within the first 6 columns. Reading just
        // those keeps a turned digit from shifting by the two blank ones.
        Pic p = BottomUpBytes(r.digits, dgt * 80, 6, 10, 8, [](int v) { return v ? 1 : 0; });
        ink(turned ? Turned(p) : p, x, y, 15);
    };
    // Sente's 57th move ▲７六歩 below, gote's 56th △３四龍 (shown as the rook) above.
    over(Sprite(r, 7), 544, 95);
    // Glyph 2 is "７" because the digits count down from nine, and 14 = 9 + 5 is the sixth numeral,
    // "六".
    small(2, 520, 108, 2);
    small(14, 532, 108, 2);
    digit(5, 495, 119, false);
    digit(7, 501, 119, false);
    small(20, 507, 119, 0);
    over(Sprite(r, 17), 501, 13);
    small(6, 548, 16, 3);
    small(12, 536, 16, 3);
    small(18, 490, 16, 3);
    // For the far player the tens digit goes to the right of the units.
    digit(5, 579, 17, true);
    digit(6, 573, 17, true);
    small(20, 561, 17, 1);
    // Sente's hand carrying a gold, gote's empty hand reaching down.
    {
        int x = 330, y = 300;
        // The piece goes first so that the fingers close over it.
        over(Sprite(r, 3), x - 15, y - 14);
        for (int k = 0; k < 5; ++k) {
            over(Glyph16(r, 10 + k), x - 16, y - 8 + 16 * k);
            over(Glyph16(r, 15 + k), x, y - 8 + 16 * k);
        }
        x = 250, y = 150;
        for (int k = 0; k < 5; ++k) {
            // Turning each glyph is not enough to turn the whole hand: its right column (5-9) must
            // also go to the left, and the rows must run upwards, so that the fingertips at k = 0
            // end up lowest.
            over(Turned(Glyph16(r, 5 + k)), x - 14, y + 5 - 16 * k);
            over(Turned(Glyph16(r, k)), x + 2, y + 5 - 16 * k);
        }
    }
    return s;
}

struct Section {
    QString title;
    QImage image;
};

// Sets pictures side by side, aligned at the top. Each adds a gap and the last gap is taken off
// again: three of 64 with a gap of 4 give 200. The lower limit of 1 keeps the image valid for an
// empty list.
QImage Row(const std::vector<QImage>& items, int gap, QRgb ground) {
    int w = 0, h = 0;
    for (const QImage& i : items) {
        w += i.width() + gap;
        h = std::max(h, i.height());
    }
    QImage row(std::max(1, w - gap), std::max(1, h), QImage::Format_RGB32);
    row.fill(ground);
    QPainter p(&row);
    int x = 0;
    for (const QImage& i : items) {
        p.drawImage(x, 0, i);
        x += i.width() + gap;
    }
    return row;
}

QImage Column(const std::vector<QImage>& items, int gap, QRgb ground) {
    int w = 0, h = 0;
    for (const QImage& i : items) {
        h += i.height() + gap;
        w = std::max(w, i.width());
    }
    QImage col(std::max(1, w), std::max(1, h - gap), QImage::Format_RGB32);
    col.fill(ground);
    QPainter p(&col);
    int y = 0;
    for (const QImage& i : items) {
        p.drawImage(0, y, i);
        y += i.height() + gap;
    }
    return col;
}

// Fast transformation repeats pixels without smoothing, which matches the hard squares that Show()
// draws.
QImage Zoomed(const QImage& img) {
    return img.convertToFormat(QImage::Format_RGB32)
        .scaled(img.width() * kZoom, img.height() * kZoom, Qt::IgnoreAspectRatio,
                Qt::FastTransformation);
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the application object, which picks its platform plugin while it is
    // constructed. Offscreen lets the tool run without a display; a platform set by the caller is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString in, setup, palette, out, parts;
    QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--in")
            in = args[i + 1];
        else if (args[i] == "--setup")
            setup = args[i + 1];
        else if (args[i] == "--palette")
            palette = args[i + 1];
        else if (args[i] == "--out")
            out = args[i + 1];
        else if (args[i] == "--parts")
            parts = args[i + 1];
        else
            Fail("unknown option " + args[i].toStdString());
    }
    if (in.isEmpty() || setup.isEmpty() || palette.isEmpty() || out.isEmpty())
        Fail("usage: mkcontact --in DIR --setup FILE --palette FILE --out PNG [--parts DIR]");
    art::Palette pal = art::LoadPalette(palette);
    art::Fonts fonts = art::LoadFonts();
    Sheet sheet(pal);
    // The sizes follow from the layouts, for example 32 sprites * 1440 = 46080, 142 glyphs * 128 =
    // 18176 and 21 coordinates * 12 * 12 = 3024. A resource that gains or loses a glyph needs its
    // size changed here as well.
    auto bin = [&](int id, int size) { return Read(in + "/bindata/" + QString::number(id), size); };
    Raw r{bin(100, 46080), bin(101, 2048),  bin(103, 62100), bin(104, 18176),
          bin(105, 3024),  bin(106, 672),   bin(107, 5760),  bin(108, 800),
          bin(109, 11448), bin(110, 11448), bin(111, 11448)};
    const QRgb white = qRgb(255, 255, 255), grey = qRgb(112, 112, 112);
    const QRgb woodGround = pal[7];
    std::vector<Section> sections;

    sections.push_back({"The board picture as the game assembles it (resources 100, 103-109)",
                        sheet.Show(BoardPreview(r), white)});
    {
        std::vector<QImage> up, down;
        for (int c = 0; c < 16; ++c) up.push_back(sheet.Show(Sprite(r, c), woodGround));
        for (int c = 16; c < 32; ++c) down.push_back(sheet.Show(Sprite(r, c), woodGround));
        sections.push_back({"100: piece sprites 0-15 (sente) and 16-31 (gote), 36 x 40",
                            Column({Row(up, 8, white), Row(down, 8, white)}, 8, white)});
    }
    {
        Pic wood(600, 207);
        for (int y = 0; y < 207; ++y)
            for (int x = 0; x < 600; ++x) {
                int byte = U(r.wood, y * 300 + x / 2);
                wood.at(x, y) = x % 2 == 0 ? byte >> 4 : byte & 15;
            }
        sections.push_back(
            {"103: wood texture, 600 x 207 (the game doubles its rows)", sheet.Show(wood, white)});
    }
    {
        std::vector<QImage> hands;
        for (int base : {0, 10}) {
            Pic hand(32, 80);
            for (int k = 0; k < 5; ++k)
                for (int col = 0; col < 2; ++col) {
                    // Each hand is ten glyphs, the left column of five before the right one. With
                    // base 10, column 1 and k = 2 this takes glyph 17.
                    Pic g = Glyph16(r, base + col * 5 + k);
                    for (int y = 0; y < 16; ++y)
                        for (int x = 0; x < 16; ++x) hand.at(col * 16 + x, k * 16 + y) = g.at(x, y);
                }
            hands.push_back(sheet.Show(hand, grey));
        }
        std::vector<QImage> rows;
        // Twenty to a row puts both hands in the first row and leaves the two colons, 140 and 141,
        // alone in the last.
        for (int first = 0; first < 142; first += 20) {
            std::vector<QImage> row;
            for (int g = first; g < std::min(142, first + 20); ++g)
                row.push_back(sheet.Show(Glyph16(r, g), grey));
            rows.push_back(Row(row, 4, white));
        }
        sections.push_back({"104: hands (open, holding) and the 142 glyphs of 16 x 16",
                            Row({Row(hands, 12, white), Column(rows, 4, white)}, 24, white)});
    }
    {
        std::vector<QImage> coords, turns, players, digits;
        for (int g = 0; g < 21; ++g)
            coords.push_back(sheet.Show(Small(r.coords, g, 12, 12, 12, true), white));
        for (int g = 0; g < 2; ++g)
            turns.push_back(sheet.Show(Small(r.turns, g, 12, 28, 12, false), white));
        for (int g = 0; g < 6; ++g)
            players.push_back(sheet.Show(Small(r.players, g, 40, 24, 40, false), white));
        for (int d = 0; d < 10; ++d)
            digits.push_back(sheet.Show(
                BottomUpBytes(r.digits, d * 80, 8, 10, 8, [](int v) { return v ? 0 : 15; }),
                white));
        // Small() gives 1 for ink, which Show() paints in palette 1: ink is shown black on
        // white here (the game colours it as it draws).
        for (auto* v : {&coords, &turns, &players})
            for (QImage& i : *v)
                for (int y = 0; y < i.height(); ++y)
                    for (int x = 0; x < i.width(); ++x)
                        i.setPixel(x, y, i.pixel(x, y) == pal[1] ? 0xFF000000u : 0xFFFFFFFFu);
        sections.push_back(
            {"105: coordinates and marks; 106: turn marks; 107: player kinds; 108: digits",
             Column({Row(coords, 8, white),
                     Row({Row(turns, 8, white), Row(players, 8, white), Row(digits, 8, white)}, 40,
                         white)},
                    12, white)});
    }
    sections.push_back(
        {"109: information panel; 110: button panel; 111: buttons pressed",
         Row({sheet.Show(Panel(r.info, false), white), sheet.Show(Panel(r.buttons, true), white),
              sheet.Show(Panel(r.pressed, true), white)},
             24, white)});
    {
        std::vector<QImage> print;
        for (int g = 0; g < 16; ++g) print.push_back(sheet.Show(PrintGlyph(r, g), white));
        sections.push_back(
            {"101: print glyphs, 32 x 32, one bit a pixel", Row(print, 8, qRgb(200, 200, 200))});
    }
    {
        auto bmp = [&](const QString& path) {
            QImage img;
            // The format is detected from the data, since names such as RCDATA/IDTITLEOVN have no
            // suffix to go by.
            if (!img.loadFromData(Read(path)))
                Fail("cannot read the picture " + path.toStdString());
            // Shown over white where the picture is transparent (the icon).
            QImage flat(img.size(), QImage::Format_RGB32);
            flat.fill(Qt::white);
            // The temporary painter ends with this statement, so flat is finished before Zoomed()
            // reads it.
            QPainter(&flat).drawImage(0, 0, img);
            return Zoomed(flat);
        };
        sections.push_back(
            {"IDTITLEOVN and IDTITLE_GM: the title pictures, 376 x 300",
             Row({bmp(in + "/RCDATA/IDTITLEOVN"), bmp(in + "/RCDATA/IDTITLE_GM")}, 24, white)});
        sections.push_back(
            {"disc/SHOGI/SETUP.BMP: the setup picture; bitmap 2: the toolbar; icon 2",
             Row({bmp(setup), Column({bmp(in + "/BMP/2"), bmp(in + "/ICON/2")}, 24, white)}, 24,
                 white)});
    }

    // Titles above each section.
    std::vector<QImage> blocks;
    QFont font(fonts.pgothic);
    font.setPixelSize(40);
    for (const Section& s : sections) {
        // The label is as wide as its section, so a longer title is cut off at the right.
        QImage label(s.image.width(), 64, QImage::Format_RGB32);
        label.fill(white);
        QPainter p(&label);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, label.width(), 60), Qt::AlignLeft | Qt::AlignVCenter, s.title);
        // Painting must be finished before the label is copied into the list for Column().
        p.end();
        blocks.push_back(Column({label, s.image}, 4, white));
        if (!parts.isEmpty()) {
            QDir().mkpath(parts);
            // The number is taken after the block is added, so the files count from 1 in the order
            // of the sections. Inserting a section renumbers those after it.
            blocks.back().save(parts + "/" + QString::number(blocks.size()) + ".png");
        }
    }
    QImage all = Column(blocks, 48, white);
    if (!all.save(out)) Fail("cannot write " + out.toStdString());
    return 0;
}
