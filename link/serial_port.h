// The serial port of link play, on the descriptor in the application's CommBlock: opening it with
// the "COMM" settings, closing it, and the reads and writes that everything else of link play
// goes through. An absent CommBlock is a closed port.
//
// "COMM" settings (indexes of the link settings dialog's lines):
//   Port     0 COM1, 1 COM2, 2 COM3, 3 COM4 (default 0; others cannot be opened)
//   Speed    0 300, 1 1200, 2 2400, 3 4800, 4 9600, 5 19200 baud (default 3)
//   Bit      0 7, 1 8 data bits (default 1)
//   Xparam   0 XON/XOFF both ways, 1 none (default 1)
//   Parity   0 none, 1 even, 2 odd (default 0)
//   Stopbit  0 one, 1 two stop bits (default 0)
// A value outside its table takes the default, except Port.
#pragma once
#include <cstddef>

#include "platform/serial.h"

inline constexpr const char* kCommSection = "COMM";
inline constexpr const char* kDefaultInitString = "ATB0E1F1Q0V1X4&D2";
// A write that makes no progress for this long (the line held by flow control) gives up.
inline constexpr int kCommWriteStallMs = 10000;

// Closes an open port, empties the receive line and opens the configured port. 1 when it is open
// and set; 0 after "OpenComm Error", "GetCommState Error" or "SetCommState Error", with the
// port closed.
int OpenComm();
// Closes the port when it is open ("CloseComm Error" when closing fails).
void CloseComm();
// True while the port is open.
bool CommPortIsOpen();
// Writes all bytes. 1 when written; 0 when the port is closed, the write failed or no byte went
// out for kCommWriteStallMs.
int WriteCommBlock(const void* bytes, size_t count);
// Reads at most `most` bytes that have arrived; never waits. The number read, 0 when none.
int ReadCommBlock(void* buffer, int most);

// The line settings that the "COMM" section names (defaults for values outside the tables).
plat::SerialSettings CommSettingsFromProfile();
