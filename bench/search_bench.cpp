// Times the computer's normal search on middle-game positions: the positions of a game of the
// engine against itself from the even-game start (plies 16 to 60), and the worked opening line
// (after 7六, after 7六 3四, after 7六 3四 2二角成).
//
// BM_Search/<name>: one search of one position per iteration, with the leaves it evaluates.
// BM_MiddleGameSet: every position once per iteration; reports the median time of one search
// over the set and the leaves per second over the whole set.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "fixtures/positions.h"
#include "rules/engine_copy.h"
#include "rules/game_globals.h"
#include "rules/position.h"
#include "rules/search.h"

namespace {

struct BenchPosition {
    std::string name;
    GamePos pos;
    SideWord side;
};

// Plays the computer against itself and keeps the positions from ply `first` on.
void AddSelfPlay(std::vector<BenchPosition>& set, int first, int last, int every) {
    CurrentPos = rulestest::EvenStartPos();
    SideToMove = kSenteToMove;
    InCheckEver = 0;
    for (int ply = 0; ply <= last; ++ply) {
        if (ply >= first && (ply - first) % every == 0)
            set.push_back({"selfplay_ply" + std::to_string(ply), CurrentPos, SideToMove});
        CpuMoveResult out{};
        if (ThinkComputerMove(&out) != kThinkMoveFound) break;
        ApplyMove(&out.move);
        SideToMove = SideWord(~SideToMove);
    }
    InCheckEver = 0;
}

void AddWorkedLine(std::vector<BenchPosition>& set) {
    CurrentPos = rulestest::EvenStartPos();
    const Move line[] = {{83, kPawn, 73, kNoCapture},
                         {47, kGoteBit | kPawn, 57, kNoCapture},
                         {92, kPromoteFlag | kBishop, 38, kGoteBit | kBishop}};
    const char* names[] = {"worked_line_after_76", "worked_line_after_34",
                           "worked_line_after_22kaku"};
    SideWord side = kSenteToMove;
    for (int i = 0; i < 3; ++i) {
        ApplyMove(&line[i]);
        side = SideWord(~side);
        set.push_back({names[i], CurrentPos, side});
    }
}

const std::vector<BenchPosition>& Positions() {
    static const std::vector<BenchPosition> set = [] {
        std::vector<BenchPosition> s;
        AddWorkedLine(s);
        AddSelfPlay(s, 16, 60, 4);
        return s;
    }();
    return set;
}

// One search; the leaves it evaluated.
uint32_t SearchOnce(const BenchPosition& p) {
    CurrentPos = p.pos;
    SideToMove = p.side;
    InCheckEver = 0;
    CpuMoveResult out{};
    benchmark::DoNotOptimize(ThinkComputerMove(&out));
    benchmark::DoNotOptimize(out);
    return SearchLeafCount;
}

void BM_Search(benchmark::State& state, const BenchPosition* p) {
    uint64_t leaves = 0;
    for (auto _ : state) leaves += SearchOnce(*p);
    state.counters["leaves"] = benchmark::Counter(double(leaves) / double(state.iterations()));
    state.counters["leaves/s"] = benchmark::Counter(double(leaves), benchmark::Counter::kIsRate);
}

void BM_MiddleGameSet(benchmark::State& state) {
    const std::vector<BenchPosition>& set = Positions();
    std::vector<double> seconds;
    uint64_t leaves = 0;
    for (auto _ : state) {
        for (const BenchPosition& p : set) {
            const auto t0 = std::chrono::steady_clock::now();
            leaves += SearchOnce(p);
            const auto t1 = std::chrono::steady_clock::now();
            seconds.push_back(std::chrono::duration<double>(t1 - t0).count());
        }
    }
    std::sort(seconds.begin(), seconds.end());
    const size_t n = seconds.size();
    const double median = n == 0  ? 0
                          : n % 2 ? seconds[n / 2]
                                  : (seconds[n / 2 - 1] + seconds[n / 2]) / 2;
    state.counters["median_ms_per_move"] = benchmark::Counter(median * 1000.0);
    state.counters["moves"] = benchmark::Counter(double(n), benchmark::Counter::kIsRate);
    state.counters["leaves/s"] = benchmark::Counter(double(leaves), benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (const BenchPosition& p : Positions())
        benchmark::RegisterBenchmark(("BM_Search/" + p.name).c_str(), BM_Search, &p)
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MiddleGameSet", BM_MiddleGameSet)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
