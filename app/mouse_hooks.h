// The steps of mouse input that belong to the opening book's commands: the moves and panel
// buttons of the two book modes. Each points at the book commands' step (app/book_commands.cpp,
// book/formations.h); a test may point one elsewhere to watch the mouse alone. While a hook is
// null its step does nothing.
#pragma once

struct Move;
class CSumrekaiView;

// The book register mode, after a move of the book's side was recorded: stores the formation
// before the move with the move.
extern void (*RegisterFormationMoveHook)(const Move* m);
// Shows the side to move and the free formation entries of the slot being registered; returns
// their number.
extern int (*ShowFormationsLeftHook)();

// The book edit mode: the move the user has just made on the board, for the move tree.
extern void (*EnterBookEditMoveHook)(CSumrekaiView& view, const Move* m);

// The back and forward buttons of the panel in the two book modes.
extern void (*BookStepBackHook)(CSumrekaiView& view);
extern void (*BookStepForwardHook)(CSumrekaiView& view);
