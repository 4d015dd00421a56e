// Feeding the link receiver in tests: a byte source that hands out what a test added, and a
// consumer that takes every complete message out the way the view's timer and the turn loop do,
// naming each ("move +7776FU", "chat <text>", "resign", "suspend").
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "link/core/receive.h"
#include "link/link_state.h"

namespace linktest {

class ScriptedBytes : public LinkByteSource {
public:
    void Add(std::string_view bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }
    size_t Left() const { return bytes_.size(); }
    bool ReadByte(uint8_t* b) override {
        if (bytes_.empty()) return false;
        *b = static_cast<uint8_t>(bytes_.front());
        bytes_.pop_front();
        return true;
    }

private:
    std::deque<char> bytes_;
};

// Runs `receive` (one call of the receiver) until nothing complete is left and `waiting` (when
// given) says that no byte waits either: one call takes a bounded number of bytes.
inline std::vector<std::string> DrainWith(const std::function<int()>& receive,
                                          const std::function<bool()>& waiting = {}) {
    std::vector<std::string> events;
    for (int guard = 0; guard < 100000; ++guard) {
        const int r = receive();
        if (r == kReceiveChat) {
            events.push_back("chat " + ChatText);
            EXPECT_EQ(ClassifyReceived(), kClassChat);
            continue;
        }
        if (r == kReceiveResigned || r == kReceiveSuspended) {
            const int c = ClassifyReceived();
            EXPECT_TRUE(c == kClassResign || c == kClassSuspend) << c;
            EXPECT_EQ(r == kReceiveResigned, c == kClassResign);
            events.push_back(c == kClassResign ? "resign" : "suspend");
            continue;
        }
        EXPECT_EQ(r, kReceiveIdle);
        if (ClassifyReceived() != kClassMove) {
            if (waiting && waiting()) continue;
            return events;
        }
        events.push_back("move " + std::string(LinkLine, LinkLine + 7));
        ResetReceiveBuffer();
    }
    ADD_FAILURE() << "the receiver never ran dry";
    return events;
}

struct SessionCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> events;
};

inline const std::string kSjisText = "\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd";  // こんにちは

// Sessions of bytes with the messages they hold, in order.
inline std::vector<SessionCase> ReceiverSessions() {
    using namespace std::string_literals;
    return {
        {"a move line", "+7776FU\n", {"move +7776FU"}},
        {"a move line ended by CR", "-3334FU\r", {"move -3334FU"}},
        {"noise before and between messages",
         "\r\n  xyz\n+7776FU\n\r\n\x01\xff-3334FU\n",
         {"move +7776FU", "move -3334FU"}},
        {"resign: its tail is dropped", "%GIVEUP\n+7776FU\n", {"resign", "move +7776FU"}},
        {"suspend", "%CHUDAN\n", {"suspend"}},
        {"any other % line", "%X\n", {"suspend"}},
        {"a chat text ended by 0", "&"s + kSjisText + "\0"s, {"chat " + kSjisText}},
        {"a chat text ended by CR", "&hello\r+7776FU\n", {"chat hello", "move +7776FU"}},
        {"a chat text ended by LF", "&a b\n", {"chat a b"}},
        {"an empty chat text", "&\0"s, {"chat "}},
        {"a chat text holds what looks like messages",
         "&+7776FU %CHUDAN\0-3334FU\n"s,
         {"chat +7776FU %CHUDAN", "move -3334FU"}},
        {"garbled: a letter among the digits", "+77a6FU\n", {"suspend"}},
        {"garbled: small letters", "+7776fu\n", {"suspend"}},
        {"garbled: a digit among the letters", "+77765U\n", {"suspend"}},
        {"garbled: no line end", "+7776FUX", {"suspend"}},
        {"garbled: a line end too early", "+777\n", {"suspend"}},
        {"after a garbled line the next message still comes",
         "+7x\n-3334FU\n",
         {"suspend", "move -3334FU"}},
        {"an unfinished line is nothing yet", "+7776F", {}},
    };
}

inline std::vector<std::string> Drain(ScriptedBytes& source) {
    return DrainWith([&] { return ReceiveLinkBytes(&source); }, [&] { return source.Left() > 0; });
}

}  // namespace linktest
