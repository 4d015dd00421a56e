// Whole-board redraws, flipping the display, and the two set-up positions.
#include "app/core/setups.h"
#include "app/game_state.h"
#include "app/view.h"
#include "rules/game_globals.h"
#include "rules/position.h"

void CSumrekaiView::RedrawAllCells() {
    for (int code = kFirstSquare; code <= kLastSquare; ++code) RedrawCell(code);
    for (int k = 1; k <= 7; ++k) RedrawCell(kSenteDropBase + k);
    for (int k = 1; k <= 7; ++k) RedrawCell(kGoteDropBase + k);
}

void CSumrekaiView::FlipBoard() {
    BoardFlipped = ~BoardFlipped;
    RedrawAllCells();
    DrawCoordinates();
    DrawPlayerTypes();
    // In a game this also names the side to move on the status line, as every turn does.
    DrawTurnIndicator();
    {
        ClockHold hold;
        DrawClocks();
        // The last move stays in the half of the side that made it.
        SideToMove = static_cast<SideWord>(~SideToMove);
        DrawLastMovePanel();
    }
    SideToMove = static_cast<SideWord>(~SideToMove);
    UpdateWindow();
}

void CSumrekaiView::SetupEvenGame() {
    BuildEvenGame(CurrentPos, PieceBox);
    RedrawAllCells();
    SideToMove = kSenteToMove;
    DrawTurnIndicator();
    ClearRecord();
    ResetClocks();
}

void CSumrekaiView::SetupMateProblem() {
    BuildMateProblem(CurrentPos, PieceBox);
}
