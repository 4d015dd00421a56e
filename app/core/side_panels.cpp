/*
 * Paints the displays beside the board: turn words, player types, the last move and the clocks, at
 * fixed pixel positions. The upper half belongs to gote and uses turned glyphs, the lower to sente
 * with upright ones; flipped swaps the two sides. Old glyphs go when the background is restored,
 * which DrawMoveNumber, DrawLastMove and DrawClockText leave to their callers. Nothing is kept
 * between calls, so the state comes in as arguments. StatusLinesFor draws nothing and just sorts a
 * text into status lines.
 */
#include "app/core/side_panels.h"

#include "app/core/record.h"

namespace panels {

namespace {

using draw::BoardCanvas;

// Glyphs of sheet 105 used here.
constexpr int kMarkPromotes = 18;  // 成
constexpr int kMarkDrop = 19;      // 打
constexpr int kMoveWord = 20;      // 手
// Turn glyphs of sheet 106.
constexpr int kGoteWord = 0;
constexpr int kSenteWord = 1;
// 16 x 16 colons.
constexpr int kColonUpright = 140;
constexpr int kColonTurned = 141;

bool LowerHalfShows(bool flipped, bool sente) {
    return sente != flipped;
}

void ShadowedSmall(BoardCanvas& c, const PanelSheets& s, int x, int y, int glyph, int flags) {
    c.DrawSmallGlyph(x + 1, y + 1, glyph, kShadowColour, flags, s.coords);
    c.DrawSmallGlyph(x, y, glyph, kTextColour, flags, s.coords);
}

void ShadowedDigit(BoardCanvas& c, const PanelSheets& s, int x, int y, int digit, int turned) {
    c.DrawDigitGlyph(x + 1, y + 1, digit, kShadowColour, turned, s.digits);
    c.DrawDigitGlyph(x, y, digit, kTextColour, turned, s.digits);
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

}  // namespace

void DrawTurnGlyphs(BoardCanvas& canvas, const PanelSheets& sheets, bool flipped,
                    SideWord sideToMove) {
    const bool senteToMove = sideToMove == kSenteToMove;
    // The upper half: gote unless flipped; drawn turned.
    const bool upperSente = flipped;
    const int upperGlyph = upperSente ? kSenteWord : kGoteWord;
    // The upper side is to move when both flags agree: unflipped with gote to move both are false,
    // which gives the upper word kToMoveColour.
    const int upperColour = upperSente == senteToMove ? kToMoveColour : kTextColour;
    canvas.RestoreRect(578, 37, 591, 66);
    canvas.DrawTurnGlyph(579, 38, upperGlyph, kShadowColour, 1, sheets.turn);
    canvas.DrawTurnGlyph(578, 37, upperGlyph, upperColour, 1, sheets.turn);

    const bool lowerSente = !flipped;
    const int lowerGlyph = lowerSente ? kSenteWord : kGoteWord;
    const int lowerColour = lowerSente == senteToMove ? kToMoveColour : kTextColour;
    canvas.RestoreRect(489, 80, 502, 109);
    canvas.DrawTurnGlyph(490, 81, lowerGlyph, kShadowColour, 0, sheets.turn);
    canvas.DrawTurnGlyph(489, 80, lowerGlyph, lowerColour, 0, sheets.turn);
}

int PlayerGlyph(PlayerType playerType, bool upperHalf) {
    // The upper sheet half holds the turned glyphs: 0 blank, 1 CPU, 2 あなた; the lower one the
    // upright ones 3 to 5.
    const int base = upperHalf ? 0 : 3;
    // A number that names no player (from a damaged record file) counts as a person.
    switch (playerType) {
        case PLAYER_CPU1:
        case PLAYER_CPU2:
        case PLAYER_CPU3:
            return base + 1;
        case PLAYER_LINK:
            return base;
        default:
            return base + 2;
    }
}

void DrawPlayerTypes(BoardCanvas& canvas, const PanelSheets& sheets, bool flipped,
                     PlayerType sentePlayer, PlayerType gotePlayer) {
    const int upper = PlayerGlyph(flipped ? sentePlayer : gotePlayer, true);
    canvas.RestoreRect(537, 41, 578, 66);
    canvas.DrawPlayerGlyph(538, 42, upper, kShadowColour, sheets.players);
    canvas.DrawPlayerGlyph(537, 41, upper, kTextColour, sheets.players);
    const int lower = PlayerGlyph(flipped ? gotePlayer : sentePlayer, false);
    canvas.RestoreRect(502, 80, 543, 105);
    canvas.DrawPlayerGlyph(503, 81, lower, kShadowColour, sheets.players);
    canvas.DrawPlayerGlyph(502, 80, lower, kTextColour, sheets.players);
}

void DrawLastMovePanel(BoardCanvas& canvas, const PanelSheets& sheets, bool flipped,
                       SideWord sideToMove, int moveNumber, const RecordEntry* record) {
    // Cleared ahead of the checks below, so move number 0 or a null record leaves both halves
    // empty instead of showing an old move.
    canvas.RestoreRect(490, 16, 561, 41);
    canvas.RestoreRect(561, 17, 592, 30);
    canvas.RestoreRect(520, 108, 593, 133);
    canvas.RestoreRect(489, 119, 520, 132);
    canvas.DrawPieceOnBackground(501, 13, kEmpty);
    canvas.DrawPieceOnBackground(544, 95, kEmpty);
    if (moveNumber < 1 || moveNumber > kRecordMaxMoves || !record) return;
    // The panel lands in the half of the side passed in, so that must be the side whose move is
    // shown.
    const bool lower = LowerHalfShows(flipped, sideToMove == kSenteToMove);
    DrawMoveNumber(canvas, sheets, lower, moveNumber);
    DrawLastMove(canvas, sheets, lower, record[moveNumber].move);
}

void DrawMoveNumber(BoardCanvas& canvas, const PanelSheets& sheets, bool lowerHalf, int n) {
    if (n < 1 || n > kRecordMaxMoves) return;
    const int hundreds = n / 100, tens = n / 10 % 10, units = n % 10;
    if (lowerHalf) {
        // Leading zeros are left out by testing n, not the digit: 7 draws one digit, while 105
        // still draws its middle 0.
        if (n >= 100) ShadowedDigit(canvas, sheets, 489, 119, hundreds, 0);
        if (n >= 10) ShadowedDigit(canvas, sheets, 495, 119, tens, 0);
        ShadowedDigit(canvas, sheets, 501, 119, units, 0);
        ShadowedSmall(canvas, sheets, 507, 119, kMoveWord, 0);
    } else {
        // Turned by half a circle, the number runs leftwards, so the hundreds stand furthest right
        // and the word ends it at the left.
        if (n >= 100) ShadowedDigit(canvas, sheets, 585, 17, hundreds, 1);
        if (n >= 10) ShadowedDigit(canvas, sheets, 579, 17, tens, 1);
        ShadowedDigit(canvas, sheets, 573, 17, units, 1);
        ShadowedSmall(canvas, sheets, 561, 17, kMoveWord, draw::kSmallTurned);
    }
}

void DrawLastMove(BoardCanvas& canvas, const PanelSheets& sheets, bool lowerHalf, const Move& m) {
    // The piece as it stood before the move, without the side bit and the promotion flag.
    const int piece = Kind(m.piece);
    const bool onBoard = IsBoardSquare(m.to);
    // Squares run in rows of ten from 21: square 109 gives 88, hence file glyph 8 and rank glyph
    // 17, the last before kMarkPromotes. For a target off the board the results go unused.
    const int fileGlyph = (m.to - 21) % 10;
    const int rankGlyph = 9 + (m.to - 21) / 10;
    // A drop is tested before promotion, so a move gets at most one mark; moves that are neither
    // keep -1 and show none.
    int mark = -1;
    if (m.from > 110)
        mark = kMarkDrop;
    else if (m.piece >= kPromoteFlag)
        mark = kMarkPromotes;

    if (lowerHalf) {
        const int flags = draw::kSmallDouble;
        canvas.DrawPieceTransparent(544, 95, piece);
        if (onBoard) {
            ShadowedSmall(canvas, sheets, 520, 108, fileGlyph, flags);
            ShadowedSmall(canvas, sheets, 532, 108, rankGlyph, flags);
        }
        if (mark >= 0) ShadowedSmall(canvas, sheets, 580, 108, mark, flags);
    } else {
        const int flags = draw::kSmallDouble | draw::kSmallTurned;
        // The half decides the image, not the mover: on a flipped board sente's move is drawn up
        // here with kGoteBit too.
        canvas.DrawPieceTransparent(501, 13, piece | kGoteBit);
        if (onBoard) {
            ShadowedSmall(canvas, sheets, 548, 16, fileGlyph, flags);
            ShadowedSmall(canvas, sheets, 536, 16, rankGlyph, flags);
        }
        if (mark >= 0) ShadowedSmall(canvas, sheets, 490, 16, mark, flags);
    }
}

std::optional<std::array<int, 3>> ClockPairs(const char* text) {
    if (!text) return std::nullopt;
    // Nothing is read past the text's end.
    for (int i = 0; i < 8; ++i)
        if (text[i] == '\0') return std::nullopt;
    std::array<int, 3> n{};
    for (int pair = 0; pair < 3; ++pair) {
        // Characters 2 and 5 need only be present; which separators they are is not checked.
        const char hi = text[3 * pair], lo = text[3 * pair + 1];
        if (!IsDigit(hi) || !IsDigit(lo)) return std::nullopt;
        n[pair] = 10 * (hi - '0') + (lo - '0');
    }
    if (n[1] > 59 || n[2] > 59) return std::nullopt;
    // Hours are capped because a glyph run has 60 numbers: with base 60, 59 gives glyph 79,
    // whereas 60 would give 80, the first of the turned run.
    if (n[0] > 59) n[0] = 59;
    return n;
}

// The sign of step picks the direction: step 15 at x 561 puts the pairs at 545, 560 and 575 with
// colons 12 further on, and -15 runs leftwards with turned colons.
void DrawClockText(BoardCanvas& canvas, const char* text, int base, int step, int x, int y) {
    const auto pairs = ClockPairs(text);
    if (!pairs) return;
    const int colon = step > 0 ? kColonUpright : kColonTurned;
    const int dir = step > 0 ? 1 : -1;
    int px = x - 16;
    const int py = y - 16;
    for (int pair = 0; pair < 3; ++pair) {
        canvas.DrawGlyph16(px, py, base - 40 + (*pairs)[pair]);
        if (pair < 2) canvas.DrawGlyph16(px + 12 * dir, py, colon);
        px += step;
    }
}

void DrawClocks(BoardCanvas& canvas, bool flipped, const char* senteClock, const char* goteClock) {
    // The background is restored even if the text is then refused, so a null or malformed clock
    // shows as blank.
    canvas.RestoreRect(545, 80, 587, 92);
    DrawClockText(canvas, flipped ? goteClock : senteClock, 60, 15, 561, 96);
    canvas.RestoreRect(493, 54, 535, 66);
    DrawClockText(canvas, flipped ? senteClock : goteClock, 120, -15, 535, 66);
}

void ClearLeftPanel(BoardCanvas& canvas) {
    canvas.RestoreRect(6, 210, 114, 410);
}

// The first character picks the target: "2abc" puts "abc" in lines[1] and assigns no other line,
// while '0' fills the first and sets the other two to a single space.
StatusUpdate StatusLinesFor(std::string_view text) {
    StatusUpdate u;
    if (text.empty()) return u;
    const std::string rest(text.substr(1));
    switch (text.front()) {
        case '0':
            u.lines[0] = rest;
            u.lines[1].emplace(1, ' ');
            u.lines[2].emplace(1, ' ');
            break;
        case '1':
        case '2':
        case '3':
            u.lines[text.front() - '1'] = rest;
            break;
        default:
            break;
    }
    return u;
}

}  // namespace panels
