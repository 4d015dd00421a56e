/*
 * Paints the opening pictures, the toolbar strip and the program icon in memory and returns each
 * as the bytes of a finished image file. The three full pictures follow one path: a graded canvas,
 * a glow or a board scene, lettering drawn as outlines, then reduction to a colour table and an
 * 8-bit bitmap. The toolbar skips true colour and is composed directly in indices of a fixed
 * 16-colour table, while the icon is a scaled large piece saved with its transparency. Painting
 * order matters throughout, since later shapes cover earlier ones, and painting must be finished
 * before the pixels are encoded.
 */
#include "titles.h"

#include <QBuffer>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "glyphs.h"
#include "pieces.h"

namespace art {
namespace {

// The layouts below use absolute coordinates for this size: x 188 is half of 376, the centre line
// that most of the lettering shares. Changing the size means moving them too.
constexpr int kTitleW = 376, kTitleH = 300;

// The indices and the colours must come from the same Quantise call, because each pixel is only a
// position in that table.
QByteArray ToBmp8(const QImage& img) {
    Quantised q = Quantise(img);
    return Bmp8(q.pic, q.colours);
}

// Text as a path centred on (cx, cy), filled with a brush and edged with a pen.
void DrawText(QPainter& p, const QString& text, const QString& family, int px, int weight,
              QPointF centre, const QBrush& fill, const QPen& edge, QPointF shadow = {},
              QColor shadowColour = QColor(0, 0, 0, 150), double spacing = 0) {
    QFont font(family);
    // Pixel size, not point size, keeps the lettering the same whatever resolution the platform
    // reports.
    font.setPixelSize(px);
    font.setWeight(QFont::Weight(weight));
    if (spacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
    QPainterPath path;
    path.addText(0, 0, font, text);
    // addText puts the baseline at the origin, so the text is centred by the bounds of its
    // outlines rather than by font metrics. The path is moved and not the painter, so a gradient
    // brush keeps its canvas coordinates.
    QRectF r = path.boundingRect();
    path.translate(centre.x() - r.center().x(), centre.y() - r.center().y());
    // A zero offset means no shadow, and the shadow colour is then not used; callers pass {} for
    // both when they only need to reach the spacing argument. The shadow goes first so that the
    // letters cover it.
    if (!shadow.isNull()) p.fillPath(path.translated(shadow), shadowColour);
    p.setPen(edge);
    p.setBrush(fill);
    p.drawPath(path);
}

// A shogi board seen from a player's seat: a wooden block in perspective with its grid and a
// few pieces standing on it.
void DrawBoardScene(QPainter& p, const Fonts& fonts, QRectF area, bool pieces) {
    // The face is a trapezium, 60% of the area's width at the far side and all of it at the near
    // side. The front edge hangs 14 pixels below the area, so callers must leave room: an area
    // ending at y 270 paints down to 284.
    double top = area.top(), bottom = area.bottom();
    double topHalf = area.width() * 0.30, bottomHalf = area.width() * 0.50;
    double cx = area.center().x();
    QPolygonF face({QPointF(cx - topHalf, top), QPointF(cx + topHalf, top),
                    QPointF(cx + bottomHalf, bottom), QPointF(cx - bottomHalf, bottom)});
    // The block's front edge below the playing face.
    QPolygonF front({QPointF(cx - bottomHalf, bottom), QPointF(cx + bottomHalf, bottom),
                     QPointF(cx + bottomHalf, bottom + 14), QPointF(cx - bottomHalf, bottom + 14)});
    QLinearGradient edge(0, bottom, 0, bottom + 14);
    edge.setColorAt(0, QColor(150, 100, 40));
    edge.setColorAt(1, QColor(90, 55, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(edge);
    p.drawPolygon(front);
    QLinearGradient wood(0, top, 0, bottom);
    wood.setColorAt(0, QColor(206, 160, 82));
    wood.setColorAt(1, QColor(232, 186, 104));
    p.setBrush(wood);
    p.drawPolygon(face);
    // Grain along the files.
    p.save();
    QPainterPath clip;
    clip.addPolygon(face);
    p.setClipPath(clip);
    // Each line joins the same fraction of the far and near edges, so the grain converges just as
    // the files do. The sine varies the opacity between about 4 and 36 to avoid even stripes.
    for (int i = -40; i <= 40; ++i) {
        double u = i / 40.0;
        double a = 20 + 16 * std::sin(i * 1.7);
        p.setPen(QPen(QColor(150, 100, 40, int(a)), 0.8));
        p.drawLine(QPointF(cx + u * topHalf, top), QPointF(cx + u * bottomHalf, bottom));
    }
    // Drops the clip as well as the pen; otherwise the lettering that callers draw afterwards
    // would be cut off at the board's edge.
    p.restore();
    // The grid: nine files and nine ranks, the ranks closer together towards the far side.
    auto pointAt = [&](double u, double v) {  // u, v from 0 to 1 across the playing area
        // Still runs from 0 to 1 but starts more slowly, which narrows the far ranks. With an area
        // 120 high, the farthest rank is about 10 pixels deep (110 x 0.093) and the nearest about
        // 14 (110 x 0.129).
        double vv = v * (0.82 + 0.18 * v) / 1.0;
        double y = top + 6 + (bottom - top - 10) * vv;
        // The half width follows the slope of the face at this height, so the files stay straight;
        // the 0.90 below then leaves a wooden margin at both sides.
        double half = topHalf + (bottomHalf - topHalf) * (y - top) / (bottom - top);
        half *= 0.90;
        return QPointF(cx - half + 2 * half * u, y);
    };
    p.setPen(QPen(QColor(40, 25, 10), 1.1));
    for (int i = 0; i <= 9; ++i) {
        p.drawLine(pointAt(i / 9.0, 0), pointAt(i / 9.0, 1));
        p.drawLine(pointAt(0, i / 9.0), pointAt(1, i / 9.0));
    }
    // Without pieces the scene ends as a bare board with its grid.
    if (!pieces) return;
    // A few pieces of an opening: they stand upright, scaled by their distance.
    struct Placed {
        // Unpromoted kinds as PieceKanji numbers them: 0 is the king and 7 the pawn.
        int kind;
        // Neither may exceed 8, because the cell's near right corner is taken at file + 1 and rank
        // + 1, and 9/9 is the edge of the grid.
        int file, rank;  // 0-8 from the left, 0-8 from the far side
        bool gote;
    };
    const Placed placed[] = {{7, 2, 6, false}, {7, 3, 5, false}, {2, 7, 7, false}, {1, 1, 7, false},
                             {0, 4, 8, false}, {3, 3, 8, false}, {3, 5, 8, false}, {4, 6, 8, false},
                             {7, 6, 2, true},  {7, 5, 3, true},  {0, 4, 0, true},  {1, 7, 1, true},
                             {2, 1, 1, true},  {3, 5, 0, true}};
    for (const Placed& pc : placed) {
        // a is the cell's far left corner and b its near right one, so their differences give the
        // cell's size at that distance. In the title picture the near king's cell is about 32
        // pixels wide and the far king's about 21.
        QPointF a = pointAt(pc.file / 9.0, pc.rank / 9.0);
        QPointF b = pointAt((pc.file + 1) / 9.0, (pc.rank + 1) / 9.0);
        double cellW = b.x() - a.x();
        // Drawn at twice the cell's width and then scaled down into the target, so the outline and
        // character start with more detail than they need.
        QImage img = BigPiece(pc.kind, int(cellW * 2), fonts, false);
        // Mirroring both ways is a half turn, which points the piece towards the near player.
        if (pc.gote) img = img.mirrored(true, true);
        // Lying on the board, a piece looks shorter the farther away it is.
        double h = (b.y() - a.y()) * 1.25;
        // The piece stands on the near edge of its cell with a 6% gap at each side. Being 1.25
        // ranks high, it reaches a quarter of a rank past the cell's far edge.
        QRectF target(a.x() + cellW * 0.06, b.y() - h, cellW * 0.88, h);
        p.drawImage(target, img);
    }
}

QImage Canvas(QColor top, QColor bottom) {
    QImage img(kTitleW, kTitleH, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 0, kTitleH);
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(img.rect(), g);
    return img;
}

}  // namespace

QByteArray MakeMakerPicture(const Fonts& fonts) {
    QImage img = Canvas(QColor(8, 14, 40), QColor(0, 0, 0));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(188, 118), 150);
    glow.setColorAt(0, QColor(60, 90, 170, 150));
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(img.rect(), glow);
    // The emblem: a golden ring around a stylised leaf.
    QLinearGradient gold(0, 60, 0, 180);
    gold.setColorAt(0, QColor(255, 236, 160));
    gold.setColorAt(0.5, QColor(222, 170, 60));
    gold.setColorAt(1, QColor(150, 100, 20));
    p.setPen(QPen(QBrush(gold), 7));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(188, 112), 50, 50);
    QPainterPath leaf;
    leaf.moveTo(188, 76);
    // The two curves mirror each other about x 188 (control points 34 and 28 pixels to either
    // side), and the leaf spans y 76 to 150, inside the ring's inner edge.
    leaf.cubicTo(222, 98, 216, 134, 188, 150);
    leaf.cubicTo(160, 134, 154, 98, 188, 76);
    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawPath(leaf);
    p.setPen(QPen(QColor(20, 30, 70), 2.2));
    p.drawLine(QPointF(188, 84), QPointF(188, 146));
    for (int i = 0; i < 3; ++i) {
        // Three pairs of veins leave the midrib at y 106, 120 and 134, each rising 8 pixels
        // towards its tip.
        double y = 98 + i * 14;
        p.drawLine(QPointF(188, y + 8), QPointF(174, y));
        p.drawLine(QPointF(188, y + 8), QPointF(202, y));
    }
    DrawText(p, "OLVENIA", fonts.pmincho, 44, 700, QPointF(188, 204), QBrush(gold),
             QPen(QColor(255, 245, 210), 0.6), QPointF(2, 2), QColor(0, 0, 0, 160), 6);
    DrawText(p, "Olvenia Inc.", fonts.pgothic, 15, 400, QPointF(188, 238),
             QBrush(QColor(200, 210, 235)), Qt::NoPen, {}, {}, 2);
    DrawText(p, "presents", fonts.pmincho, 14, 400, QPointF(188, 268),
             QBrush(QColor(150, 165, 200)), Qt::NoPen, {}, {}, 3);
    // Painting has to end before the image is read for conversion.
    p.end();
    return ToBmp8(img);
}

QByteArray MakeTitlePicture(const Fonts& fonts) {
    QImage img = Canvas(QColor(30, 10, 12), QColor(90, 30, 20));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(188, 80), 220);
    glow.setColorAt(0, QColor(200, 90, 40, 120));
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(img.rect(), glow);
    DrawBoardScene(p, fonts, QRectF(20, 150, 336, 120), true);
    // Rows 20 to 130 are chosen for the 112-pixel characters centred on y 86, so they run through
    // nearly the whole range from pale to deep gold.
    QLinearGradient gold(0, 20, 0, 130);
    gold.setColorAt(0, QColor(255, 250, 220));
    gold.setColorAt(0.45, QColor(255, 214, 110));
    gold.setColorAt(1, QColor(200, 130, 30));
    DrawText(p, QString::fromUtf8("将棋"), fonts.mincho, 112, 700, QPointF(188, 86), QBrush(gold),
             QPen(QColor(90, 30, 0), 2.2), QPointF(4, 4), QColor(0, 0, 0, 170));
    DrawText(p, "Brisora", fonts.pmincho, 22, 400, QPointF(188, 18), QBrush(QColor(255, 236, 200)),
             Qt::NoPen, QPointF(1, 1), QColor(0, 0, 0, 160), 5);
    DrawText(p, "Version 1.0.1", fonts.pgothic, 11, 400, QPointF(330, 292),
             QBrush(QColor(255, 230, 200)), Qt::NoPen);
    p.end();
    return ToBmp8(img);
}

QByteArray MakeSetupPicture(const Fonts& fonts) {
    QImage img = Canvas(QColor(14, 40, 34), QColor(4, 14, 12));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    DrawBoardScene(p, fonts, QRectF(40, 128, 296, 110), true);
    QLinearGradient gold(0, 20, 0, 100);
    gold.setColorAt(0, QColor(255, 250, 220));
    gold.setColorAt(1, QColor(230, 170, 60));
    DrawText(p, QString::fromUtf8("Brisora「将棋」"), fonts.pmincho, 38, 700, QPointF(188, 52),
             QBrush(gold), QPen(QColor(60, 30, 0), 1.2), QPointF(3, 3));
    DrawText(p, QString::fromUtf8("セットアップ"), fonts.pgothic, 20, 700, QPointF(188, 96),
             QBrush(QColor(230, 245, 235)), Qt::NoPen, QPointF(1.5, 1.5));
    DrawText(p, QString::fromUtf8("Olvenia Inc."), fonts.pgothic, 12, 400, QPointF(188, 282),
             QBrush(QColor(170, 200, 190)), Qt::NoPen, {}, {}, 2);
    p.end();
    return ToBmp8(img);
}

namespace {

// The sixteen colours of the toolbar bitmap, as the system's 16-colour table.
const std::array<QRgb, 16> kVga = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
// Each value is the index of its colour in kVga, so the two must keep the same order: kRedV is 9,
// and entry 9 is full red.
enum Vga : uint8_t {
    kBlack,
    kMaroon,
    kDarkGreen,
    kOlive,
    kNavy,
    kPurple,
    kTealV,
    kSilver,
    kGrey,
    kRedV,
    kLime,
    kYellow,
    kBlue,
    kFuchsia,
    kAqua,
    kWhiteV
};

// A 12 x 12 picture from rows of characters, each a colour ('.' leaves the ground).
void Sprite(Indexed& img, int x0, int y0, const std::vector<const char*>& rows) {
    // A row may be shorter than twelve characters, and anything past the twelfth is ignored, which
    // keeps an icon out of its label's space.
    for (size_t y = 0; y < rows.size(); ++y)
        for (int x = 0; x < 12 && rows[y][x]; ++x) {
            char c = rows[y][x];
            // Only lower-case hexadecimal digits count: 'b' gives 11, the yellow entry. Any other
            // character gives -1 and leaves the pixel as it was.
            int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (v >= 0) img.set(x0 + x, y0 + int(y), uint8_t(v));
        }
}

}  // namespace

QByteArray MakeToolbar(const Fonts& fonts) {
    // A cell holds three 12-pixel characters, or an icon and two characters, so a label beside an
    // icon has to stay at two.
    constexpr int kCell = 36, kH = 12;
    struct Button {
        std::vector<const char*> icon;  // 12 x 12 at the left, or none
        const char* label;
        uint8_t labelColour;
    };
    // Colours in the icons: hexadecimal digits of the 16-colour table.
    const std::vector<Button> buttons = {
        {{"............", "............", ".00000......", "0bbbbb0.....", "0bbbbbb0000.",
          "0bbbbbbbbbb0", "0b00000000000", "0b0bbbbbbbb0", "00bbbbbbbb0.", "0bbbbbbbbb0.",
          "00000000000.", "............"},
         "開く",
         kBlack},
        {{"000000000000", "04ffffff0440", "04ffffff0440", "04ffffff0440", "04ffffff0440",
          "044444444440", "044444444440", "047777777440", "047700077440", "047700077440",
          "047777777440", "000000000000"},
         "保存",
         kBlack},
        {{}, "盤編集", kBlack},
        {{}, "詰初期", kNavy},
        {{}, "詰将棋", kNavy},
        {{"............", ".00.........", ".0a00.......", ".0aaa00.....", ".0aaaaa00...",
          ".0aaaaaaa0..", ".0aaaaaaa0..", ".0aaaaa00...", ".0aaa00.....", ".0a00.......",
          ".00.........", "............"},
         "再生",
         kBlack},
        {{"............", ".0000000000.", "0999999999890", "099999999980", "0990ff0999980",
          "099999999980", "0990ff0999980", "099999999980", "099999999980", "0999999999980",
          ".00000000000", "............"},
         "定跡",
         kBlack},
        {{}, "対局", kMaroon},
        {{"....000.....", "...0bbb0....", "..0bfbbb0...", "..0bfbbb0...", "..0bbbbb0...",
          "...0bbb0....", "....080.....", "....080.....", "....000.....", "....000.....",
          ".....0......", "............"},
         "教育",
         kBlack},
        {{}, "待った", kBlack},
        {{".0.........", ".0fffffff..", ".0fffffff0.", ".0fffffff0.", ".0fffffff0.", ".0000000000",
          ".0.........", ".0.........", ".0.........", ".0.........", "000........",
          "............"},
         "投了",
         kBlack},
    };
    // Eleven buttons of 36 pixels make the strip 396 wide. Adding, removing or reordering entries
    // shifts the cells that follow.
    Indexed strip(kCell * int(buttons.size()), kH, kSilver);
    for (size_t i = 0; i < buttons.size(); ++i) {
        int x0 = kCell * int(i);
        const Button& b = buttons[i];
        int textX = x0, textW = kCell;
        if (!b.icon.empty()) {
            Sprite(strip, x0, 0, b.icon);
            textX = x0 + 12;
            textW = kCell - 12;
        }
        QString label = QString::fromUtf8(b.label);
        Indexed text = InkText(textW, kH, label, fonts.gothic, 12, 0, 400, 0.38);
        // Only inked pixels are written, so the silver ground shows between the strokes.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < textW; ++x)
                if (text.at(x, y)) strip.at(textX + x, y) = b.labelColour;
    }
    return Bmp4(strip, kVga);
}

QByteArray MakeIcon(const Fonts& fonts) {
    constexpr int kSize = 64;
    QImage icon(kSize, kSize, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    {
        QPainter p(&icon);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // The given character replaces the king's own. At width 52 the king is 61 high, and
        // BigPiece adds 8 pixels each way, giving an image of 60 x 69.
        QImage piece = BigPiece(0, 52, fonts, false, QString::fromUtf8("将"));
        // The smaller ratio fits both sides within 62 pixels and so keeps a border. Here the
        // height decides: 62 / 69 is about 0.90, giving roughly 54 x 62, centred.
        double scale = std::min(62.0 / piece.width(), 62.0 / piece.height());
        double w = piece.width() * scale, h = piece.height() * scale;
        QRectF target((kSize - w) / 2, (kSize - h) / 2, w, h);
        p.drawImage(target, piece);
    }
    // The painter's block has closed by now, so the icon is complete when it is saved; PNG keeps
    // the transparent surround.
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    icon.save(&buf, "PNG");
    return png;
}

}  // namespace art
