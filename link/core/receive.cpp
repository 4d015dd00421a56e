#include "link/core/receive.h"

#include "link/link_state.h"
#include "platform/text_sjis.h"

namespace {

// The chat text's cut: the next byte ends a double-byte character that was kept, and whether
// the text has reached its limit (the rest up to its end is dropped).
bool g_chatTrailNext = false;
bool g_chatFull = false;

bool IsDigit(uint8_t c) {
    return c >= '0' && c <= '9';
}
bool IsCapital(uint8_t c) {
    return c >= 'A' && c <= 'Z';
}

void StartChat() {
    ChatText.clear();
    g_chatTrailNext = false;
    g_chatFull = false;
}

// Keeps at most kChatTextLimit bytes, never half of a double-byte character.
void AppendChatByte(uint8_t b) {
    if (g_chatFull) return;
    if (g_chatTrailNext) {
        // The room for this byte was reserved with its lead byte.
        ChatText.push_back(char(b));
        g_chatTrailNext = false;
        return;
    }
    const size_t need = plat::IsSjisLeadByte(b) ? 2 : 1;
    if (ChatText.size() + need > kChatTextLimit) {
        g_chatFull = true;
        return;
    }
    ChatText.push_back(char(b));
    g_chatTrailNext = need == 2;
}

int Garbled() {
    LinkLine[0] = '%';
    LinkLine[1] = 'T';
    LinkLineCount = 2;
    return kReceiveSuspended;
}

// Handles the byte just put at LinkLine[LinkLineCount]; 0 to go on reading, else a result.
int TakeByte() {
    const int pos = LinkLineCount;
    const uint8_t b = LinkLine[pos];
    if (pos == 0) {
        if (b == '%' || b == '+' || b == '-') {
            LinkLineCount = 1;
        } else if (b == '&') {
            LinkLineCount = 1;
            StartChat();
            LinkLine[1] = 0;
        }
        // Anything else (CR, LF, noise between messages) is dropped.
        return 0;
    }
    switch (LinkLine[0]) {
        case '&':
            if (b == 0 || b == '\r' || b == '\n') {
                LinkLineCount = 2;
                return kReceiveChat;
            }
            AppendChatByte(b);
            return 0;
        case '%':
            LinkLineCount = 2;
            if (b == 'G') return kReceiveResigned;
            return Garbled();
        default:  // '+' or '-'
            if (pos <= 4) {
                if (!IsDigit(b)) return Garbled();
            } else if (pos <= 6) {
                if (!IsCapital(b)) return Garbled();
            } else {
                if (b != '\n' && b != '\r') return Garbled();
                LinkLineCount = 8;
                LinkLine[8] = 0;
                return kReceiveIdle;
            }
            ++LinkLineCount;
            return 0;
    }
}

// A complete line's result, or 0 while the line is still open.
int CompleteLineResult() {
    switch (LinkLine[0]) {
        case '%':
            return LinkLineCount == 2 ? kReceiveSuspended : 0;
        case '+':
        case '-':
            return LinkLineCount == 8 ? kReceiveIdle : 0;
        case '&':
            return LinkLineCount == 2 ? kReceiveChat : 0;
        default:
            return 0;
    }
}

}  // namespace

void ResetReceiveBuffer() {
    LinkLine[0] = 0;
    LinkLineCount = 0;
}

int ReceiveLinkBytes(LinkByteSource* source) {
    if (!source || ModemWaiting == 1) return kReceiveIdle;
    if (LinkLineCount > 0) {
        if (const int r = CompleteLineResult()) return r;
    }
    for (int taken = 0; taken < kReceiveBytesPerCall; ++taken) {
        uint8_t b;
        if (!source->ReadByte(&b)) return kReceiveIdle;
        LinkLine[LinkLineCount] = b;
        if (const int r = TakeByte()) return r;
    }
    return kReceiveIdle;
}

int ClassifyReceived() {
    const int r = [] {
        switch (LinkLine[0]) {
            case '+':
            case '-':
                return LinkLineCount == 8 ? kClassMove : kClassNothing;
            case '&':
                return LinkLineCount == 2 ? kClassChat : kClassNothing;
            case '%':
                if (LinkLineCount != 2) return kClassNothing;
                return LinkLine[1] == 'G' ? kClassResign : kClassSuspend;
            default:
                return kClassNothing;
        }
    }();
    if (r == kClassChat || r == kClassSuspend || r == kClassResign) ResetReceiveBuffer();
    return r;
}
