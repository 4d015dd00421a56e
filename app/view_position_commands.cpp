// The position commands of the board menu: flipping the display, the even-game and the
// mate-problem set-ups, exchanging the sides, and the record's question before a set-up.
#include "app/core/record.h"
#include "app/framework.h"
#include "app/game_state.h"
#include "app/view.h"
#include "rules/game_globals.h"
#include "rules/position.h"

namespace {

bool RecordHoldsAMove() {
    return RecordPtr && RecordPtr[1].move.from != 0;
}

}  // namespace

bool CSumrekaiView::AskAndClearRecord() {
    if (RecordHoldsAMove() &&
        AppMessageBox("棋譜がなくなります。", plat::Buttons::OkCancel) != plat::kOk)
        return false;
    ClearRecord();
    return true;
}

void CSumrekaiView::OnBoardFlip() {
    FlipBoard();
}

// The hands, and the piece box of board editing, which the set-ups fill: the record's clearing
// has just restored the lower left panel, where the box lies.
void CSumrekaiView::RedrawHandsAndBox() {
    for (int k = 1; k <= 7; ++k) {
        RedrawCell(kSenteDropBase + k);
        RedrawCell(kGoteDropBase + k);
    }
    DrawPieceBox();
}

void CSumrekaiView::OnBoardEven() {
    RunningClock = nullptr;
    SetMode(MODE_EDIT);
    SetupEvenGame();
    RedrawHandsAndBox();
    SideToMove = kSenteToMove;
    DrawTurnIndicator();
}

void CSumrekaiView::OnTsumeSetup() {
    RunningClock = nullptr;
    if (!AskAndClearRecord()) return;
    SetMode(MODE_EDIT);
    SetupMateProblem();
    RedrawAllCells();
    RedrawHandsAndBox();
    SideToMove = kSenteToMove;
    DrawTurnIndicator();
}

void CSumrekaiView::OnBoardExchange() {
    if (!AskAndClearRecord()) return;
    RotatePosition();
    RedrawAllCells();
    // The record's clearing restored the lower left panel: in board editing the box lies there.
    if (GameMode == MODE_EDIT) DrawPieceBox();
}
