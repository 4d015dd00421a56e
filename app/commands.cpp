// The game and board commands that act at once: resigning and interrupting the game, the voice
// and byoyomi switches, the replay, the side to move, board editing; and the cursor over the
// view while the computer thinks.
#include "app/app.h"
#include "app/command_state.h"
#include "app/core/command_rules.h"
#include "app/framework.h"
#include "app/game_hooks.h"
#include "app/game_state.h"
#include "app/view.h"
#include "rules/game_globals.h"
#include "rules/position.h"

void CSumrekaiView::OnGameResign() {
    ClockHold hold;
    if (AppMessageBox("投了しますか？", plat::Buttons::OkCancel) != plat::kOk) return;
    hold.Release();
    // The result's announcement pumps messages: until the game has ended no command may start
    // another resignation, take-back or game.
    InputEnabled = 0;
    if (LinkSendResignHook) LinkSendResignHook();
    EnableCloseBox(0);
    AnnounceResult();
    TakeBackAllowed = 0;
    SetMode(MODE_IDLE);
    InputEnabled = 1;
}

void CSumrekaiView::OnGameInterrupt() {
    RunningClock = nullptr;
    SetMode(MODE_IDLE);
}

void CSumrekaiView::OnOptionSound() {
    if (CSumrekaiApp* app = TheApp()) app->Sound = app->Sound != 1 ? 1 : 0;
}

void CSumrekaiView::OnByoyomiSente() {
    SenteByoyomi = SenteByoyomi != 1 ? 1 : 0;
}

void CSumrekaiView::OnByoyomiGote() {
    GoteByoyomi = GoteByoyomi != 1 ? 1 : 0;
}

void CSumrekaiView::OnReplay() {
    SetMode(MODE_REPLAY);
}

void CSumrekaiView::OnTurnSente() {
    SideToMove = kSenteToMove;
    DrawTurnIndicator();
}

void CSumrekaiView::OnTurnGote() {
    SideToMove = kGoteToMove;
    DrawTurnIndicator();
}

void CSumrekaiView::OnBoardEdit() {
    if (!AskAndClearRecord()) return;
    SideToMove = kSenteToMove;
    DrawTurnIndicator();
    SetMode(MODE_EDIT);
    // The record's clearing restored the lower left panel, where the box lies.
    DrawPieceBox();
}

bool CSumrekaiView::OnSetCursor() {
    const int32_t player = SideToMove == kSenteToMove ? SentePlayer : GotePlayer;
    if (GameMode == MODE_GAME && IsComputerPlayer(player)) {
        setCursor(WaitCursor);
        return true;
    }
    unsetCursor();
    return false;
}

void CSumrekaiView::enterEvent(QEnterEvent* e) {
    OnSetCursor();
    QWidget::enterEvent(e);
}
