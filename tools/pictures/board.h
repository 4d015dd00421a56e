// The wood of the board and the panels at the right: resources 103, 109, 110 and 111.
#pragma once
#include <QByteArray>

#include "art.h"

namespace art {

// The wood texture, 600 x 207 values 1-14 (the game doubles every row).
Indexed WoodTexture(const Palette& pal);
QByteArray MakeWood(const Palette& pal);  // resource 103, 4 bits a pixel, top row first

QByteArray MakeInfoPanel(const Fonts& fonts);  // resource 109
QByteArray MakeButtonPanel(bool pressed);      // resources 110 and 111

}  // namespace art
