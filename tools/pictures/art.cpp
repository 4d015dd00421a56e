/*
 * Builds indexed pictures and turns them into bytes on disk. LoadPalette and LoadFonts supply the
 * colours and font families, TextCoverage and ShapeCoverage turn outlines into per-pixel fractions
 * from 0 to 1, and Quantise reduces a true-colour image to a picture with its own colour table.
 * BottomUp, TopDown4, Bmp8 and Bmp4 then serialise an Indexed picture, and WriteFile stores the
 * result. A bad palette, a missing font or a failed write goes through Fail, which ends the
 * process, so callers get no error value to check.
 */
#include "art.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QProcess>
#include <QRawFont>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <iostream>

namespace art {

void Fail(const std::string& msg) {
    std::cerr << "picture tool: " << msg << "\n";
    std::exit(1);
}

// Lines may come in any order, but each index from 0 to 63 must appear exactly once. "5 255 128 0"
// sets entry 5. A comment needs its # in the first column, since an indented one is parsed as data
// and rejected.
Palette LoadPalette(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        Fail("cannot read the palette " + path.toStdString());
    Palette pal;
    pal.rgb.fill(qRgb(0, 0, 0));
    std::array<bool, 64> seen{};
    QTextStream in(&f);
    int lineNo = 0;
    while (!in.atEnd()) {
        QString line = in.readLine();
        ++lineNo;
        if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
        QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        bool ok[4] = {};
        int v[4] = {};
        if (parts.size() == 4)
            for (int i = 0; i < 4; ++i) v[i] = parts[i].toInt(&ok[i]);
        // The range test on v[0] must stand before seen[v[0]], because the short circuit is what
        // keeps the array index within 0 to 63.
        bool good = parts.size() == 4 && ok[0] && ok[1] && ok[2] && ok[3] && v[0] >= 0 &&
                    v[0] < 64 && !seen[v[0]];
        for (int i = 1; i < 4 && good; ++i) good = v[i] >= 0 && v[i] <= 255;
        if (!good)
            Fail(path.toStdString() + ":" + std::to_string(lineNo) +
                 ": expected a new index 0-63 and three values 0-255");
        seen[v[0]] = true;
        pal.rgb[v[0]] = qRgb(v[1], v[2], v[3]);
    }
    if (!std::all_of(seen.begin(), seen.end(), [](bool b) { return b; }))
        Fail(path.toStdString() + " must give all 64 entries");
    return pal;
}

// The list must hold at least one entry, as front() is read unconditionally. On a tie the entry
// listed first wins. A difference of 10 costs 300 in red, 600 in green and 100 in blue.
int Nearest(const Palette& pal, QColor c, const std::vector<int>& entries) {
    int best = entries.front();
    long bestD = -1;
    for (int e : entries) {
        QRgb p = pal[e];
        long dr = qRed(p) - c.red(), dg = qGreen(p) - c.green(), db = qBlue(p) - c.blue();
        // Weighted as the eye weighs them, so shades keep their lightness.
        long d = 3 * dr * dr + 6 * dg * dg + db * db;
        if (bestD < 0 || d < bestD) {
            bestD = d;
            best = e;
        }
    }
    return best;
}

namespace {

// Returns the family name Qt registered, which may differ from the one requested; later QFont
// lookups need that name. Files are tried in order, and one that is absent or fails to load just
// passes the turn to the next.
QString AddFont(const QStringList& files, const QString& family) {
    for (const QString& file : files) {
        if (!QFileInfo::exists(file)) continue;
        int id = QFontDatabase::addApplicationFont(file);
        if (id < 0) continue;
        QStringList fams = QFontDatabase::applicationFontFamilies(id);
        if (!fams.isEmpty()) return fams.front();
    }
    // Anywhere else fontconfig knows it.
    QProcess fc;
    fc.start("fc-match", {"-f", "%{file}", family});
    if (fc.waitForFinished(5000)) {
        QString file = QString::fromLocal8Bit(fc.readAllStandardOutput()).trimmed();
        if (!file.isEmpty() && QFileInfo::exists(file)) {
            int id = QFontDatabase::addApplicationFont(file);
            QStringList fams = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
            // fc-match answers with its closest font even when the requested one is not installed,
            // so the family name is checked before a substitute can be taken.
            if (!fams.isEmpty() && fams.front().contains("IPA")) return fams.front();
        }
    }
    Fail("the font " + family.toStdString() +
         " is missing (Debian packages fonts-ipafont-mincho and fonts-ipafont-gothic)");
}

}  // namespace

// Qt's font database needs a QGuiApplication, so one must exist before this call.
Fonts LoadFonts() {
    Fonts f;
    f.mincho = AddFont({"/usr/share/fonts/opentype/ipafont-mincho/ipam.ttf",
                        "/usr/share/fonts/truetype/fonts-japanese-mincho.ttf"},
                       "IPAMincho");
    f.gothic = AddFont({"/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf",
                        "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"},
                       "IPAGothic");
    f.pmincho = AddFont({"/usr/share/fonts/opentype/ipafont-mincho/ipamp.ttf"}, "IPAPMincho");
    f.pgothic = AddFont({"/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf"}, "IPAPGothic");
    return f;
}

// In a 3 x 2 picture the pixel at (0, 0) moves to (2, 1).
Indexed Indexed::turned() const {
    Indexed t(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t.at(w - 1 - x, h - 1 - y) = at(x, y);
    return t;
}

// Rows are not padded, so row y of the picture starts at byte (h - 1 - y) * w.
QByteArray BottomUp(const Indexed& pic) {
    QByteArray out;
    out.reserve(pic.w * pic.h);
    for (int y = pic.h - 1; y >= 0; --y)
        for (int x = 0; x < pic.w; ++x) out.append(char(pic.at(x, y)));
    return out;
}

// Only the low four bits of a value survive: neighbours 5 and 12 become 0x5C. With an odd width
// the last byte of a row has a zero low nibble, so 5 pixels take 3 bytes.
QByteArray TopDown4(const Indexed& pic) {
    QByteArray out;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; x += 2) {
            int hi = pic.at(x, y) & 15;
            int lo = x + 1 < pic.w ? pic.at(x + 1, y) & 15 : 0;
            out.append(char(hi << 4 | lo));
        }
    return out;
}

std::vector<float> TextCoverage(int w, int h, const QString& text, const QString& family,
                                double pixelSize, double cx, double cy, double bold, int weight) {
    // Only the alpha channel is read back, so the black used for drawing has no effect on the
    // coverage.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QFont font(family);
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(QFont::Weight(weight));
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    // Working from outlines gives the bounds of the glyph shapes themselves, so centring ignores
    // the font's line spacing, and the same path can be both filled and stroked.
    QPainterPath path;
    path.addText(0, 0, font, text);
    QRectF r = path.boundingRect();
    // Whole-pixel placement keeps the strokes as sharp as the outline allows.
    double dx = std::round(cx - r.center().x());
    double dy = std::round(cy - r.center().y());
    path.translate(dx, dy);
    {
        // The inner scope ends the painter before the image's pixels are read.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        // The pen is centred on the outline, so bold 1.2 thickens a glyph by 0.6 pixel on each
        // side.
        p.setPen(bold > 0 ? QPen(Qt::black, bold, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin)
                          : QPen(Qt::NoPen));
        p.setBrush(Qt::black);
        p.drawPath(path);
    }
    std::vector<float> cov(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            cov[size_t(y) * w + x] = float(qAlpha(img.pixel(x, y))) / 255.0f;
    return cov;
}

// The path is in final pixel units and the painter scales it up by 8. Antialiasing is off, so a
// sample is either in or out, and coverage moves in steps of 1/64: 16 samples inside give 0.25.
std::vector<float> ShapeCoverage(int w, int h, const QPainterPath& path) {
    constexpr int kS = 8;
    QImage img(w * kS, h * kS, QImage::Format_Grayscale8);
    img.fill(0);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.scale(kS, kS);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(path);
    }
    std::vector<float> cov(size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int n = 0;
            for (int sy = 0; sy < kS; ++sy) {
                const uchar* row = img.constScanLine(y * kS + sy);
                for (int sx = 0; sx < kS; ++sx) n += row[x * kS + sx] > 127;
            }
            cov[size_t(y) * w + x] = float(n) / float(kS * kS);
        }
    return cov;
}

namespace {

// Low byte first, as BMP requires, whatever the host's byte order: 0x1234 is stored as 34 12.
void Le16(QByteArray& b, int v) {
    b.append(char(v & 255));
    b.append(char((v >> 8) & 255));
}
void Le32(QByteArray& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(char((v >> (8 * i)) & 255));
}

// The pixel offset covers both headers and the colour table: 14 + 40 + 4 * 256 = 1078 for 8 bits,
// 118 for 16 colours. The positive height declares the rows bottom-up, which the callers must
// match.
QByteArray BmpHeaders(int w, int h, int bits, int colours, int rowBytes) {
    QByteArray b;
    uint32_t offset = 14 + 40 + 4 * colours;
    uint32_t image = uint32_t(rowBytes) * h;
    b.append("BM");
    Le32(b, offset + image);
    Le32(b, 0);
    Le32(b, offset);
    Le32(b, 40);
    Le32(b, w);
    Le32(b, h);
    Le16(b, 1);
    Le16(b, bits);
    Le32(b, 0);  // no compression
    Le32(b, image);
    Le32(b, 2835);  // 72 dots an inch
    Le32(b, 2835);
    Le32(b, colours);
    Le32(b, 0);
    return b;
}

}  // namespace

QByteArray Bmp8(const Indexed& pic, const std::array<QRgb, 256>& colours) {
    // BMP rows are padded to a multiple of four bytes: a width of 5 gives 8.
    int rowBytes = (pic.w + 3) & ~3;
    QByteArray b = BmpHeaders(pic.w, pic.h, 8, 256, rowBytes);
    for (QRgb c : colours) {
        // Colour table entries are stored as blue, green, red and a zero byte.
        b.append(char(qBlue(c)));
        b.append(char(qGreen(c)));
        b.append(char(qRed(c)));
        b.append(char(0));
    }
    for (int y = pic.h - 1; y >= 0; --y) {
        for (int x = 0; x < pic.w; ++x) b.append(char(pic.at(x, y)));
        for (int x = pic.w; x < rowBytes; ++x) b.append(char(0));
    }
    return b;
}

QByteArray Bmp4(const Indexed& pic, const std::array<QRgb, 16>& colours) {
    // Pixels are first rounded up to whole bytes, then bytes to a multiple of four: 5 pixels need
    // 3 bytes and take 4. In the row loop n counts the bytes written, so the padding starts where
    // the pixels end.
    int rowBytes = ((pic.w + 1) / 2 + 3) & ~3;
    QByteArray b = BmpHeaders(pic.w, pic.h, 4, 16, rowBytes);
    for (QRgb c : colours) {
        b.append(char(qBlue(c)));
        b.append(char(qGreen(c)));
        b.append(char(qRed(c)));
        b.append(char(0));
    }
    for (int y = pic.h - 1; y >= 0; --y) {
        int n = 0;
        for (int x = 0; x < pic.w; x += 2, ++n) {
            int hi = pic.at(x, y) & 15;
            int lo = x + 1 < pic.w ? pic.at(x + 1, y) & 15 : 0;
            b.append(char(hi << 4 | lo));
        }
        for (; n < rowBytes; ++n) b.append(char(0));
    }
    return b;
}

namespace {

// Holds one value per pixel, repeats included, so the median cut is weighted by how often a colour
// occurs.
struct Box {
    std::vector<QRgb> px;
};

int Channel(QRgb c, int ch) {
    return ch == 0 ? qRed(c) : ch == 1 ? qGreen(c) : qBlue(c);
}

}  // namespace

Quantised Quantise(const QImage& source) {
    QImage image = source.convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> all;
    all.reserve(size_t(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) all.push_back(image.pixel(x, y) | 0xFF000000u);
    // Median cut: split the box with the widest channel range at its median until 256 boxes.
    std::vector<Box> boxes{{all}};
    while (boxes.size() < 256) {
        int bestBox = -1, bestCh = 0, bestRange = 0;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (boxes[i].px.size() < 2) continue;
            for (int ch = 0; ch < 3; ++ch) {
                int lo = 255, hi = 0;
                for (QRgb c : boxes[i].px) {
                    lo = std::min(lo, Channel(c, ch));
                    hi = std::max(hi, Channel(c, ch));
                }
                // Large boxes of many pixels are split first among equal ranges.
                int range = (hi - lo) * 4096 + int(std::min<size_t>(boxes[i].px.size(), 4095));
                // The hi > lo test is needed because the pixel count alone makes the score
                // positive. Spread dominates: 11 over 2 pixels scores 45058, against 45055 for 10
                // over 5000 pixels.
                if (hi > lo && range > bestRange) {
                    bestRange = range;
                    bestBox = int(i);
                    bestCh = ch;
                }
            }
        }
        // Every remaining box holds a single colour, so the picture needs fewer than 256.
        if (bestBox < 0) break;
        auto& px = boxes[bestBox].px;
        std::sort(px.begin(), px.end(),
                  [bestCh](QRgb a, QRgb b) { return Channel(a, bestCh) < Channel(b, bestCh); });
        // The upper half must be copied before the resize drops it. A chosen box has at least two
        // pixels, so neither half is empty: 5 split into 2 and 3. px must not be used after
        // push_back, which may move the boxes.
        Box upper{std::vector<QRgb>(px.begin() + px.size() / 2, px.end())};
        px.resize(px.size() / 2);
        boxes.push_back(std::move(upper));
    }
    Quantised q;
    q.colours.fill(qRgb(0, 0, 0));
    for (size_t i = 0; i < boxes.size(); ++i) {
        long s[3] = {};
        for (QRgb c : boxes[i].px)
            for (int ch = 0; ch < 3; ++ch) s[ch] += Channel(c, ch);
        long n = std::max<long>(1, long(boxes[i].px.size()));
        q.colours[i] = qRgb(int(s[0] / n), int(s[1] / n), int(s[2] / n));
    }
    // Limits the search to filled entries, so the black filler in the rest of the table is never
    // picked.
    int count = int(boxes.size());
    // Floyd-Steinberg error diffusion onto the chosen colours.
    int w = image.width(), h = image.height();
    q.pic = Indexed(w, h);
    // Two rows of error suffice, as it reaches only the current and next row. The spare column at
    // each end takes x = -1 and x = w, so the edges need no tests.
    std::vector<float> err(size_t(w + 2) * 2 * 3, 0.0f);
    auto E = [&](int row, int x, int ch) -> float& {
        return err[(size_t(row & 1) * (w + 2) + x + 1) * 3 + ch];
    };
    for (int y = 0; y < h; ++y) {
        // The next row's slot still holds the errors of the row before this one and must be
        // cleared before new ones are added.
        for (int x = -1; x <= w; ++x)
            for (int ch = 0; ch < 3; ++ch) E(y + 1, x, ch) = 0;
        for (int x = 0; x < w; ++x) {
            QRgb c = image.pixel(x, y);
            float want[3];
            for (int ch = 0; ch < 3; ++ch)
                want[ch] = std::clamp(float(Channel(c, ch)) + E(y, x, ch), 0.0f, 255.0f);
            int best = 0;
            float bestD = 1e30f;
            for (int i = 0; i < count; ++i) {
                float d = 0;
                for (int ch = 0; ch < 3; ++ch) {
                    float e = float(Channel(q.colours[i], ch)) - want[ch];
                    d += e * e;
                }
                if (d < bestD) {
                    bestD = d;
                    best = i;
                }
            }
            q.pic.at(x, y) = uint8_t(best);
            for (int ch = 0; ch < 3; ++ch) {
                float e = want[ch] - float(Channel(q.colours[best], ch));
                // The shares add up to 16/16: an error of 16 passes on 7, 3, 5 and 1. What lands
                // in the spare columns or below the last row is dropped.
                E(y, x + 1, ch) += e * 7 / 16;
                E(y + 1, x - 1, ch) += e * 3 / 16;
                E(y + 1, x, ch) += e * 5 / 16;
                E(y + 1, x + 1, ch) += e * 1 / 16;
            }
        }
    }
    return q;
}

// The target is replaced only by commit(), so a failed open or a short write leaves an earlier
// file as it was.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        Fail("cannot write " + path.toStdString());
}

}  // namespace art
