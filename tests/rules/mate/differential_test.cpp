// The solver against its reference copy (tests/rules/mate_reference/): on positions of every
// shape, both sides attacking, at several lengths, both must give the same search result, the
// same stored lines in the same order, the same choice of line and fallback evasion, and leave
// the same solver state and position. Positions on which the reference makes more moves than a
// set's cap are left out, so that the sanitizer build stays quick.
#include <gtest/gtest.h>

#include <cstdint>

#include "rules/game_globals.h"
#include "rules/host.h"
#include "rules/mate_state.h"
#include "rules/position.h"
#include "tests/rules/mate_reference/differential.h"
#include "tests/rules/mate_reference/reference_solver.h"

using namespace mate_diff;

namespace {

struct DiffSet {
    Shape shape;
    int maxDepth;
    int count;
    uint32_t seed;
    int64_t cap;  // the most moves the reference may make on a kept position
    int tableLines = kMateTableLines;
};

void PrintTo(const DiffSet& s, std::ostream* os) {
    *os << ShapeName(s.shape) << "/" << s.maxDepth << "/" << s.tableLines;
}

const DiffSet kSets[] = {
    {Shape::kMiddleGame, 3, 150, 11, 300000},
    {Shape::kMiddleGame, 9, 150, 12, 300000},
    {Shape::kMiddleGame, 13, 150, 13, 300000},
    {Shape::kManyInHand, 5, 100, 21, 300000},
    {Shape::kManyInHand, 9, 100, 22, 300000},
    {Shape::kManyInHand, 13, 120, 23, 300000},
    {Shape::kSparse, 1, 150, 31, 300000},
    {Shape::kSparse, 7, 150, 32, 300000},
    {Shape::kSparse, 13, 150, 33, 300000},
    {Shape::kSparse, 25, 100, 34, 300000},
    // A table of a few lines: the search stops on a full table often, where the reference does.
    {Shape::kSparse, 9, 150, 35, 300000, 8},
    {Shape::kManyInHand, 9, 100, 36, 300000, 8},
    {Shape::kMiddleGame, 9, 100, 37, 300000, 8},
};

class Differential : public testing::TestWithParam<DiffSet> {};

TEST_P(Differential, SameAnswersAndStateAsTheReference) {
    const DiffSet& set = GetParam();
    int kept = 0, mates = 0, full = 0;
    RunSettings settings;
    settings.tableLines = set.tableLines;
    for (const Case& c : MakeCases(set.shape, set.count, set.seed)) {
        if (ReferenceMoves(c, set.maxDepth, set.cap, set.tableLines) < 0) continue;
        ++kept;
        const Outcome reference = mate_diff::Run(Solver::kReference, c, set.maxDepth, settings);
        const Outcome product = mate_diff::Run(Solver::kProduct, c, set.maxDepth, settings);
        if (reference.result == 1) ++mates;
        if (reference.result == 0 && reference.afterSearch.solutionCount > 0) ++full;
        EXPECT_EQ(Difference(reference, product), "")
            << c.origin << (c.goteToMove ? ", gote" : ", sente") << " to move, play context "
            << c.playContext << "\n"
            << PositionText(c.pos);
    }
    // The sets are made to hold many positions within the cap, mates among them.
    EXPECT_GE(kept, set.count / 2);
    if (set.maxDepth > 1 || set.shape == Shape::kSparse) {
        EXPECT_GT(mates, 0);
    }
    if (set.tableLines < kMateTableLines) {
        EXPECT_GT(full, 0) << "searches that stopped on a full table";
    }
}

INSTANTIATE_TEST_SUITE_P(Sets, Differential, testing::ValuesIn(kSets), [](const auto& param_info) {
    return std::string(ShapeName(param_info.param.shape)) + "Within" +
           std::to_string(param_info.param.maxDepth) +
           (param_info.param.tableLines < kMateTableLines
                ? "InATableOf" + std::to_string(param_info.param.tableLines)
                : "");
});

// Counts the readings of the clock, one before each move a solver makes. After `quiet` of them
// the clock jumps a second at every reading, so that every further move pumps; the pump then
// reports the right button (and the prompt is answered OK) or lets one timer tick count the
// budget down.
class StoppingHost : public RulesHost {
public:
    StoppingHost(int64_t quiet, bool interrupt) : quiet_(quiet), interrupt_(interrupt) {}
    int64_t reads = 0;
    int prompts = 0;
    void PlayVoice(int) override {}
    int ShowMessage(std::string_view, Buttons) override {
        ADD_FAILURE() << "unexpected message box";
        return kCancel;
    }
    int ShowCaptionedMessage(std::string_view, std::string_view, Buttons) override {
        ++prompts;
        return kOk;
    }
    uint32_t TickCount() override {
        ++reads;
        return reads <= quiet_ ? 0u : uint32_t(reads * 1000);
    }
    int PumpMessages(int) override {
        if (interrupt_) return 0;
        if (MateInPlay != 0 && MateTimeLeft > 0) --MateTimeLeft;
        return 1;
    }

private:
    int64_t quiet_;
    bool interrupt_;
};

int64_t MovesOf(Solver solver, const Case& c, int maxDepth) {
    StoppingHost counter(INT64_MAX, false);
    LastPumpTick = 0;
    mate_diff::Run(solver, c, maxDepth, {&counter, 1});
    return counter.reads;
}

// Stopped in the middle of a search, by the user or by the end of the budget, either solver
// gives up with the position and MateInPlay as the stop leaves them; what it had found is not
// compared, since the faster solver gets further in the same time.
TEST(DifferentialStops, AnInterruptOrATimeOutLeavesThePositionAsItWas) {
    constexpr int kDepth = 13;
    constexpr int64_t kQuiet = 200;
    for (const Solver solver : {Solver::kReference, Solver::kProduct}) {
        SCOPED_TRACE(SolverName(solver));
        int tried = 0;
        for (Case c : MakeCases(Shape::kMiddleGame, 60, 41)) {
            if (tried == 8) break;
            if (MovesOf(solver, c, kDepth) < 4 * kQuiet) continue;
            ++tried;
            SCOPED_TRACE(c.origin);
            StoppingHost interrupting(kQuiet, true);
            LastPumpTick = 0;
            const Outcome stopped = mate_diff::Run(solver, c, kDepth, {&interrupting, 1});
            EXPECT_EQ(stopped.result, -1);
            EXPECT_EQ(interrupting.prompts, 1);
            EXPECT_EQ(stopped.afterSearch.pos, SearchFrame(c));
            EXPECT_EQ(stopped.afterSearch.mateInPlay, 0);

            c.playContext = kPlayContextGame;  // a budget counts only in a game
            StoppingHost ticking(kQuiet, false);
            LastPumpTick = 0;
            const Outcome late = mate_diff::Run(solver, c, kDepth, {&ticking, 3});
            EXPECT_EQ(late.result, 0);
            EXPECT_EQ(MateTimeLeft, 0);
            EXPECT_EQ(late.afterSearch.pos, SearchFrame(c));
            EXPECT_EQ(late.afterSearch.mateInPlay, 0);
        }
        EXPECT_EQ(tried, 8) << "positions long enough to be stopped";
    }
}

}  // namespace
