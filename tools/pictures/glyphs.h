// The glyph resources: the 16 x 16 sheet (hands, clock digits, colons) and the small sheets of
// coordinates, turn marks, player kinds and move-number digits.
#pragma once
#include <QByteArray>

#include "art.h"

namespace art {

// Pixel digits from the committed digit file: 10 glyphs of w x h, true for ink.
struct PixelFont {
    int w = 0, h = 0;
    std::vector<std::vector<bool>> digits;  // [digit][y * w + x]
};
PixelFont LoadPixelFont(const QString& path, const QString& name);

// The hand pictures, 32 x 80 values 1-6 (0 transparent): open (two fingers up) or holding.
Indexed HandPicture(bool holding);

QByteArray MakeGlyphSheet(const PixelFont& clock);  // resource 104
QByteArray MakeCoordGlyphs(const Fonts& fonts);     // resource 105
QByteArray MakeTurnGlyphs(const Fonts& fonts);      // resource 106
QByteArray MakePlayerGlyphs(const Fonts& fonts);    // resource 107
QByteArray MakeDigitGlyphs(const PixelFont& move);  // resource 108

// A text drawn as two-level pixels (ink 1, paper 0) into a w x h box, centred.
Indexed InkText(int w, int h, const QString& text, const QString& family, double pixelSize,
                double bold = 0, int weight = 400, double threshold = 0.5);

}  // namespace art
