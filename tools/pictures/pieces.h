// The piece sprites (the 32 screen sprites) and the 16 print glyphs.
#pragma once
#include <QByteArray>

#include "art.h"

namespace art {

// The face character of a piece kind 0-15 (empty for 8 and 11, which are never drawn).
QString PieceKanji(int kind);

// One upright screen sprite of 36 x 40 palette indices, top row first, 0 transparent.
Indexed PieceSprite(int kind, const Palette& pal, const Fonts& fonts);

// Resource 100: 32 sprites of 36 x 40, one byte a pixel, rows bottom-up; 16-31 the gote forms.
QByteArray MakeSprites(const Palette& pal, const Fonts& fonts);

// Resource 101: 16 monochrome 32 x 32 glyphs, rows bottom-up, most significant bit leftmost,
// 0 ink and 1 paper.
QByteArray MakePrintGlyphs(const Fonts& fonts);

// A large piece drawn in true colour (for the title pictures and the icon); text replaces the
// piece's own character when given.
QImage BigPiece(int kind, int width, const Fonts& fonts, bool red, const QString& text = {});

}  // namespace art
