// A host and a fixture for the normal search's tests.
//
// The host's clock moves only when told (or by a fixed step at every reading), its pump can
// report a right-button press at a chosen pump, its prompt answers from a setting and records
// what it was shown, and its book offers a chosen formation move.
#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "rules/engine_board.h"
#include "rules/engine_copy.h"
#include "rules/game_globals.h"
#include "rules/host.h"
#include "rules/position.h"
#include "rules/search.h"
#include "tests/rules/fixtures.h"

namespace searchtest {

class SearchHost : public RulesHost {
public:
    struct Prompt {
        std::string text;
        std::string caption;
        Buttons buttons;
        char* clockWhileOpen;
    };

    uint32_t now = 0;
    uint32_t step = 0;              // added to `now` at every reading of the tick count
    int rightButtonAtPump = 0;      // the pump (1, 2, ...) that reports a right-button press
    int answer = kCancel;           // the answer to the interrupt prompt
    std::optional<Move> formation;  // what the book offers
    int pumps = 0;
    int formationAsks = 0;
    GamePos posWhenAsked{};  // CurrentPos when the book was asked
    std::vector<Prompt> prompts;

    void PlayVoice(int) override {}
    int ShowMessage(std::string_view text, Buttons buttons) override {
        return ShowCaptionedMessage(text, "", buttons);
    }
    int ShowCaptionedMessage(std::string_view text, std::string_view caption,
                             Buttons buttons) override {
        prompts.push_back(Prompt{std::string(text), std::string(caption), buttons, RunningClock});
        return answer;
    }
    uint32_t TickCount() override {
        now += step;
        return now;
    }
    int PumpMessages(int mode) override {
        EXPECT_EQ(1, mode) << "the search pumps with the right-button stop";
        ++pumps;
        return pumps == rightButtonAtPump ? 0 : 1;
    }
    int GetFormationMove(Move* out) override {
        ++formationAsks;
        posWhenAsked = CurrentPos;
        if (!formation) return 0;
        *out = *formation;
        return 1;
    }
};

// Every test starts a fresh game: default levels, InCheckEver clear, no pump due, no clock.
class SearchTest : public testing::Test {
protected:
    void SetUp() override {
        previous_ = TheRulesHost;
        TheRulesHost = &host;
        EvalLevelSente = 2;
        EvalLevelGote = 2;
        InCheckEver = 0;
        LastPumpTick = 0;
        RunningClock = nullptr;
        SideToMove = kGoteToMove;
    }
    void TearDown() override {
        TheRulesHost = previous_;
        RunningClock = nullptr;
        InCheckEver = 0;
    }

    // The computer's answer for the side to move on CurrentPos; fails the test unless the
    // search gives `expected`.
    CpuMoveResult Think(int expected = kThinkMoveFound) {
        CpuMoveResult out{};
        EXPECT_EQ(expected, ThinkComputerMove(&out));
        return out;
    }

    SearchHost host;

private:
    RulesHost* previous_ = nullptr;
};

// The move under the 180-degree turn, in the game's frame.
inline Move TurnedMove(const Move& m) {
    Move t = m;
    t.from = RotateSquare(m.from);
    t.to = RotateSquare(m.to);
    if (!IsDropCode(m.from)) t.piece = uint8_t(m.piece ^ kGoteBit);
    if (m.captured != kNoCapture) t.captured = uint8_t(m.captured ^ kGoteBit);
    return t;
}

inline GamePos TurnedPos(const GamePos& pos) {
    const GamePos saved = CurrentPos;
    CurrentPos = pos;
    RotatePosition();
    const GamePos turned = CurrentPos;
    CurrentPos = saved;
    return turned;
}

}  // namespace searchtest

inline void PrintTo(const Move& m, std::ostream* os) {
    *os << "{" << int(m.from) << ", 0x" << std::hex << int(m.piece) << std::dec << ", " << int(m.to)
        << ", 0x" << std::hex << int(m.captured) << std::dec << "}";
}
