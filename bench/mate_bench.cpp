// Benchmark of the mate solver: each mating problem of the tests solved with the mate-problem
// command's greatest length of 25 plies and its line chosen, problems searched two plies short
// of their length, a position without a mate searched to 21 plies, and the moves the solver
// makes per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fixtures/mate_problems.h"
#include "rules/game_globals.h"
#include "rules/host.h"
#include "rules/mate_state.h"
#include "rules/position.h"

namespace {

using namespace matetest;

// Counts the solver's moves: it reads the clock once before each move it makes.
class CountingHost : public RulesHost {
public:
    int64_t moves = 0;
    void PlayVoice(int) override {}
    int ShowMessage(std::string_view, Buttons) override { return kCancel; }
    uint32_t TickCount() override {
        ++moves;
        return 0;
    }
};

struct Tables {
    Tables() {
        SolCapacity = kMateTableLines;
        AllocMateTables();
        PlayContext = kPlayContextMateProblem;
        SideToMove = kSenteToMove;
    }
    ~Tables() { FreeMateTables(); }
};

void Solve(benchmark::State& state, const MateProblem& p, int depth, bool choose) {
    Tables tables;
    CountingHost host;
    TheRulesHost = &host;
    const GamePos pos = ProblemPosition(p);
    const int wanted = p.length > 0 && depth >= p.length ? 1 : 0;
    for (auto _ : state) {
        CurrentPos = pos;
        MateMaxDepth = depth;
        const int r = SearchMate();
        if (r != wanted) {
            state.SkipWithError("unexpected search result");
            break;
        }
        if (choose && r == 1) benchmark::DoNotOptimize(ChooseMateLine());
    }
    state.counters["moves"] = benchmark::Counter(double(host.moves), benchmark::Counter::kIsRate);
    state.counters["moves_per_search"] =
        benchmark::Counter(double(host.moves), benchmark::Counter::kAvgIterations);
    TheRulesHost = nullptr;
}

void RegisterAll() {
    benchmark::RegisterBenchmark("NoMate/WithoutTheBishop/21", [](benchmark::State& s) {
        Solve(s, kNoMate, 21, false);
    })->Unit(benchmark::kMillisecond);
    for (const MateProblem& p : AllProblems()) {
        benchmark::RegisterBenchmark((std::string("Solve25/") + p.name).c_str(),
                                     [&p](benchmark::State& s) { Solve(s, p, 25, true); })
            ->Unit(benchmark::kMicrosecond);
        if (p.length > 1)
            benchmark::RegisterBenchmark(
                (std::string("NoMateWithin/") + p.name + "/" + std::to_string(p.length - 2))
                    .c_str(),
                [&p](benchmark::State& s) { Solve(s, p, p.length - 2, false); })
                ->Unit(benchmark::kMicrosecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    RegisterAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
