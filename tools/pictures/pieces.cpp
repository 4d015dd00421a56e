#include "pieces.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace art {
namespace {

constexpr int kSpriteW = 36, kSpriteH = 40;
// Every sprite's piece lies in columns 5-34 and rows 3-37, so the sprite keeps three clear rows
// above it, five clear columns left of it and clear borders all round, in either orientation
// (the gote form is the sente form turned about the middle of that box).
constexpr int kBoxLeft = 5, kBoxRight = 34, kBoxTop = 3, kBoxBottom = 37;

struct Size {
    int w, h;
};

// Piece sizes by unpromoted kind: the king largest, the pawn smallest, as on a real set.
Size PieceSize(int kind) {
    static const Size sizes[8] = {{30, 35}, {28, 34}, {28, 34}, {28, 33},
                                  {28, 33}, {26, 32}, {24, 30}, {24, 29}};
    return sizes[kind & 7];
}

// A shogi piece: straight base, sides narrowing a little up to the shoulders, then two slopes to
// the point. (left, top) is the top-left corner of its w x h box.
QPainterPath Pentagon(double left, double top, double w, double h) {
    double right = left + w, bottom = top + h, cx = left + w / 2;
    double shoulderY = top + h * 0.27, inset = w * 0.08;
    QPainterPath p;
    p.moveTo(cx, top);
    p.lineTo(right - inset, shoulderY);
    p.lineTo(right, bottom);
    p.lineTo(left, bottom);
    p.lineTo(left + inset, shoulderY);
    p.closeSubpath();
    return p;
}

QColor Mix(QColor a, QColor b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

bool Promoted(int kind) {
    return kind >= 8;
}

}  // namespace

QString PieceKanji(int kind) {
    static const char* const faces[16] = {"玉", "飛", "角", "金", "銀", "桂", "香", "歩",
                                          "",   "龍", "馬", "",   "全", "圭", "杏", "と"};
    return QString::fromUtf8(faces[kind & 15]);
}

Indexed PieceSprite(int kind, const Palette& pal, const Fonts& fonts) {
    Indexed sprite(kSpriteW, kSpriteH, 0);
    if (PieceKanji(kind).isEmpty()) return sprite;
    Size s = PieceSize(kind);
    // Centred across the box, standing on its bottom row.
    int left = kBoxLeft + (kBoxRight - kBoxLeft + 1 - s.w) / 2;
    int top = kBoxBottom + 1 - s.h;
    std::vector<float> cov = ShapeCoverage(kSpriteW, kSpriteH, Pentagon(left, top, s.w, s.h));
    auto inside = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < kSpriteW && y < kSpriteH &&
               cov[size_t(y) * kSpriteW + x] >= 0.5f;
    };
    // Ring 1 is the outline, ring 2 the bevel, deeper rings the face.
    std::vector<int> ring(size_t(kSpriteW) * kSpriteH, 0);
    for (int y = 0; y < kSpriteH; ++y)
        for (int x = 0; x < kSpriteW; ++x) {
            if (!inside(x, y)) continue;
            int d = 99;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    if (!inside(x + dx, y + dy))
                        d = std::min(d, std::max(std::abs(dx), std::abs(dy)));
            ring[size_t(y) * kSpriteW + x] = d;
        }
    // Light falls from the top left: which way an edge pixel faces.
    auto facing = [&](int x, int y) {
        double nx = 0, ny = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (!inside(x + dx, y + dy)) {
                    nx += dx;
                    ny += dy;
                }
        double len = std::hypot(nx, ny);
        return len == 0 ? 0.0 : (-nx - ny) / (len * std::sqrt(2.0));
    };
    const std::vector<int> browns = {49, 50, 51, 52, 53, 54, 55, 56};
    QColor face(pal[55]), light(pal[56]), grain(pal[54]);
    std::vector<QColor> colour(size_t(kSpriteW) * kSpriteH);
    for (int y = 0; y < kSpriteH; ++y)
        for (int x = 0; x < kSpriteW; ++x) {
            int d = ring[size_t(y) * kSpriteW + x];
            if (d == 0) continue;
            QColor c;
            if (d == 1) {
                c = facing(x, y) > 0.3 ? QColor(pal[51]) : QColor(pal[50]);
            } else if (d == 2) {
                double f = facing(x, y);
                c = f > 0.3 ? light : f < -0.3 ? QColor(pal[53]) : face;
            } else {
                // Boxwood: a fine straight grain along the piece, lighter towards the top left.
                double u = (x - left) / double(s.w), v = (y - top) / double(s.h);
                double g = std::sin(x * 2.1 + std::sin(y * 0.23 + kind) * 1.7 + kind * 1.3);
                double tone = 0.45 - 0.5 * (u + v - 0.7) + 0.2 * g;
                c = tone > 0.82 ? light : tone < 0.06 ? grain : face;
            }
            colour[size_t(y) * kSpriteW + x] = c;
        }
    // The character, centred in the body below the shoulders.
    QString kanji = PieceKanji(kind);
    bool red = Promoted(kind);
    double size = s.w * (kanji == "と" ? 0.72 : 0.68);
    double cx = left + s.w / 2.0, cy = top + s.h * 0.60;
    std::vector<float> ink =
        TextCoverage(kSpriteW, kSpriteH, kanji, fonts.mincho, size, cx, cy, red ? 0.9 : 0.35);
    for (int y = 0; y < kSpriteH; ++y)
        for (int x = 0; x < kSpriteW; ++x) {
            int d = ring[size_t(y) * kSpriteW + x];
            if (d == 0) continue;
            float k = ink[size_t(y) * kSpriteW + x];
            QColor c = colour[size_t(y) * kSpriteW + x];
            uint8_t v;
            if (d >= 2 && red && k >= 0.45f) {
                v = 57;
            } else if (d >= 2 && !red) {
                v = uint8_t(Nearest(pal, Mix(c, Qt::black, std::min(1.0, k * 1.35)), browns));
            } else {
                v = uint8_t(Nearest(pal, c, browns));
            }
            sprite.at(x, y) = v;
        }
    return sprite;
}

QByteArray MakeSprites(const Palette& pal, const Fonts& fonts) {
    QByteArray out;
    Indexed upright[16];
    for (int k = 0; k < 16; ++k) upright[k] = PieceSprite(k, pal, fonts);
    for (int code = 0; code < 32; ++code) {
        int kind = code & 15;
        Indexed s;
        if (code < 16) {
            s = upright[kind];
        } else if (code == 24) {
            s = upright[0];  // the promoted-king slot repeats the king
        } else {
            s = upright[kind];
        }
        if (code >= 16) {
            // Turned about the middle of the piece box, so it keeps the same box.
            Indexed t(kSpriteW, kSpriteH, 0);
            for (int y = kBoxTop; y <= kBoxBottom; ++y)
                for (int x = kBoxLeft; x <= kBoxRight; ++x)
                    t.at(kBoxLeft + kBoxRight - x, kBoxTop + kBoxBottom - y) = s.at(x, y);
            s = t;
        }
        out.append(BottomUp(s));
    }
    return out;
}

QByteArray MakePrintGlyphs(const Fonts& fonts) {
    constexpr int kN = 32;
    QByteArray out;
    for (int kind = 0; kind < 16; ++kind) {
        Indexed g(kN, kN, 0);  // 1 ink
        if (!PieceKanji(kind).isEmpty()) {
            Size s = PieceSize(kind);
            int w = s.w - 5, h = s.h - 5;  // 25 x 30 for the king
            // Centred on column 13 (so that upright and turned both sit in the middle of a
            // cell), standing on row 30.
            double left = 13.5 - w / 2.0;
            int top = 31 - h;
            std::vector<float> cov = ShapeCoverage(kN, kN, Pentagon(left, top, w, h));
            auto in = [&](int x, int y) {
                return x >= 0 && y >= 0 && x < kN && y < kN && cov[size_t(y) * kN + x] >= 0.5f;
            };
            for (int y = 0; y < kN; ++y)
                for (int x = 0; x < kN; ++x)
                    if (in(x, y) &&
                        (!in(x - 1, y) || !in(x + 1, y) || !in(x, y - 1) || !in(x, y + 1)))
                        g.at(x, y) = 1;
            // Gothic keeps its strokes at one bit a pixel, where Mincho's thin ones break up.
            std::vector<float> ink = TextCoverage(kN, kN, PieceKanji(kind), fonts.gothic, w * 0.66,
                                                  left + w / 2.0, top + h * 0.62, 0.0);
            for (int y = 0; y < kN; ++y)
                for (int x = 0; x < kN; ++x)
                    if (in(x, y) && ink[size_t(y) * kN + x] >= 0.35f) g.at(x, y) = 1;
        }
        for (int y = kN - 1; y >= 0; --y)
            for (int byte = 0; byte < 4; ++byte) {
                int bits = 0;
                for (int b = 0; b < 8; ++b) bits |= (g.at(byte * 8 + b, y) ? 0 : 1) << (7 - b);
                out.append(char(bits));
            }
    }
    return out;
}

QImage BigPiece(int kind, int width, const Fonts& fonts, bool red, const QString& text) {
    Size s = PieceSize(kind);
    double scale = width / double(s.w);
    int w = width, h = int(std::lround(s.h * scale));
    QImage img(w + 8, h + 8, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape = Pentagon(4, 4, w, h);
    // A soft shadow, the wood, a darker rim and the character.
    p.fillPath(shape.translated(2.5, 3), QColor(0, 0, 0, 90));
    QLinearGradient wood(0, 0, w, h);
    wood.setColorAt(0, QColor(255, 238, 196));
    wood.setColorAt(0.55, QColor(246, 214, 140));
    wood.setColorAt(1, QColor(214, 170, 96));
    p.fillPath(shape, wood);
    p.setClipPath(shape);
    for (int i = 0; i < w; i += 3) {
        double a = 18 + 14 * std::sin(i * 0.37);
        p.setPen(QPen(QColor(170, 120, 60, int(a)), 1));
        p.drawLine(QPointF(4 + i + std::sin(i) * 2, 0),
                   QPointF(4 + i - std::sin(i * 0.5) * 2, h + 8));
    }
    p.setClipping(false);
    p.setPen(QPen(QColor(110, 70, 30), std::max(1.0, w / 40.0)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    QFont font(fonts.mincho);
    font.setPixelSize(int(w * 0.66));
    QPainterPath face;
    face.addText(0, 0, font, text.isEmpty() ? PieceKanji(kind) : text);
    QRectF r = face.boundingRect();
    face.translate(4 + w / 2.0 - r.center().x(), 4 + h * 0.60 - r.center().y());
    QColor ink = red ? QColor(200, 0, 0) : QColor(20, 12, 6);
    p.setPen(QPen(ink, w / 60.0));
    p.setBrush(ink);
    p.drawPath(face);
    return img;
}

}  // namespace art
