// The differential comparison of the mate solver with its reference copy (reference_solver.h):
// positions of several shapes, one run of either solver on a position as the game or the
// mate-problem command asks for it, and the comparison of everything a run leaves behind.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "rules/host.h"
#include "rules/types.h"

namespace mate_diff {

// Middle games: long random games from the even-game start that take a piece when they can
// more often than not. Many in hand: random games that nearly always capture, so that most
// pieces end up in the hands. Sparse: a gote king near the
// edge with a few pieces around it (the defender often holding all the rest).
enum class Shape { kMiddleGame, kManyInHand, kSparse };
const char* ShapeName(Shape shape);

// One position as the game holds it: the side to move attacks. A sente attacker is searched as
// the mate-problem command or a sente computer does (playContext 2 or 1); a gote attacker as a
// gote computer does, on the position turned by 180 degrees, its lines in the second half.
struct Case {
    GamePos pos;
    bool goteToMove = false;
    int playContext = 2;
    std::string origin;  // how the position was made, for messages
};

// `count` positions of a shape; the same seed gives the same positions.
std::vector<Case> MakeCases(Shape shape, int count, uint32_t seed);
// A random game of `plies` random legal moves from the even-game start, preferring a capture
// with probability `captureBias`; it stops early when the side to move has no legal move.
// Returns the position and the number of plies played.
GamePos RandomGame(std::mt19937& rng, int plies, double captureBias, int* played);

// What a solver leaves in its state after a step.
struct SolverState {
    uint8_t mateDepth = 0;
    uint8_t matePly = 0;
    uint8_t mateKingSq = 0;
    uint8_t senteKingSq = 0;
    int32_t solutionCount = 0;
    int32_t recheckMode = 0;
    int16_t mateInPlay = 0;
    GamePos pos{};
    friend bool operator==(const SolverState&, const SolverState&) = default;
};

// A stored line: slots 1 to MateDepth, and the origin of the slot after them.
struct StoredLine {
    std::vector<MateMove> moves;
    uint8_t endOrigin = 0;
    friend bool operator==(const StoredLine&, const StoredLine&) = default;
};

// Everything one run gives: the search, the choice of a line (when the lines went to the first
// half and a mate was found) and the fallback evasion of the side to move's king.
struct Outcome {
    int result = 0;
    SolverState afterSearch;
    std::vector<StoredLine> lines;  // the first SolutionCount lines of the half used
    bool chose = false;
    int chosen = 0;
    StoredLine chosenLine;
    SolverState afterChoice;
    Move evasion{};
    SolverState afterEvasion;
    // The thread's processor time spent in SearchMate and in ChooseMateLine.
    double searchSeconds = 0;
    double choiceSeconds = 0;
};

// The processor time this thread has used, in seconds: what the benchmark measures, since it
// is little disturbed by other work on the machine.
double ThreadSeconds();

enum class Solver { kReference, kProduct };
const char* SolverName(Solver solver);

// The host a run talks to and the time budget of a computer's search (MateTimeLeft): by
// default no host and a budget that never runs out.
struct RunSettings {
    RulesHost* host = nullptr;
    int16_t timeLeft = 1;
    bool choose = true;    // ChooseMateLine after a mate in the first half
    int tableLines = 484;  // the lines of the solution table, half of them the second half's
};

// The position the solver searches for a case: turned when gote attacks.
GamePos SearchFrame(const Case& c);
// Runs a solver on a case: SearchMate with the greatest length `maxDepth`, ChooseMateLine after
// a mate stored in the first half, and FindEvasion on the position turned so that the side to
// move's king is gote's (as the game's fallback move asks it). The solver's tables are allocated
// on the first call and kept.
Outcome Run(Solver solver, const Case& c, int maxDepth, const RunSettings& settings = {});
// The first difference between two outcomes in words; empty when they are equal.
std::string Difference(const Outcome& reference, const Outcome& product);

// The moves the reference makes on the case (search and choice), counted as the benchmark counts
// them, one for each reading of the host's clock; -1 once they pass `cap` (the search is then
// stopped by the interrupt prompt).
int64_t ReferenceMoves(const Case& c, int maxDepth, int64_t cap, int tableLines = 484);

// The position as a board diagram with hands, for messages.
std::string PositionText(const GamePos& pos);

}  // namespace mate_diff
