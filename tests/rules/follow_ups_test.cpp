#include "rules/follow_ups.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/rules/engine_fixtures.h"

using namespace rulestest;
using namespace enginetest;

namespace {

std::vector<int> ListOf(const uint8_t* list) {
    std::vector<int> v;
    while (*list != 0) v.push_back(*list++);
    return v;
}

using Squares = std::vector<int>;

// Everything the analysis must leave as it found it.
struct Snapshot {
    Board board = EngineBoard;
    std::array<uint8_t, kEngineHandsBytes> hands = EngineHands;
    Move* current = CurMovePtr;
    uint8_t* stack = ListStackPtr;
    void ExpectUnchanged() const {
        EXPECT_EQ(board, EngineBoard);
        EXPECT_EQ(hands, EngineHands);
        EXPECT_EQ(current, CurMovePtr);
        EXPECT_EQ(stack, ListStackPtr);
    }
};

// ---------------------------------------------------------------------------------------------
// Leaves, each showing one candidate category at work. Scores are worked out by hand in the
// comments: material of the follow-up and its exchange, +value when the piece escaped an attack,
// -value for what it exposes, +value for what it shields or relieves, -value for what the
// reply's piece still hits.

struct LeafCase {
    const char* name;
    const char* diagram;
    HandCounts own;
    Move root;
    Move reply;
    bool mated;
    int best;
    int from;
    int to;
};
void PrintTo(const LeafCase& c, std::ostream* os) {
    *os << c.name;
}

// The engine's pawn 1三-1四 stands in for a root move that changes nothing.
constexpr Move kQuietRoot{49, 0x17, 59, kNoCapture};

// The opponent's silver 5七-4六 opens the rook's file onto the engine's gold on 5四. The gold's
// escapes: 5五 is skipped (attacked, and only the gold covers it); 6五, 6四 and 4四 score 35
// (the gold escaped); 5三 stays on the file and is taken by the rook (-35 + 35, and the gold is
// exposed again, -35). The pawn dropped on 5五 to block scores -5 + 35 (the gold shielded) - 4
// (the silver hits the pawn) = 26. Best: the first of the 35s.
constexpr const char* kDiscovered =
    ". . . . . . . . k"
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . g . . . p"
    " . . . . . . . . ."
    " . . . . . S . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " K . . . R . . . .";

// A rook dropped on 5七 checks the engine's king on 5一. The king's step to 5二 is illegal; the
// golds' blocks on 5二 score 120 (the king shielded) - 35 (the rook hits the gold) = 85; the pawn
// drop there -5 + 120 - 4 = 111; the silvers' blocks on 5三 score 90, the pawn drop there 111
// again (not better). 5四 to 5六 are covered by no engine piece and get nothing.
constexpr const char* kRookCheck =
    ". . . g k g . . ."
    " . . . s . s . . ."
    " . . . . . . . . ."
    " . . . . . . . . p"
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . R . . . ."
    " . . . . . . . . ."
    " K . . . . . . . .";

// The same check against a king walled in by lances and pawns: only the king covers 5二.
constexpr const char* kWalledKing =
    ". . . l k l . . ."
    " . . . p . p . . ."
    " . . . . . . . . ."
    " . . . . . . . . p"
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . R . . . ."
    " . . . . . . . . ."
    " K . . . . . . . .";

// The silver 5五-6六 uncovers the rook's check. Only the gold on 5八 could take the rook, and
// no category offers that capture unless the gold made the root move (then 5八x5七: +85, the
// silver retakes -35, the gold had been attacked +35, the king is relieved +120, the silver
// hits the gold -35 = 170). With a pawn in hand the line that the silver opened can be blocked:
// of its squares only 5二 is covered, by the king alone, so the pawn is dropped there (-5, the
// king shielded +120; the rook does not take a defended pawn).
constexpr const char* kDiscoveredCheck =
    ". . . l k l . . ."
    " . . . p . p . . ."
    " . . . . . . . . ."
    " . . . . . . . . p"
    " . . . . . . . . ."
    " . . . S . . . . ."
    " . . . . R . . . ."
    " . . . . g . . . ."
    " K . . . . . . . .";

// The silver 2三-3四 uncovers the rook on 2一 onto the bishop on 2六: +70, nothing retakes.
constexpr const char* kUncoveredRook =
    ". . . . k . . r ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . s . ."
    " . . . . . . . . ."
    " . . P . . . . B ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . K . . . .";

// The same with a pawn on 2七 guarding the bishop: +70 - 85 = -15, below the threshold of 0.
constexpr const char* kUncoveredRookGuarded =
    ". . . . k . . r ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . s . ."
    " . . . . . . . . ."
    " . . P . . . . B ."
    " . . . . . . . P ."
    " . . . . . . . . ."
    " . . . . K . . . .";

// The silver 6五-5四 stands next to the engine's gold; the gold retakes: +30.
constexpr const char* kRecapture =
    "k . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " p . . . S g . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . K";

class Leaves : public testing::TestWithParam<LeafCase> {};

TEST_P(Leaves, FindTheBestFollowUpAndTheMate) {
    const LeafCase& c = GetParam();
    SetEngine(c.diagram, c.own);
    PrepareLeaf(c.root, c.reply);
    const Snapshot before;
    AnalyseFollowUps();
    before.ExpectUnchanged();
    EXPECT_EQ(c.mated, MatedFlag != 0);
    EXPECT_EQ(c.best, ThreatBest);
    EXPECT_EQ(c.from, ThreatFrom);
    EXPECT_EQ(c.to, ThreatTo);
}

// clang-format off
// Each case: name, diagram, own hand, root move, reply; then mated, ThreatBest, from and to.
INSTANTIATE_TEST_SUITE_P(
    Categories, Leaves,
    testing::Values(
        LeafCase{"DiscoveredAttackTheGoldEscapes", kDiscovered, {{kPawn, 1}},
                 kQuietRoot, Move{85, kSilver, 76, 8},
                 false, 35, 55, 64},
        LeafCase{"BlockTheRookCheckWithTheCheapestDrop", kRookCheck, {{kPawn, 1}},
                 kQuietRoot, Move{0xE1, kRook, 85, 8},
                 false, 111, 0xF7, 35},
        LeafCase{"BlockTheRookCheckWithASilver", kRookCheck, {},
                 kQuietRoot, Move{0xE1, kRook, 85, 8},
                 false, 90, 36, 45},
        LeafCase{"NoInterposerNoHandIsMate", kWalledKing, {},
                 kQuietRoot, Move{0xE1, kRook, 85, 8},
                 true, -16384, 0, 0},
        LeafCase{"APawnInHandBlocksWhereOnlyTheKingCovers", kWalledKing, {{kPawn, 1}},
                 kQuietRoot, Move{0xE1, kRook, 85, 8},
                 false, 111, 0xF7, 35},
        LeafCase{"DiscoveredCheckTheCaptureIsNoCandidate", kDiscoveredCheck, {},
                 kQuietRoot, Move{65, kSilver, 74, 8},
                 true, -16384, 0, 0},
        LeafCase{"DiscoveredCheckBlockedOnTheOpenedLine", kDiscoveredCheck, {{kPawn, 1}},
                 kQuietRoot, Move{65, kSilver, 74, 8},
                 false, 115, 0xF7, 35},
        LeafCase{"DiscoveredCheckTheRootPieceCaptures", kDiscoveredCheck, {},
                 Move{96, 0x13, 95, 8}, Move{65, kSilver, 74, 8},
                 false, 170, 95, 85},
        LeafCase{"UncoveredSliderCaptures", kUncoveredRook, {},
                 Move{48, 0x14, 57, 8}, Move{83, kPawn, 73, 8},
                 false, 70, 28, 78},
        LeafCase{"ALosingCaptureIsNoFollowUp", kUncoveredRookGuarded, {},
                 Move{48, 0x14, 57, 8}, Move{83, kPawn, 73, 8},
                 false, -1, 0, 0},
        LeafCase{"RecaptureOfTheReply", kRecapture, {},
                 Move{41, 0x17, 51, 8}, Move{64, kSilver, 55, 8},
                 false, 30, 56, 55}),
    [](const testing::TestParamInfo<LeafCase>& i) { return std::string(i.param.name); });
// clang-format on

TEST(Leaves, TheBestFollowUpKeepsItsSquaresForTheStaticScore) {
    SetEngine(kDiscoveredCheck);
    PrepareLeaf(Move{96, 0x13, 95, 8}, Move{65, kSilver, 74, 8});
    AnalyseFollowUps();
    EXPECT_EQ(Squares{95}, ListOf(BestExchangeList));  // the gold, lost to the silver
    EXPECT_EQ(Squares{25}, ListOf(BestGainsList));     // the king, no longer attacked
    EXPECT_EQ(Squares{}, ListOf(BestExposedList));
    EXPECT_EQ(Squares{}, ListOf(BestThreatenedList));
}

TEST(Leaves, EachPieceAndSquareIsTriedOnce) {
    SetEngine(kRookCheck, {{kPawn, 1}});
    PrepareLeaf(kQuietRoot, Move{0xE1, kRook, 85, 8});
    AnalyseFollowUps();
    auto flags = [](int s) { return int(FollowFlags[TableIndex(s)]); };
    EXPECT_EQ(kFollowEscaped | kFollowInterposed, flags(25));  // the king, expanded for escapes
    for (int s : {24, 26, 34, 36}) EXPECT_EQ(kFollowInterposed, flags(s)) << s;
    EXPECT_EQ(kFollowDropTried, flags(35));
    EXPECT_EQ(kFollowDropTried, flags(45));
    for (int s : {55, 65, 75}) EXPECT_EQ(0, flags(s)) << "no engine piece covers " << s;
    EXPECT_EQ(Squares{25}, ListOf(BestGainsList));
}

TEST(Leaves, FollowUpAlongTheOpenedLineIsExposedAgain) {
    SetEngine(kDiscovered, {{kPawn, 1}});
    PrepareLeaf(kQuietRoot, Move{85, kSilver, 76, 8});
    ThreatBest = -16384;
    // The gold steps down its file: the rook takes it with promotion and the gold still stands
    // on the line the silver opened.
    TryFollowUp(Move{55, 0x13, 45, kNoCapture});
    EXPECT_EQ(-35, ThreatBest);
    EXPECT_EQ(Squares{55}, ListOf(BestExchangeList));
    EXPECT_EQ(Squares{45}, ListOf(BestExposedList));
    EXPECT_EQ((Move{105, 0x81, 45, 0x13}), LeafMove[1]);
}

TEST(Leaves, ADefendedPawnIsNeverCountedAsShielded) {
    // The silver's move opens the rook's file onto the engine's pawn on 5四; a lance dropped on
    // 5五 blocks the file. It costs 13 and the silver hits it (-12); the pawn it shields counts
    // (+4) only while no engine piece defends the pawn.
    const char* const diagram =
        ". . . . . . . . k"
        " . . . . . . . . ."
        " . . . . %c . . . ."
        " . . . . p . . . ."
        " . . . . . . . . ."
        " . . . . . S . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " K . . . R . . . .";
    for (const char defender : {'.', 'g'}) {
        char text[200];
        std::snprintf(text, sizeof text, diagram, defender);
        SetEngine(text, {{kLance, 1}});
        PrepareLeaf(kQuietRoot, Move{85, kSilver, 76, 8});
        ThreatBest = -16384;
        TryFollowUp(Move{0xF6, 0x16, 65, kNoCapture});
        if (defender == '.') {
            EXPECT_EQ(-13 + 4 - 12, ThreatBest);
            EXPECT_EQ(Squares{55}, ListOf(BestGainsList));
        } else {
            EXPECT_EQ(-13 - 12, ThreatBest);
            EXPECT_EQ(Squares{}, ListOf(BestGainsList));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The exchange.

TEST(Exchange, RunsOneLineOfLeastValuableCapturesWithPromotions) {
    // The engine's lance 5二 takes the rook on 5三 (+85). The sente lance 5四 retakes and
    // promotes (-12); the engine's lance 5一 takes the promoted lance, which is worth 35 on the
    // board and so may be taken by a lance (+12); the sente lance 5五 retakes unopposed and
    // promotes (-12). The engine has nothing left: the promoted lance hits the knight on 4二
    // (-15) and the pawn on 4三, which the gold defends and which is worth less than the lance
    // was, so the pawn is not counted. The lance on 5二 had been attacked by the rook (+12).
    SetEngine(
        ". . . . l . . . k"
        " . . . . l n . . ."
        " . . . . R p g . ."
        " . . . . L . . . ."
        " . . . . L . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " K . . . . . . . .");
    PrepareLeaf(Move{48, 0x13, 47, 8}, Move{42, kRook, 45, 8});
    const Snapshot before;
    ThreatBest = -16384;
    TryFollowUp(Move{35, 0x16, 45, kNoCapture});
    before.ExpectUnchanged();
    EXPECT_EQ(85 - 12 + 12 - 12 - 15 + 12, ThreatBest);
    EXPECT_EQ(35, ThreatFrom);
    EXPECT_EQ(45, ThreatTo);
    EXPECT_EQ((Squares{35, 55, 25}), ListOf(BestExchangeList));
    EXPECT_EQ(Squares{36}, ListOf(BestThreatenedList));
    // The moves of the exchange stand in the slots behind the follow-up.
    EXPECT_EQ((Move{35, 0x16, 45, kRook}), LeafMove[0]);
    EXPECT_EQ((Move{55, 0x86, 45, 0x16}), LeafMove[1]);
    EXPECT_EQ((Move{25, 0x16, 45, 0x0E}), LeafMove[2]);
    EXPECT_EQ((Move{65, 0x86, 45, 0x16}), LeafMove[3]);
}

TEST(Exchange, RunsOnBeyondSixteenCaptures) {
    // 5五 is hit by the engine's dragon on 5四 and two lines of four horses on the diagonals
    // behind it; by eight sente dragons along rank 5 and file 5 and two lines of four horses on
    // the other diagonals. Each piece on a line gets its turn once the one in front has gone.
    // The dragon takes the dragon (+85); sente's horses and the engine's take in turn, the
    // cheaper kind first (-85, then +70 -70 eight times); the dragon from 4五 takes the last
    // horse and nothing is left to retake: 17 captures behind the follow-up, material even. The
    // dragon had been attacked (+90) and the horse on 6四 loses its only attacker (+75).
    SetEngine(
        "+b . . . . . . . +b"
        " . +b . . . . . +b ."
        " . . +b . . . +b . ."
        " . . . +b +r +b . . p"
        " . . . . +R +R +R +R +R"
        " . . . +B +R +B . . ."
        " . . +B . +R . +B . ."
        " . +B . . +R . . +B ."
        " +B . . . +R . . . +B");
    PrepareLeaf(kQuietRoot, Move{75, kDragon, 65, 8});
    const Snapshot before;
    ThreatBest = -16384;
    TryFollowUp(Move{55, 0x19, 65, kNoCapture});
    before.ExpectUnchanged();
    EXPECT_EQ(90 + 75, ThreatBest);
    // The origins of the pieces taken on 5五: the dragon, then sente's and the engine's horses
    // alternately, first along the diagonals of file 4 (sente's from 4六, the engine's from 4四,
    // outward), then along those of file 6.
    EXPECT_EQ((Squares{55, 76, 56, 87, 47, 98, 38, 109, 29, 74, 54, 83, 43, 92, 32, 101, 21}),
              ListOf(BestExchangeList));
    for (int i = 1; i <= 17; ++i) {
        EXPECT_EQ(65, LeafMove[i].to) << i;
        EXPECT_EQ(WithoutPromoteFlag(LeafMove[i - 1].piece),
                  WithoutPromoteFlag(LeafMove[i].captured))
            << i;
    }
    EXPECT_EQ((Move{66, kDragon, 65, 0x1A}), LeafMove[17]);
    EXPECT_EQ(Squares{54}, ListOf(BestGainsList));
    EXPECT_EQ(Squares{}, ListOf(BestThreatenedList));
}

TEST(Exchange, StopsWhenTheDefendedSquareHoldsLessThanTheCapturer) {
    // The silver takes the gold (+35) and the pawn retakes (-30). The engine's bishop may not
    // take a pawn on a square the lance defends; the silver had been attacked by the gold (+30).
    SetEngine(
        ". . . . . . . . k"
        " . . . . . . . . ."
        " . . b . . . . . ."
        " . . . . s . . . ."
        " . . . . G . . . ."
        " . . . . P . . . ."
        " . . . . . . . . ."
        " . . . . L . . . ."
        " K . . . . . . . .");
    PrepareLeaf(kQuietRoot, Move{76, kGold, 65, 8});
    ThreatBest = -16384;
    TryFollowUp(Move{55, 0x14, 65, kNoCapture});
    EXPECT_EQ(35 - 30 + 30, ThreatBest);
    EXPECT_EQ(Squares{55}, ListOf(BestExchangeList));
    EXPECT_EQ(Squares{}, ListOf(BestThreatenedList));
}

TEST(Exchange, TheOpponentsKingCapturesOnlyAnUndefendedSquare) {
    // A gote silver next to the sente king: taken while nothing defends it, left alone once the
    // engine's lance behind it does.
    const char* diagram =
        ". . . . . . . . k"
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . K . . . .";
    SetEngine(diagram, {{kSilver, 1}});
    PrepareLeaf(kQuietRoot, Move{104, 0, 105, 8});
    ThreatBest = -16384;
    TryFollowUp(Move{0xF4, 0x14, 95, kNoCapture});
    // The drop's cost, the silver lost to the king, and the king (the reply's piece) hitting
    // the silver as it stands after the follow-up.
    EXPECT_EQ(-31 - 30 - 30, ThreatBest);
    EXPECT_EQ(Squares{0xF4}, ListOf(BestExchangeList));
    EXPECT_EQ((Move{105, 0, 95, 0x14}), LeafMove[1]);

    SetEngine(diagram, {{kSilver, 1}});
    EngineBoard[45] = 0x16;  // a gote lance up the file defends 5八
    PrepareLeaf(kQuietRoot, Move{104, 0, 105, 8});
    ThreatBest = -16384;
    TryFollowUp(Move{0xF4, 0x14, 95, kNoCapture});
    // Not taken; the king still hits it.
    EXPECT_EQ(-31 - 30, ThreatBest);
    EXPECT_EQ(Squares{}, ListOf(BestExchangeList));
}

TEST(Exchange, AnIllegalFollowUpIsDroppedEvenWhenItWins) {
    // The engine's gold is pinned by the rook: taking the bishop would leave the king in check.
    SetEngine(
        ". . . . k . . . ."
        " . . . . g . . . ."
        " . . . B . . . . ."
        " . . . . . . . . ."
        " . . . . R . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " K . . . . . . . .");
    PrepareLeaf(Move{45, 0x13, 35, 8}, Move{77, kBishop, 44, 8});
    MatedFlag = kMated;
    ThreatBest = -16384;
    ThreatFrom = 0;
    TryFollowUp(Move{35, 0x13, 44, kNoCapture});
    EXPECT_EQ(-16384, ThreatBest);
    EXPECT_EQ(0, ThreatFrom);
    EXPECT_NE(0, MatedFlag) << "an illegal follow-up does not answer a check";
}

// ---------------------------------------------------------------------------------------------
// Interpositions and drops.

struct DropCase {
    const char* name;
    HandCounts own;
    int square;
    int expectedFrom;  // 0: nothing is dropped
};
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class BlockDrops : public testing::TestWithParam<DropCase> {};

TEST_P(BlockDrops, OnlyTheCheapestAllowedKindOnce) {
    const DropCase& c = GetParam();
    // A gote pawn on file 6 makes a second pawn there illegal.
    SetEngine(
        ". . . . . . . . k"
        " . . . . . . . . ."
        " . . . p . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " K . . . . . . . .",
        c.own);
    PrepareLeaf(kQuietRoot, Move{91, 0, 101, 8});
    std::memset(FollowFlags, 0, sizeof FollowFlags);
    ThreatBest = -16384;
    ThreatFrom = 0;
    TryBlockDrops(uint8_t(c.square));
    EXPECT_EQ(c.expectedFrom, ThreatFrom);
    if (c.expectedFrom != 0) {
        EXPECT_EQ(-(PieceValue[DropKind(c.expectedFrom)] + 1), ThreatBest);
    }
    // A second call on the same square tries nothing.
    ThreatBest = -16384;
    ThreatFrom = 0;
    TryBlockDrops(uint8_t(c.square));
    EXPECT_EQ(0, ThreatFrom);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, BlockDrops,
    testing::Values(
        DropCase{"PawnBeforeLanceAndGold", {{kGold, 1}, {kLance, 1}, {kPawn, 2}}, 65, 0xF7},
        DropCase{"LanceWhereAPawnWouldBeTheSecond", {{kLance, 1}, {kPawn, 1}}, 64, 0xF6},
        DropCase{"SilverOnRank9", {{kSilver, 1}, {kKnight, 1}, {kLance, 1}, {kPawn, 1}}, 105, 0xF4},
        DropCase{"GoldBeforeBishopOnRank8", {{kBishop, 1}, {kGold, 1}, {kKnight, 1}}, 95, 0xF3},
        DropCase{"NothingDeadIsDropped", {{kKnight, 2}}, 95, 0}, DropCase{"EmptyHand", {}, 65, 0}),
    [](const testing::TestParamInfo<DropCase>& i) { return std::string(i.param.name); });

TEST(BlockOnSquare, TwoCoveringPiecesAreTriedThenADrop) {
    // 5五 is covered by the gold on 5四 and the silver on 6四; 5六 by no engine piece.
    SetEngine(
        ". . . . . . . . k"
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . s g . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " K . . . . . . . .",
        {{kPawn, 1}});
    PrepareLeaf(kQuietRoot, Move{91, 0, 101, 8});
    std::memset(FollowFlags, 0, sizeof FollowFlags);
    ThreatBest = -16384;
    TryBlockOnSquare(65);
    auto flags = [](int s) { return int(FollowFlags[TableIndex(s)]); };
    EXPECT_EQ(kFollowInterposed, flags(55));
    EXPECT_EQ(kFollowInterposed, flags(54));
    EXPECT_EQ(kFollowDropTried, flags(65));
    EXPECT_EQ(0, ThreatBest) << "the gold's step is the first and best";
    EXPECT_EQ(55, ThreatFrom);
    TryBlockOnSquare(75);
    EXPECT_EQ(0, flags(75));

    // With one covering piece only the drop is tried.
    SetEngine(
        ". . . . . . . . k"
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . g . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " K . . . . . . . .",
        {{kPawn, 1}});
    PrepareLeaf(kQuietRoot, Move{91, 0, 101, 8});
    std::memset(FollowFlags, 0, sizeof FollowFlags);
    ThreatBest = -16384;
    TryBlockOnSquare(65);
    EXPECT_EQ(0, flags(55));
    EXPECT_EQ(0xF7, ThreatFrom);
}

// ---------------------------------------------------------------------------------------------
// Line scans.

TEST(OpenedLines, ListTheSlidersThroughASquare) {
    // Around 5五: a sente lance below, rooks to the left and above, bishops on both diagonals;
    // a sente gold next to the square and a gote rook on a line are no sliders of the opponent.
    SetEngine(
        ". . . . R . . . k"
        " . B . . . . . . ."
        " . . . . . . . . ."
        " . . . . . G . . ."
        " R . . . . . . . r"
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . B ."
        " . . . . L . . . .");
    ListOpenedLines(65);
    std::vector<int> offsets;
    for (const int8_t* v = OpenedLines; *v != 0; ++v) offsets.push_back(*v);
    EXPECT_EQ((std::vector<int>{-10, +1, +11, +10, -11}), offsets);

    ListOpenedLines(0xE7);
    EXPECT_EQ(0, OpenedLines[0]) << "a drop opens nothing";
}

}  // namespace
