// The Japanese notation of a move, as the record stores, lists, prints and reads it aloud.
//
// A text is Shift-JIS, two bytes a character: the side mark (▲ sente, △ gote), the destination
// (file digit and rank kanji, or 同 and a full-width space for a move to the square of the move
// before), the piece name, up to two position words that tell apart pieces of the same kind
// that could have gone there, and 打, 成 or 不成. It is at most kNotationMaxBytes bytes and is
// delivered in a kNotationFieldBytes field ending with a NUL (a silver with two position words
// and 不成 loses its last character).
//
// Everything here reads CurrentPos (and, for the record's own texts, the record and SideToMove)
// and changes nothing.
#pragma once
#include <cstdint>

#include "rules/types.h"

inline constexpr int kNotationMaxBytes = 14;
inline constexpr int kNotationFieldBytes = 15;

// Word tables, each cell a Shift-JIS character followed by NULs. The voice finds the words of a
// notation text by comparing its characters with these cells.
// NotationMarks: △ (gote), ▲ (sente), 成, 打.
inline constexpr int kMarkGote = 0, kMarkSente = 1, kMarkPromote = 2, kMarkDrop = 3;
extern const uint8_t NotationMarks[4][4];
// NotationWords: 行 直 寄 引 右 不 上 左, the full-width space, 同, と 香 桂 銀 馬 龍 歩 金 角 飛
// 玉.
enum NotationWord {
    kWordGo,        // 行
    kWordStraight,  // 直
    kWordSideways,  // 寄
    kWordBack,      // 引
    kWordRight,     // 右
    kWordNot,       // 不
    kWordUp,        // 上
    kWordLeft,      // 左
    kWordSpace,     // full-width space
    kWordSame,      // 同
    kWordTokin,     // と
    kWordLance,     // 香
    kWordKnight,    // 桂
    kWordSilver,    // 銀
    kWordHorse,     // 馬
    kWordDragon,    // 龍
    kWordPawn,      // 歩
    kWordGold,      // 金
    kWordBishop,    // 角
    kWordRook,      // 飛
    kWordKing,      // 玉
    kNotationWordCount
};
extern const uint8_t NotationWords[kNotationWordCount][4];
// "１".."９" and "一".."九", each a character and a NUL; index file - 1 and rank - 1.
extern const uint8_t FileDigits[9][3];
extern const uint8_t RankKanji[9][3];

// Writes the name of the piece's kind (side bit and promotion flag ignored) at p, without a NUL,
// and returns the position after it; p itself for the codes without a name (8 and 11).
char* AppendPieceName(int piece, char* p);

// The pieces of exactly the code `piece` (kind, promotion and side bit) that can move to
// `square` on CurrentPos by a step, a slide or a jump, whether or not moving them would leave
// their king attacked. Their squares go to `out` in the order the attacker search finds them,
// closed by a 0 byte (room for 11 bytes); returns their number.
int FindPiecesReaching(Square square, Piece piece, uint8_t* out);

// The text of `move`, which has just been made on CurrentPos by `mover` (kSenteToMove or
// kGoteToMove). `previous` is the move before it, or null for the first move of a record (a
// move to the previous move's destination is written 同). `out` gets the whole field of
// kNotationFieldBytes bytes: the text, its NUL and zeros after it. Returns the text's length.
int FormatMoveNotation(const Move& move, const Move* previous, SideWord mover, char* out);
