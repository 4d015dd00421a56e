#include "link/modem.h"

#include "app/framework.h"
#include "app/view.h"
#include "link/link_state.h"
#include "link/link_ui.h"
#include "link/serial_port.h"
#include "platform/profile.h"
#include "platform/pump.h"

namespace {

// At most this many bytes are read between two looks at the messages: a line that never stops
// sending cannot keep the wait from the user's stop.
constexpr int kModemBytesPerPass = 128;

// Commands are built as long as they need to be and go without a closing NUL.
void Send(const std::string& command) {
    WriteCommBlock(command.data(), command.size());
}

std::string InitString() {
    return plat::GetProfileString(kCommSection, "InitString", kDefaultInitString);
}

// The reset and the initialisation that both dialling and answering begin with.
bool ResetAndInitialise() {
    Send("ATZ\r");
    if (WaitModemReply("\r") != 1) return false;
    Send(InitString() + "\r");
    return WaitModemReply("\r") == 1;
}

// Sends `command` and waits for the connection; a stopped wait resets the modem once more.
int Connect(const std::string& command) {
    Send(command);
    if (WaitModemReply("CONNECT") != 1) {
        Send("ATZ\r");
        return -1;
    }
    return 1;
}

}  // namespace

int WaitModemReply(const std::string& expected) {
    ModemWaiting = 1;
    // The longest tail of the bytes received that can still begin the expected reply.
    std::string match;
    for (;;) {
        if (PumpMessages(1) == 0 &&
            AppMessageBox("中断します。", plat::Buttons::OkCancel) == plat::kOk) {
            ModemWaiting = 0;
            return -1;
        }
        char b;
        for (int n = 0; n < kModemBytesPerPass && ReadCommBlock(&b, 1) == 1; ++n) {
            match.push_back(b);
            while (!match.empty() && expected.compare(0, match.size(), match) != 0)
                match.erase(0, 1);
            if (!match.empty() && match.size() == expected.size()) {
                ModemWaiting = 0;
                return 1;
            }
        }
    }
}

int DialModem() {
    std::string number;
    if (AskDialNumber(&number) != 1) return -1;
    ShowStatusText("0ダイヤル中です");
    if (!ResetAndInitialise()) return -1;
    if (Connect("ATD" + number + "\r") != 1) return -1;
    ShowStatusText("0着信待機中です");
    return 1;
}

int AnswerModem() {
    if (!ResetAndInitialise()) return -1;
    return Connect("ATS0=1\r");
}
