// The side box right of the board (whose turn it is, who plays each side, both clocks and the
// last move), the lower left panel and the three status lines, drawn without a window: the
// view's members hand the canvas, the raw sheets and the game state to these functions.
//
// The box has two halves. The upper one belongs to the side shown at the top of the board and
// is drawn turned by 180 degrees, to be read from the far side of the table; the lower one
// belongs to the side shown at the bottom (sente unless the board is flipped) and is upright.
// Every item is drawn over the background: its rectangle is restored first, then the glyphs
// are drawn with a shadow (colour 0 one pixel right of and below, then the item's colour).
//
// Values that choose a glyph are checked first: a clock text that is not "HH:MM:SS" in digits
// with at most 59 in the minutes and seconds, a player kind that is none, a move number outside
// 1 to 999 or a destination that is no board square draws nothing of that item.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/core/board_canvas.h"
#include "app/core/player_types.h"
#include "rules/types.h"

struct RecordEntry;

namespace panels {

// The raw sheets the side box draws from (105 to 108).
struct PanelSheets {
    draw::Sheet coords;   // 105: file and rank glyphs, 成, 打, 手
    draw::Sheet turn;     // 106: 後手, 先手
    draw::Sheet players;  // 107: the player kinds
    draw::Sheet digits;   // 108: the move-number digits
};

// Palette entries of the side box.
inline constexpr int kShadowColour = 0;
inline constexpr int kTextColour = 15;
inline constexpr int kToMoveColour = 34;  // yellow: the side to move

// Both turn glyphs, the one of the side to move in yellow.
void DrawTurnGlyphs(draw::BoardCanvas& canvas, const PanelSheets& sheets, bool flipped,
                    SideWord sideToMove);

// Both player-kind glyphs (the link partner's glyph is a blank one).
void DrawPlayerTypes(draw::BoardCanvas& canvas, const PanelSheets& sheets, bool flipped,
                     PlayerType sentePlayer, PlayerType gotePlayer);

// The player-kind glyph of a half; a value that is no player kind shows the person's.
int PlayerGlyph(PlayerType playerType, bool upperHalf);

// Clears both last-move areas, then draws the move number and the last move (entry
// `moveNumber` of `record`) in the half of the side that made it, which `sideToMove` names.
// `record` may be null (nothing is drawn but the clearing).
void DrawLastMovePanel(draw::BoardCanvas& canvas, const PanelSheets& sheets, bool flipped,
                       SideWord sideToMove, int moveNumber, const RecordEntry* record);
// The number and "手" in the lower (upright) or the upper (turned) half.
void DrawMoveNumber(draw::BoardCanvas& canvas, const PanelSheets& sheets, bool lowerHalf, int n);
// The piece before the move, its destination and the drop or promotion mark.
void DrawLastMove(draw::BoardCanvas& canvas, const PanelSheets& sheets, bool lowerHalf,
                  const Move& m);

// Both clock texts: the clock of the side at the bottom upright, the other turned.
void DrawClocks(draw::BoardCanvas& canvas, bool flipped, const char* senteClock,
                const char* goteClock);
// One clock text "HH:MM:SS" from 16 x 16 glyphs: base 60 upright, 120 turned; the first pair's
// glyph at (x - 16, y - 16), each next pair `step` pixels further, the colons 12 pixels after
// the first and the second pair.
void DrawClockText(draw::BoardCanvas& canvas, const char* text, int base, int step, int x, int y);
// The three two-digit numbers of a clock text (hours limited to 59, the glyph sets end there),
// or nothing when the text is not digits in "HH:MM:SS" form or its minutes or seconds pass 59.
std::optional<std::array<int, 3>> ClockPairs(const char* text);

// Restores the lower left panel (6, 210)-(114, 410), where the piece box of board editing lies.
void ClearLeftPanel(draw::BoardCanvas& canvas);

// What a status text does to the three lines, by its first character: "0" sets line 1 to the
// rest and blanks lines 2 and 3 (one blank each); "1" to "3" set that line alone; anything else
// changes no line. The digit itself is never shown.
struct StatusUpdate {
    std::array<std::optional<std::string>, 3> lines;
};
StatusUpdate StatusLinesFor(std::string_view utf8Text);

}  // namespace panels
