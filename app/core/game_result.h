// The sentence that ends a game: "<moves>手にて先手の勝ち" or "...後手の勝ち".
#pragma once
#include <cstddef>
#include <cstdint>

#include "rules/types.h"

// Copies `text` with its NUL to `dest` and returns the address of that NUL, so that a text is
// built piece by piece.
char* StrCopyEnd(char* dest, const char* text);

// Room for the longest result sentence and its NUL.
inline constexpr size_t kResultSentenceBytes = 64;
// The result when the side to move has lost after `moveNumber` moves (UTF-8): sente to move
// names gote the winner, gote to move sente.
void BuildResultSentence(char* out, int32_t moveNumber, SideWord sideToMove);
