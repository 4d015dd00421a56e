// Benchmark of the mate solver.
//
// - Solve25/..., NoMateWithin/..., NoMate/...: each mating problem of the tests solved with the
//   mate-problem command's greatest length of 25 plies and its line chosen, problems searched
//   two plies short of their length, a position without a mate searched to 21 plies, and the
//   moves the solver makes per second.
// - MiddleGame/<plies>: positions of random games searched as a computer of that level searches
//   them, by the solver and by its reference copy (tests/rules/mate_reference/) in the same run;
//   the median, the 90th percentile and the worst of the search times of each and their ratios.
// - SparseNoMate/25: sparse positions without a mate, proven so by the mate-problem command's
//   search to 25 plies; the same figures.
// - Differential/<shape>/<plies>: the long run of the differential comparison with the
//   reference, thousands of positions; any difference stops it with an error.
//
// With MATE_BENCH_SHOW set in the environment, each position of a set is printed with its times.
//
// Times are the thread's processor time (little disturbed by other work on the machine); a
// figure of the reference that ran into its time limit counts as the limit, so a ratio that
// includes one is a lower bound (ref_capped says how many did).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fixtures/mate_problems.h"
#include "rules/game_globals.h"
#include "rules/host.h"
#include "rules/mate_state.h"
#include "rules/move_rules.h"
#include "rules/position.h"
#include "tests/rules/mate_reference/differential.h"

namespace {

using namespace matetest;
using mate_diff::Case;
using mate_diff::Outcome;
using mate_diff::Shape;
using mate_diff::Solver;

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

// ---------------------------------------------------------------------------------------------
// The sets, each measured for the solver and its reference in the same run.

// Stops a search that has used `limit` seconds of the thread's time: past the limit the clock
// jumps, the pump reports the right button and the prompt is answered OK.
class TimeLimitHost : public RulesHost {
public:
    explicit TimeLimitHost(double limit) : limit_(limit), start_(mate_diff::ThreadSeconds()) {}
    bool over = false;
    void PlayVoice(int) override {}
    int ShowMessage(std::string_view, Buttons) override { return kOk; }
    uint32_t TickCount() override {
        if ((++reads_ & 1023) == 0 && mate_diff::ThreadSeconds() - start_ > limit_) over = true;
        return over ? 1000u : 0u;
    }
    int PumpMessages(int) override { return over ? 0 : 1; }

private:
    double limit_;
    double start_;
    int64_t reads_ = 0;
};

struct Timing {
    double search = 0;  // seconds
    double choice = 0;
    bool capped = false;
    Outcome outcome;
};

// One solve of a case, repeated while the repeats took less than 20 ms, for a steadier figure.
Timing TimeSolve(Solver solver, const Case& c, int depth, double limit, bool choose) {
    Timing t;
    int runs = 0;
    double total = 0;
    do {
        TimeLimitHost host(limit);
        LastPumpTick = 0;
        t.outcome = mate_diff::Run(solver, c, depth, {&host, 1, choose});
        if (host.over) {
            t.capped = true;
            t.search = limit;
            return t;
        }
        t.search += t.outcome.searchSeconds;
        t.choice += t.outcome.choiceSeconds;
        total += t.outcome.searchSeconds + t.outcome.choiceSeconds;
        ++runs;
    } while (total < 0.02 && runs < 1000);
    t.search /= runs;
    t.choice /= runs;
    return t;
}

struct Figures {
    double median = 0, p90 = 0, worst = 0;
};

Figures FiguresOf(std::vector<double> v) {
    Figures f;
    if (v.empty()) return f;
    std::sort(v.begin(), v.end());
    // The value at or below which a share of the values lies: index ceil(share * n) - 1.
    auto at = [&](size_t tenths) { return v[(tenths * v.size() + 9) / 10 - 1]; };
    f.median = at(5);
    f.p90 = at(9);
    f.worst = v.back();
    return f;
}

// Times every case for both solvers and reports the figures as counters (milliseconds) and as
// one printed line. A position on which the two disagree stops the benchmark with an error.
void MeasureSet(benchmark::State& state, const std::string& name, const std::vector<Case>& cases,
                int depth, double limit, bool choose) {
    std::vector<double> prod, ref, prodChoice, refChoice;
    int capped = 0, prodCapped = 0, mates = 0;
    for (auto _ : state) {
        for (const Case& c : cases) {
            const Timing p = TimeSolve(Solver::kProduct, c, depth, limit, choose);
            const Timing r = TimeSolve(Solver::kReference, c, depth, limit, choose);
            if (!p.capped && !r.capped) {
                const std::string d = mate_diff::Difference(r.outcome, p.outcome);
                if (!d.empty()) {
                    state.SkipWithError((c.origin + ": " + d).c_str());
                    return;
                }
            }
            if (std::getenv("MATE_BENCH_SHOW") != nullptr)
                fprintf(stderr, "%s: %.3f ms ref %.3f ms result %d depth %d\n%s\n",
                        c.origin.c_str(), p.search * 1000, r.search * 1000, p.outcome.result,
                        p.outcome.afterSearch.mateDepth, mate_diff::PositionText(c.pos).c_str());
            prod.push_back(p.search);
            ref.push_back(r.search);
            capped += r.capped;
            prodCapped += p.capped;
            if (p.outcome.result == 1) ++mates;
            if (p.outcome.chose && !r.capped) {
                prodChoice.push_back(p.choice);
                refChoice.push_back(r.choice);
            }
        }
    }
    const Figures fp = FiguresOf(prod), fr = FiguresOf(ref);
    const Figures cp = FiguresOf(prodChoice), cr = FiguresOf(refChoice);
    auto ms = [](double s) { return s * 1000; };
    state.counters["positions"] = double(cases.size());
    state.counters["mates"] = mates;
    state.counters["median_ms"] = ms(fp.median);
    state.counters["p90_ms"] = ms(fp.p90);
    state.counters["worst_ms"] = ms(fp.worst);
    state.counters["ref_median_ms"] = ms(fr.median);
    state.counters["ref_p90_ms"] = ms(fr.p90);
    state.counters["ref_worst_ms"] = ms(fr.worst);
    state.counters["p90_ratio"] = fp.p90 > 0 ? fr.p90 / fp.p90 : 0;
    state.counters["ref_capped"] = capped;
    state.counters["capped"] = prodCapped;
    std::printf(
        "%-18s %3zu positions (%d mates): solver median %.3f ms, p90 %.3f ms, worst %.3f ms; "
        "reference median %.3f ms, p90 %.3f ms, worst %.3f ms (%d at the %.0f s limit); ratios "
        "median %.1f, p90 %.1f, worst %.1f\n",
        name.c_str(), cases.size(), mates, ms(fp.median), ms(fp.p90), ms(fp.worst), ms(fr.median),
        ms(fr.p90), ms(fr.worst), capped, limit, fp.median > 0 ? fr.median / fp.median : 0,
        fp.p90 > 0 ? fr.p90 / fp.p90 : 0, fp.worst > 0 ? fr.worst / fp.worst : 0);
    if (!prodChoice.empty())
        std::printf(
            "%-18s choice after %zu mates: solver median %.3f ms, worst %.3f ms; reference "
            "median %.3f ms, worst %.3f ms\n",
            name.c_str(), prodChoice.size(), ms(cp.median), ms(cp.worst), ms(cr.median),
            ms(cr.worst));
    std::fflush(stdout);
}

// Whether the side to move (the attacker) stands in check: the search then ends at once.
bool AttackerInCheck(const Case& c) {
    const GamePos keep = CurrentPos;
    CurrentPos = mate_diff::SearchFrame(c);
    const Square king = FindKingSquare(kSenteKing);
    const bool attacked = king != 0 && AttackedByGote(king) != 0;
    CurrentPos = keep;
    return attacked;
}

// Middle-game positions of random games, searched as a computer does (lines kept, no choice).
std::vector<Case> MiddleGameSet(int count) {
    std::vector<Case> out;
    for (Case c : mate_diff::MakeCases(Shape::kMiddleGame, 4 * count, 2024)) {
        if (int(out.size()) == count) break;
        if (AttackerInCheck(c)) continue;
        c.playContext = kPlayContextGame;
        out.push_back(c);
    }
    return out;
}

// The sparse position that the slow solver took longest on: the mate-in-7 problem without its
// bishop in hand (+N on 4一, B on 1二, the gote king on 1一, sente holding a rook and a silver,
// gote everything else).
Case LoneKingCase() {
    Case c;
    c.pos = ProblemPosition(kNoMate);
    c.origin = "lone king with +N and B";
    return c;
}

// Sparse positions of the mate-problem command without a mate within 25 plies: every length
// to 25 searched.
std::vector<Case> SparseNoMateSet(int count, double limit) {
    std::vector<Case> out{LoneKingCase()};
    for (Case c : mate_diff::MakeCases(Shape::kSparse, 40 * count, 77)) {
        if (int(out.size()) == count) break;
        if (c.goteToMove) continue;
        c.playContext = kPlayContextMateProblem;
        TimeLimitHost host(limit);
        LastPumpTick = 0;
        const Outcome o = mate_diff::Run(Solver::kProduct, c, 25, {&host, 1, false});
        // A search that ends early (no check at all, or the sente king in check) proves little.
        if (!host.over && o.result == 0 && o.afterSearch.mateDepth == 27) out.push_back(c);
    }
    return out;
}

// The long differential run: every position of the set on which the reference makes at most
// `cap` moves, compared in full.
void DifferentialRun(benchmark::State& state, Shape shape, int depth, int count, int64_t cap) {
    int kept = 0, mates = 0;
    for (auto _ : state) {
        for (const Case& c : mate_diff::MakeCases(shape, count, 5000 + uint32_t(depth))) {
            if (mate_diff::ReferenceMoves(c, depth, cap) < 0) continue;
            ++kept;
            const Outcome r = mate_diff::Run(Solver::kReference, c, depth);
            const Outcome p = mate_diff::Run(Solver::kProduct, c, depth);
            if (r.result == 1) ++mates;
            const std::string d = mate_diff::Difference(r, p);
            if (!d.empty()) {
                std::fprintf(stderr, "%s\n%s\n", c.origin.c_str(),
                             mate_diff::PositionText(c.pos).c_str());
                state.SkipWithError((c.origin + ": " + d).c_str());
                return;
            }
        }
    }
    state.counters["positions"] = count;
    state.counters["kept"] = kept;
    state.counters["mates"] = mates;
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

    // The computer's levels: 9, 13 and 19 plies.
    struct Level {
        int plies, positions;
    };
    for (const Level level : {Level{9, 100}, Level{13, 60}, Level{19, 30}}) {
        benchmark::RegisterBenchmark(("MiddleGame/" + std::to_string(level.plies)).c_str(),
                                     [level](benchmark::State& s) {
                                         MeasureSet(s, "MiddleGame/" + std::to_string(level.plies),
                                                    MiddleGameSet(level.positions), level.plies, 60,
                                                    false);
                                     })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    benchmark::RegisterBenchmark("SparseNoMate/25",
                                 [](benchmark::State& s) {
                                     MeasureSet(s, "SparseNoMate/25", SparseNoMateSet(30, 60), 25,
                                                60, false);
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kSecond);

    struct LongRun {
        Shape shape;
        int plies, positions;
        int64_t cap;
    };
    for (const LongRun run :
         {LongRun{Shape::kMiddleGame, 19, 1500, 3000000},
          LongRun{Shape::kManyInHand, 19, 1000, 3000000},
          LongRun{Shape::kSparse, 19, 1500, 3000000}, LongRun{Shape::kSparse, 25, 500, 3000000}}) {
        benchmark::RegisterBenchmark(
            (std::string("Differential/") + mate_diff::ShapeName(run.shape) + "/" +
             std::to_string(run.plies))
                .c_str(),
            [run](benchmark::State& s) {
                DifferentialRun(s, run.shape, run.plies, run.positions, run.cap);
            })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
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
