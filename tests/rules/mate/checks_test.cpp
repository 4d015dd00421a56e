// The attacker's checks: both passes against the oracle on random positions, the fifth byte,
// the order, and the rules' own omissions and additions one fixture each.
#include <algorithm>
#include <random>

#include "tests/rules/mate/mate_fixtures.h"
#include "tests/rules/mate/oracle.h"
#include "tests/rules/mate/random_positions.h"

using namespace matetest;

namespace {

bool IsAdjacentOrKnightSquare(int d) {
    switch (d) {
        case -11:
        case -10:
        case -9:
        case -1:
        case 1:
        case 9:
        case 10:
        case 11:
        case 19:
        case 21:
            return true;
        default:
            return false;
    }
}

// Some sente piece other than the king has a move that would leave its king attacked.
bool SentePieceIsPinned(const GamePos& pos) {
    for (const Move& m : oracle::PseudoMoves(pos, true))
        if (m.from < 110 && m.piece != kSenteKing && oracle::InCheck(oracle::After(pos, m), true))
            return true;
    return false;
}

// The checker byte the oracle expects after move m: the one sente piece attacking the gote king,
// kDoubleCheck for more.
int OracleChecker(const GamePos& pos, const Move& m) {
    const GamePos q = oracle::After(pos, m);
    const int k = oracle::KingSquare(q, false);
    int found = 0, count = 0;
    for (int s = 21; s <= 109; ++s) {
        if (!oracle::OnBoard(s) || !oracle::IsSente(q.board[size_t(s)])) continue;
        for (int t : oracle::Targets(q, s))
            if (t == k) found = s, ++count;
    }
    return count == 0 ? 0 : count == 1 ? found : kDoubleCheck;
}

// The direction of a line from the king to square t (t - k a multiple of it), 0 for none.
int LineDirection(int k, int t) {
    const int d = t - k;
    if (d % 10 == 0) return d > 0 ? 10 : -10;
    if (SquareRank(t) == SquareRank(k)) return d > 0 ? 1 : -1;
    if (d % 9 == 0) return d > 0 ? 9 : -9;
    if (d % 11 == 0) return d > 0 ? 11 : -11;
    return 0;
}

// The farthest distant drop square on a line: two empty squares past the last one gote defends.
int DropLimit(const GamePos& pos, int k, int d) {
    int last = k;
    for (int s = k + d; pos.board[size_t(s)] == kEmpty; s += d)
        if (oracle::Attacked(pos, s, false)) last = s;
    for (int i = 0; i < 2 && pos.board[size_t(last + d)] == kEmpty; ++i) last += d;
    return last;
}

class Checks : public MateTest {};

TEST_F(Checks, BothPassesMatchTheOracleOnRandomPositions) {
    std::mt19937 rng(20261218);
    RandomPositionShape shape;
    shape.senteHand = 4;
    int compared = 0, withDistant = 0;
    for (int i = 0; i < 3000 && compared < 200; ++i) {
        const GamePos pos = RandomPosition(rng, shape);
        if (oracle::InCheck(pos, false) || oracle::InCheck(pos, true) || SentePieceIsPinned(pos))
            continue;
        Place(pos);
        GenerateChecks(PlyLists[1]);
        GenerateDistantDropChecks(PlyLists[2]);
        ASSERT_EQ(CurrentPos, pos) << "the generators leave the position as they found it";
        const int k = MateKingSq;

        std::vector<Move> firstWanted, distantWanted;
        for (const Move& m : oracle::LegalChecks(pos, {.pawnDropMateIsIllegal = false})) {
            if (m.piece == kSenteKing) continue;  // the attacker's checks never move its king
            if (m.from < 110 || IsAdjacentOrKnightSquare(m.to - k)) {
                firstWanted.push_back(m);
                continue;
            }
            const int d = LineDirection(k, m.to);
            if (m.piece == kLance || (m.to - k) / d <= (DropLimit(pos, k, d) - k) / d)
                distantWanted.push_back(m);
        }
        if (firstWanted.size() > size_t(kMateListMoves)) continue;
        const std::vector<Move> first = ListMoves(PlyLists[1]);
        const std::vector<Move> distant = ListMoves(PlyLists[2]);
        EXPECT_TRUE(oracle::SameMoveSet(first, firstWanted)) << "position " << i;
        EXPECT_TRUE(oracle::SameMoveSet(distant, distantWanted)) << "position " << i;

        // The fifth byte names the checker.
        for (const MateMove* m = PlyLists[1]; m->move.from != 0; ++m)
            EXPECT_EQ(int(m->checkSq), OracleChecker(pos, m->move)) << MoveText(m->move);
        for (const MateMove* m = PlyLists[2]; m->move.from != 0; ++m)
            EXPECT_EQ(int(m->checkSq), int(m->move.to)) << MoveText(m->move);

        // First pass: the drops by kind (rook to pawn), then the board moves by origin.
        int lastKind = 0, lastFrom = 0;
        bool boardMoves = false;
        for (const Move& m : first) {
            if (m.from >= 110) {
                EXPECT_FALSE(boardMoves) << "a drop after a board move, position " << i;
                EXPECT_GE(int(m.piece), lastKind);
                lastKind = m.piece;
            } else {
                boardMoves = true;
                EXPECT_GE(int(m.from), lastFrom);
                lastFrom = m.from;
            }
        }
        // Distant pass: rook, bishop, lance; on each line outward from the king.
        for (size_t j = 1; j < distant.size(); ++j) {
            const Move &a = distant[j - 1], &b = distant[j];
            EXPECT_LE(int(a.piece), int(b.piece));
            if (a.piece == b.piece && LineDirection(k, a.to) == LineDirection(k, b.to)) {
                EXPECT_LT(std::abs(a.to - k), std::abs(b.to - k));
            }
        }
        ++compared;
        if (!distant.empty()) ++withDistant;
    }
    EXPECT_GE(compared, 150);
    EXPECT_GE(withDistant, 30);
}

// Hands, the gote king on 5一 and nothing else near.
TEST_F(Checks, ARookInHandDropsNextToTheKingFirstAndFartherOnlyInTheDistantPass) {
    Place(PosWith({{Sq(5, 1), kGoteKing}}, HandsOf("R")));
    GenerateChecks(PlyLists[1]);
    EXPECT_EQ(ListMoves(PlyLists[1]), ParseMoves("R*52 R*41 R*61", CurrentPos));
    GenerateDistantDropChecks(PlyLists[1]);
    // Only the king defends each line: drops reach two squares past its neighbour.
    EXPECT_EQ(ListMoves(PlyLists[1]), ParseMoves("R*53 R*54 R*31 R*21 R*71 R*81", CurrentPos));
}

TEST_F(Checks, TheDistantLimitRunsTwoSquaresPastTheFarthestDefendedSquare) {
    // The gote gold on 4五 defends 5五 and 5六: drops on file 5 reach two squares beyond, 5八.
    Place(PosWith({{Sq(5, 1), kGoteKing}, {Sq(4, 5), kGoteBit | kGold}}, HandsOf("R")));
    EXPECT_EQ(DistantDropLimit(+10), Sq(5, 8));
    Place(PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 2), kGoteBit | kPawn}}, HandsOf("R")));
    EXPECT_EQ(DistantDropLimit(+10), Sq(5, 1)) << "a piece next to the king closes the line";
    Place(PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 3), kGoteBit | kPawn}}, HandsOf("R")));
    EXPECT_EQ(DistantDropLimit(+10), Sq(5, 2)) << "no drop two squares away behind a piece";
}

TEST_F(Checks, ALanceDropsFartherAwayOnlyWhileTheSquaresAreEmpty) {
    Place(PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 5), kGoteBit | kSilver}}, HandsOf("L")));
    GenerateChecks(PlyLists[1]);
    EXPECT_EQ(ListMoves(PlyLists[1]), ParseMoves("L*52", CurrentPos));
    GenerateDistantDropChecks(PlyLists[1]);
    EXPECT_EQ(ListMoves(PlyLists[1]), ParseMoves("L*53 L*54", CurrentPos));
    Place(PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 2), kGoteBit | kSilver}}, HandsOf("L")));
    GenerateDistantDropChecks(PlyLists[1]);
    EXPECT_TRUE(ListMoves(PlyLists[1]).empty())
        << "nothing when the square next to the king is taken";
}

TEST_F(Checks, ASilverThatChecksOnlyUnpromotedIsListedPlain) {
    // Silver 3一 to 4二 checks the king on 5三 with its back diagonal; promoted it would not.
    Place(PosWith({{Sq(5, 3), kGoteKing}, {Sq(3, 1), kSilver}}));
    GenerateChecks(PlyLists[1]);
    EXPECT_EQ(ListMoves(PlyLists[1]), ParseMoves("3142", CurrentPos));
}

TEST_F(Checks, APromotionThatChecksComesBeforeThePlainForm) {
    // Rook 2四 to 2二 checks the king on 5二 along rank 2 in both forms.
    Place(PosWith({{Sq(5, 2), kGoteKing}, {Sq(2, 4), kRook}}));
    GenerateChecks(PlyLists[1]);
    const std::vector<Move> list = ListMoves(PlyLists[1]);
    const Move promoting = ParseMove("2422+", CurrentPos), plain = ParseMove("2422", CurrentPos);
    const auto p = std::find(list.begin(), list.end(), promoting);
    ASSERT_NE(p, list.end());
    ASSERT_NE(p + 1, list.end());
    EXPECT_EQ(*(p + 1), plain);
}

TEST_F(Checks, APieceThatMayPromoteIsListedInTheFormsThatCheck) {
    // The knight on 4五 jumps to 3三 or 5三, from both of which it checks the king on 4一; it may
    // promote there, but a promoted knight would not check.
    Place(PosWith({{Sq(4, 1), kGoteKing}, {Sq(4, 5), kKnight}}));
    GenerateChecks(PlyLists[1]);
    EXPECT_EQ(ListMoves(PlyLists[1]), ParseMoves("4533 4553", CurrentPos));
}

TEST_F(Checks, APieceThatMustPromoteIsListedPromotingOnly) {
    // The knight on 3四 reaches rank 2 (2二, 4二) and must promote; promoted on 4二 it checks
    // the king on 4一.
    Place(PosWith({{Sq(4, 1), kGoteKing}, {Sq(3, 4), kKnight}}));
    GenerateChecks(PlyLists[1]);
    EXPECT_EQ(ListMoves(PlyLists[1]), ParseMoves("3442+", CurrentPos));
    // A pawn stepping to rank 1 must promote: the tokin on 2一 checks the king on 3一.
    Place(PosWith({{Sq(3, 1), kGoteKing}, {Sq(2, 2), kPawn}}));
    GenerateChecks(PlyLists[1]);
    EXPECT_EQ(ListMoves(PlyLists[1]), ParseMoves("2221+", CurrentPos));
}

TEST_F(Checks, APinnedPieceStopsAtItsFirstTargetThatExposesTheKing) {
    // The sente bishop on 3七 is pinned by the gote bishop on 5五 against the king on 1九. Its
    // first target, 2六, leaves the king attacked, so its other targets are not tried, not even
    // 4六 along the pin line, which would check the king on 1三.
    const GamePos pos = PosWith({{Sq(1, 3), kGoteKing},
                                 {Sq(1, 9), kSenteKing},
                                 {Sq(3, 7), kBishop},
                                 {Sq(5, 5), kGoteBit | kBishop}});
    Place(pos);
    GenerateChecks(PlyLists[1]);
    EXPECT_TRUE(ListMoves(PlyLists[1]).empty());
    const Move along = ParseMove("3746", pos);
    const std::vector<Move> legal = oracle::LegalChecks(pos);
    EXPECT_NE(std::find(legal.begin(), legal.end(), along), legal.end()) << "the rules allow it";
}

TEST_F(Checks, ADropThatLeavesTheSenteKingAttackedIsNotListed) {
    // The gote rook on 5一 attacks the sente king on 5九 down the open file. Of the gold drops
    // next to the gote king on 4一 only the one on 5二 closes the file.
    Place(PosWith({{Sq(4, 1), kGoteKing}, {Sq(5, 9), kSenteKing}, {Sq(5, 1), kGoteBit | kRook}},
                  HandsOf("G")));
    GenerateChecks(PlyLists[1]);
    EXPECT_EQ(ListMoves(PlyLists[1]), ParseMoves("G*52", CurrentPos));
}

TEST_F(Checks, APawnDropOnAFileWithASentePawnIsNotGenerated) {
    Place(PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 7), kPawn}}, HandsOf("P")));
    GenerateChecks(PlyLists[1]);
    EXPECT_TRUE(ListMoves(PlyLists[1]).empty());
    Place(PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 7), kPawn | kPromotedBit}}, HandsOf("P")));
    GenerateChecks(PlyLists[1]);
    EXPECT_EQ(ListMoves(PlyLists[1]), ParseMoves("P*52", CurrentPos)) << "a tokin is no pawn";
}

TEST_F(Checks, TheFifthByteNamesTheCheckerOfADiscoveredAndOfADoubleCheck) {
    // A rook on 5九 behind a silver on 5五: the silver's steps off the file discover the rook.
    Place(PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 9), kRook}, {Sq(5, 5), kSilver}}));
    GenerateChecks(PlyLists[1]);
    const std::vector<Move> list = ListMoves(PlyLists[1]);
    EXPECT_EQ(list, ParseMoves("5544 5546 5566 5564", CurrentPos));
    for (const MateMove* m = PlyLists[1]; m->move.from != 0; ++m)
        EXPECT_EQ(m->checkSq, Sq(5, 9)) << MoveText(m->move);

    // A knight in front of the rook jumps to 4三 or 6三, from where it checks as well; promoted
    // it does not, and only the rook checks.
    Place(PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 9), kRook}, {Sq(5, 5), kKnight}}));
    GenerateChecks(PlyLists[1]);
    ASSERT_EQ(ListMoves(PlyLists[1]), ParseMoves("5543+ 5543 5563+ 5563", CurrentPos));
    const uint8_t wanted[] = {Sq(5, 9), kDoubleCheck, Sq(5, 9), kDoubleCheck};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PlyLists[1][i].checkSq, wanted[i]) << i;

    // FindChecker itself: none, one, two.
    Place(PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 3), kPawn}}));
    EXPECT_EQ(FindChecker(), 0);
    Place(PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 2), kPawn}}));
    EXPECT_EQ(FindChecker(), Sq(5, 2));
    Place(PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 2), kPawn}, {Sq(4, 3), kKnight}}));
    EXPECT_EQ(FindChecker(), kDoubleCheck);
    Place(PosWith({{Sq(5, 1), kGoteKing}, {Sq(8, 4), kBishop}, {Sq(5, 9), kLance}}));
    EXPECT_EQ(FindChecker(), kDoubleCheck);
    Place(PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 3), kGold}}));
    EXPECT_EQ(FindChecker(), 0) << "a gold two squares away does not reach";
}

TEST_F(Checks, AListThatWouldOverflowIsCutAt49) {
    // Sente with all seven kinds in hand against a king in the open: 59 checks in the first pass.
    const GamePos pos = ParseDiagram(
        ". . . . . . . . ."
        " . +B . . . . . . ."
        " . . R . . . . . ."
        " . . . . . . . . ."
        " . . . . k . . . S"
        " . . . . . . . . ."
        " . . . G +P . . . +P"
        " . . . . . . . . ."
        " . . . . . . . N .");
    GamePos withHand = pos;
    withHand.hands = HandsOf("RBGSNLP");
    ASSERT_FALSE(oracle::InCheck(withHand, false));
    int firstPass = 0;
    for (const Move& m : oracle::LegalChecks(withHand, {.pawnDropMateIsIllegal = false}))
        if (m.from < 110 || IsAdjacentOrKnightSquare(m.to - Sq(5, 5))) ++firstPass;
    ASSERT_GT(firstPass, kMateListMoves);

    Place(withHand);
    MateMove* list = PlyLists[1];
    PlyLists[2][0] = MateMove{{0xBB, 0xBB, 0xBB, 0xBB}, 0xBB};
    GenerateChecks(list);
    EXPECT_EQ(ListMoves(list).size(), size_t(kMateListMoves));
    EXPECT_EQ(list[kMateListMoves].move.from, 0) << "the end slot closes a full list";
    EXPECT_EQ(PlyLists[2][0].move.from, 0xBB) << "nothing is written past the list";
    EXPECT_EQ(CurrentPos, withHand);
}

TEST(MatePromotion, SenteAndGoteRules) {
    struct Case {
        int piece, from, to, sente, gote;
    };
    const Case cases[] = {
        // piece, from, to, SentePromotionStatus, GotePromotionStatus (for the gote piece)
        {kSilver, Sq(5, 4), Sq(5, 3), 1, 0},  {kSilver, Sq(5, 3), Sq(4, 4), 1, 0},
        {kSilver, Sq(5, 5), Sq(5, 6), 0, 0},  {kSilver, Sq(5, 6), Sq(5, 7), 0, 1},
        {kSilver, Sq(5, 7), Sq(5, 6), 0, 1},  {kRook, Sq(2, 8), Sq(2, 2), 1, 1},
        {kBishop, Sq(8, 8), Sq(4, 4), 0, 1},  {kKnight, Sq(4, 5), Sq(5, 3), 1, 0},
        {kKnight, Sq(4, 4), Sq(5, 2), -1, 0}, {kKnight, Sq(4, 5), Sq(5, 7), 0, 1},
        {kKnight, Sq(4, 6), Sq(5, 8), 0, -1}, {kLance, Sq(1, 5), Sq(1, 2), 1, 0},
        {kLance, Sq(1, 5), Sq(1, 1), -1, 0},  {kPawn, Sq(1, 4), Sq(1, 3), 1, 0},
        {kPawn, Sq(1, 8), Sq(1, 9), 0, -1},   {kPawn, Sq(1, 7), Sq(1, 8), 0, 1},
        {kGold, Sq(5, 2), Sq(5, 1), 0, 0},    {kKing, Sq(5, 2), Sq(5, 1), 0, 0},
        {kTokin, Sq(5, 2), Sq(5, 1), 0, 0},   {kDragon, Sq(5, 2), Sq(5, 9), 0, 0},
    };
    for (const Case& c : cases) {
        const MateMove s{{uint8_t(c.from), uint8_t(c.piece), uint8_t(c.to), kNoCapture}, 0};
        EXPECT_EQ(SentePromotionStatus(&s), c.sente) << c.piece << " " << c.from << "-" << c.to;
        const MateMove g{{uint8_t(c.from), uint8_t(c.piece | kGoteBit), uint8_t(c.to), kNoCapture},
                         0};
        EXPECT_EQ(GotePromotionStatus(&g), c.gote) << c.piece << " " << c.from << "-" << c.to;
    }
    const MateMove stand{{kGoteDropBase, PIECE_PLACEHOLDER, Sq(5, 9), kNoCapture}, 0};
    EXPECT_EQ(GotePromotionStatus(&stand), 0) << "the stand-in piece never promotes";
}

}  // namespace
