// The search: mating problems found at their length with sound stored lines and the expected
// choice; the lengths' limits; the halves of the solution table; the budget, the interrupt
// prompt and a full table.
#include <algorithm>

#include "fixtures/mate_problems.h"
#include "tests/rules/mate/mate_fixtures.h"
#include "tests/rules/mate/oracle.h"

using namespace matetest;

namespace {

// A line is sound when every move is legal in turn, every attacker move checks, and after the
// last one (no pawn drop) the defender has no legal move but futile interpositions: moves onto
// the squares between a distant checker and the king after which the attacker mates at once.
::testing::AssertionResult IsMatingLine(const GamePos& start, const std::vector<Move>& line) {
    GamePos pos = start;
    for (size_t i = 0; i < line.size(); ++i) {
        const bool attacker = i % 2 == 0;
        const std::vector<Move> legal = oracle::LegalMoves(pos, attacker);
        if (std::find(legal.begin(), legal.end(), line[i]) == legal.end())
            return ::testing::AssertionFailure()
                   << "ply " << i + 1 << " " << MoveText(line[i]) << " is not legal";
        pos = oracle::After(pos, line[i]);
        if (attacker && !oracle::InCheck(pos, false))
            return ::testing::AssertionFailure() << "ply " << i + 1 << " gives no check";
    }
    if (line.size() % 2 == 0)
        return ::testing::AssertionFailure() << "the line ends with a defence";
    for (const Move& r : oracle::LegalMoves(pos, false)) {
        if (r.piece == kGoteKing || r.to == line.back().to)
            return ::testing::AssertionFailure() << "no mate at the end: " << MoveText(r);
        if (!oracle::MatesWithin(oracle::After(pos, r), 1))
            return ::testing::AssertionFailure()
                   << "an interposition that is not futile: " << MoveText(r);
    }
    if (line.back().from == kSentePawnDrop)
        return ::testing::AssertionFailure() << "a pawn-drop mate";
    return ::testing::AssertionSuccess();
}

class Problems : public MateTest, public testing::WithParamInterface<MateProblem> {};

TEST_P(Problems, FoundAtTheirLengthWithSoundLinesAndTheExpectedChoice) {
    const MateProblem& p = GetParam();
    const GamePos pos = ProblemPosition(p);
    ASSERT_EQ(Solve(pos), 1);
    EXPECT_EQ(MateDepth, p.length);
    EXPECT_EQ(CurrentPos, pos) << "the search leaves the position as it found it";
    ASSERT_GE(SolutionCount, 1);
    for (const std::vector<Move>& line : Lines()) {
        EXPECT_EQ(line.size(), size_t(p.length));
        EXPECT_TRUE(IsMatingLine(pos, line));
    }
    for (int i = 0; i < SolutionCount; ++i)
        for (const MateMove& slot : SolTable[i].slot) EXPECT_EQ(slot.checkSq, 0) << "line " << i;

    const int chosen = ChooseMateLine();
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(StoredLine(SolTable[chosen]), ParseLine(p.chosenLine, pos));
    EXPECT_EQ(CurrentPos, pos) << "the choice leaves the position as it found it";
}

INSTANTIATE_TEST_SUITE_P(Known, Problems, testing::ValuesIn(AllProblems()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

std::vector<MateProblem> LongerThanOnePly() {
    std::vector<MateProblem> out;
    for (const MateProblem& p : AllProblems())
        if (p.length > 1) out.push_back(p);
    return out;
}

class LongerProblems : public MateTest, public testing::WithParamInterface<MateProblem> {};

// No mate within the depth: each problem two plies short of its length.
TEST_P(LongerProblems, NoMateTwoPliesShorter) {
    const MateProblem& p = GetParam();
    const GamePos pos = ProblemPosition(p);
    EXPECT_EQ(Solve(pos, p.length - 2), 0);
    EXPECT_EQ(CurrentPos, pos);
}

INSTANTIATE_TEST_SUITE_P(Known, LongerProblems, testing::ValuesIn(LongerThanOnePly()),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(MateTest, NoMateWithinTheDepth) {
    const GamePos pos = ProblemPosition(kNoMate);
    EXPECT_EQ(Solve(pos, 7), 0);
    EXPECT_EQ(MateDepth, 9) << "lengths 1 to 7 tried";
    EXPECT_EQ(CurrentPos, pos);
}

TEST_F(MateTest, ThePawnDropIsTriedFirstAndRefused) {
    const GamePos pos = ProblemPosition(kNotAPawnDropMate);
    Place(pos);
    GenerateChecks(PlyLists[1]);
    const std::vector<Move> first = ListMoves(PlyLists[1]);
    const Move pawn = ParseMove("P*13", pos);
    EXPECT_NE(std::find(first.begin(), first.end(), pawn), first.end());
    EXPECT_TRUE(oracle::LegalChecks(pos, {.pawnDropMateIsIllegal = false}).size() >
                oracle::LegalChecks(pos).size())
        << "the pawn drop would mate";
    // With the pawn alone in hand there is no mate in one.
    GamePos pawnOnly = pos;
    pawnOnly.hands = HandsOf("P");
    EXPECT_EQ(Solve(pawnOnly, 1), 0);
}

TEST_F(MateTest, ARepliesThatIsMatedSoonerLeavesNoLine) {
    // In the mate in 5, the king's reply 3二-4一 is mated at once by a rook drop on 5一: a legal
    // reply, but no stored line goes through it.
    const GamePos pos = ProblemPosition(kMateIn5);
    ASSERT_EQ(Solve(pos), 1);
    GamePos afterFirst = oracle::After(pos, ParseMove("1133+", pos));
    const Move toFourOne = ParseMove("3241", afterFirst);
    const std::vector<Move> replies = oracle::LegalMoves(afterFirst, false);
    ASSERT_NE(std::find(replies.begin(), replies.end(), toFourOne), replies.end());
    EXPECT_TRUE(oracle::MatesWithin(oracle::After(afterFirst, toFourOne), 1));
    for (const std::vector<Move>& line : Lines()) EXPECT_NE(line[1], toFourOne);
    EXPECT_EQ(SolutionCount, 4);
}

TEST_F(MateTest, ADefenderWhoseEvasionsDoNotFitInTheListEscapes) {
    // The rook on 1九 checks the king on 1一 down the open file; gote holds all seven kinds and
    // its golds on file 2 reach every square of the file: more than 49 evasions.
    const GamePos pos = PosWith({{Sq(1, 1), kGoteKing},
                                 {Sq(1, 9), kRook},
                                 {Sq(2, 3), kGoteBit | kGold},
                                 {Sq(2, 5), kGoteBit | kGold},
                                 {Sq(2, 7), kGoteBit | kGold}},
                                HandsOf("rbgsnlp"));
    Place(pos);
    MateMove check{{Sq(1, 9), kRook, Sq(1, 9), kNoCapture}, Sq(1, 9)};
    PlyCursor[1] = &check;
    MateDepth = 3;
    MatePly = 1;
    SolutionCount = 7;
    // The node gives up on an incomplete list at once: it makes no move beyond those the
    // generator tries (the solver reads the clock before each move it makes).
    int moves = 0;
    host.onTick = [&] { ++moves; };
    EvasionsFor(Sq(1, 9));
    const int generating = moves;
    moves = 0;
    MatePly = 1;
    EXPECT_EQ(MateDefenderNode(-1), -1);
    EXPECT_EQ(moves, generating);
    EXPECT_EQ(SolutionCount, 7);
    EXPECT_EQ(MatePly, 1);
    EXPECT_EQ(CurrentPos, pos);
}

TEST_F(MateTest, NoCheckAtAllEndsAtLengthOne) {
    // Nothing in hand and no piece that can check: the first pass is empty at length 1 and no
    // longer length is tried.
    EXPECT_EQ(Solve(PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 9), kPawn}})), 0);
    EXPECT_EQ(MateDepth, 1);
}

TEST_F(MateTest, RefusesWithoutAGoteKingWithTheSenteKingInCheckOrWithoutTables) {
    EXPECT_EQ(Solve(PosWith({{Sq(5, 9), kSenteKing}}, HandsOf("G"))), 0);
    // The head-gold mate, but gote's rook on 5八 checks the sente king on 5九.
    GamePos pos = ProblemPosition(kHeadGold);
    pos.board[Sq(5, 9)] = kSenteKing;
    pos.board[Sq(5, 8)] = kGoteBit | kRook;
    EXPECT_EQ(Solve(pos), 0);
    pos.board[Sq(5, 8)] = kEmpty;
    EXPECT_EQ(Solve(pos), 1) << "the same with the sente king safe";
    EXPECT_EQ(SenteKingSq, Sq(5, 9));
    FreeMateTables();
    EXPECT_EQ(Solve(pos), 0);
    EXPECT_EQ(ChooseMateLine(), kMateTableFull);
    EXPECT_EQ(CurrentPos, pos);
}

TEST_F(MateTest, AGoteComputersLinesGoToTheSecondHalf) {
    PlayContext = kPlayContextGame;
    SideToMove = kGoteToMove;
    MateTimeLeft = 100;
    const GamePos pos = ProblemPosition(kMateIn5);
    ASSERT_EQ(Solve(pos), 1);
    EXPECT_EQ(SolutionCount, 4);
    EXPECT_EQ(SolTableGote, SolTable + kMateTableLines / 2);
    EXPECT_EQ(SolTable[0].slot[1].move.from, 0) << "the first half is untouched";
    for (const std::vector<Move>& line : Lines(true)) EXPECT_TRUE(IsMatingLine(pos, line));
}

// A table of `lines` lines in place of the view's 484.
void UseTableOf(int lines) {
    FreeMateTables();
    SolCapacity = lines;
    AllocMateTables();
}

TEST_F(MateTest, AFullHalfEndsTheSearchWithNoMateAndWritesNothingPastIt) {
    const GamePos pos = ProblemPosition(kMateIn5);  // four lines
    UseTableOf(6);                                  // halves of three lines each
    SideToMove = kGoteToMove;
    PlayContext = kPlayContextGame;
    MateTimeLeft = 100;
    EXPECT_EQ(Solve(pos), 0) << "the second half holds three lines";
    EXPECT_EQ(CurrentPos, pos);
    EXPECT_EQ(MateInPlay, 0);

    PlayContext = kPlayContextMateProblem;
    EXPECT_EQ(Solve(pos), 1) << "the first half runs on into the second";
    EXPECT_EQ(SolutionCount, 4);

    UseTableOf(3);
    EXPECT_EQ(Solve(pos), 0) << "the whole table holds three lines";
    EXPECT_EQ(CurrentPos, pos);
    SolCapacity = kMateTableLines;  // a later setting cannot make the table larger
    EXPECT_EQ(Solve(pos), 0);
}

TEST_F(MateTest, OutOfTimeInAGameGivesNoMateWithThePositionIntact) {
    PlayContext = kPlayContextGame;
    MateInPlay = 1;
    MateTimeLeft = 2;
    host.msPerTickRead = 200;  // a pump every few moves, each letting one timer tick through
    const GamePos pos = ProblemPosition(kMateIn7);
    EXPECT_EQ(Solve(pos), 0);
    EXPECT_EQ(CurrentPos, pos);
    EXPECT_EQ(MateInPlay, 0);
    EXPECT_EQ(MateTimeLeft, 0);
    EXPECT_GE(host.pumps, 2);

    // The same budget in the mate-problem command counts for nothing.
    PlayContext = kPlayContextMateProblem;
    MateTimeLeft = 0;
    EXPECT_EQ(Solve(pos), 1);
}

TEST_F(MateTest, OkOnTheInterruptPromptAbandonsTheSearchWithTheClockStopped) {
    char clock[10] = "00:00:00";
    RunningClock = clock + 7;
    host.msPerTickRead = 200;
    host.pumpResults = {1, 0};  // the second pump sees the right button
    host.promptAnswers = {RulesHost::kOk};
    const GamePos pos = ProblemPosition(kMateIn7);
    EXPECT_EQ(Solve(pos), -1);
    EXPECT_EQ(host.prompts, 1);
    EXPECT_EQ(CurrentPos, pos);
    EXPECT_EQ(RunningClock, nullptr);
}

TEST_F(MateTest, CancelOnTheInterruptPromptGoesOnToTheSameAnswer) {
    const GamePos pos = ProblemPosition(kMateIn7Choice);
    ASSERT_EQ(Solve(pos), 1);
    const auto plain = Lines();

    char clock[10] = "00:00:00";
    RunningClock = clock + 7;
    host.msPerTickRead = 200;
    host.pumpResults = {0, 1, 0};
    host.promptAnswers = {RulesHost::kCancel, RulesHost::kCancel};
    LastPumpTick = host.now;
    EXPECT_EQ(Solve(pos), 1);
    EXPECT_EQ(host.prompts, 2);
    EXPECT_EQ(RunningClock, clock + 7);
    EXPECT_EQ(Lines(), plain);
    EXPECT_EQ(MateDepth, 7);
}

TEST_F(MateTest, AnInterruptDuringTheChoiceGivesMinusOneAndCancelTheSameChoice) {
    const GamePos pos = ProblemPosition(kMateIn7Choice);
    ASSERT_EQ(Solve(pos), 1);
    const int n = SolutionCount;
    const uint8_t depth = MateDepth;
    host.msPerTickRead = 300;
    host.pumpResults = {0};
    host.promptAnswers = {RulesHost::kOk};
    EXPECT_EQ(ChooseMateLine(), kMateInterrupted);
    EXPECT_EQ(CurrentPos, pos);

    // The stored lines are untouched: the choice can run again, now answered Cancel.
    SolutionCount = n;
    MateDepth = depth;
    host.pumps = 0;
    host.prompts = 0;
    host.pumpResults = {0, 0};
    host.promptAnswers = {RulesHost::kCancel, RulesHost::kCancel};
    const int chosen = ChooseMateLine();
    EXPECT_GE(host.prompts, 1);
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(StoredLine(SolTable[chosen]), ParseLine(kMateIn7Choice.chosenLine, pos));
    EXPECT_EQ(CurrentPos, pos);
}

}  // namespace
