// The game's settings values as they come from the settings file and go back to it: the checks
// each value gets before the game takes it over, and the window placement's text form. Plain
// bytes, no window: the application and the main frame read and write the keys.
#pragma once
#include <string>

// Settings values as the game takes them: a flag that is not 0 counts as 1; the list font's
// height lies in 0 to kMaxFontPoint; the face is cut to 127 bytes on a character boundary.
inline constexpr int kMaxFontPoint = 48;
int NormalizeFlag(int value);
int NormalizeFontPoint(int value);
std::string NormalizeFontFace(const std::string& sjisFace);

// The window placement as the settings file keeps it ("Settings" "WindowPos"): flags, show
// state, minimized x and y, maximized x and y, normal rectangle left, top, right, bottom.
struct WindowPlacement {
    unsigned flags = 0;
    unsigned showCmd = 1;
    int minX = -1, minY = -1;
    int maxX = -1, maxY = -1;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Parses the ten numbers; false for an empty, short or malformed text. Every coordinate is
// clamped to the 16-bit range a screen position can have and the rectangle is put in order.
bool ParseWindowPlacement(const std::string& text, WindowPlacement* out);
std::string FormatWindowPlacement(const WindowPlacement& wp);
