#include "board.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "glyphs.h"

namespace art {
namespace {

double Hash(int i, int seed) {
    uint32_t h = uint32_t(i) * 0x9E3779B1u ^ uint32_t(seed) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// Smooth value noise along one axis, -1..1.
double Noise1(double t, int seed) {
    int i = int(std::floor(t));
    double f = t - i;
    double s = f * f * (3 - 2 * f);
    return (Hash(i, seed) * (1 - s) + Hash(i + 1, seed) * s) * 2 - 1;
}

double Noise2(double x, double y, int seed) {
    int iy = int(std::floor(y));
    double f = y - iy;
    double s = f * f * (3 - 2 * f);
    return Noise1(x, seed + iy * 7919) * (1 - s) + Noise1(x, seed + (iy + 1) * 7919) * s;
}

double Luma(QRgb c) {
    return 0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c);
}

}  // namespace

Indexed WoodTexture(const Palette& pal) {
    constexpr int kW = 600, kH = 207;
    // The fourteen wood shades from dark to light.
    std::vector<int> shades(14);
    std::iota(shades.begin(), shades.end(), 1);
    std::stable_sort(shades.begin(), shades.end(),
                     [&](int a, int b) { return Luma(pal[a]) < Luma(pal[b]); });
    static const double bayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    std::vector<double> light(size_t(kW) * kH);
    for (int y = 0; y < kH; ++y) {
        double Y = 2.0 * y + 0.5;  // the row as the game shows it, doubled
        for (int x = 0; x < kW; ++x) {
            // Straight grain running from one player to the other, gently waving.
            double warp = 6.0 * std::sin(Y * 0.0105 + 0.9) + 2.5 * std::sin(Y * 0.031 + x * 0.004) +
                          2.0 * Noise1(Y * 0.018 + x * 0.01, 11);
            double t = x + warp;
            double phase = t * 0.17 + 2.2 * std::sin(t * 0.0125) + 1.1 * Noise1(t * 0.05, 23);
            double line = std::pow(0.5 + 0.5 * std::cos(2 * M_PI * phase), 8.0);
            double band = 0.55 * Noise1(t * 0.011, 5) + 0.3 * Noise1(t * 0.043, 7);
            double fibre = Noise2(x * 0.45, Y * 0.04, 31);
            light[size_t(y) * kW + x] = 0.30 * band - 0.30 * line + 0.07 * fibre;
        }
    }
    // Each shade takes an equal share of the picture, from the darkest grain line to the
    // lightest band, so the whole of the palette's narrow range shows.
    std::vector<double> sorted = light;
    std::sort(sorted.begin(), sorted.end());
    Indexed wood(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            double L = light[size_t(y) * kW + x];
            double p = double(std::lower_bound(sorted.begin(), sorted.end(), L) - sorted.begin()) /
                       double(sorted.size());
            double level = p * 13.999 - 0.5 + (bayer[y & 3][x & 3] / 16.0 - 0.47) * 1.1;
            int r = std::clamp(int(std::lround(level)), 0, 13);
            wood.at(x, y) = uint8_t(shades[r]);
        }
    return wood;
}

QByteArray MakeWood(const Palette& pal) {
    return TopDown4(WoodTexture(pal));
}

QByteArray MakeInfoPanel(const Fonts& fonts) {
    constexpr int kW = 108, kH = 106;
    constexpr uint8_t kBlack = 0, kCream = 25, kGreen = 28, kTeal = 32, kRed = 42;
    Indexed p(kW, kH, kBlack);
    // Light green between two black bands, with cream speckles.
    uint32_t seed = 12345;
    auto rnd = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    for (int y = 13; y < 93; ++y)
        for (int x = 0; x < kW; ++x) p.at(x, y) = kGreen;
    for (int i = 0; i < 260; ++i) {
        int x = rnd() % kW, y = 13 + rnd() % 80;
        p.at(x, y) = kCream;
        if (rnd() % 3 == 0 && x + 1 < kW) p.at(x + 1, y) = kCream;
    }
    // Teal rules along the inner edges of the bands.
    for (int x = 0; x < kW; ++x) p.at(x, 13) = p.at(x, 92) = kTeal;
    // "将棋" in red with a teal shadow.
    std::vector<float> ink =
        TextCoverage(kW, kH, QString::fromUtf8("将棋"), fonts.mincho, 44, kW / 2.0, 53, 1.2, 700);
    for (int y = 14; y < 92; ++y)
        for (int x = 0; x < kW; ++x) {
            bool shadow = x >= 2 && y >= 2 && ink[size_t(y - 2) * kW + x - 2] >= 0.5f;
            if (shadow) p.at(x, y) = kTeal;
        }
    for (int y = 14; y < 92; ++y)
        for (int x = 0; x < kW; ++x)
            if (ink[size_t(y) * kW + x] >= 0.5f) p.at(x, y) = kRed;
    // The series name in the upper band, the version in the lower one.
    Indexed top = InkText(kW, 13, "Brisora", fonts.pgothic, 12, 0, 400, 0.35);
    Indexed bottom = InkText(kW, 13, "Version 1.0.1", fonts.pgothic, 11, 0, 400, 0.35);
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < kW; ++x) {
            if (top.at(x, y)) p.at(x, y) = kCream;
            if (bottom.at(x, y)) p.at(x, 93 + y) = kCream;
        }
    return BottomUp(p);
}

namespace {

constexpr uint8_t kB = 0, kFace = 7, kShade = 248, kWhite = 255;

void Triangle(Indexed& p, int cx, int cy, int size, bool left) {
    // A solid triangle pointing left or right, size pixels from base to point.
    for (int i = 0; i < size; ++i) {
        int half = i;  // the base is 2 x size - 1 pixels high
        int x = left ? cx - size / 2 + i : cx + size / 2 - i;
        for (int y = cy - half; y <= cy + half; ++y) p.set(x, y, kB);
    }
}

void Bar(Indexed& p, int x, int cy, int half) {
    for (int y = cy - half; y <= cy + half; ++y) {
        p.set(x, y, kB);
        p.set(x + 1, y, kB);
    }
}

void Button(Indexed& p, int x0, int y0, int w, int h, bool pressed, int symbol, bool left) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) p.at(x, y) = kFace;
    int x1 = x0 + w - 1, y1 = y0 + h - 1;
    for (int x = x0; x <= x1; ++x) {
        p.at(x, y0) = pressed ? kB : kWhite;
        p.at(x, y1) = pressed ? kWhite : kB;
        if (x > x0 && x < x1) {
            p.at(x, y0 + 1) = pressed ? kShade : kFace;
            p.at(x, y1 - 1) = pressed ? kFace : kShade;
        }
    }
    for (int y = y0; y <= y1; ++y) {
        p.at(x0, y) = pressed ? kB : kWhite;
        p.at(x1, y) = pressed ? kWhite : kB;
        if (y > y0 && y < y1) {
            p.at(x0 + 1, y) = pressed ? kShade : p.at(x0 + 1, y);
            p.at(x1 - 1, y) = pressed ? p.at(x1 - 1, y) : kShade;
        }
    }
    // The symbol, one pixel down and right while pressed.
    int cx = x0 + w / 2 + (pressed ? 1 : 0), cy = y0 + h / 2 + (pressed ? 1 : 0);
    int dir = left ? -1 : 1;
    switch (symbol) {
        case 0:  // one move
            Triangle(p, cx, cy, 6, left);
            break;
        case 1:  // run
            Triangle(p, cx - 3, cy, 6, left);
            Triangle(p, cx + 3, cy, 6, left);
            break;
        case 2:  // fast run
            Triangle(p, cx - 6, cy, 5, left);
            Triangle(p, cx, cy, 5, left);
            Triangle(p, cx + 6, cy, 5, left);
            break;
        case 3:  // to the start or the end
            Triangle(p, cx - dir * 1, cy, 6, left);
            Bar(p, left ? cx - 6 : cx + 5, cy, 5);
            break;
        case 4:  // stop
            for (int y = cy - 4; y <= cy + 4; ++y)
                for (int x = cx - 4; x <= cx + 4; ++x) p.set(x, y, kB);
            break;
    }
}

}  // namespace

QByteArray MakeButtonPanel(bool pressed) {
    constexpr int kW = 108, kH = 106;
    Indexed p(kW, kH, kB);
    for (int row = 0; row < 5; ++row) {
        if (row < 4) {
            Button(p, 0, row * 21, 54, 21, pressed, row, true);
            Button(p, 54, row * 21, 54, 21, pressed, row, false);
        } else {
            Button(p, 0, row * 21, 108, 21, pressed, 4, false);
        }
    }
    // The last row is the panel's frame.
    for (int x = 0; x < kW; ++x) p.at(x, kH - 1) = kShade;
    return BottomUp(p);
}

}  // namespace art
