#include "app/mouse_hooks.h"

#include "app/book_commands.h"
#include "app/game_state.h"
#include "app/view.h"
#include "book/formations.h"

// The book's own steps; a test may put others in their place to watch the mouse alone.
void (*RegisterFormationMoveHook)(const Move* m) = RegisterFormationMove;
int (*ShowFormationsLeftHook)() = ShowFormationsLeft;
void (*EnterBookEditMoveHook)(CSumrekaiView& view, const Move* m) = [](CSumrekaiView& view,
                                                                       const Move* m) {
    BookInputMove = *m;
    view.EnterBookEditMove();
};
void (*BookStepBackHook)(CSumrekaiView& view) = [](CSumrekaiView& view) { view.BookStepBack(); };
void (*BookStepForwardHook)(CSumrekaiView& view) = [](CSumrekaiView& view) {
    view.BookStepForward();
};
