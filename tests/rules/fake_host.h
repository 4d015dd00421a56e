// A recording RulesHost for tests: it keeps every voice and every message box, answers boxes
// from a queue (or a function), and fails the test on a box that nothing was queued for.
// Constructing it installs it as TheRulesHost; destroying it restores the previous host.
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "rules/game_globals.h"
#include "rules/host.h"
#include "rules/move_rules.h"
#include "rules/position.h"

namespace rulestest {

class FakeHost : public RulesHost {
public:
    struct Box {
        std::string text;
        Buttons buttons;
        char* clockWhileOpen;  // RunningClock as it stood while the box was open
    };
    using Responder = std::function<int(const Box&)>;

    FakeHost() : previous_(TheRulesHost) { TheRulesHost = this; }
    ~FakeHost() override { TheRulesHost = previous_; }
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;

    void PlayVoice(int code) override { voices.push_back(code); }
    int ShowMessage(std::string_view text, Buttons buttons) override {
        boxes.push_back(Box{std::string(text), buttons, RunningClock});
        if (responder) return responder(boxes.back());
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected message box: " << text;
            return buttons == Buttons::Ok ? kOk : kCancel;
        }
        const int a = answers.front();
        answers.pop_front();
        return a;
    }

    void Answer(int a) { answers.push_back(a); }
    void Clear() {
        voices.clear();
        boxes.clear();
        answers.clear();
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const Box& b : boxes) t.push_back(b.text);
        return t;
    }

    std::vector<int> voices;
    std::vector<Box> boxes;
    std::deque<int> answers;
    Responder responder;  // when set, answers every box

private:
    RulesHost* previous_;
};

// Enters a move as the mouse does: the piece is lifted (origin emptied or hand count lowered),
// the check of entered moves runs, and the piece is put back. `from` is a square or a drop
// code. Returns the check's result; *m is the move as the check left it.
inline int EnterAsMouse(bool gote, int from, int to, Move* m) {
    *m = Move{};
    m->from = uint8_t(from);
    m->to = uint8_t(to);
    Board& b = CurrentPos.board;
    if (IsDropCode(from)) {
        m->piece = uint8_t(DropKind(from));
        --CurrentPos.hands[HandIndex(m->piece, gote)];
    } else {
        m->piece = b[from];
        b[from] = kEmpty;
    }
    m->captured = b[to];
    const int r = gote ? ValidateGoteMove(m) : ValidateSenteMove(m);
    if (IsDropCode(from)) {
        ++CurrentPos.hands[HandIndex(BaseKind(m->piece), gote)];
    } else {
        b[from] = WithoutPromoteFlag(m->piece);
    }
    return r;
}

}  // namespace rulestest
