// Which commands of the menu, the toolbar, the accelerators and the pop-up menu are available.
//
// Two layers decide. First the gate: while the game cannot take a command (board input is
// switched off: the turn loop, a take-back, the capture flight of an entered move, a result
// being announced; a panel button's action runs: a replay step or run, a book step; a piece is
// being dragged), every command is greyed except those that only switch an option or show
// something (the voice, the two byoyomi switches, the chat window, the help, the about box and
// the compact window). The main frame asks the gate before any command target, view, frame and
// application alike. Then each command's own row, a function of the game's state.
//
// Everything here reads a CommandState that the caller takes from the game's globals, so the
// rules run without a window. Rows are grouped by the menu they belong to; a group adds its
// rows (and the fields of CommandState they read) without touching the others.
#pragma once
#include <cstdint>
#include <optional>

#include "app/core/game_modes.h"
#include "rules/types.h"

struct CommandState {
    GameModeValue mode = MODE_IDLE;
    SideWord sideToMove = kSenteToMove;
    int32_t sentePlayer = 0;  // PlayerType of each side
    int32_t gotePlayer = 1;
    int32_t moveNumber = 0;
    int takeBackAllowed = 1;
    // Board input accepted (1) or switched off (0).
    int inputEnabled = 1;
    // 0 while a panel button's action runs.
    int panelIdle = 1;
    // 1 while a piece is being dragged.
    int dragActive = 0;
    // The file menu: the record's entry 1 holds a move.
    bool recordHoldsMove = false;
    // Link play: the serial port is open.
    bool linkPortOpen = false;
    // The book learns in this game (BookLearning).
    int bookLearning = 0;
    // The options: the voice (the application's "Sound") and each side's byoyomi.
    int sound = 1;
    uint16_t senteByoyomi = 0;
    uint16_t goteByoyomi = 0;
};

// ---------------------------------------------------------------------------------------------
// Players. A player number outside 0 to 4 (a damaged record file, say) counts as a person.

constexpr bool IsComputerPlayer(int32_t player) {
    return player >= 1 && player <= 3;
}
constexpr bool IsLinkPlayer(int32_t player) {
    return player == 4;
}
constexpr bool IsHumanPlayer(int32_t player) {
    return !IsComputerPlayer(player) && !IsLinkPlayer(player);
}
// The player of the side to move and of the other side.
constexpr int32_t PlayerToMove(const CommandState& s) {
    return s.sideToMove == kSenteToMove ? s.sentePlayer : s.gotePlayer;
}
constexpr int32_t PlayerNotToMove(const CommandState& s) {
    return s.sideToMove == kSenteToMove ? s.gotePlayer : s.sentePlayer;
}
constexpr bool HumanToMove(const CommandState& s) {
    return IsHumanPlayer(PlayerToMove(s));
}

// ---------------------------------------------------------------------------------------------
// The gate.

// The gate is open: board input is on, no panel button's action runs and nothing is dragged.
// The pop-up menu opens only then.
bool BoardInputOpen(const CommandState& s);
// The commands that stay available while the gate is shut.
bool PassesShutGate(int id);
// False when the gate greys command `id` whatever its row says.
bool CommandGateOpen(int id, const CommandState& s);

// ---------------------------------------------------------------------------------------------
// The game menu.

// 32769 players: modes 0, 2, 4, 5, 6; mode 1 with a human to move.
bool GamePlayersEnabled(const CommandState& s);
// 32770 take back: mode 1, take-back allowed, at least two moves, a human to move and the
// opponent not the link partner.
bool GameTakebackEnabled(const CommandState& s);
// 32801 interrupt, 32774 resign: mode 1 with a human to move.
bool HumanTurnCommandEnabled(const CommandState& s);
// 32773 teach: mode 1, the book learning, at least one move, a human to move and the opponent
// not the link partner.
bool GameTeachEnabled(const CommandState& s);

// ---------------------------------------------------------------------------------------------
// The board and mate-problem menus and the replay.

// 32796 board edit, 32777 even game, 32778 mate-problem set-up, 32799 solve; 32797 and 32798
// the side to move: modes 0, 2 and 6.
bool BoardSetupCommandEnabled(const CommandState& s);
// 32779 exchange the sides: modes 0 and 2.
bool BoardExchangeEnabled(const CommandState& s);
// 32771 flip the display: modes 0 and 2; mode 1 with a human to move.
bool BoardFlipEnabled(const CommandState& s);
// 32785 replay: modes 0 and 2, when the record holds a move.
bool ReplayEnabled(const CommandState& s);
// 57665 exit: modes other than 1, 7 and 8; mode 1 with a human to move.
bool AppExitEnabled(const CommandState& s);

// ---------------------------------------------------------------------------------------------
// The file menu.

// 57600 new document, 57606 printer set-up, 57607 print, 57609 print preview: modes other than
// 1, 7 and 8, where the game, the busy state or the automatic replay holds the position (the new
// document's save question could save it turned).
bool FileCommandEnabled(const CommandState& s);
// 57601 open and 57616 to 57619 the recent files: as the new document, and not in modes 3 and 5
// either, whose place in the book belongs to the record on the board.
bool FileOpenEnabled(const CommandState& s);
// 57603 save, 57604 save as, 32808 comment, 32804 record print: as the new document, when the
// record holds a move.
bool RecordCommandEnabled(const CommandState& s);

// ---------------------------------------------------------------------------------------------
// The book menu.

// 32787 to 32791 (register, edit, delete, save, select): modes 0, 2, 4, 5, 6.
bool BookCommandEnabled(const CommandState& s);

// ---------------------------------------------------------------------------------------------
// Link play (commands on no menu, toolbar or key).

// 32803 link settings: every mode but 7 and 8.
bool LinkSettingsEnabled(const CommandState& s);
// 32811 chat window: the game mode with the serial port open.
bool LinkChatEnabled(const CommandState& s);

// ---------------------------------------------------------------------------------------------
// Every row together.

// What the rows give one command: whether it is enabled, and its check mark and text where the
// row sets them (the sides to move, the byoyomi switches, the voice item's text).
struct CommandRuling {
    bool ruled = false;  // false: no row here rules the command
    bool enabled = false;
    std::optional<bool> check;
    const char* text = nullptr;  // UTF-8
};
// The row of command `id` (the gate is not applied: the frame asks CommandGateOpen first).
CommandRuling RuleCommand(int id, const CommandState& s);
