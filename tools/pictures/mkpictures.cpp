// mkpictures: draws every picture resource of the game and of its setup program.
//
//   mkpictures --art app/res/art --out DIR --setup FILE
//
// Writes DIR/bindata/{100,101,103,...,111} (the raw picture sheets), DIR/RCDATA/IDTITLEOVN and
// DIR/RCDATA/IDTITLE_GM (the title pictures), DIR/BMP/2 (the toolbar strip), DIR/ICON/2 (the
// program icon) and FILE (the setup program's start-up picture). Runs on any Qt platform,
// offscreen included; the pieces are lettered in IPA Mincho.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <iostream>

#include "art.h"
#include "board.h"
#include "glyphs.h"
#include "pieces.h"
#include "titles.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QString artDir, outDir, setup;
    QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--art")
            artDir = args[i + 1];
        else if (args[i] == "--out")
            outDir = args[i + 1];
        else if (args[i] == "--setup")
            setup = args[i + 1];
        else
            art::Fail("unknown option " + args[i].toStdString());
    }
    if (artDir.isEmpty() || outDir.isEmpty() || setup.isEmpty())
        art::Fail("usage: mkpictures --art DIR --out DIR --setup FILE");
    for (const char* sub : {"bindata", "RCDATA", "BMP", "ICON"})
        if (!QDir().mkpath(outDir + "/" + sub)) art::Fail("cannot make " + outDir.toStdString());
    QDir().mkpath(QFileInfo(setup).absolutePath());

    art::Palette pal = art::LoadPalette(artDir + "/palette.txt");
    art::Fonts fonts = art::LoadFonts();
    art::PixelFont clock = art::LoadPixelFont(artDir + "/digits.txt", "clock");
    art::PixelFont move = art::LoadPixelFont(artDir + "/digits.txt", "move");

    auto bindata = [&](int id, const QByteArray& bytes) {
        art::WriteFile(outDir + "/bindata/" + QString::number(id), bytes);
    };
    bindata(100, art::MakeSprites(pal, fonts));
    bindata(101, art::MakePrintGlyphs(fonts));
    bindata(103, art::MakeWood(pal));
    bindata(104, art::MakeGlyphSheet(clock));
    bindata(105, art::MakeCoordGlyphs(fonts));
    bindata(106, art::MakeTurnGlyphs(fonts));
    bindata(107, art::MakePlayerGlyphs(fonts));
    bindata(108, art::MakeDigitGlyphs(move));
    bindata(109, art::MakeInfoPanel(fonts));
    bindata(110, art::MakeButtonPanel(false));
    bindata(111, art::MakeButtonPanel(true));
    art::WriteFile(outDir + "/RCDATA/IDTITLEOVN", art::MakeMakerPicture(fonts));
    art::WriteFile(outDir + "/RCDATA/IDTITLE_GM", art::MakeTitlePicture(fonts));
    art::WriteFile(outDir + "/BMP/2", art::MakeToolbar(fonts));
    art::WriteFile(outDir + "/ICON/2", art::MakeIcon(fonts));
    art::WriteFile(setup, art::MakeSetupPicture(fonts));
    return 0;
}
