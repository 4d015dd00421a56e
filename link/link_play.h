// The game's link steps: what leaving and entering the game mode, the view's destruction and the
// game's other places do for link play. InstallLinkPlay sets them into the application; the
// program calls it once at start.
#pragma once

class CommandMap;
class CSumrekaiView;
struct CpuMoveResult;

void InstallLinkPlay();

// The link settings and chat commands with their update handlers, into the view's map.
void AddLinkCommands(CSumrekaiView& view, CommandMap& map);

// The receiver's step of the view's timer: reads waiting bytes; a finished chat text is shown in
// the chat window, which is opened first when it does not exist.
void LinkTimerStep(CSumrekaiView& view);

// The game start with a link side: opens the port and connects as the user chooses (dial, wait
// for a call, or the cable). 1 connected; 0 the game does not start (the port is closed again).
int ConnectToPartner(CSumrekaiView& view);
// The partner's turn: waits for what the partner sends. kPartnerMove with the partner's move,
// checked against the rules, in *turnMove; kPartnerWaitAgain after a chat text; kPartnerGameOver
// when the game has ended (a data error, a suspension, the partner's resignation, the user's
// stop: the clock stopped, the user told, the game mode left).
int PartnerTurn(CSumrekaiView& view, CpuMoveResult* turnMove);

// Tells the partner that the game is over ("%CHUDAN" and LF), closes the port and the chat
// window; nothing while the port is closed.
void EndLinkSession();
