// The steps of a game that belong to link play. Each is a hook that the link sets; while a hook
// is null the game goes on without that step, as one in which the link partner cannot be
// reached (a game with a link side then does not start).
#pragma once
#include <cstdint>

struct CpuMoveResult;
struct Move;
class CSumrekaiView;

// The connection step of the game start with a link side: opens the port and lets the user
// connect (dial, wait for a call, or a direct cable). 1 connected: the game starts; 0 the game
// start ends (the port is closed again and any message has been shown).
extern int (*LinkConnectHook)(CSumrekaiView& view);

// The link partner's turn until it has sent something: kPartnerMove with the partner's move in
// `turnMove`, checked against the rules; kPartnerWaitAgain when the turn starts over (a chat
// text came in); kPartnerGameOver when the game has ended (the hook has stopped the clock,
// told the user and left the game mode).
enum PartnerTurnResult : int { kPartnerGameOver = 0, kPartnerMove = 1, kPartnerWaitAgain = 2 };
extern int (*LinkPartnerTurnHook)(CSumrekaiView& view, CpuMoveResult* turnMove);

// An own move just recorded (the side to move has changed): sent when the side now to move is
// the link partner.
extern void (*LinkSendMoveHook)(const Move* m);

// The user resigned: the partner is told when the port is open.
extern void (*LinkSendResignHook)();
