// The modem dialogue of link play over the open port: awaiting a reply, dialling out, answering a
// call. Every wait keeps the window alive and stops on the right button after "中断します。";
// none has a time limit. While a reply is awaited the link receiver reads nothing.
#pragma once
#include <string>

// Waits until the bytes received end with `expected` (at most 127 bytes; "\r" and "CONNECT" are
// used): 1, or -1 when the user stopped the wait.
int WaitModemReply(const std::string& expected);
// Asks for the number, resets and initialises the modem and dials it: 1 connected, -1 cancelled
// or stopped.
int DialModem();
// Resets and initialises the modem and lets it answer the next call: 1 connected, -1 stopped.
int AnswerModem();
