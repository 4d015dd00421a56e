// Lines between two squares of the board, for the mate solver's generators.
#pragma once
#include <array>
#include <cstdint>

#include "rules/types.h"

// The line from one square to another: the direction d (DirOffset[d], 0 to 7) and the number of
// steps; dir -1 when the two squares share no line of at most eight steps. The two squares are
// on one line of the board only when every square on the way is a board square, which the
// callers find as they walk it.
struct LineStep {
    int8_t dir;
    int8_t steps;
};

namespace mate_geometry {
constexpr int kSpan = 120;
constexpr std::array<LineStep, 2 * kSpan + 1> MakeLines() {
    std::array<LineStep, 2 * kSpan + 1> t{};
    for (LineStep& l : t) l = {-1, 0};
    for (int d = 0; d < 8; ++d)
        for (int n = 1; n <= 8; ++n) t[size_t(kSpan + n * DirOffset[d])] = {int8_t(d), int8_t(n)};
    return t;
}
inline constexpr std::array<LineStep, 2 * kSpan + 1> kLines = MakeLines();
}  // namespace mate_geometry

inline LineStep LineBetween(int from, int to) {
    return mate_geometry::kLines[size_t(mate_geometry::kSpan + to - from)];
}
