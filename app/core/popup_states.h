// The view's right-click menu, which repeats the main menu: whether it opens at all, and which
// of its root entries are greyed by the game's state. The items inside each entry follow their
// update handlers as the entry opens, as in the main menu.
#pragma once
#include "app/core/command_rules.h"

// The root entries that can be greyed; "ﾌｧｲﾙ", "その他" and "?" always stay enabled. `turn` is
// the "手番" entry inside "盤設定".
struct PopupRootStates {
    bool game = true;    // "対局"
    bool board = true;   // "盤設定"
    bool turn = true;    // "手番"
    bool tsume = true;   // "詰将棋"
    bool replay = true;  // "棋譜再現", a command of its own in the root
    bool book = true;    // "定跡"
    friend bool operator==(const PopupRootStates&, const PopupRootStates&) = default;
};

// No menu in the busy and the automatic replay modes, nor in a game while the side to move is
// not a person; none either while the gate is shut (board input off, a panel action running, a
// piece dragged).
bool PopupMenuAllowed(const CommandState& s);

PopupRootStates PopupRootStatesFor(const CommandState& s);
