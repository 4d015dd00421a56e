// The solver's tables: the solution table and the ply lists, allocated once with the view.
#include <algorithm>
#include <new>

#include "rules/mate_state.h"

namespace {

int32_t gTableLines = 0;

}  // namespace

void AllocMateTables() {
    FreeMateTables();
    const int32_t lines = std::max(SolCapacity, int32_t(0));
    SolTable = new (std::nothrow) MateLine[size_t(lines)]();
    if (SolTable != nullptr) {
        gTableLines = lines;
        SolTableGote = SolTable + lines / 2;
    }
    PlyLists = new (std::nothrow) MatePlyList[kMatePlies]();
}

void FreeMateTables() {
    delete[] SolTable;
    delete[] PlyLists;
    SolTable = SolTableGote = nullptr;
    PlyLists = nullptr;
    gTableLines = 0;
}

int32_t MateTableLines() {
    return gTableLines;
}
