// Helpers for the mate solver's tests: the solver's tables, a host with a driven clock and a
// scripted pump, and one call that solves a position (texts for positions and moves: mate_text.h).
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "rules/game_globals.h"
#include "rules/host.h"
#include "rules/mate_state.h"
#include "rules/position.h"
#include "tests/rules/fixtures.h"
#include "tests/rules/mate/mate_text.h"

namespace matetest {

// A host whose clock moves only when the solver asks for it and whose pump stands for the
// view's timer: every pump advances the clock and lets one timer tick count the budget down.
class SolverHost : public RulesHost {
public:
    uint32_t now = 0;
    uint32_t msPerTickRead = 0;  // how far each reading of the clock moves it
    int pumps = 0;
    std::vector<int> pumpResults;    // by pump number (from 0); 1 after the script ends
    std::vector<int> promptAnswers;  // answers to the interrupt prompt in turn; Cancel after
    int prompts = 0;
    bool timerCountsBudget = true;
    std::function<void()> onTick;  // runs at every reading of the clock: before every solver move

    void PlayVoice(int) override {}
    int ShowMessage(std::string_view, Buttons) override {
        ADD_FAILURE() << "unexpected message box";
        return kCancel;
    }
    int ShowCaptionedMessage(std::string_view text, std::string_view caption, Buttons) override {
        EXPECT_EQ(text, "思考を中断します。");
        EXPECT_EQ(caption, "Brisora 将棋");
        EXPECT_EQ(RunningClock, nullptr) << "the clock runs during the prompt";
        const int answer =
            prompts < int(promptAnswers.size()) ? promptAnswers[size_t(prompts)] : kCancel;
        ++prompts;
        return answer;
    }
    uint32_t TickCount() override {
        if (onTick) onTick();
        return now += msPerTickRead;
    }
    int PumpMessages(int mode) override {
        EXPECT_EQ(mode, 1);
        const int r = pumps < int(pumpResults.size()) ? pumpResults[size_t(pumps)] : 1;
        ++pumps;
        if (timerCountsBudget && MateInPlay != 0 && MateTimeLeft > 0) --MateTimeLeft;
        return r;
    }
};

// The solver's tables for one test, and a clean solver state.
class MateTest : public testing::Test {
protected:
    void SetUp() override {
        SolCapacity = kMateTableLines;
        AllocMateTables();
        ASSERT_NE(SolTable, nullptr);
        ASSERT_NE(PlyLists, nullptr);
        TheRulesHost = &host;
        PlayContext = kPlayContextMateProblem;
        SideToMove = kSenteToMove;
        MateInPlay = 0;
        MateTimeLeft = 0;
        RunningClock = nullptr;
        LastPumpTick = 0;
    }
    void TearDown() override {
        host.onTick = nullptr;
        TheRulesHost = nullptr;
        FreeMateTables();
        PlayContext = kPlayContextNone;
        MateInPlay = 0;
        RunningClock = nullptr;
    }

    // Sets the position and the solver's king squares as SearchMate would.
    void Place(const GamePos& pos) {
        CurrentPos = pos;
        MateKingSq = 0;
        SenteKingSq = 0;
        for (int s = kFirstSquare; s <= kLastSquare; ++s) {
            if (pos.board[size_t(s)] == kGoteKing && MateKingSq == 0) MateKingSq = uint8_t(s);
            if (pos.board[size_t(s)] == kSenteKing && SenteKingSq == 0) SenteKingSq = uint8_t(s);
        }
    }

    // The answer of the evasion generator to a check whose checker square is `checker`.
    std::vector<Move> EvasionsFor(int checker, bool* complete = nullptr) {
        before_ = MateMove{};
        before_.checkSq = uint8_t(checker);
        PlyCursor[0] = &before_;
        MatePly = 1;
        const bool ok = GenerateEvasions(PlyLists[1]);
        if (complete) *complete = ok;
        return ListMoves(PlyLists[1]);
    }

    // SearchMate on a mate problem (PlayContext 2) with the given greatest length.
    int Solve(const GamePos& pos, int most = kMateLongestLine) {
        CurrentPos = pos;
        MateMaxDepth = most;
        return SearchMate();
    }

    std::vector<std::vector<Move>> Lines(bool gote = false) const {
        std::vector<std::vector<Move>> out;
        const MateLine* base = gote ? SolTableGote : SolTable;
        for (int i = 0; i < SolutionCount; ++i) out.push_back(StoredLine(base[i]));
        return out;
    }

    SolverHost host;
    MateMove before_{};
};

// Line checkers and the squares between them and the king, from the king's side.
struct BetweenCase {
    int king, checker, piece;
    std::vector<int> between;
};
inline const BetweenCase kBetweenCases[] = {
    {Sq(5, 1), Sq(5, 5), kRook, {35, 45, 55}},
    {Sq(9, 1), Sq(5, 1), kRook, {22, 23, 24}},
    {Sq(1, 1), Sq(5, 1), kDragon, {28, 27, 26}},
    {Sq(1, 1), Sq(5, 5), kBishop, {38, 47, 56}},
    {Sq(9, 1), Sq(6, 4), kHorse, {32, 43}},
    {Sq(5, 5), Sq(9, 1), kHorse, {54, 43, 32}},
    {Sq(5, 1), Sq(5, 9), kLance, {35, 45, 55, 65, 75, 85, 95}},
    {Sq(5, 1), Sq(5, 3), kLance, {35}},
    {Sq(5, 1), Sq(4, 3), kKnight, {}},
};

}  // namespace matetest
