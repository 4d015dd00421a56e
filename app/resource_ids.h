// The resource types the game loads (plat::LoadResource); the numbers and names are those of
// app/res/resource_ids.h.
#pragma once
#include "app/res/resource_ids.h"

inline constexpr const char* kResBinData = "bindata";  // raw pictures by number
inline constexpr const char* kResWave = "WAVE";        // voice clips: code + 101
inline constexpr const char* kResBitmap = "BMP";       // the toolbar strip
inline constexpr const char* kResTitle = "RCDATA";     // the two title pictures, by name
inline constexpr const char* kResIcon = "ICON";        // the program icon
