// The futile-interposition test, called as the defender node calls it: after the attacker's
// check at ply 1, with the defender at ply 2.
#include <algorithm>

#include "fixtures/mate_problems.h"
#include "tests/rules/mate/mate_fixtures.h"
#include "tests/rules/mate/oracle.h"

using namespace matetest;

namespace {

// Every piece on the board (the stand-in piece not counted) and in both hands.
int PieceCount(const GamePos& pos) {
    int n = 0;
    for (int s = kFirstSquare; s <= kLastSquare; ++s) {
        const Piece p = pos.board[size_t(s)];
        if (p != kEmpty && p != kOffBoard && p != PIECE_PLACEHOLDER) ++n;
    }
    for (int i = 2; i < 16; ++i) n += pos.hands[size_t(i)];
    return n;
}

class Futile : public MateTest {
protected:
    // The position stands after a check by the piece on `checker`; the mate without an
    // interposition comes at ply `matePly` of a search of `depth` plies.
    std::vector<Move> Consider(const GamePos& pos, int checker, int depth = 3, int matePly = 1) {
        Place(pos);
        check_ = MateMove{{kSenteDropBase + kGold, kGold, uint8_t(checker), kNoCapture},
                          uint8_t(checker)};
        PlyCursor[1] = &check_;
        MateDepth = uint8_t(depth);
        MatePly = 2;
        MateMove* list = PlyLists[2];
        list[0] = MateMove{{0xAA, 0xAA, 0xAA, 0xAA}, 0};  // whatever stood there goes
        list[1] = MateMove{};
        // The stand-in piece comes from no hand and goes to none: at every move of the test the
        // pieces add up as before.
        const int pieces = PieceCount(pos);
        bool counted = true;
        host.onTick = [&] {
            if (PieceCount(CurrentPos) != pieces) counted = false;
        };
        ConsiderFutileBlock(list, depth - matePly);
        host.onTick = nullptr;
        EXPECT_TRUE(counted) << "a piece appeared or vanished during the test";
        EXPECT_EQ(CurrentPos, pos) << "the test leaves the position as it found it";
        EXPECT_EQ(MatePly, 2);
        EXPECT_EQ(MateKingSq, oracle::KingSquare(pos, false));
        return ListMoves(list);
    }
    MateMove check_{};
};

TEST_F(Futile, TheSquaresBetweenRunFromTheCheckerTowardTheKing) {
    for (const BetweenCase& l : kBetweenCases) {
        Place(PosWith({{l.king, kGoteKing}, {l.checker, l.piece}}));
        uint8_t out[8];
        SquaresBetween(uint8_t(l.checker), BetweenOrder::kFromChecker, out);
        std::vector<int> got;
        for (uint8_t* b = out; *b; ++b) got.push_back(*b);
        std::reverse(got.begin(), got.end());
        EXPECT_EQ(got, l.between) << l.king << " " << l.checker;
    }
}

TEST_F(Futile, AnAdjacentAKnightAndADoubleCheckAddNothing) {
    EXPECT_TRUE(
        Consider(PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 2), kGold}}, HandsOf("gs")), Sq(5, 2))
            .empty());
    EXPECT_TRUE(
        Consider(PosWith({{Sq(5, 1), kGoteKing}, {Sq(4, 3), kKnight}}, HandsOf("gs")), Sq(4, 3))
            .empty());
    EXPECT_TRUE(Consider(PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 5), kRook}, {Sq(4, 3), kKnight}},
                                 HandsOf("gs")),
                         kDoubleCheck)
                    .empty());
}

// The lance on 5九 checks the king on 5一, boxed in by its own golds and silvers.
GamePos LanceCheck(std::initializer_list<Cell> more, std::string_view hands) {
    GamePos pos = PosWith({{Sq(5, 1), kGoteKing},
                           {Sq(5, 9), kLance},
                           {Sq(4, 1), kGoteBit | kGold},
                           {Sq(6, 1), kGoteBit | kGold},
                           {Sq(4, 2), kGoteBit | kSilver},
                           {Sq(6, 2), kGoteBit | kSilver}},
                          HandsOf(hands));
    for (const Cell& c : more) pos.board[size_t(c.square)] = Piece(c.piece);
    return pos;
}

TEST_F(Futile, TheOnePieceThatReachesTheFirstSquareIsTriedAndAddedAlonePromotingWhenItMust) {
    // The gote knight on 6六 alone reaches 5八, where it must promote. Taken by the lance, it
    // leaves the king the golds' and silvers' interpositions, more than the two plies allowed.
    const GamePos pos = LanceCheck({{Sq(6, 6), kGoteBit | kKnight}}, "gp");
    EXPECT_EQ(Consider(pos, Sq(5, 9)), ParseMoves("6658+", pos));
}

TEST_F(Futile, ASquareThatTwoPiecesReachIsSkippedForTheNextOne) {
    // The silvers on 4七 and 6七 both reach 5八; 5七 is the square tried, with the stand-in
    // piece, and gote's pawn and gold drops there are added.
    const GamePos pos =
        LanceCheck({{Sq(4, 7), kGoteBit | kSilver}, {Sq(6, 7), kGoteBit | kSilver}}, "gp");
    EXPECT_EQ(Consider(pos, Sq(5, 9)), ParseMoves("p*57 g*57", pos));
}

TEST_F(Futile, NothingWhenTheLastSquareWouldLeaveTheCheckerUndefended) {
    // The lance on 5三 checks the king on 5一: only 5二 lies between, and the lance taking a
    // piece there would stand alone next to the king.
    EXPECT_TRUE(
        Consider(PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 3), kLance}}, HandsOf("gp")), Sq(5, 3))
            .empty());
}

// The bishop on 5五 checks the king on 1一 along 4四, 3三 and 2二; the gold on 2三 and the silver
// on 3二 take every flight.
GamePos BishopCheck() {
    return PosWith({{Sq(1, 1), kGoteKing},
                    {Sq(5, 5), kBishop},
                    {Sq(2, 3), kGold},
                    {Sq(3, 2), kSilver},
                    {Sq(5, 1), kGoteBit | kRook}},
                   HandsOf("gsp"));
}

TEST_F(Futile, InterpositionsTakenOneAfterAnotherWithMateAreFutile) {
    // Interposed on 4四, 3三 or 2二, each piece is taken by the bishop with mate: three nested
    // interpositions, each put back by its own take-back.
    const GamePos pos = BishopCheck();
    ASSERT_FALSE(oracle::InCheck(pos, true));
    EXPECT_TRUE(Consider(pos, Sq(5, 5), 1, 1).empty());
}

TEST_F(Futile, ACheckerThatMayNotTakeBecauseItsKingWouldBeAttackedLeavesTheInterpositionUseful) {
    // The same, but the bishop is pinned on file 5 against the sente king on 5九 by the gote
    // rook on 5一: it may not take on 4四, so interposing there is a real defence.
    GamePos pos = BishopCheck();
    pos.board[Sq(5, 9)] = kSenteKing;
    EXPECT_EQ(Consider(pos, Sq(5, 5), 1, 1), ParseMoves("p*44 s*44 g*44", pos));
}

TEST_F(Futile, ALevelBeyondPly34CountsAsUseful) {
    // The mate without an interposition at ply 33: one level would reach past the limit.
    const GamePos pos = BishopCheck();
    EXPECT_EQ(Consider(pos, Sq(5, 5), 33, 33), ParseMoves("p*44 s*44 g*44", pos));
}

TEST_F(Futile, TheUsefulInterpositionOfTheProblemComesFromTheTestNotTheEvasionRules) {
    const GamePos pos = ProblemPosition(kUsefulInterposition);
    const Move lance = ParseMove("L*14", pos);
    const GamePos after = oracle::After(pos, lance);
    Place(after);
    const std::vector<Move> evasions = EvasionsFor(Sq(1, 4));
    EXPECT_FALSE(evasions.empty());
    for (const Move& m : evasions) EXPECT_NE(m.to, Sq(1, 3)) << MoveText(m);
    ASSERT_EQ(Solve(pos), 1);
    EXPECT_EQ(MateDepth, 5);
    for (const std::vector<Move>& line : Lines()) {
        EXPECT_EQ(line[1].to, Sq(1, 3));
        EXPECT_GE(line[1].from, kGoteDropBase);
    }
    EXPECT_EQ(SolutionCount, 14) << "seven kinds interposed, two king replies each";
}

}  // namespace
