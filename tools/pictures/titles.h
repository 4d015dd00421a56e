// The full pictures: the maker's and the game's title pictures, the setup picture, the toolbar
// strip and the program icon.
#pragma once
#include <QByteArray>

#include "art.h"

namespace art {

QByteArray MakeMakerPicture(const Fonts& fonts);  // "IDTITLEOVN", 8-bit BMP 376 x 300
QByteArray MakeTitlePicture(const Fonts& fonts);  // "IDTITLE_GM", 8-bit BMP 376 x 300
QByteArray MakeSetupPicture(const Fonts& fonts);  // SHOGI\SETUP.BMP, 8-bit BMP 376 x 300
QByteArray MakeToolbar(const Fonts& fonts);       // bitmap 2, 4-bit BMP 396 x 12
QByteArray MakeIcon(const Fonts& fonts);          // the program icon, PNG

}  // namespace art
