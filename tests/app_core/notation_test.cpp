// The notation of single moves: a table of positions and moves with their expected texts, for
// sente and, turned, for gote; the word tables; piece names; the pieces that reach a square.
#include "app/core/notation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/text_sjis.h"
#include "rules/position.h"
#include "tests/rules/fixtures.h"

using namespace rulestest;

namespace {

// A square or no square (for the move before).
constexpr int kNone = 0;
// The kind can be taken back out by subtracting the base, which is how Notate fills the piece of a
// drop. Gote's drops use another base, so a table row is always written with sente's.
constexpr int Drop(int kind) {
    return kSenteDropBase + kind;
}

// One row holds the position before the move, the move itself and the text it must give, all as
// sente sees them. Both parameterised tests read the same row, and the gote test derives its
// board, move and text from it, so a row must not hold anything written for gote's turned view.
struct NotationCase {
    const char* name;
    std::vector<Cell> cells;  // sente pieces and whatever else stands on the board
    // A row whose move is a drop names the same kind here and in Drop(kind). Notate puts exactly
    // one such piece in sente's hand and leaves the hands of the empty position alone when this is
    // 0.
    int handKind;             // a sente piece in hand (0 none)
    int from;                 // a square, or Drop(kind)
    int to;
    // This has an effect on board moves alone; Notate ignores it for a drop, since a dropped piece
    // arrives unpromoted.
    bool promote;
    // Notate uses this as a truth value too: 0 means that no previous move is passed at all, which
    // is different from a previous move that ended on some other square.
    int previousTo;  // destination of the move before, or kNone
    const char* expected;
};

// GoogleTest finds this overload by argument lookup and shows the row's name when a case fails.
// Without it the struct would be printed as raw bytes.
void PrintTo(const NotationCase& c, std::ostream* os) {
    *os << c.name;
}

// The text in UTF-8 for reading the failures.
std::string Utf8(const char* field) {
    // The search for the NUL stops at the field size, so a field that was filled to its last byte
    // would not be read past its end.
    return plat::SjisToUtf8(std::string_view(field, strnlen(field, kNotationFieldBytes)));
}

// Sets the position, makes the move, and returns the 15-byte field.
std::string Notate(const NotationCase& c, bool turned) {
    // The position is built in a local copy from sente's side and becomes the shared CurrentPos
    // only when complete. RotatePosition then works on CurrentPos itself, so every later read of
    // the board must go through CurrentPos and not through pos.
    GamePos pos = EmptyPos();
    for (const Cell& cell : c.cells) pos.board[cell.square] = Piece(cell.piece);
    if (c.handKind != 0) pos.hands[HandIndex(c.handKind, false)] = 1;
    CurrentPos = pos;
    if (turned) RotatePosition();

    Move m;
    if (IsDropCode(c.from)) {
        // The piece of a drop is the bare kind, 0xE0-style base removed and no side bit added. The
        // side is told by the drop code in from.
        m = {uint8_t(c.from), uint8_t(c.from - kSenteDropBase), uint8_t(c.to), kNoCapture};
    } else {
        // On a turned board this reads the cell at the unturned square, which is not the mover's.
        // The value is a placeholder there and is read again once from has been turned.
        m = {uint8_t(c.from), CurrentPos.board[c.from], uint8_t(c.to), kNoCapture};
    }
    // Of this earlier move, the destination is the part that the rows describe; the other members
    // are fillers.
    Move prev{0, 0, uint8_t(c.previousTo), 8};
    if (turned) {
        // Drop codes pass through RotateSquare as well as board squares. The IsDropCode tests that
        // follow depend on a turned drop code still being a drop code.
        m.from = RotateSquare(m.from);
        m.to = RotateSquare(m.to);
        // The mover is read from its turned square, which also brings in gote's side bit. For
        // example, a silver given on 4八 is now found on 6二.
        if (!IsDropCode(m.from)) m.piece = CurrentPos.board[m.from];
        // The 0 that stands for no move is not a square, so it is kept as it is and not turned.
        prev.to = c.previousTo ? RotateSquare(uint8_t(c.previousTo)) : 0;
    }
    // The flag has to be added after the turned branch, because that branch replaces the whole
    // piece byte from the board and would wipe the flag out.
    if (!IsDropCode(m.from) && c.promote) m.piece |= kPromoteFlag;
    // The captured piece must be read before the move is applied, as the mover stands on the
    // destination afterwards. This replaces the kNoCapture from above, so the rows with a gote
    // piece on the destination become real captures.
    m.captured = CurrentPos.board[m.to];
    // FormatMoveNotation is called with the move already made. That matters for the row with rooks
    // on 2八 and 2九: once the front rook has gone to 2四 the file behind it is open, yet the text
    // must still be the one for a rook that had no rival.
    ApplyMove(&m);
    // This copy is taken after the move and before formatting, so the comparison below sees
    // changes made by the formatter and not those of ApplyMove.
    const GamePos after = CurrentPos;

    char field[kNotationFieldBytes + 1];
    // The filler is not zero, so a tail byte that the formatter leaves untouched fails the zero
    // check below. The one extra byte at the end acts as a guard for writes beyond the field.
    std::memset(field, 0x55, sizeof field);
    const int len = FormatMoveNotation(m, c.previousTo ? &prev : nullptr,
                                       turned ? kGoteToMove : kSenteToMove, field);
    EXPECT_EQ(0, std::memcmp(&after, &CurrentPos, sizeof(GamePos))) << "the position is only read";
    // The returned length must agree with the first NUL, so the text has no zero byte inside it
    // and callers may use either way to find its end.
    EXPECT_EQ(size_t(len), strnlen(field, kNotationFieldBytes));
    EXPECT_LE(len, kNotationMaxBytes);
    // The whole rest of the field must be zero, not just the byte after the text. A 10-byte text
    // such as ▲３七銀左 leaves 5 zero bytes in the 15-byte field.
    for (int i = len; i < kNotationFieldBytes; ++i) EXPECT_EQ(0, field[i]) << "byte " << i;
    EXPECT_EQ(0x55, uint8_t(field[kNotationFieldBytes])) << "nothing is written past the field";
    return std::string(field, size_t(len));
}

// The sente text as gote writes it on the turned board: △ for ▲ and the turned destination.
std::string TurnedText(const std::string& utf8) {
    // Entry k of either table turns into entry 8 - k. For ▲３七銀左, ３ is entry 2 and becomes entry 6,
    // ７; 七 is entry 6 and becomes entry 2, 三; the result is △７三銀左. The position word stays,
    // because the player is turned together with the board.
    static const char32_t kDigits[] = U"１２３４５６７８９";
    static const char32_t kRanks[] = U"一二三四五六七八九";
    std::u32string s;
    for (size_t i = 0; i < utf8.size();) {  // a small UTF-8 decoder, enough for these texts
        // The byte has to be unsigned for the range tests. Where plain char is signed, each lead
        // byte of a Japanese character would be negative and pass as ASCII.
        const unsigned char c = utf8[i];
        char32_t cp;
        int n;
        if (c < 0x80)
            cp = c, n = 1;
        else if (c < 0xE0)
            cp = c & 0x1F, n = 2;
        else if (c < 0xF0)
            cp = c & 0x0F, n = 3;
        else
            cp = c & 0x07, n = 4;
        // Each following byte adds six bits, and the mask also removes any sign extension. ▲ is E2
        // 96 B2: 2, then 0x16, then 0x32, which gives 0x25B2.
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
        s += cp;
        i += n;
    }
    if (s[0] == U'▲') s[0] = U'△';
    // A text with 同 names no square, so nothing but its side mark is turned. In all other texts
    // the file is character 1 and the rank is character 2.
    if (s[1] != U'同') {
        // The break is needed for the result, not just for speed. Without it １ would become ９ at k
        // = 0 and be turned back to １ at k = 8.
        for (int k = 0; k < 9; ++k) {
            if (s[1] == kDigits[k]) {
                s[1] = kDigits[8 - k];
                break;
            }
        }
        for (int k = 0; k < 9; ++k) {
            if (s[2] == kRanks[k]) {
                s[2] = kRanks[8 - k];
                break;
            }
        }
    }
    // The text is encoded again in one to three bytes per character. Three are enough because the
    // marks, digits, kanji and kana of these texts all lie below 0x10000.
    std::string out;
    for (char32_t cp : s) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// These short forms keep the rows readable. A plain code is a sente piece, and the forms with a
// leading g add gote's side bit, which matters because a gote piece never counts as a rival of a
// sente piece.
constexpr int S = kSilver, G = kGold, R = kRook, B = kBishop, N = kKnight, L = kLance, P = kPawn,
              D = kDragon, H = kHorse, T = kTokin, PS = kPromotedSilver;
constexpr int gS = kGoteBit | kSilver, gP = kGoteBit | kPawn, gG = kGoteBit | kGold;

// Squares are given as file, then rank; for sente a higher file is further left and a lower rank
// is further up. In the row cut to 14 bytes, the silver goes from 3四 to 2三: 左 tells it from the
// one on 2四, but the one on 3二 is on the same file and comes back, so 上 follows. With 不成 that
// makes 8 characters or 16 bytes, and the last character is dropped.
const NotationCase kCases[] = {
    // Silvers.
    {"silver from the left, other behind right",
     {{Sq(4, 8), S}, {Sq(2, 8), S}},
     0,
     Sq(4, 8),
     Sq(3, 7),
     false,
     kNone,
     "▲３七銀左"},
    {"silver from the right, other behind left",
     {{Sq(4, 8), S}, {Sq(2, 8), S}},
     0,
     Sq(2, 8),
     Sq(3, 7),
     false,
     kNone,
     "▲３七銀右"},
    {"silver with two words and 不成 is cut to 14 bytes",
     {{Sq(3, 4), S}, {Sq(2, 4), S}, {Sq(3, 2), S}},
     0,
     Sq(3, 4),
     Sq(2, 3),
     false,
     kNone,
     "▲２三銀左上不"},
    {"silver with two words promoting",
     {{Sq(3, 4), S}, {Sq(2, 4), S}, {Sq(3, 2), S}},
     0,
     Sq(3, 4),
     Sq(2, 3),
     true,
     kNone,
     "▲２三銀左上成"},
    {"silver straight ahead",
     {{Sq(4, 9), S}, {Sq(5, 9), S}},
     0,
     Sq(4, 9),
     Sq(4, 8),
     false,
     kNone,
     "▲４八銀直"},
    {"silver straight ahead while the other only goes back",
     {{Sq(4, 9), S}, {Sq(5, 7), S}},
     0,
     Sq(4, 9),
     Sq(4, 8),
     false,
     kNone,
     "▲４八銀直"},
    {"silver up from the left beside a straight one",
     {{Sq(4, 9), S}, {Sq(5, 9), S}},
     0,
     Sq(5, 9),
     Sq(4, 8),
     false,
     kNone,
     "▲４八銀左"},
    {"silver up while the other goes back",
     {{Sq(5, 9), S}, {Sq(5, 7), S}},
     0,
     Sq(5, 9),
     Sq(4, 8),
     false,
     kNone,
     "▲４八銀上"},
    {"silver back from the left, other ahead right",
     {{Sq(5, 7), S}, {Sq(3, 7), S}},
     0,
     Sq(5, 7),
     Sq(4, 8),
     false,
     kNone,
     "▲４八銀左"},
    {"silver back from the left, others ahead right and behind left",
     {{Sq(5, 7), S}, {Sq(3, 7), S}, {Sq(5, 9), S}},
     0,
     Sq(5, 7),
     Sq(4, 8),
     false,
     kNone,
     "▲４八銀左引"},
    {"silver back from the right, other ahead left",
     {{Sq(5, 7), S}, {Sq(3, 7), S}},
     0,
     Sq(3, 7),
     Sq(4, 8),
     false,
     kNone,
     "▲４八銀右"},
    {"silver back from the right, others ahead left and behind right",
     {{Sq(5, 7), S}, {Sq(3, 7), S}, {Sq(3, 9), S}},
     0,
     Sq(3, 7),
     Sq(4, 8),
     false,
     kNone,
     "▲４八銀右引"},
    {"silver back while the other goes straight up",
     {{Sq(5, 7), S}, {Sq(4, 9), S}},
     0,
     Sq(5, 7),
     Sq(4, 8),
     false,
     kNone,
     "▲４八銀引"},
    {"silver up from the right, others behind and ahead right",
     {{Sq(3, 9), S}, {Sq(4, 9), S}, {Sq(3, 7), S}},
     0,
     Sq(3, 9),
     Sq(4, 8),
     false,
     kNone,
     "▲４八銀右上"},
    {"silver alone gets no word",
     {{Sq(3, 9), S}, {Sq(6, 9), S}},
     0,
     Sq(3, 9),
     Sq(4, 8),
     false,
     kNone,
     "▲４八銀"},
    {"silver leaving the zone may promote",
     {{Sq(4, 3), S}},
     0,
     Sq(4, 3),
     Sq(5, 4),
     false,
     kNone,
     "▲５四銀不成"},

    // Golds and the pieces that move like them.
    {"gold up from the left, other straight behind",
     {{Sq(5, 9), G}, {Sq(4, 9), G}},
     0,
     Sq(5, 9),
     Sq(4, 8),
     false,
     kNone,
     "▲４八金左"},
    {"gold straight ahead",
     {{Sq(5, 9), G}, {Sq(4, 9), G}},
     0,
     Sq(4, 9),
     Sq(4, 8),
     false,
     kNone,
     "▲４八金直"},
    {"gold up from the right, other behind left",
     {{Sq(5, 9), G}, {Sq(3, 9), G}},
     0,
     Sq(3, 9),
     Sq(4, 8),
     false,
     kNone,
     "▲４八金右"},
    {"gold up while the other comes sideways",
     {{Sq(5, 9), G}, {Sq(3, 8), G}},
     0,
     Sq(5, 9),
     Sq(4, 8),
     false,
     kNone,
     "▲４八金上"},
    {"gold sideways while the other comes up",
     {{Sq(5, 9), G}, {Sq(3, 8), G}},
     0,
     Sq(3, 8),
     Sq(4, 8),
     false,
     kNone,
     "▲４八金寄"},
    {"gold sideways from the right, other on the left",
     {{Sq(3, 8), G}, {Sq(5, 8), G}},
     0,
     Sq(3, 8),
     Sq(4, 8),
     false,
     kNone,
     "▲４八金右"},
    {"gold sideways from the left, other on the right",
     {{Sq(3, 8), G}, {Sq(5, 8), G}},
     0,
     Sq(5, 8),
     Sq(4, 8),
     false,
     kNone,
     "▲４八金左"},
    {"gold straight back",
     {{Sq(4, 7), G}, {Sq(3, 8), G}},
     0,
     Sq(4, 7),
     Sq(4, 8),
     false,
     kNone,
     "▲４八金引"},
    {"tokin up from the left",
     {{Sq(5, 4), T}, {Sq(4, 4), T}},
     0,
     Sq(5, 4),
     Sq(4, 3),
     false,
     kNone,
     "▲４三と左"},
    {"promoted silver straight ahead",
     {{Sq(4, 4), PS}, {Sq(5, 4), PS}},
     0,
     Sq(4, 4),
     Sq(4, 3),
     false,
     kNone,
     "▲４三成銀直"},
    {"promoted knight beside a gold is alone",
     {{Sq(4, 4), kPromotedKnight}, {Sq(5, 4), G}},
     0,
     Sq(4, 4),
     Sq(4, 3),
     false,
     kNone,
     "▲４三成桂"},
    {"promoted lance sideways",
     {{Sq(5, 3), kPromotedLance}, {Sq(4, 4), kPromotedLance}},
     0,
     Sq(5, 3),
     Sq(4, 3),
     false,
     kNone,
     "▲４三成香寄"},

    // Knights.
    {"knight from the right",
     {{Sq(2, 5), N}, {Sq(4, 5), N}},
     0,
     Sq(2, 5),
     Sq(3, 3),
     false,
     kNone,
     "▲３三桂右不成"},
    {"knight from the left",
     {{Sq(2, 5), N}, {Sq(4, 5), N}},
     0,
     Sq(4, 5),
     Sq(3, 3),
     false,
     kNone,
     "▲３三桂左不成"},
    {"knight promoting",
     {{Sq(2, 5), N}, {Sq(4, 5), N}},
     0,
     Sq(4, 5),
     Sq(3, 3),
     true,
     kNone,
     "▲３三桂左成"},
    {"knight on the edge file",
     {{Sq(1, 5), N}, {Sq(3, 5), N}},
     0,
     Sq(3, 5),
     Sq(2, 3),
     false,
     kNone,
     "▲２三桂左不成"},

    // Rooks.
    {"rook sideways from the left",
     {{Sq(9, 5), R}, {Sq(1, 5), R}},
     0,
     Sq(9, 5),
     Sq(5, 5),
     false,
     kNone,
     "▲５五飛左"},
    {"rook sideways from the right",
     {{Sq(9, 5), R}, {Sq(1, 5), R}},
     0,
     Sq(1, 5),
     Sq(5, 5),
     false,
     kNone,
     "▲５五飛右"},
    {"rook sideways, other on another rank",
     {{Sq(8, 8), R}, {Sq(5, 2), R}},
     0,
     Sq(8, 8),
     Sq(5, 8),
     false,
     kNone,
     "▲５八飛寄"},
    {"rook forward, other on the destination's rank",
     {{Sq(2, 8), R}, {Sq(5, 5), R}},
     0,
     Sq(2, 8),
     Sq(2, 5),
     false,
     kNone,
     "▲２五飛行"},
    {"rook back, other on the destination's rank",
     {{Sq(2, 4), R}, {Sq(5, 6), R}},
     0,
     Sq(2, 4),
     Sq(2, 6),
     false,
     kNone,
     "▲２六飛引"},
    {"rook forward, other reaching only through the vacated square",
     {{Sq(2, 8), R}, {Sq(2, 9), R}},
     0,
     Sq(2, 8),
     Sq(2, 4),
     false,
     kNone,
     "▲２四飛"},
    {"rook sideways, other behind it on the same rank",
     {{Sq(2, 5), R}, {Sq(1, 5), R}},
     0,
     Sq(2, 5),
     Sq(5, 5),
     false,
     kNone,
     "▲５五飛"},

    // Bishops.
    {"bishops up, from the left",
     {{Sq(7, 7), B}, {Sq(3, 7), B}},
     0,
     Sq(7, 7),
     Sq(5, 5),
     false,
     kNone,
     "▲５五角左"},
    {"bishops up, from the right",
     {{Sq(7, 7), B}, {Sq(3, 7), B}},
     0,
     Sq(3, 7),
     Sq(5, 5),
     false,
     kNone,
     "▲５五角右"},
    {"bishop up, other ahead",
     {{Sq(7, 7), B}, {Sq(1, 1), B}},
     0,
     Sq(7, 7),
     Sq(5, 5),
     false,
     kNone,
     "▲５五角行"},
    {"bishop back, other behind",
     {{Sq(2, 4), B}, {Sq(7, 9), B}},
     0,
     Sq(2, 4),
     Sq(5, 7),
     false,
     kNone,
     "▲５七角引"},
    {"bishops back, from the right",
     {{Sq(2, 4), B}, {Sq(8, 4), B}},
     0,
     Sq(2, 4),
     Sq(5, 7),
     false,
     kNone,
     "▲５七角右"},
    {"bishop back from the zone may promote",
     {{Sq(2, 2), B}},
     0,
     Sq(2, 2),
     Sq(5, 5),
     false,
     kNone,
     "▲５五角不成"},

    // Dragons.
    {"dragon straight back, other steps back from the right",
     {{Sq(5, 2), D}, {Sq(4, 4), D}},
     0,
     Sq(5, 2),
     Sq(5, 5),
     false,
     kNone,
     "▲５五龍左"},
    {"dragon steps back, other comes straight back",
     {{Sq(5, 2), D}, {Sq(4, 4), D}},
     0,
     Sq(4, 4),
     Sq(5, 5),
     false,
     kNone,
     "▲５五龍右"},
    {"dragon straight back, other sideways",
     {{Sq(5, 2), D}, {Sq(8, 5), D}},
     0,
     Sq(5, 2),
     Sq(5, 5),
     false,
     kNone,
     "▲５五龍引"},
    {"dragon straight ahead, other steps up",
     {{Sq(5, 8), D}, {Sq(4, 6), D}},
     0,
     Sq(5, 8),
     Sq(5, 5),
     false,
     kNone,
     "▲５五龍直"},
    {"dragon steps up from the right, other straight ahead",
     {{Sq(5, 8), D}, {Sq(4, 6), D}},
     0,
     Sq(4, 6),
     Sq(5, 5),
     false,
     kNone,
     "▲５五龍右"},
    {"dragon straight ahead, other sideways",
     {{Sq(5, 8), D}, {Sq(1, 5), D}},
     0,
     Sq(5, 8),
     Sq(5, 5),
     false,
     kNone,
     "▲５五龍行"},
    {"dragon sideways from the left",
     {{Sq(9, 5), D}, {Sq(1, 5), D}},
     0,
     Sq(9, 5),
     Sq(5, 5),
     false,
     kNone,
     "▲５五龍左"},
    {"dragon sideways, other on the file",
     {{Sq(9, 5), D}, {Sq(5, 1), D}},
     0,
     Sq(9, 5),
     Sq(5, 5),
     false,
     kNone,
     "▲５五龍寄"},
    {"dragon steps up, other ahead",
     {{Sq(4, 6), D}, {Sq(5, 1), D}},
     0,
     Sq(4, 6),
     Sq(5, 5),
     false,
     kNone,
     "▲５五龍行"},

    // Horses.
    {"horse up, other ahead",
     {{Sq(8, 8), H}, {Sq(1, 1), H}},
     0,
     Sq(8, 8),
     Sq(5, 5),
     false,
     kNone,
     "▲５五馬行"},
    {"horse steps straight ahead, other up the diagonal",
     {{Sq(5, 6), H}, {Sq(7, 7), H}},
     0,
     Sq(5, 6),
     Sq(5, 5),
     false,
     kNone,
     "▲５五馬直"},
    {"horse up from the left, other straight behind",
     {{Sq(5, 6), H}, {Sq(7, 7), H}},
     0,
     Sq(7, 7),
     Sq(5, 5),
     false,
     kNone,
     "▲５五馬左"},
    {"horse up from the right, other straight behind",
     {{Sq(5, 6), H}, {Sq(3, 7), H}},
     0,
     Sq(3, 7),
     Sq(5, 5),
     false,
     kNone,
     "▲５五馬右"},
    {"horses up, from the right",
     {{Sq(3, 7), H}, {Sq(7, 7), H}},
     0,
     Sq(3, 7),
     Sq(5, 5),
     false,
     kNone,
     "▲５五馬右"},
    {"horses up, from the left",
     {{Sq(3, 7), H}, {Sq(7, 7), H}},
     0,
     Sq(7, 7),
     Sq(5, 5),
     false,
     kNone,
     "▲５五馬左"},
    {"horse back, other behind",
     {{Sq(3, 3), H}, {Sq(5, 6), H}},
     0,
     Sq(3, 3),
     Sq(5, 5),
     false,
     kNone,
     "▲５五馬引"},
    {"horse steps straight back, other down the diagonal from the right",
     {{Sq(5, 4), H}, {Sq(3, 3), H}},
     0,
     Sq(5, 4),
     Sq(5, 5),
     false,
     kNone,
     "▲５五馬左"},
    {"horse back from the right, other straight ahead",
     {{Sq(5, 4), H}, {Sq(3, 3), H}},
     0,
     Sq(3, 3),
     Sq(5, 5),
     false,
     kNone,
     "▲５五馬右"},
    {"horse back from the left, other straight ahead",
     {{Sq(5, 4), H}, {Sq(7, 3), H}},
     0,
     Sq(7, 3),
     Sq(5, 5),
     false,
     kNone,
     "▲５五馬左"},
    {"horse sideways, other on another rank",
     {{Sq(4, 5), H}, {Sq(7, 7), H}},
     0,
     Sq(4, 5),
     Sq(5, 5),
     false,
     kNone,
     "▲５五馬寄"},
    {"horse sideways from the right, other on the rank",
     {{Sq(4, 5), H}, {Sq(6, 5), H}},
     0,
     Sq(4, 5),
     Sq(5, 5),
     false,
     kNone,
     "▲５五馬右"},

    // Pieces that never get a position word.
    {"lance with another reaching through the vacated square",
     {{Sq(1, 9), L}, {Sq(1, 5), L}},
     0,
     Sq(1, 5),
     Sq(1, 3),
     false,
     kNone,
     "▲１三香不成"},
    {"lance to the last rank must promote",
     {{Sq(1, 5), L}},
     0,
     Sq(1, 5),
     Sq(1, 1),
     true,
     kNone,
     "▲１一香成"},
    {"king", {{Sq(5, 9), kKing}}, 0, Sq(5, 9), Sq(4, 8), false, kNone, "▲４八玉"},
    {"pawn not promoting", {{Sq(2, 4), P}}, 0, Sq(2, 4), Sq(2, 3), false, kNone, "▲２三歩不成"},
    {"pawn promoting", {{Sq(2, 4), P}}, 0, Sq(2, 4), Sq(2, 3), true, kNone, "▲２三歩成"},
    {"pawn outside the zone", {{Sq(2, 7), P}}, 0, Sq(2, 7), Sq(2, 6), false, kNone, "▲２六歩"},

    // Drops.
    {"bishop drop another bishop could reach",
     {{Sq(1, 1), B}},
     B,
     Drop(B),
     Sq(5, 5),
     false,
     kNone,
     "▲５五角打"},
    {"bishop drop no bishop reaches",
     {{Sq(1, 2), B}},
     B,
     Drop(B),
     Sq(5, 5),
     false,
     kNone,
     "▲５五角"},
    {"bishop drop a horse could reach",
     {{Sq(1, 1), H}},
     B,
     Drop(B),
     Sq(5, 5),
     false,
     kNone,
     "▲５五角"},
    {"gold drop beside a gold", {{Sq(4, 9), G}}, G, Drop(G), Sq(4, 8), false, kNone, "▲４八金打"},
    {"pawn drop gets no promotion word",
     {{Sq(1, 4), P}},
     P,
     Drop(P),
     Sq(2, 3),
     false,
     kNone,
     "▲２三歩"},
    {"drop that a gote piece of the kind reaches",
     {{Sq(4, 7), gG}},
     G,
     Drop(G),
     Sq(4, 8),
     false,
     kNone,
     "▲４八金"},

    // The same square as the move before.
    {"capture on the square of the move before",
     {{Sq(3, 9), S}, {Sq(4, 8), gP}},
     0,
     Sq(3, 9),
     Sq(4, 8),
     false,
     Sq(4, 8),
     "▲同　銀"},
    {"同 with a position word",
     {{Sq(5, 9), G}, {Sq(4, 9), G}, {Sq(4, 8), gS}},
     0,
     Sq(5, 9),
     Sq(4, 8),
     false,
     Sq(4, 8),
     "▲同　金左"},
    {"move before went elsewhere",
     {{Sq(3, 9), S}},
     0,
     Sq(3, 9),
     Sq(4, 8),
     false,
     Sq(4, 7),
     "▲４八銀"},
    {"同 with promotion",
     {{Sq(2, 4), P}, {Sq(2, 3), gP}},
     0,
     Sq(2, 4),
     Sq(2, 3),
     true,
     Sq(2, 3),
     "▲同　歩成"},
};

// The fixture holds no state and needs no setup, because Notate replaces CurrentPos completely for
// each case. The cases can therefore run in any order.
class NotationTable : public testing::TestWithParam<NotationCase> {};

TEST_P(NotationTable, Sente) {
    const NotationCase& c = GetParam();
    const std::string text = Notate(c, false);
    // The comparison is made on Shift-JIS bytes, with the UTF-8 literal converted first, so a
    // wrong encoding fails as well as a wrong word.
    EXPECT_EQ(plat::Sjis(c.expected), text) << Utf8(text.c_str());
}

// The same position turned, played by gote: the same words, seen from gote.
TEST_P(NotationTable, GoteOnTheTurnedBoard) {
    const NotationCase& c = GetParam();
    const std::string text = Notate(c, true);
    // The expected text is derived from sente's and not written a second time, so a new row is
    // checked for both sides without further work.
    const std::string expected = TurnedText(c.expected);
    EXPECT_EQ(plat::Sjis(expected), text) << Utf8(text.c_str()) << " expected " << expected;
}

// GoogleTest accepts only letters, digits and underscores in these names, so the row's descriptive
// name cannot be used and its index stands in. Adding a row in the middle shifts the numbers of
// the rows after it.
INSTANTIATE_TEST_SUITE_P(Cases, NotationTable, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<NotationCase>& param_info) {
                             return "case" + std::to_string(param_info.index);
                         });

// Gote's pieces on the same squares as sente's (not turned): the words come out mirrored,
// since gote's right is the file-9 side.
TEST(Notation, GoteWordsAreSeenFromGote) {
    // Both rooks move sideways to 5五, so only the side word can tell them apart. The rook on file
    // 9 is 左 when sente plays it, as in the table, and must be 右 here.
    struct {
        int from;
        const char* expected;
    } rooks[] = {{Sq(9, 5), "△５五飛右"}, {Sq(1, 5), "△５五飛左"}};
    for (const auto& r : rooks) {
        // The position is set up again for each rook, because ApplyMove has changed the shared
        // one.
        CurrentPos = PosWith({{Sq(9, 5), kGoteBit | R}, {Sq(1, 5), kGoteBit | R}});
        // A board move carries the side bit in its piece, unlike the drop further down. The casts
        // are needed because braces do not allow an int variable to narrow to a byte.
        Move m{uint8_t(r.from), uint8_t(kGoteBit | R), Sq(5, 5), kNoCapture};
        ApplyMove(&m);
        char field[kNotationFieldBytes];
        FormatMoveNotation(m, nullptr, kGoteToMove, field);
        // Reading the field as a C string relies on the NUL after the text, which fits because the
        // text is limited to 14 of the 15 bytes.
        EXPECT_EQ(plat::Sjis(r.expected), std::string(field)) << Utf8(field);
    }
    // A gote silver on 3二 takes on 2三 after a move there: 同; as the first move: the square.
    for (bool first : {false, true}) {
        CurrentPos = PosWith({{Sq(3, 2), gS}, {Sq(2, 3), P}});
        Move m{Sq(3, 2), uint8_t(gS), Sq(2, 3), P};
        ApplyMove(&m);
        // The earlier move ends on 2三, the square that the silver takes on. Only passing or
        // withholding it differs between the two rounds; the position and the move are the same.
        const Move prev{Sq(2, 4), P, Sq(2, 3), kNoCapture};
        char field[kNotationFieldBytes];
        FormatMoveNotation(m, first ? nullptr : &prev, kGoteToMove, field);
        // Neither text ends in 不成, since ranks 2 and 3 are outside gote's zone. The same squares
        // would call for it if a sente silver moved between them.
        EXPECT_EQ(plat::Sjis(first ? "△２三銀" : "△同　銀"), std::string(field)) << Utf8(field);
    }
    // A gote pawn in gote's zone, and a gote drop with 打.
    CurrentPos = PosWith({{Sq(5, 6), gP}});
    // Gote's zone is ranks 7 to 9, so the step from rank 6 to rank 7 enters it, and staying
    // unpromoted has to be written.
    Move pawn{Sq(5, 6), uint8_t(gP), Sq(5, 7), kNoCapture};
    ApplyMove(&pawn);
    char field[kNotationFieldBytes];
    FormatMoveNotation(pawn, nullptr, kGoteToMove, field);
    EXPECT_EQ(plat::Sjis("△５七歩不成"), std::string(field)) << Utf8(field);

    CurrentPos = PosWith({{Sq(6, 1), gG}});
    // PosWith is given only pieces on the board, so the gold to be dropped is put into gote's hand
    // separately.
    CurrentPos.hands[HandIndex(kGold, true)] = 1;
    // Gote is named by the drop base alone; the piece is the bare kind without the side bit.
    Move drop{uint8_t(kGoteDropBase + kGold), kGold, Sq(6, 2), kNoCapture};
    ApplyMove(&drop);
    // The dropped gold must stand on the board with gote's bit although the move does not carry
    // it. The test stops here if it does not, since the text below would then be made from the
    // wrong position.
    ASSERT_EQ(gG, CurrentPos.board[Sq(6, 2)]);
    // The gold on 6一 could have stepped to 6二, which is straight ahead for gote, so the drop has
    // to be marked.
    FormatMoveNotation(drop, nullptr, kGoteToMove, field);
    EXPECT_EQ(plat::Sjis("△６二金打"), std::string(field)) << Utf8(field);
}

TEST(Notation, WordTablesHoldTheirCharacters) {
    // The order is that of the table's indices, so two swapped entries fail even though every
    // character is present.
    const char* marks[] = {"△", "▲", "成", "打"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(plat::Sjis(marks[i]),
                  std::string(reinterpret_cast<const char*>(NotationMarks[i])));
        // Each mark takes two bytes and the rest of its entry is zero. The string comparison ends
        // at the first zero, so the byte after that needs its own check.
        EXPECT_EQ(0, NotationMarks[i][2]);
        EXPECT_EQ(0, NotationMarks[i][3]);
    }
    const char* words[] = {"行", "直", "寄", "引", "右", "不", "上", "左", "　", "同", "と",
                           "香", "桂", "銀", "馬", "龍", "歩", "金", "角", "飛", "玉"};
    // This has to stop the test on a mismatch, because the loop runs to kNotationWordCount and
    // would read past the end of words if that were larger.
    ASSERT_EQ(std::size(words), size_t(kNotationWordCount));
    for (int i = 0; i < kNotationWordCount; ++i) {
        EXPECT_EQ(plat::Sjis(words[i]),
                  std::string(reinterpret_cast<const char*>(NotationWords[i])))
            << words[i];
        EXPECT_EQ(0, NotationWords[i][3]);
    }
    const char* digits[] = {"１", "２", "３", "４", "５", "６", "７", "８", "９"};
    const char* ranks[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九"};
    // Both tables start at 1 with index 0, so file or rank n is entry n - 1.
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(plat::Sjis(digits[i]), std::string(reinterpret_cast<const char*>(FileDigits[i])));
        EXPECT_EQ(plat::Sjis(ranks[i]), std::string(reinterpret_cast<const char*>(RankKanji[i])));
    }
}

TEST(Notation, PieceNamesIgnoreSideAndPromotionFlag) {
    // The index is the piece code without side or flag. Codes 8 and 11 have no name and must
    // append nothing.
    const char* names[16] = {"玉", "飛", "角", "金", "銀",   "桂",   "香",   "歩",
                             "",   "龍", "馬", "",   "成銀", "成桂", "成香", "と"};
    for (int code = 0; code < 16; ++code) {
        // The four values are every combination of side bit and promotion flag, so each name is
        // asked for four times and must come out the same.
        for (int extra : {0, int(kGoteBit), int(kPromoteFlag), int(kGoteBit | kPromoteFlag)}) {
            char buf[8];
            // The filler makes a terminating NUL visible if one is written. The longest names take
            // 4 bytes, so the byte after the name is still inside the buffer.
            std::memset(buf, 'x', sizeof buf);
            // The function returns the position after the last byte written, which lets a caller
            // append the next part there. For a code without a name it returns buf itself.
            char* end = AppendPieceName(code | extra, buf);
            const std::string expected = plat::Sjis(names[code]);
            EXPECT_EQ(expected.size(), size_t(end - buf)) << code << " " << extra;
            EXPECT_EQ(expected, std::string(buf, size_t(end - buf)));
            EXPECT_EQ('x', *end) << "no NUL is written";
        }
    }
}

TEST(Notation, PiecesReachingASquareKeepTheAttackerOrderAndTheExactCode) {
    // Around 5五: sente golds on 5六, 6五 and 4四 (a gold cannot go diagonally back from 4四),
    // a silver on 6六, a promoted silver on 4五, a gote gold on 6四, and a sente rook on 5九
    // behind the gold on 5六.
    CurrentPos = PosWith({{Sq(5, 6), G},
                          {Sq(4, 4), G},
                          {Sq(6, 5), G},
                          {Sq(6, 6), S},
                          {Sq(4, 5), PS},
                          {Sq(6, 4), gG},
                          {Sq(5, 9), R}});
    uint8_t out[11];
    // The filler is neither zero nor one of the expected squares, so the zero that ends the list
    // must really have been written. The buffer is not refilled between calls, so each later check
    // also shows that the previous result was replaced.
    std::memset(out, 0xAA, sizeof out);
    EXPECT_EQ(2, FindPiecesReaching(Sq(5, 5), G, out));
    EXPECT_EQ(Sq(5, 6), out[0]);  // found behind (direction back) before the side (left)
    EXPECT_EQ(Sq(6, 5), out[1]);
    // The list ends with 0, which is no square of the board, so it can be walked without the
    // returned count.
    EXPECT_EQ(0, out[2]);
    // The promoted silver moves like a gold but has its own code: it was not among the two golds
    // above, and the golds are not counted here.
    EXPECT_EQ(1, FindPiecesReaching(Sq(5, 5), PS, out));
    EXPECT_EQ(Sq(4, 5), out[0]);
    // The pattern is turned for gote. From 6四, the square 5五 is diagonally forward for gote, which
    // a gold can do; for a sente gold it would be diagonally back, which it cannot.
    EXPECT_EQ(1, FindPiecesReaching(Sq(5, 5), gG, out));
    EXPECT_EQ(Sq(6, 4), out[0]);
    EXPECT_EQ(0, FindPiecesReaching(Sq(5, 5), R, out)) << "the gold on 5六 blocks the rook";
    // An empty result still writes the ending 0, here over the 6四 left by the call before.
    EXPECT_EQ(0, out[0]);
    // After a move the origin is empty: a rook behind the vacated square counts.
    CurrentPos = PosWith({{Sq(2, 9), R}, {Sq(2, 4), R}});
    // The rook standing on the target square itself is not counted, though it has the same code.
    // Only the one on 2九 is, as ranks 8 to 5 of the file are empty.
    EXPECT_EQ(1, FindPiecesReaching(Sq(2, 4), R, out));
    EXPECT_EQ(Sq(2, 9), out[0]);
}

}  // namespace
