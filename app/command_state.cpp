/*
 * Gathers the game's globals and the view's and application's fields into one value, a snapshot
 * that later changes to the globals do not touch.
 */
#include "app/command_state.h"

#include "app/app.h"
#include "app/core/record.h"
#include "app/game_state.h"
#include "app/view.h"
#include "book/book_tree.h"
#include "rules/position.h"

CommandState CurrentCommandState() {
    CommandState s;
    s.mode = GameMode;
    s.sideToMove = SideToMove;
    s.sentePlayer = SentePlayer;
    s.gotePlayer = GotePlayer;
    s.moveNumber = MoveNumber;
    s.takeBackAllowed = TakeBackAllowed;
    s.inputEnabled = InputEnabled;
    const CSumrekaiView* view =
        ViewWindow ? dynamic_cast<const CSumrekaiView*>(ViewWindow) : nullptr;
    // Without a view of this class the panel counts as idle.
    s.panelIdle = view ? view->PanelIdle : 1;
    s.dragActive = DragActive;
    // Looks one entry past RecordPtr; a `from` of 0 there counts as no move.
    s.recordHoldsMove = RecordPtr && RecordPtr[1].move.from != 0;
    const CSumrekaiApp* app = TheApp();
    s.linkPortOpen = app && app->CommBlock && app->CommBlock->port != -1;
    s.bookLearning = BookLearning;
    s.sound = app ? app->Sound : 0;
    s.senteByoyomi = SenteByoyomi;
    s.goteByoyomi = GoteByoyomi;
    return s;
}
