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

// Runs `receive` (one call of the receiver) until nothing complete is left.
inline std::vector<std::string> DrainWith(const std::function<int()>& receive) {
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
        if (ClassifyReceived() != kClassMove) return events;
        events.push_back("move " + std::string(LinkLine, LinkLine + 7));
        ResetReceiveBuffer();
    }
    ADD_FAILURE() << "the receiver never ran dry";
    return events;
}

inline std::vector<std::string> Drain(ScriptedBytes& source) {
    return DrainWith([&] { return ReceiveLinkBytes(&source); });
}

}  // namespace linktest
