// The game's link steps in the game start and the turn loop: connecting to the partner, the
// partner's turn, and the own moves and resignation going out.
#include "app/framework.h"
#include "app/game_hooks.h"
#include "app/game_state.h"
#include "app/view.h"
#include "link/core/receive.h"
#include "link/core/wire_codec.h"
#include "link/link_play.h"
#include "link/link_state.h"
#include "link/link_ui.h"
#include "link/modem.h"
#include "link/receiver.h"
#include "link/serial_port.h"
#include "rules/game_globals.h"
#include "rules/move_rules.h"
#include "rules/position.h"

namespace {

// The partner's line ends the game: the clock stops, the user is told, the game mode is left
// (which tells the partner and closes the port).
int EndGame(CSumrekaiView& view, const char* message) {
    RunningClock = nullptr;
    if (message) AppMessageBox(message);
    view.SetMode(MODE_IDLE);
    return kPartnerGameOver;
}

// Dialling or answering: the busy mode with the close box grey while the modem is talked to.
int ModemConnect(CSumrekaiView& view, bool dial) {
    view.SetMode(MODE_BUSY);
    if (!dial) ShowStatusText("0着信待機中です");
    view.EnableCloseBox(0);
    const int r = dial ? DialModem() : AnswerModem();
    view.EnableCloseBox(1);
    view.SetMode(MODE_IDLE);
    ShowStatusText("0 ");
    if (r == -1) {
        CloseComm();
        return 0;
    }
    ShowStatusText("0接続しました");
    return 1;
}

}  // namespace

int ConnectToPartner(CSumrekaiView& view) {
    // A game that is still running ends first, telling its partner, so that the new port is not
    // the one that the game's end then writes "%CHUDAN" to and closes.
    if (GameMode == MODE_GAME) view.SetMode(MODE_IDLE);
    if (OpenComm() != 1) return 0;
    switch (ChooseConnection()) {
        case kConnectDial:
            return ModemConnect(view, true);
        case kConnectWaitCall:
            return ModemConnect(view, false);
        case kConnectCrossCable:
            return 1;
        default:
            CloseComm();
            return 0;
    }
}

int PartnerTurn(CSumrekaiView& view, CpuMoveResult* turnMove) {
    ShowStatusText("2受信待機中です");
    switch (WaitForRemote()) {
        case kClassMove: {
            Move m{};
            const int decoded = view.ParseRemoteMove(&m);
            ResetReceiveBuffer();
            const bool sente = SideToMove == kSenteToMove;
            if (!decoded || (sente ? ValidateRemoteSenteMove(&m) : ValidateRemoteGoteMove(&m)) != 1)
                return EndGame(view, "データエラーです。\n受信待機を中断しました。");
            turnMove->move = m;
            return kPartnerMove;
        }
        case kClassChat:
            // As the timer does: the window opens first when it does not exist.
            OpenChatWindow();
            DeliverChatText(ChatText);
            return kPartnerWaitAgain;
        case kClassResign:
            // The side to move, the partner, has lost.
            view.AnnounceResult();
            TakeBackAllowed = 0;
            return EndGame(view, nullptr);
        case kClassSuspend:
            return EndGame(view, "中断コマンドを受信しました。");
        default:  // the user gave the wait up
            return EndGame(view, nullptr);
    }
}
