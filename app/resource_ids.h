// Where the game finds its resources (plat::LoadResource type and name).
#pragma once

inline constexpr const char* kResBinData = "bindata";  // raw pictures by number
inline constexpr const char* kResWave = "WAVE";        // voice clips: code + 101
inline constexpr const char* kResBitmap = "BMP";       // the toolbar strip (2)
inline constexpr const char* kResTitle = "RCDATA";     // the two title pictures, by name
inline constexpr const char* kResIcon = "ICON";        // the program icon (2)

inline constexpr int kResSprites = 100;
inline constexpr int kResBackground = 103;
inline constexpr int kResGlyphs = 104;
inline constexpr int kResToolbar = 2;
inline constexpr int kResProgramIcon = 2;
inline constexpr const char* kResMakerPicture = "IDTITLEOVN";
inline constexpr const char* kResTitlePicture = "IDTITLE_GM";
