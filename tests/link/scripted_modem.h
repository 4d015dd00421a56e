// A Hayes modem on a pty's master for the link tests: each command (bytes up to a CR) is
// answered with the next step's reply; a step may also act (stop the wait, say). It runs on a
// timer of the platform, so it answers while the program pumps.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/timers.h"
#include "tests/support/pty_pair.h"

namespace linktest {

using testenv::PtyPair;

class ScriptedModem {
public:
    struct Step {
        std::string command;
        std::string reply;
        std::function<void()> then = {};
    };

    ScriptedModem(PtyPair& pty, std::vector<Step> steps) : pty_(pty), steps_(std::move(steps)) {
        timer_ = plat::SetTimer(5, [this] { Tick(); });
    }
    ~ScriptedModem() { plat::KillTimer(timer_); }

    // Every byte the program sent, also after the script ran out.
    std::string Bytes() {
        Tick();
        bytes_ += pty_.ReceiveAll(50);
        return bytes_;
    }

private:
    void Tick() {
        const std::string got = pty_.ReceiveAll(0);
        bytes_ += got;
        pending_ += got;
        for (size_t cr; (cr = pending_.find('\r')) != std::string::npos;) {
            const std::string command = pending_.substr(0, cr + 1);
            pending_.erase(0, cr + 1);
            if (next_ >= steps_.size()) continue;
            const Step& step = steps_[next_++];
            EXPECT_EQ(command, step.command);
            pty_.Send(step.reply);
            if (step.then) step.then();
        }
    }

    PtyPair& pty_;
    std::vector<Step> steps_;
    size_t next_ = 0;
    std::string bytes_, pending_;
    int timer_ = 0;
};

}  // namespace linktest
