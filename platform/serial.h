// Serial ports: the "COMn" names, opening a device for one user only, its line settings, the
// bytes waiting, reads and writes. POSIX termios and poll; every call is non-blocking except a
// write, which waits while the line takes no more bytes, up to a limit.
#pragma once
#include <termios.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace plat {

// The device that "COMn" (n from 1) stands for: what <Windows folder>/dosdevices/comn names
// (normally a symbolic link to a tty), else the system's /dev/ttyS(n-1).
std::string SerialDevicePath(int n);

// Opens an existing device for reading and writing without making it the controlling terminal,
// non-blocking, and takes an exclusive lock on it (flock, which binds every user, root too).
// Returns the descriptor, or -1 when the device cannot be opened or another descriptor holds
// the lock; nothing is left open then.
int SerialOpen(const std::string& path);

enum class SerialParity { None, Even, Odd };

struct SerialSettings {
    uint32_t baud = 4800;  // 300, 1200, 2400, 4800, 9600 or 19200
    int dataBits = 8;      // 7 or 8
    SerialParity parity = SerialParity::None;
    int stopBits = 1;      // 1 or 2
    bool xonXoff = false;  // software flow control in both directions
};

// The line's state as the device reports it; false when the descriptor is no terminal.
bool SerialGetState(int fd, termios* state);
// Changes `state` to the settings on a raw line: no translation of CR or LF, no echo, no
// signals, the receiver on and the modem lines ignored (CREAD, CLOCAL), reads that never wait
// (VMIN = VTIME = 0). Every other field keeps what the device reported. False (state unchanged)
// for a speed or byte size outside the settings' ranges.
bool SerialApplySettings(termios* state, const SerialSettings& settings);
// Makes the line exclusive (TIOCEXCL: later opens fail) and writes the state; false when either
// fails.
bool SerialSetState(int fd, const termios& state);

// Tests watch the record that SerialSetState hands to the system (the device may read some
// fields back changed: a pseudo-terminal keeps 8 bits and no parity). Null stops watching.
using SerialStateRecorder = std::function<void(const termios&)>;
void SetSerialStateRecorder(SerialStateRecorder recorder);

// Bytes waiting in the input queue (0 when none or on an error).
size_t SerialQueued(int fd);
// Reads at most n bytes that have arrived; never waits. The number read, 0 when none.
size_t SerialRead(int fd, void* buffer, size_t n);

enum class SerialWriteResult { Done, Failed, Stalled };
// Writes all n bytes. While the line takes none (its output held by flow control, a full
// queue) it waits; when no byte goes out for `stallMs` milliseconds the write gives up.
SerialWriteResult SerialWrite(int fd, const void* data, size_t n, int stallMs);

// Takes the exclusive mark away and closes the descriptor (the lock goes with it); false when
// closing reported an error.
bool SerialClose(int fd);

}  // namespace plat
