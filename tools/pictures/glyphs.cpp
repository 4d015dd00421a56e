#include "glyphs.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <QTransform>
#include <cmath>

namespace art {

PixelFont LoadPixelFont(const QString& path, const QString& name) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        Fail("cannot read the digit file " + path.toStdString());
    QTextStream in(&f);
    PixelFont font;
    bool mine = false;
    int digit = -1, row = 0, lineNo = 0;
    auto where = [&] { return path.toStdString() + ":" + std::to_string(lineNo) + ": "; };
    while (!in.atEnd()) {
        QString line = in.readLine().trimmed();
        ++lineNo;
        // Comments start with "# "; pixel rows never hold a blank.
        if (line.isEmpty() || line == "#" || line.startsWith("# ")) continue;
        QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        if (parts.size() == 3 && parts[0] != "digit") {
            if (mine) break;  // the next font begins
            mine = parts[0] == name;
            if (mine) {
                font.w = parts[1].toInt();
                font.h = parts[2].toInt();
                if (font.w < 1 || font.h < 1 || font.w > 16 || font.h > 16)
                    Fail(where() + "bad font size");
                font.digits.assign(10, std::vector<bool>(size_t(font.w) * font.h, false));
            }
            continue;
        }
        if (!mine) continue;
        if (parts.size() == 2 && parts[0] == "digit") {
            if (digit >= 0 && row != font.h) Fail(where() + "the digit before has too few rows");
            digit = parts[1].toInt();
            if (digit < 0 || digit > 9) Fail(where() + "digits are 0 to 9");
            row = 0;
            continue;
        }
        if (digit < 0 || row >= font.h || line.size() != font.w)
            Fail(where() + "expected a row of " + std::to_string(font.w) + " pixels");
        for (int x = 0; x < font.w; ++x) {
            if (line[x] != '#' && line[x] != '.') Fail(where() + "pixels are '#' or '.'");
            font.digits[digit][size_t(row) * font.w + x] = line[x] == '#';
        }
        ++row;
    }
    if (!mine || digit != 9 || row != font.h)
        Fail(path.toStdString() + ": the font " + name.toStdString() + " is not complete");
    return font;
}

Indexed InkText(int w, int h, const QString& text, const QString& family, double pixelSize,
                double bold, int weight, double threshold) {
    std::vector<float> cov =
        TextCoverage(w, h, text, family, pixelSize, w / 2.0, h / 2.0, bold, weight);
    Indexed g(w, h, 0);
    for (int i = 0; i < w * h; ++i) g.px[i] = cov[i] >= threshold ? 1 : 0;
    return g;
}

namespace {

// Parts of a hand, painted back to front: each one a shape with its own shading across it.
struct Part {
    QPainterPath path;
    double x0, x1;  // the span across which its light runs from left (lit) to right
};

QPainterPath Rounded(double x0, double y0, double x1, double y1, double r) {
    QPainterPath p;
    p.addRoundedRect(QRectF(x0, y0, x1 - x0, y1 - y0), r, r);
    return p;
}

QPainterPath Ellipse(double cx, double cy, double rx, double ry) {
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), rx, ry);
    return p;
}

}  // namespace

Indexed HandPicture(bool holding) {
    constexpr int kW = 32, kH = 80;
    // A right hand reaching up from the bottom of the window, palm down: the index and middle
    // fingers stretched out (or bent over a piece's base), the other two curled, the thumb
    // along the left.
    double indexTip = holding ? 25 : 3, middleTip = holding ? 24 : 1;
    std::vector<Part> parts;
    {
        QPainterPath arm;
        arm.moveTo(8, 58);
        arm.lineTo(25, 58);
        arm.lineTo(27, 81);
        arm.lineTo(6.5, 81);
        arm.closeSubpath();
        parts.push_back({arm, 6.5, 27});
    }
    parts.push_back({Ellipse(26.5, 37, 3.6, 5.2), 23, 30.1});    // little finger, curled
    parts.push_back({Ellipse(23.5, 35, 3.8, 5.6), 19.7, 27.3});  // ring finger, curled
    parts.push_back({Rounded(5, 33, 29.5, 64, 8), 5, 29.5});     // back of the hand
    {
        QPainterPath thumb = Rounded(-3, -9, 3.2, 9, 3);
        QTransform t;
        t.translate(6.5, holding ? 41 : 40);
        t.rotate(-18);
        parts.push_back({t.map(thumb), 2.5, 9.5});
    }
    parts.push_back({Rounded(9.6, indexTip, 16.2, 45, 3.2), 9.6, 16.2});     // index finger
    parts.push_back({Rounded(16.0, middleTip, 22.6, 45, 3.3), 16.0, 22.6});  // middle finger
    // Which part is on top at each pixel.
    std::vector<int> owner(size_t(kW) * kH, -1);
    for (size_t i = 0; i < parts.size(); ++i) {
        std::vector<float> cov = ShapeCoverage(kW, kH, parts[i].path);
        for (int p = 0; p < kW * kH; ++p)
            if (cov[p] >= 0.5f) owner[p] = int(i);
    }
    auto own = [&](int x, int y) {
        return x < 0 || y < 0 || x >= kW || y >= kH ? -1 : owner[size_t(y) * kW + x];
    };
    Indexed hand(kW, kH, 0);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            int o = own(x, y);
            if (o < 0) continue;
            // Value 6 (black) outlines the hand, but not along the bottom edge, where the arm
            // runs on out of the picture.
            bool edge = own(x - 1, y) < 0 || own(x + 1, y) < 0 || own(x, y - 1) < 0 ||
                        (y + 1 < kH && own(x, y + 1) < 0);
            if (edge) {
                hand.at(x, y) = 6;
                continue;
            }
            // A part lying over another shows a crease (5) along the seam below it.
            bool seam = false;
            for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                int n = own(x + dx, y + dy);
                if (n >= 0 && n > o) seam = true;
            }
            if (seam) {
                hand.at(x, y) = 5;
                continue;
            }
            const Part& part = parts[o];
            double u = (x + 0.5 - part.x0) / (part.x1 - part.x0);
            // Light from the left: a lit side, the skin, a shaded side.
            int tone = u < 0.28 ? 1 : u < 0.72 ? 2 : 3;
            // The wrist lies in the shadow of the hand.
            if (o == 0 && y < 66) tone = std::min(4, tone + 1);
            hand.at(x, y) = uint8_t(tone);
        }
    // Nails on the stretched fingers.
    if (!holding) {
        for (auto [x0, y0] : {std::pair{11, 5}, {17, 3}})
            for (int y = y0; y < y0 + 4; ++y)
                for (int x = x0 + 1; x < x0 + 4; ++x)
                    if (hand.at(x, y) != 6) hand.at(x, y) = (y == y0 + 3) ? 3 : 1;
    } else {
        for (auto [x0, y0] : {std::pair{11, 27}, {17, 26}})
            for (int x = x0 + 1; x < x0 + 4; ++x)
                if (hand.at(x, y0) != 6) hand.at(x, y0) = 1;
    }
    return hand;
}

namespace {

// One 16 x 16 glyph of 4-bit values in the sheet's order: the left 8 columns top row first
// (4 bytes a row, high nibble first), then the right 8 columns the same way. The view turns
// the rows bottom-up as it converts the sheet.
QByteArray Glyph16(const Indexed& g) {
    QByteArray out;
    for (int half = 0; half < 2; ++half)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; x += 2) {
                int a = g.at(half * 8 + x, y) & 15, b = g.at(half * 8 + x + 1, y) & 15;
                out.append(char(a << 4 | b));
            }
    return out;
}

constexpr uint8_t kInk = 1, kLight = 15;  // become palette 33 (black) and 47 (off-white)

// A light digit with its shadow one pixel right of and below it.
void ShadowedDigit(Indexed& g, const PixelFont& f, int d, int x0, int y0) {
    for (int pass = 0; pass < 2; ++pass)
        for (int y = 0; y < f.h; ++y)
            for (int x = 0; x < f.w; ++x)
                if (f.digits[d][size_t(y) * f.w + x])
                    g.set(x0 + x + (pass == 0), y0 + y + (pass == 0), pass == 0 ? kInk : kLight);
}

// Turned by 180 degrees about the point (8, 8), as the turned clock glyphs are placed.
Indexed TurnedAbout8(const Indexed& g) {
    Indexed t(16, 16, 0);
    for (int y = 1; y < 16; ++y)
        for (int x = 1; x < 16; ++x) t.at(x, y) = g.at(16 - x, 16 - y);
    return t;
}

}  // namespace

QByteArray MakeGlyphSheet(const PixelFont& clock) {
    QByteArray out;
    // 0-19: the two hands, each a left column of five glyphs then a right column of five.
    for (bool holding : {false, true}) {
        Indexed hand = HandPicture(holding);
        for (int col = 0; col < 2; ++col)
            for (int k = 0; k < 5; ++k) {
                Indexed g(16, 16, 0);
                for (int y = 0; y < 16; ++y)
                    for (int x = 0; x < 16; ++x) g.at(x, y) = hand.at(col * 16 + x, k * 16 + y);
                out.append(Glyph16(g));
            }
    }
    // 20-79: "00" to "59" upright, in rows 1-11 and columns 1-11; 80-139 the same turned.
    std::vector<Indexed> upright;
    for (int n = 0; n < 60; ++n) {
        Indexed g(16, 16, 0);
        ShadowedDigit(g, clock, n / 10, 1, 1);
        ShadowedDigit(g, clock, n % 10, 1 + clock.w + 2, 1);
        upright.push_back(g);
    }
    for (const Indexed& g : upright) out.append(Glyph16(g));
    for (const Indexed& g : upright) out.append(Glyph16(TurnedAbout8(g)));
    // 140: the colon of upright clocks, two dots in columns 1-2 and rows 3-9; 141 turned.
    Indexed colon(16, 16, 0);
    for (int y0 : {3, 7}) {
        colon.at(2, y0 + 1) = colon.at(2, y0 + 2) = kInk;
        colon.at(1, y0 + 2) = kInk;
        colon.at(1, y0) = colon.at(1, y0 + 1) = kLight;
    }
    out.append(Glyph16(colon));
    out.append(Glyph16(TurnedAbout8(colon)));
    return out;
}

QByteArray MakeCoordGlyphs(const Fonts& fonts) {
    QStringList texts;
    for (int f = 9; f >= 1; --f) texts << QString(QChar(0xFF10 + f));  // full-width digits
    for (const char* r : {"一", "二", "三", "四", "五", "六", "七", "八", "九", "成", "打", "手"})
        texts << QString::fromUtf8(r);
    QByteArray out;
    for (const QString& t : texts) {
        Indexed g = InkText(12, 12, t, fonts.gothic, 12, 0.0, 400, 0.35);
        for (auto& v : g.px) v = v ? 0 : 255;  // ink 0, paper 255
        out.append(BottomUp(g));
    }
    return out;
}

QByteArray MakeTurnGlyphs(const Fonts& fonts) {
    QByteArray out;
    for (const char* side : {"後", "先"}) {
        Indexed g(12, 28, 0);
        Indexed a = InkText(12, 14, QString::fromUtf8(side), fonts.gothic, 12, 0.0, 400, 0.35);
        Indexed b = InkText(12, 14, QString::fromUtf8("手"), fonts.gothic, 12, 0.0, 400, 0.35);
        for (int y = 0; y < 14; ++y)
            for (int x = 0; x < 12; ++x) {
                g.at(x, y) = a.at(x, y) ? 15 : 0;
                g.at(x, 14 + y) = b.at(x, y) ? 15 : 0;
            }
        out.append(BottomUp(g));
    }
    return out;
}

QByteArray MakePlayerGlyphs(const Fonts& fonts) {
    Indexed blank(40, 24, 0);
    Indexed cpu = InkText(40, 24, "CPU", fonts.gothic, 17, 0.0, 700, 0.45);
    Indexed you = InkText(40, 24, QString::fromUtf8("あなた"), fonts.gothic, 14, 0.0, 400, 0.35);
    for (Indexed* g : {&cpu, &you})
        for (auto& v : g->px) v = v ? 15 : 0;
    QByteArray out;
    for (const Indexed* g : {&blank, &cpu, &you}) {
        // 0-2 are read from the far side of the table: the same pictures turned.
        out.append(BottomUp(g == &blank ? *g : g->turned()));
    }
    for (const Indexed* g : {&blank, &cpu, &you}) out.append(BottomUp(*g));
    return out;
}

QByteArray MakeDigitGlyphs(const PixelFont& move) {
    QByteArray out;
    for (int d = 0; d < 10; ++d) {
        Indexed g(8, 10, 0);
        for (int y = 0; y < 10 && y < move.h; ++y)
            for (int x = 0; x < move.w && x < 6; ++x)
                if (move.digits[d][size_t(y) * move.w + x]) g.at(x, y) = 15;
        out.append(BottomUp(g));
    }
    return out;
}

}  // namespace art
