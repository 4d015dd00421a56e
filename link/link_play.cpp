/*
 * Hooks link play into the application, with the port's open state deciding whether entering,
 * resigning and leaving a game reach the partner at all.
 */
#include "link/link_play.h"

#include "app/core/modes.h"
#include "app/game_hooks.h"
#include "app/link_hooks.h"
#include "app/view.h"
#include "link/link_state.h"
#include "link/link_ui.h"
#include "link/receiver.h"
#include "link/serial_port.h"

namespace {

void EnterGame() {
    if (CommPortIsOpen()) OpenChatWindow();
}

void SendMove(const Move* m) {
    if (CSumrekaiView* view = LinkView()) view->SendMoveToRemote(m);
}

void SendResign() {
    if (CommPortIsOpen()) WriteCommBlock("%GIVEUP\n", 8);
}

}  // namespace

void LinkTimerStep(CSumrekaiView&) {
    // Anything but a finished chat text is left where it is, for ClassifyReceived in the turn loop
    // to pick up.
    if (ReceiveBytes() != kReceiveChat) return;
    ResetReceiveBuffer();
    OpenChatWindow();
    DeliverChatText(ChatText);
}

void EndLinkSession() {
    // Leaving the game and destroying the view both lead here; once the port is closed, a second
    // call sends nothing.
    if (!CommPortIsOpen()) return;
    WriteCommBlock("%CHUDAN\n", 8);
    CloseComm();
    CloseChatWindow();
}

void InstallLinkPlay() {
    LinkLeaveGameHook = EndLinkSession;
    LinkEnterGameHook = EnterGame;
    LinkViewDestroyHook = EndLinkSession;
    LinkTimerReceiveHook = LinkTimerStep;
    LinkViewCommandsHook = AddLinkCommands;
    LinkConnectHook = ConnectToPartner;
    LinkPartnerTurnHook = PartnerTurn;
    LinkSendMoveHook = SendMove;
    LinkSendResignHook = SendResign;
}
