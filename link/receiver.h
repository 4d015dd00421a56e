// The link receiver on the open port (the view's timer runs it every 10 ms) and the turn loop's
// wait for the partner. The byte grammar and the classification are link/core/receive.h.
#pragma once
#include "link/core/receive.h"

// Reads waiting bytes of the port into the receive line: a kReceive code (kReceiveIdle while the
// port is closed or a modem reply is awaited).
int ReceiveBytes();

// Pumps messages (every timer tick dispatched, so the receiver runs) until the partner has sent
// something complete: a kClass code other than kClassNothing, or -1 when the user gave the wait
// up with the right button and "受信待機を中断しますか？" (the clocks stand while it is asked and
// stay stopped after OK).
int WaitForRemote();
