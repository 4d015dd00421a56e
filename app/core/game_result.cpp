/*
 * Chains copies, each starting on the NUL the last one left: 57 moves with sente to move give
 * 57手にて後手の勝ち.
 */
#include "app/core/game_result.h"

#include <cstdio>
#include <cstring>

char* StrCopyEnd(char* dest, const char* text) {
    const size_t n = std::strlen(text);
    std::memcpy(dest, text, n + 1);
    return dest + n;
}

void BuildResultSentence(char* out, int32_t moveNumber, SideWord sideToMove) {
    char number[16];
    std::snprintf(number, sizeof number, "%d", int(moveNumber));
    char* p = StrCopyEnd(out, number);
    p = StrCopyEnd(p, "手にて");
    p = StrCopyEnd(p, sideToMove == kSenteToMove ? "後" : "先");
    // Completes 先手 or 後手 as well.
    StrCopyEnd(p, "手の勝ち");
}
