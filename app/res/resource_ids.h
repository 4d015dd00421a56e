// The game's resources: what the build makes and compiles in, by type and number or name, as
// plat::LoadResource finds them (":/res/<type>/<number or name>").
#pragma once
#include <span>
#include <string>

namespace res {

// Raw picture sheets, type "bindata".
inline constexpr int kPieceSprites = 100;    // 32 sprites of 36 x 40
inline constexpr int kPrintGlyphs = 101;     // 16 monochrome 32 x 32 piece outlines
inline constexpr int kWoodTexture = 103;     // 600 x 207, 4 bits a pixel
inline constexpr int kGlyphSheet = 104;      // 142 glyphs of 16 x 16, 4 bits a pixel
inline constexpr int kCoordGlyphs = 105;     // 21 glyphs of 12 x 12
inline constexpr int kTurnGlyphs = 106;      // 2 glyphs of 12 x 28
inline constexpr int kPlayerGlyphs = 107;    // 6 glyphs of 40 x 24
inline constexpr int kDigitGlyphs = 108;     // 10 digits of 6 x 10
inline constexpr int kInfoPanel = 109;       // 108 x 106
inline constexpr int kButtonPanel = 110;     // 108 x 106, buttons raised
inline constexpr int kButtonsPressed = 111;  // 108 x 106, buttons pressed

// The two title pictures, type "RCDATA": whole 8-bit bitmap files of 376 x 300.
inline constexpr const char* kMakerPicture = "IDTITLEOVN";
inline constexpr const char* kTitlePicture = "IDTITLE_GM";

// The toolbar strip, type "BMP": a 16-colour bitmap file of 11 images of 36 x 12.
inline constexpr int kToolbarBitmap = 2;
// The program icon, type "ICON": a PNG picture.
inline constexpr int kProgramIcon = 2;

// Voice clips, type "WAVE": the clip of voice code c is resource c + 101; code 44 has none.
inline constexpr int kFirstVoiceResource = 101;
constexpr int VoiceResource(int code) {
    return code + kFirstVoiceResource;
}

struct ResourceName {
    const char* type;
    std::string name;
};

// Every resource the build compiles in.
std::span<const ResourceName> AllResources();

}  // namespace res
