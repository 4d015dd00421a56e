// The choice of the line to show: the grouping by faster mates, the four counts, the order of
// the last stage, and the edges (one line, no group kept, too many lines).
#include "fixtures/mate_problems.h"
#include "tests/rules/mate/mate_fixtures.h"
#include "tests/rules/mate/oracle.h"

using namespace matetest;

namespace {

class Lines : public MateTest {
protected:
    // Stores lines as a search would (each read against `pos`); MateDepth is their length.
    void Store(const GamePos& pos, const std::vector<std::string>& lines) {
        CurrentPos = pos;
        SolutionCount = 0;
        for (const std::string& text : lines) {
            const std::vector<Move> moves = ParseLine(text, pos);
            MateLine& line = SolTable[SolutionCount++];
            line = MateLine{};
            for (size_t i = 0; i < moves.size(); ++i) line.slot[i + 1].move = moves[i];
            MateDepth = uint8_t(moves.size());
        }
    }
    int Choose(const GamePos& pos, const std::vector<std::string>& lines) {
        Store(pos, lines);
        const int chosen = ChooseMateLine();
        EXPECT_EQ(CurrentPos, pos);
        return chosen;
    }
};

// A position in which sente never has a check: the gote king on 1一 shut in by its own lance,
// silver and gold, sente's pieces far away and nothing in hand that could check from 1二's
// neighbours. Gote's pawns on 9三 and 8三 and its pawn in hand give harmless defender moves.
GamePos Quiet() {
    return PosWith({{Sq(1, 1), kGoteKing},
                    {Sq(1, 2), kGoteBit | kLance},
                    {Sq(2, 1), kGoteBit | kSilver},
                    {Sq(2, 2), kGoteBit | kGold},
                    {Sq(9, 3), kGoteBit | kPawn},
                    {Sq(8, 3), kGoteBit | kPawn},
                    {Sq(9, 8), kRook},
                    {Sq(8, 8), kGold},
                    {Sq(7, 7), kPawn}},
                   HandsOf("GPPp"));
}

TEST_F(Lines, ASingleLineIsChosenWithoutAnyReplay) {
    host.msPerTickRead = 1000;
    EXPECT_EQ(Choose(Quiet(), {"G*55 9394 9897"}), 0);
    EXPECT_EQ(host.now, 0u) << "no move was made";
}

TEST_F(Lines, LinesDifferingOnlyInTheLastReplyAreAllKeptAndTheHandDecides) {
    // Left in hand: two pawns after the first line, one after the second.
    EXPECT_EQ(Choose(Quiet(), {"G*55 9394 9897", "G*55 8384 P*64"}), 1);
}

TEST_F(Lines, TheFewestDefenderDropsComeNext) {
    // Both leave a pawn in hand; the first has gote drop a pawn.
    EXPECT_EQ(Choose(Quiet(), {"G*55 p*35 P*64 9394 9897", "G*55 9394 P*64 8384 9897"}), 1);
}

TEST_F(Lines, TheFewestAttackerCapturesComeNext) {
    // Both leave two pawns in hand: the first by taking gote's pawn on 9五 after two drops, the
    // second after one drop and no capture.
    GamePos pos = Quiet();
    pos.board[Sq(9, 5)] = kGoteBit | kPawn;
    pos.board[Sq(9, 3)] = kEmpty;
    pos.board[Sq(9, 2)] = kGoteBit | kPawn;
    EXPECT_EQ(Choose(pos, {"G*55 9293 9895 9394 P*64", "G*55 8384 9897 9293 8887"}), 1);
}

TEST_F(Lines, TheFewestAttackerPiecesOnTheBoardComeNext) {
    // Equal hands and no captures by sente; in the first line gote takes sente's dropped pawn.
    EXPECT_EQ(Choose(Quiet(), {"G*55 9394 P*95 9495 9897", "G*55 8384 P*64 8485 9897"}), 0);
}

TEST_F(Lines, ABoardMoveSortsBeforeAPawnDropWhereTheLinesFirstDiffer) {
    // Equal in all four counts (one defender drop each); the first difference, at ply 2, is a
    // pawn drop in the first line and a board move in the second.
    EXPECT_EQ(Choose(Quiet(), {"G*55 p*35 9897 9394 P*64", "G*55 9394 9897 p*35 P*64"}), 1);
}

TEST_F(Lines, LinesFirstDifferingInEqualWeightsAreOrderedByTheirLaterMoves) {
    // Both first differ at ply 2 in board moves, which weigh the same; at ply 3 the second line
    // has a board move where the first has a pawn drop.
    EXPECT_EQ(Choose(Quiet(), {"G*55 9394 P*64 8384 9897", "G*55 8384 9897 9394 P*64"}), 1);
    // And the same the other way round: the order does not depend on the lines' places.
    EXPECT_EQ(Choose(Quiet(), {"G*55 8384 9897 9394 P*64", "G*55 9394 P*64 8384 9897"}), 0);
}

TEST_F(Lines, ARecheckThatFindsNoCheckAtAllCountsAsNoFasterMate) {
    // After the first line's second ply sente has no check at all; after the second's (the lance
    // has left 1二) a pawn drop checks but does not mate. Both groups stay, and the first line,
    // with a pawn left in hand against two, is chosen.
    EXPECT_EQ(Choose(Quiet(), {"G*55 9394 9897 8384 P*64", "G*55 1213 9897 9394 8887"}), 0);
}

// The head-gold position with a rook far away and two gote pawns that can step.
GamePos GoldMateStandsReady() {
    return PosWith({{Sq(5, 1), kGoteKing},
                    {Sq(5, 3), kPawn},
                    {Sq(9, 9), kRook},
                    {Sq(1, 3), kGoteBit | kPawn},
                    {Sq(2, 3), kGoteBit | kPawn}},
                   HandsOf("GP"));
}

TEST_F(Lines, WhenEveryGroupHasAFasterMateAllLinesStayInTheChoice) {
    // After either second ply the gold drop on 5二 mates at once: every group would be dropped.
    const GamePos pos = GoldMateStandsReady();
    for (const char* line : {"9998 1314", "9998 2324"}) {
        GamePos after = pos;
        for (const Move& m : ParseLine(line, pos)) after = oracle::After(after, m);
        ASSERT_TRUE(oracle::MatesWithin(after, 1)) << line;
    }
    EXPECT_EQ(Choose(pos, {"9998 1314 9897 2324 G*52", "9998 2324 P*44 1314 G*52"}), 1);
}

TEST_F(Lines, TheGroupsAfterRepliesThatAllowAFasterMateAreDropped) {
    const GamePos pos = ProblemPosition(kMateIn7Choice);
    const GamePos afterGold = oracle::After(pos, ParseMove("G*33", pos));
    for (const char* reply : {"2221", "2212"})
        EXPECT_TRUE(oracle::MatesWithin(oracle::After(afterGold, ParseMove(reply, afterGold)), 3))
            << reply;
    EXPECT_FALSE(oracle::MatesWithin(oracle::After(afterGold, ParseMove("2213", afterGold)), 3));

    ASSERT_EQ(Solve(pos), 1);
    ASSERT_EQ(SolutionCount, 4);
    // By their counts alone lines 0 and 2 (nothing left in hand) would win; the grouping keeps
    // only line 3.
    EXPECT_EQ(ChooseMateLine(), 3);
    EXPECT_NE(RecheckMode, 0) << "the re-checks leave the shortest-mate mode set";
    EXPECT_EQ(SolutionCount, 0) << "and the count of the last re-check";
    EXPECT_EQ(StoredLine(SolTable[0]), ParseLine("G*33 2221 S*32 2112 P*13 1213 3223+", pos))
        << "the stored lines stay as they were";
    EXPECT_EQ(Solve(pos), 1);
    EXPECT_EQ(RecheckMode, 0) << "the next search clears it";
}

TEST_F(Lines, TooManyOrNoLinesGiveNone) {
    Store(Quiet(), {"G*55 9394 9897", "G*55 8384 P*64"});
    SolutionCount = 1000;
    EXPECT_EQ(ChooseMateLine(), kMateTableFull);
    SolutionCount = 0;
    EXPECT_EQ(ChooseMateLine(), kMateTableFull);
}

}  // namespace
