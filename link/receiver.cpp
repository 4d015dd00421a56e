/*
 * Passes the port's bytes to the link grammar for the timer, while the turn loop's wait only pumps
 * messages and asks ClassifyReceived what has arrived.
 */
#include "link/receiver.h"

#include "app/framework.h"
#include "link/serial_port.h"
#include "platform/pump.h"
#include "rules/game_globals.h"

namespace {

// One byte per read, as long as bytes are waiting.
class PortBytes : public LinkByteSource {
public:
    bool ReadByte(uint8_t* b) override { return ReadCommBlock(b, 1) == 1; }
};

}  // namespace

int ReceiveBytes() {
    if (!CommPortIsOpen()) return kReceiveIdle;
    PortBytes port;
    return ReceiveLinkBytes(&port);
}

int WaitForRemote() {
    for (;;) {
        if (PumpMessagesNoTimerFilter(1) == 0) {
            ClockHold hold;
            if (AppMessageBox("受信待機を中断しますか？", plat::Buttons::OkCancel) == plat::kOk) {
                // Without the release the clocks would run again when hold goes out of scope, as
                // they do after Cancel.
                hold.Release();
                return -1;
            }
        }
        if (const int c = ClassifyReceived(); c != kClassNothing) return c;
    }
}
