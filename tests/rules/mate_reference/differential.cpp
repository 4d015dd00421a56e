/*
 * Runs the same mate search in two solvers, the program's own and the one in mate_reference, and
 * reports the first point where their outcomes part. Cases come from seeded random play or sparse
 * random positions; each one goes through a single templated run that searches, may choose a line,
 * asks for an evasion and records the state after each stage. The comparison then walks those
 * records in the same order. The solvers keep separate positions and tables but share the game
 * globals and the host pointer, so runs must follow one another, not overlap.
 */
#include "tests/rules/mate_reference/differential.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <sstream>

#include "fixtures/positions.h"
#include "rules/game_globals.h"
#include "rules/host.h"
#include "rules/mate_state.h"
#include "rules/position.h"
#include "tests/rules/mate/oracle.h"
#include "tests/rules/mate/random_positions.h"
#include "tests/rules/mate_reference/reference_solver.h"

namespace mate_diff {

namespace {

// ---------------------------------------------------------------------------------------------
// Positions.

int Uniform(std::mt19937& rng, int lo, int hi) {
    // Both ends are included, so lo must not exceed hi. The standard leaves the distribution's
    // algorithm open, so a seed repeats its cases only with the same standard library.
    return std::uniform_int_distribution<int>(lo, hi)(rng);
}

// RotatePosition works in place on the global CurrentPos, so the caller's position is put aside
// and restored. Cases with gote attacking are turned once when built and once more by SearchFrame,
// which relies on two turns giving back the original.
GamePos Turned(const GamePos& pos) {
    const GamePos keep = CurrentPos;
    CurrentPos = pos;
    RotatePosition();
    const GamePos turned = CurrentPos;
    CurrentPos = keep;
    return turned;
}

bool IsPawnDrop(const Move& m) {
    return IsDropCode(m.from) && BaseKind(m.piece) == kPawn;
}

// Takes moves out of `moves` at random until one is legal: the own king not left attacked, and
// no pawn drop that gives check (which could be a pawn-drop mate).
bool PickLegal(std::mt19937& rng, const GamePos& pos, bool sente, std::vector<Move>& moves,
               Move* out) {
    // Each candidate is drawn at most once, so the loop ends. The caller's list is used up along
    // the way and is empty whenever the result is false.
    while (!moves.empty()) {
        const size_t i = size_t(Uniform(rng, 0, int(moves.size()) - 1));
        const Move m = moves[i];
        // Filling the gap with the last element keeps removal constant-time; order does not matter
        // because the draw is random. The move was copied first, since this overwrites it.
        moves[i] = moves.back();
        moves.pop_back();
        const GamePos after = oracle::After(pos, m);
        if (oracle::InCheck(after, sente)) continue;
        // Stricter than the rules, which forbid only the mating pawn drop: refusing every checking
        // one saves a mate test here.
        if (IsPawnDrop(m) && oracle::InCheck(after, !sente)) continue;
        *out = m;
        return true;
    }
    return false;
}

// The position is built with sente attacking a gote king; odd indices are then turned so that gote
// attacks. Both sides are thus covered by the same generator.
Case SparseCase(std::mt19937& rng, int index) {
    matetest::RandomPositionShape shape;
    shape.goteKingRanks = Uniform(rng, 1, 4);
    shape.gotePieces = Uniform(rng, 0, 4);
    shape.sentePieces = Uniform(rng, 1, 4);
    shape.senteHand = Uniform(rng, 0, 4);
    shape.goteHand = 3;
    shape.senteKing = Uniform(rng, 0, 2) != 0;
    GamePos pos = matetest::RandomPosition(rng, shape);
    // Usually the defender holds every piece that is nowhere else, as in a mating problem.
    if (Uniform(rng, 0, 3) != 0) {
        // Gote's random hand is emptied first so that the rest is worked out from the board and
        // sente's hand alone. This happens in three cases out of four; the fourth keeps the small
        // random hand.
        for (int k = 1; k <= 7; ++k) pos.hands[size_t(HandIndex(k, true))] = 0;
        pos.hands = rulestest::WithRestToGote(pos, pos.hands);
    }
    Case c;
    c.origin = "sparse #" + std::to_string(index);
    c.goteToMove = index % 2 == 1;
    c.pos = c.goteToMove ? Turned(pos) : pos;
    return c;
}

}  // namespace

const char* ShapeName(Shape shape) {
    switch (shape) {
        case Shape::kMiddleGame:
            return "MiddleGame";
        case Shape::kManyInHand:
            return "ManyInHand";
        case Shape::kSparse:
            return "Sparse";
    }
    // Reached only by a value outside the enumerators. With no default label in the switch,
    // compilers can still warn when a new shape is not handled.
    return "?";
}

const char* SolverName(Solver solver) {
    return solver == Solver::kReference ? "reference" : "solver";
}

// Plays random moves from the even start position, sente on even plies. The game may stop early
// when a side has no acceptable move, so callers need `played`, not `plies`, to know who moves
// next: after 5 plies it is gote.
GamePos RandomGame(std::mt19937& rng, int plies, double captureBias, int* played) {
    GamePos pos = rulestest::EvenStartPos();
    std::bernoulli_distribution preferCapture(captureBias);
    int ply = 0;
    for (; ply < plies; ++ply) {
        const bool sente = ply % 2 == 0;
        std::vector<Move> moves = oracle::PseudoMoves(pos, sente);
        Move m{};
        bool found = false;
        if (preferCapture(rng)) {
            // The captures are copied to a list of their own because PickLegal consumes what it is
            // given; the full list must survive for the fallback below.
            std::vector<Move> captures;
            for (const Move& x : moves)
                if (x.captured != kNoCapture) captures.push_back(x);
            found = PickLegal(rng, pos, sente, captures, &m);
        }
        // Leaving before the increment keeps ply equal to the number of moves really made.
        if (!found && !PickLegal(rng, pos, sente, moves, &m)) break;
        pos = oracle::After(pos, m);
    }
    if (played) *played = ply;
    return pos;
}

// One generator runs through all cases, so a smaller count with the same seed gives a prefix of
// the larger set. The play context goes by index modulo 4 because sparse cases give sente only the
// even indices: 0, 2, 4, 6 get contexts 2, 1, 2, 1, where modulo 2 would give them all the same
// one.
std::vector<Case> MakeCases(Shape shape, int count, uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<Case> out;
    for (int i = 0; i < count; ++i) {
        if (shape == Shape::kSparse) {
            out.push_back(SparseCase(rng, i));
            continue;
        }
        const bool many = shape == Shape::kManyInHand;
        int played = 0;
        // An odd number of plies leaves gote to move. The heavier capture bias of the many-in-hand
        // shape is what moves pieces from the board into the hands.
        const int plies = many ? Uniform(rng, 60, 220) : Uniform(rng, 80, 160);
        Case c;
        c.pos = RandomGame(rng, plies, many ? 0.9 : 0.6, &played);
        c.goteToMove = played % 2 == 1;
        c.origin = std::string(ShapeName(shape)) + " #" + std::to_string(i) + " after " +
                   std::to_string(played) + " plies";
        out.push_back(c);
    }
    // Sente attackers alternate between the mate-problem command and a sente computer.
    for (size_t i = 0; i < out.size(); ++i)
        if (!out[i].goteToMove) out[i].playContext = i % 4 < 2 ? 2 : 1;
    return out;
}

// ---------------------------------------------------------------------------------------------
// One run, written once for both solvers: S names the solver's state and operations.

namespace {

// Binds the global solver's variables and functions to the names RunWith uses. The members are
// references, so writing through them sets the solver's real state.
struct Product {
    static constexpr GamePos& pos = ::CurrentPos;
    static constexpr Square& mateKingSq = ::MateKingSq;
    static constexpr int32_t& mateMaxDepth = ::MateMaxDepth;
    static constexpr uint8_t& mateDepth = ::MateDepth;
    static constexpr uint8_t& matePly = ::MatePly;
    static constexpr Square& senteKingSq = ::SenteKingSq;
    static constexpr int32_t& solCapacity = ::SolCapacity;
    static constexpr int32_t& solutionCount = ::SolutionCount;
    static constexpr int32_t& recheckMode = ::RecheckMode;
    static MateLine* FirstHalf() { return ::SolTable; }
    static MateLine* SecondHalf() { return ::SolTableGote; }
    static int32_t TableLines() { return ::MateTableLines(); }
    static void Alloc() { ::AllocMateTables(); }
    // The leading :: is needed here and in the neighbouring wrappers of the same name: without it
    // the member would call itself.
    static int SearchMate() { return ::SearchMate(); }
    static int ChooseMateLine() { return ::ChooseMateLine(); }
    static void FindEvasion(Move* out) { ::FindEvasion(out); }
};

// The same names bound to mate_reference. Its MateLine is a distinct type, which is why LineOf is
// a template; a member added to one adapter and used in RunWith must be added to the other.
struct Reference {
    static constexpr GamePos& pos = mate_reference::CurrentPos;
    static constexpr Square& mateKingSq = mate_reference::MateKingSq;
    static constexpr int32_t& mateMaxDepth = mate_reference::MateMaxDepth;
    static constexpr uint8_t& mateDepth = mate_reference::MateDepth;
    static constexpr uint8_t& matePly = mate_reference::MatePly;
    static constexpr Square& senteKingSq = mate_reference::SenteKingSq;
    static constexpr int32_t& solCapacity = mate_reference::SolCapacity;
    static constexpr int32_t& solutionCount = mate_reference::SolutionCount;
    static constexpr int32_t& recheckMode = mate_reference::RecheckMode;
    static mate_reference::MateLine* FirstHalf() { return mate_reference::SolTable; }
    static mate_reference::MateLine* SecondHalf() { return mate_reference::SolTableGote; }
    static int32_t TableLines() { return mate_reference::MateTableLines(); }
    static void Alloc() { mate_reference::AllocMateTables(); }
    static int SearchMate() { return mate_reference::SearchMate(); }
    static int ChooseMateLine() { return mate_reference::ChooseMateLine(); }
    static void FindEvasion(Move* out) { mate_reference::FindEvasion(out); }
};

template <typename S>
SolverState StateOf() {
    SolverState s;
    s.mateDepth = S::mateDepth;
    s.matePly = S::matePly;
    s.mateKingSq = S::mateKingSq;
    s.senteKingSq = S::senteKingSq;
    s.solutionCount = S::solutionCount;
    s.recheckMode = S::recheckMode;
    // Both solvers share this global, so it must be read before RunWith clears it at the end.
    s.mateInPlay = ::MateInPlay;
    s.pos = S::pos;
    return s;
}

// Moves are stored from slot 1, so depth 5 copies slots 1 to 5 and takes endOrigin from slot 6.
// The origin after the last move is compared too; it is 0 when the line has no such slot.
template <typename Line>
StoredLine LineOf(const Line& line, int depth) {
    StoredLine out;
    for (int i = 1; i <= depth && i <= kMateLongestLine; ++i) out.moves.push_back(line.slot[i]);
    out.endOrigin = depth + 1 < int(std::size(line.slot)) ? line.slot[depth + 1].move.from : 0;
    return out;
}

template <typename S>
Outcome RunWith(const Case& c, int maxDepth, const RunSettings& settings) {
    // The table is kept between runs and allocated again only when its size changes. The capacity
    // has to be set before the allocation that uses it.
    if (S::FirstHalf() == nullptr || S::TableLines() != settings.tableLines) {
        S::solCapacity = settings.tableLines;
        S::Alloc();
    }
    const int32_t lines = S::TableLines();
    // Lines left by an earlier run would otherwise show up in the comparison, for instance through
    // the slot after the last move that LineOf reads. The clearing covers both halves.
    std::memset(static_cast<void*>(S::FirstHalf()), 0, sizeof(*S::FirstHalf()) * size_t(lines));

    // The position and the settings as the computer or the mate-problem command leaves them.
    const GamePos frame = SearchFrame(c);
    ::SideToMove = c.goteToMove ? kGoteToMove : kSenteToMove;
    ::PlayContext = c.goteToMove ? kPlayContextGame : c.playContext;
    ::MateInPlay = ::PlayContext == kPlayContextGame ? 1 : 0;
    ::MateTimeLeft = settings.timeLeft;
    // Both solvers start from identical values, so a field the search never touches compares equal
    // instead of showing what an earlier run left.
    S::solCapacity = settings.tableLines;
    S::mateMaxDepth = maxDepth;
    S::pos = frame;
    S::mateKingSq = 0;
    S::mateDepth = 0;
    S::matePly = 0;
    S::senteKingSq = 0;
    S::solutionCount = 0;
    S::recheckMode = 0;

    Outcome o;
    const double searchStart = ThreadSeconds();
    o.result = S::SearchMate();
    o.searchSeconds = ThreadSeconds() - searchStart;
    // Taken before the choice and the evasion, which work on the same variables.
    o.afterSearch = StateOf<S>();
    const bool firstHalf = ::PlayContext == kPlayContextMateProblem || ::SideToMove == kSenteToMove;
    const auto* half = firstHalf ? S::FirstHalf() : S::SecondHalf();
    const int32_t room = int32_t(firstHalf ? lines : S::FirstHalf() + lines - half);
    // Kept from the search, so the chosen line is later cut at the length found even if the choice
    // changes mateDepth.
    const int depth = S::mateDepth;
    for (int32_t i = 0; i < S::solutionCount && i < room; ++i)
        o.lines.push_back(LineOf(half[i], depth));

    // The chosen index is looked up in the first half, so the choice is run only when the search
    // stored its lines there.
    if (o.result == 1 && firstHalf && settings.choose) {
        o.chose = true;
        const double choiceStart = ThreadSeconds();
        o.chosen = S::ChooseMateLine();
        o.choiceSeconds = ThreadSeconds() - choiceStart;
        // Negative results are codes, not indices; chosenLine then stays empty and the code itself
        // is compared.
        if (o.chosen >= 0 && o.chosen < lines)
            o.chosenLine = LineOf(S::FirstHalf()[o.chosen], depth);
        o.afterChoice = StateOf<S>();
    }

    // The frame has the attacker as sente; turning it puts the defender in that place for
    // FindEvasion. This runs whatever the search returned, on the state the earlier stages left.
    S::pos = Turned(frame);
    S::FindEvasion(&o.evasion);
    o.afterEvasion = StateOf<S>();
    ::PlayContext = kPlayContextNone;
    ::MateInPlay = 0;
    return o;
}

std::string MoveText(const MateMove& m) {
    std::ostringstream os;
    os << int(m.move.from) << "," << int(m.move.piece) << "," << int(m.move.to) << ","
       << int(m.move.captured);
    if (m.checkSq != 0) os << "[" << int(m.checkSq) << "]";
    return os.str();
}

std::string LineText(const StoredLine& line) {
    std::string s;
    for (const MateMove& m : line.moves) s += MoveText(m) + " ";
    return s + "end " + std::to_string(line.endOrigin);
}

// Names only the first field that differs: a stream position of 0 means nothing has been written
// yet. An empty result means the states agree.
std::string StateDifference(const char* when, const SolverState& a, const SolverState& b) {
    std::ostringstream os;
    auto field = [&](const char* name, long x, long y) {
        if (x != y && os.tellp() == 0)
            os << when << ": " << name << " " << x << " (reference) but " << y;
    };
    field("MateDepth", a.mateDepth, b.mateDepth);
    field("MatePly", a.matePly, b.matePly);
    field("MateKingSq", a.mateKingSq, b.mateKingSq);
    field("SenteKingSq", a.senteKingSq, b.senteKingSq);
    field("SolutionCount", a.solutionCount, b.solutionCount);
    field("RecheckMode", a.recheckMode, b.recheckMode);
    field("MateInPlay", a.mateInPlay, b.mateInPlay);
    if (os.tellp() == 0 && !(a.pos == b.pos)) os << when << ": CurrentPos differs";
    return os.str();
}

}  // namespace

// CPU time of the calling thread, so waiting and other threads do not count. Only the difference
// of two readings means anything.
double ThreadSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The search takes the attacker to be sente, so a case with gote to move is turned and any other
// is passed as it stands.
GamePos SearchFrame(const Case& c) {
    return c.goteToMove ? Turned(c.pos) : c.pos;
}

// The host is swapped in for this run only and the previous one put back; the caller keeps
// ownership of both.
Outcome Run(Solver solver, const Case& c, int maxDepth, const RunSettings& settings) {
    RulesHost* const previous = TheRulesHost;
    TheRulesHost = settings.host;
    const Outcome o = solver == Solver::kReference ? RunWith<Reference>(c, maxDepth, settings)
                                                   : RunWith<Product>(c, maxDepth, settings);
    TheRulesHost = previous;
    return o;
}

// An empty string means the outcomes agree. Checks follow the order of the run, so the text names
// the earliest divergence rather than its consequences. The timings are left out, as they differ
// between any two runs.
std::string Difference(const Outcome& r, const Outcome& p) {
    std::ostringstream os;
    if (r.result != p.result) {
        os << "SearchMate " << r.result << " (reference) but " << p.result;
        return os.str();
    }
    if (std::string d = StateDifference("after the search", r.afterSearch, p.afterSearch);
        !d.empty())
        return d;
    // Equal counts are established first, which keeps the index into p.lines in range below.
    if (r.lines.size() != p.lines.size()) {
        os << r.lines.size() << " stored lines (reference) but " << p.lines.size();
        return os.str();
    }
    for (size_t i = 0; i < r.lines.size(); ++i) {
        if (!(r.lines[i] == p.lines[i])) {
            os << "stored line " << i << ": " << LineText(r.lines[i]) << " (reference) but "
               << LineText(p.lines[i]);
            return os.str();
        }
    }
    if (r.chose != p.chose) return "ChooseMateLine ran for one only";
    if (r.chose) {
        if (r.chosen != p.chosen) {
            os << "ChooseMateLine " << r.chosen << " (reference) but " << p.chosen;
            return os.str();
        }
        if (!(r.chosenLine == p.chosenLine)) return "the chosen line differs";
        if (std::string d = StateDifference("after the choice", r.afterChoice, p.afterChoice);
            !d.empty())
            return d;
    }
    if (!(r.evasion == p.evasion)) {
        // The zero check square makes MoveText leave out its bracketed part, since an evasion is a
        // bare move.
        os << "FindEvasion " << MoveText({r.evasion, 0}) << " (reference) but "
           << MoveText({p.evasion, 0});
        return os.str();
    }
    return StateDifference("after FindEvasion", r.afterEvasion, p.afterEvasion);
}

namespace {

// Counts the clock readings, one before each move the solver makes; past the cap the clock
// jumps, the pump reports the right button and the prompt is answered OK.
class CountingHost : public RulesHost {
public:
    explicit CountingHost(int64_t cap) : cap_(cap) {}
    int64_t moves = 0;
    void PlayVoice(int) override {}
    int ShowMessage(std::string_view, Buttons) override { return kOk; }
    // With a cap of 3, readings 1 to 3 return 0 and the fourth returns 1000, so no time seems to
    // pass until the cap is exceeded.
    uint32_t TickCount() override {
        ++moves;
        return moves > cap_ ? 1000u : 0u;
    }
    int PumpMessages(int) override { return moves > cap_ ? 0 : 1; }

private:
    int64_t cap_;
};

}  // namespace

// Measures how much work a case costs the reference solver, counting the choice and the evasion as
// well as the search. Returns -1 when that exceeds the cap, so callers can drop the case.
int64_t ReferenceMoves(const Case& c, int maxDepth, int64_t cap, int tableLines) {
    RulesHost* const previous = TheRulesHost;
    const uint32_t lastPump = LastPumpTick;
    CountingHost host(cap);
    TheRulesHost = &host;
    // Matches the host's clock, which stands at 0 until the cap; a later value from earlier use
    // would upset the elapsed time. The old value is restored below.
    LastPumpTick = 0;
    RunSettings settings;
    settings.tableLines = tableLines;
    const Outcome o = RunWith<Reference>(c, maxDepth, settings);
    // The host is a local object, so the global pointer must stop referring to it before the
    // function returns.
    TheRulesHost = previous;
    LastPumpTick = lastPump;
    const bool stopped = o.result == -1 || (o.chose && o.chosen == -1);
    // The count is tested as well because it can pass the cap close to the end, with no interrupt
    // left to report it.
    return stopped || host.moves > cap ? -1 : host.moves;
}

// Prints ranks from 1 down and files from 9 to 1, the layout of the problem diagrams: capitals for
// sente, small letters for gote, a plus before a promoted piece.
std::string PositionText(const GamePos& pos) {
    static const char* kLetters = "KRBGSNLP";
    std::ostringstream os;
    for (int rank = 1; rank <= 9; ++rank) {
        for (int file = 9; file >= 1; --file) {
            const Piece p = pos.board[MakeSquare(file, rank)];
            if (file != 9) os << ' ';
            if (p == kEmpty) {
                os << '.';
                continue;
            }
            if (IsPromoted(p)) os << '+';
            const char letter = kLetters[BaseKind(p)];
            os << (IsGotePiece(p) ? char(letter - 'A' + 'a') : letter);
        }
        os << '\n';
    }
    os << "hands:";
    // Each kind shows sente's count and then gote's, so "R1 r0" means one rook in sente's hand and
    // none in gote's. Index 0 is skipped, as kings are not held.
    for (int k = 1; k <= 7; ++k) {
        os << ' ' << kLetters[k] << int(pos.hands[size_t(HandIndex(k, false))]) << ' '
           << char(kLetters[k] - 'A' + 'a') << int(pos.hands[size_t(HandIndex(k, true))]);
    }
    return os.str();
}

}  // namespace mate_diff
