/*
 * Brings settings values from outside within fixed limits and converts the window placement to and
 * from ten comma-separated numbers. ParseWindowPlacement reads them into a local array and writes
 * the caller's placement last, so a refused text leaves that untouched. Text after the tenth
 * number is ignored.
 */
#include "app/core/settings_values.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <utility>

#include "platform/text_sjis.h"

namespace {

// One number as the placement's format reads it: blanks, an optional sign, at least one digit.
// Very long numbers saturate instead of wrapping.
bool ReadNumber(const std::string& s, size_t* pos, long long* out) {
    size_t i = *pos;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    size_t digits = i;
    long long v = 0;
    // The cap of 2 to the 40th keeps v * 10 far from overflow, yet lies above UINT_MAX, so an
    // overlong flags number still fails the range check.
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
        v = std::min(v * 10 + (s[i] - '0'), 1LL << 40);
    if (i == digits) return false;
    *out = negative ? -v : v;
    *pos = i;
    return true;
}

int Coordinate(long long v) {
    return static_cast<int>(std::clamp<long long>(v, SHRT_MIN, SHRT_MAX));
}

}  // namespace

int NormalizeFlag(int value) {
    return value != 0 ? 1 : 0;
}

int NormalizeFontPoint(int value) {
    return std::clamp(value, 0, kMaxFontPoint);
}

std::string NormalizeFontFace(const std::string& sjisFace) {
    return sjisFace.substr(0, plat::SjisPrefixLength(sjisFace, 127));
}

bool ParseWindowPlacement(const std::string& text, WindowPlacement* out) {
    if (text.empty()) return false;
    long long v[10];
    size_t pos = 0;
    for (int n = 0; n < 10; ++n) {
        if (n > 0) {
            // The comma must follow the digits directly, whereas blanks after it are skipped by
            // ReadNumber: "1, 2" passes and "1 ,2" does not.
            if (pos >= text.size() || text[pos] != ',') return false;
            ++pos;
        }
        if (!ReadNumber(text, &pos, &v[n])) return false;
    }
    // A show state the window system does not know makes the whole placement unusable.
    if (v[1] < 0 || v[1] > 11 || v[0] < 0 || v[0] > UINT_MAX) return false;
    WindowPlacement wp;
    wp.flags = static_cast<unsigned>(v[0]);
    wp.showCmd = static_cast<unsigned>(v[1]);
    wp.minX = Coordinate(v[2]);
    wp.minY = Coordinate(v[3]);
    wp.maxX = Coordinate(v[4]);
    wp.maxY = Coordinate(v[5]);
    wp.left = Coordinate(v[6]);
    wp.top = Coordinate(v[7]);
    wp.right = Coordinate(v[8]);
    wp.bottom = Coordinate(v[9]);
    if (wp.right < wp.left) std::swap(wp.left, wp.right);
    if (wp.bottom < wp.top) std::swap(wp.top, wp.bottom);
    *out = wp;
    return true;
}

std::string FormatWindowPlacement(const WindowPlacement& wp) {
    // Ten numbers of at most 11 characters, nine commas and the NUL take 120 bytes, so nothing is
    // cut off.
    char buf[160];
    std::snprintf(buf, sizeof buf, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", wp.flags, wp.showCmd, wp.minX,
                  wp.minY, wp.maxX, wp.maxY, wp.left, wp.top, wp.right, wp.bottom);
    return buf;
}
