/*
 * Keeps link play's one serial port, whose descriptor lives in the application's CommBlock, with
 * -1 for closed. OpenComm stores a new descriptor there only after its settings are applied, so
 * reads and writes never meet a half-configured line. The other port calls look the block up
 * afresh each time and do nothing on a closed port.
 */
#include "link/serial_port.h"

#include <algorithm>

#include "app/app.h"
#include "app/framework.h"
#include "link/core/receive.h"
#include "link/link_state.h"
#include "platform/profile.h"

namespace {

CommPortBlock* Block() {
    CSumrekaiApp* app = TheApp();
    return app ? app->CommBlock : nullptr;
}

// A setting's index, or its default when it lies outside 0 to last.
int Choice(const char* key, int defaultValue, int last) {
    const int v = plat::GetProfileInt(kCommSection, key, defaultValue);
    return v >= 0 && v <= last ? v : defaultValue;
}

// All bytes out on the open port: 1, or 0 when the write failed or no byte went out for
// kCommWriteStallMs (a line held by flow control).
int WriteCommBytes(const CommPortBlock& cb, const void* bytes, size_t count) {
    return plat::SerialWrite(cb.port, bytes, count, kCommWriteStallMs) ==
                   plat::SerialWriteResult::Done
               ? 1
               : 0;
}

// At most `most` of the bytes that have arrived: never waits for more.
int ReadCommBytes(const CommPortBlock& cb, void* buffer, size_t most) {
    // With 5 bytes queued and most 1, as the receiver asks, n is 1 and the other 4 wait for later
    // calls.
    const size_t n = std::min(plat::SerialQueued(cb.port), most);
    if (n == 0) return 0;
    return static_cast<int>(plat::SerialRead(cb.port, buffer, n));
}

int Fail(const char* message, int fd) {
    // The descriptor is not yet in cb->port at this point, so CloseComm could not reach it; -1
    // means nothing was opened.
    if (fd >= 0) plat::SerialClose(fd);
    AppMessageBox(message);
    return 0;
}

}  // namespace

plat::SerialSettings CommSettingsFromProfile() {
    static constexpr uint32_t kSpeeds[] = {300, 1200, 2400, 4800, 9600, 19200};
    static constexpr plat::SerialParity kParities[] = {
        plat::SerialParity::None, plat::SerialParity::Even, plat::SerialParity::Odd};
    plat::SerialSettings s;
    // A stored 6 lies outside 0 to 5, so index 3 is used: 2400 baud.
    s.baud = kSpeeds[Choice("Speed", 3, 5)];
    s.dataBits = Choice("Bit", 1, 1) == 0 ? 7 : 8;
    s.xonXoff = Choice("Xparam", 1, 1) == 0;
    s.parity = kParities[Choice("Parity", 0, 2)];
    s.stopBits = Choice("Stopbit", 0, 1) == 0 ? 1 : 2;
    return s;
}

bool CommPortIsOpen() {
    const CommPortBlock* cb = Block();
    return cb && cb->port != -1;
}

int OpenComm() {
    // The block holds one descriptor, and overwriting it would leak the old one. A failed open
    // therefore also leaves the earlier port closed.
    CloseComm();
    ResetReceiveBuffer();
    CommPortBlock* cb = Block();
    const int port = plat::GetProfileInt(kCommSection, "Port", 0);
    if (!cb || port < 0 || port > 3) return Fail("OpenComm Error", -1);

    // Index 0 is "COM1".
    const int fd = plat::SerialOpen(plat::SerialDevicePath(port + 1));
    if (fd < 0) return Fail("OpenComm Error", -1);

    termios state;
    if (!plat::SerialGetState(fd, &state)) return Fail("GetCommState Error", fd);
    if (!plat::SerialApplySettings(&state, CommSettingsFromProfile()) ||
        !plat::SerialSetState(fd, state))
        return Fail("SetCommState Error", fd);

    cb->port = fd;
    ModemWaiting = 0;
    return 1;
}

void CloseComm() {
    CommPortBlock* cb = Block();
    if (!cb || cb->port == -1) return;
    const bool closed = plat::SerialClose(cb->port);
    // Marked closed even when the close failed, and before the message box, so that no later call
    // uses the old descriptor.
    cb->port = -1;
    if (!closed) AppMessageBox("CloseComm Error");
}

int WriteCommBlock(const void* bytes, size_t count) {
    const CommPortBlock* cb = Block();
    if (!cb || cb->port == -1) return 0;
    return WriteCommBytes(*cb, bytes, count);
}

int ReadCommBlock(void* buffer, int most) {
    const CommPortBlock* cb = Block();
    // A negative most must stop here: the cast to size_t below would turn it into a huge limit.
    if (!cb || cb->port == -1 || most <= 0) return 0;
    return ReadCommBytes(*cb, buffer, static_cast<size_t>(most));
}
