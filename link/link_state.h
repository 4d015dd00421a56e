// The link's receive state and the letters that name pieces on the wire.
//
// Who changes what:
// - LinkLine, LinkLineCount, ChatText: the byte receiver (ReceiveBytes, run by the view's timer
//   every 10 ms); emptied by ResetReceiveBuffer, which opening the port, ClassifyReceived, the
//   timer after a chat text and the turn loop after a move line call.
// - ModemWaiting: the modem's reply wait sets it for its whole run and opening the port clears
//   it; while it is 1 the receiver reads nothing, so the modem's replies reach that wait.
// Nothing here takes a window; link/core reads and writes it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The line being received, up to 8 bytes, with a 0 byte after a complete move line.
inline constexpr int kLinkLineSize = 9;
extern uint8_t LinkLine[kLinkLineSize];
// Bytes of LinkLine taken so far (0 to 8).
extern int32_t LinkLineCount;
// The chat text being received or last received, in Shift-JIS bytes.
extern std::string ChatText;
// At most this many bytes of one chat text are kept; the rest of a longer text is read to its
// end and dropped.
inline constexpr size_t kChatTextLimit = 4096;
// 1 while a modem reply is awaited, else 0.
extern int32_t ModemWaiting;

// Each piece kind's two letters on the wire, paired with LinkPieceKinds in order.
inline constexpr char LinkPieceLetters[] = "OUHIKAKIGIKEKYFURYUMNGNKNYTO";
inline constexpr uint8_t LinkPieceKinds[14] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15};
static_assert(sizeof(LinkPieceLetters) == 2 * sizeof(LinkPieceKinds) + 1);
