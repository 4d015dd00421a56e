// Times the computer's whole move as the game makes it (ChooseComputerMove: no book, the mate
// phase with its level's budget and length, then the normal search), and whole games of the
// computer against itself.
//
// The budget is counted as the game counts it: the searches pump at most every 500 ms of the
// tick count, the game's pump lets one run of the view's timer through, and each run takes one
// tick off MateTimeLeft while the mate search is in play. The tick count is the real clock.
//
// BM_Move/L<level>/<position>: one move of one position per iteration.
// BM_MoveSet/L<level>: every position of the set once per iteration; reports the median and the
//   worst time of one move.
// BM_Game/L<level>: a whole game from the even-game start to its end (no move or no evasion,
//   or the record full), with the game's length.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/core/move_choice.h"
#include "app/core/record.h"
#include "app/core/setups.h"
#include "rules/game_globals.h"
#include "rules/host.h"
#include "rules/mate_state.h"
#include "rules/position.h"
#include "rules/search.h"

namespace {

// The game's pump as the searches see it: one timer run a call.
class BudgetHost : public RulesHost {
public:
    void PlayVoice(int) override {}
    int ShowMessage(std::string_view, Buttons) override { return kCancel; }
    int PumpMessages(int) override {
        if (MateInPlay && MateTimeLeft > 0) --MateTimeLeft;
        return 1;
    }
};

struct BenchPosition {
    std::string name;
    GamePos pos;
    SideWord side;
};

// The game around the choice: the tables, the record and the host.
struct GameEnv {
    GameEnv() {
        SolCapacity = kMateTableLines;
        AllocMateTables();
        record = AllocRecord();
        RecordPtr = record.get();
        TheRulesHost = &host;
        PlayContext = kPlayContextGame;
    }
    ~GameEnv() {
        TheRulesHost = nullptr;
        RecordPtr = nullptr;
        FreeMateTables();
    }
    void NewGame(const GamePos& pos, SideWord side) {
        for (int i = 1; i < kRecordEntries; ++i) record[i] = RecordEntry{};
        MoveNumber = 0;
        CurrentPos = pos;
        SideToMove = side;
        MateFoundSente = MateFoundGote = 0;
        MateShownFrom = -1;
        InCheckEver = 0;
    }
    // Makes and records the computer's move; false when the computer has none.
    bool Play(int32_t level) {
        MoveChoiceHost noBook;
        const CpuMoveResult* r = ChooseComputerMove(level, noBook);
        if (r->move.from == 0 || r->move.from == kCpuInterrupted) return false;
        ApplyMove(&r->move);
        ++MoveNumber;
        record[MoveNumber].move = r->move;
        SideToMove = SideWord(~SideToMove);
        return true;
    }

    BudgetHost host;
    RecordHandleT record;
};

GamePos EvenStart() {
    GamePos pos{};
    uint8_t box[8];
    BuildEvenGame(pos, box);
    return pos;
}

// Positions of a level-1 game of the computer against itself, every tenth ply from ply 10.
const std::vector<BenchPosition>& SelfPlayPositions() {
    static const std::vector<BenchPosition> set = [] {
        std::vector<BenchPosition> out;
        out.push_back({"even_start", EvenStart(), kSenteToMove});
        GameEnv env;
        env.NewGame(EvenStart(), kSenteToMove);
        for (int ply = 0; ply < 120; ++ply) {
            if (ply >= 10 && ply % 10 == 0)
                out.push_back({"selfplay_ply" + std::to_string(ply), CurrentPos, SideToMove});
            if (!env.Play(1)) break;
        }
        return out;
    }();
    return set;
}

void Move(benchmark::State& state, const BenchPosition& p, int level) {
    GameEnv env;
    for (auto _ : state) {
        env.NewGame(p.pos, p.side);
        MoveChoiceHost noBook;
        benchmark::DoNotOptimize(ChooseComputerMove(level, noBook));
    }
}

void MoveSet(benchmark::State& state, int level) {
    GameEnv env;
    std::vector<double> times;
    for (auto _ : state) {
        for (const BenchPosition& p : SelfPlayPositions()) {
            env.NewGame(p.pos, p.side);
            MoveChoiceHost noBook;
            const auto t0 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(ChooseComputerMove(level, noBook));
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
        }
    }
    std::sort(times.begin(), times.end());
    if (times.empty()) return;
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["worst_ms"] = times.back();
    state.counters["moves"] = double(times.size());
}

void Game(benchmark::State& state, int level) {
    GameEnv env;
    int plies = 0;
    double worst = 0;
    for (auto _ : state) {
        env.NewGame(EvenStart(), kSenteToMove);
        plies = 0;
        while (MoveNumber < kRecordMaxMoves) {
            const auto t0 = std::chrono::steady_clock::now();
            const bool moved = env.Play(level);
            worst = std::max(worst, std::chrono::duration<double, std::milli>(
                                        std::chrono::steady_clock::now() - t0)
                                        .count());
            if (!moved) break;
            ++plies;
        }
    }
    state.counters["plies"] = plies;
    state.counters["worst_move_ms"] = worst;
}

void RegisterAll() {
    for (int level = 1; level <= 3; ++level) {
        for (const BenchPosition& p : SelfPlayPositions())
            benchmark::RegisterBenchmark(
                ("BM_Move/L" + std::to_string(level) + "/" + p.name).c_str(),
                [&p, level](benchmark::State& s) { Move(s, p, level); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        benchmark::RegisterBenchmark(("BM_MoveSet/L" + std::to_string(level)).c_str(),
                                     [level](benchmark::State& s) { MoveSet(s, level); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
        benchmark::RegisterBenchmark(("BM_Game/L" + std::to_string(level)).c_str(),
                                     [level](benchmark::State& s) { Game(s, level); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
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
