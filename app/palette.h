// The view's palette: 64 colours of the game and 192 black entries. Entries 1 to 14 (the wood of
// the board) are shaded from base colours: new = (old - c) / 4 + d, truncating toward zero, with
// (c, d) = (194, 180) for red, (116, 129) for green and (38, 51) for blue.
#pragma once
#include <cstdint>

#include "platform/blit.h"

struct PaletteColour {
    uint8_t r, g, b;
};

// For displays of more than 16 colours; entries 1 to 14 hold the base colours before shading.
extern const PaletteColour PaletteTable[64];
// For displays of exactly 16 colours; entries 1 to 14 likewise.
extern const PaletteColour PaletteTable16[64];

// The shading of one wood entry.
PaletteColour ShadeBoardColour(PaletteColour base);

// The 256 entries for a display with this many bits per pixel (times planes): the 16-colour
// table for 4, the full one otherwise.
plat::Palette256 BuildViewPalette(int displayBitsPerPixel);
