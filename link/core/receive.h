// The byte receiver of link play, over the receive state of link/link_state.h: what arrives is
// taken one byte at a time into LinkLine (move lines and "%" lines) or ChatText (chat texts)
// until a line is complete; noise between messages is dropped. No window and no port: the bytes
// come from a source.
//
// Messages: a move line of 8 bytes ("+" or "-", four digits, two capitals, LF or CR); "&", a
// Shift-JIS text and a 0 byte, CR or LF; "%" and a word ("%GIVEUP", "%CHUDAN") and LF, of which
// only the first two bytes are taken. A move line that breaks its grammar becomes "%T".
#pragma once
#include <cstdint>

// Where the receiver's bytes come from.
class LinkByteSource {
public:
    virtual ~LinkByteSource() = default;
    // One byte that has arrived into *b; false when none is waiting.
    virtual bool ReadByte(uint8_t* b) = 0;
};

// Results of ReceiveLinkBytes.
inline constexpr int kReceiveIdle = 1;        // nothing complete, or a complete move line waits
inline constexpr int kReceiveChat = 2;        // a complete chat text waits in ChatText
inline constexpr int kReceiveResigned = 4;    // "%G" has just arrived
inline constexpr int kReceiveSuspended = -1;  // a "%" line or a garbled line waits

// Results of ClassifyReceived.
inline constexpr int kClassNothing = 0;
inline constexpr int kClassMove = 1;
inline constexpr int kClassChat = 2;
inline constexpr int kClassSuspend = 3;
inline constexpr int kClassResign = 4;

// Empties the line (its first byte 0, the count 0); ChatText is kept.
void ResetReceiveBuffer();

// At most this many bytes are taken in one call, so that a peer that never stops sending cannot
// hold the view's timer, and every wait that pumps through it, inside the receiver; the rest
// stays in the port's queue for the next call. A line at the fastest speed brings about 20 bytes
// in the timer's 10 ms.
inline constexpr int kReceiveBytesPerCall = 4096;

// Takes waiting bytes from `source` until a line is complete, none is waiting or
// kReceiveBytesPerCall bytes were taken; reads nothing while a line is complete or ModemWaiting
// is 1, or when there is no source (the port is closed). Returns one of the kReceive codes.
int ReceiveLinkBytes(LinkByteSource* source);

// What the line holds now: a kClass code. A chat text, a "%" line or a resignation empties the
// line; a move line stays for decoding.
int ClassifyReceived();
