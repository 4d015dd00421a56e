#include "rules/static_score.h"

#include <gtest/gtest.h>

#include <cstring>

#include "rules/follow_ups.h"
#include "tests/rules/search/search_fixture.h"

using namespace rulestest;
using namespace searchtest;

namespace {

constexpr Piece G(Piece kind) {
    return Piece(kGoteBit | kind);
}

// Puts a position on the engine's board and builds the leaf's tables and its control map, with
// no best follow-up.
void LeafOf(const GamePos& pos) {
    CopyPositionToEngine(pos);
    ResetListStack();
    BuildAttackTables(Attack3, DestList3);
    ThreatFrom = 0;
    ThreatTo = 0;
    BestExposedList[0] = BestGainsList[0] = BestExchangeList[0] = BestThreatenedList[0] = 0;
    BuildControlMap();
}
void Leaf(std::initializer_list<Cell> cells) {
    LeafOf(PosWith(cells));
}

int MapAt(int s) {
    return ControlMap[TableIndex(s)];
}

struct SquareCase {
    const char* name;
    GamePos pos;
    int square;
    int value;
};

void PrintTo(const SquareCase& c, std::ostream* os) {
    *os << c.name;
}

class SquareValue : public testing::TestWithParam<SquareCase> {};

TEST_P(SquareValue, OfTheLeafPosition) {
    const SquareCase& c = GetParam();
    LeafOf(c.pos);
    EXPECT_EQ(c.value, SquareControlValue(Square(c.square), AttackOf(Attack3, c.square)));
    BuildControlMap();
    EXPECT_EQ(c.value, MapAt(c.square)) << "the map holds the same value";
}

constexpr int k55 = Sq(5, 5), k54 = Sq(5, 4), k56 = Sq(5, 6), k44 = Sq(4, 4);

INSTANTIATE_TEST_SUITE_P(
    Cases, SquareValue,
    testing::Values(SquareCase{"SilverUnattacked", PosWith({{k55, G(kSilver)}}), k55, 30},
                    // A sente pawn on 5六 attacks 5五; a gote gold on 5四 defends it.
                    SquareCase{"SilverAttackedUndefended",
                               PosWith({{k55, G(kSilver)}, {k56, kPawn}}), k55, -30},
                    SquareCase{"SilverAttackedAndDefended",
                               PosWith({{k55, G(kSilver)}, {k56, kSilver}, {k54, G(kGold)}}), k55,
                               0},
                    SquareCase{"PawnAttackedAndDefended",
                               PosWith({{k55, G(kPawn)}, {k56, kSilver}, {k54, G(kGold)}}), k55, 4},
                    SquareCase{"PawnFacingAnOpponentPawn",
                               PosWith({{k55, G(kPawn)}, {k56, kPawn}, {k54, G(kGold)}}), k55, 0},
                    // A dragon attacked and undefended costs its value in hand, 85, not 90.
                    SquareCase{"DragonAttackedUndefended",
                               PosWith({{k55, G(kDragon)}, {k56, kPawn}}), k55, -85},
                    SquareCase{"DragonUnattacked", PosWith({{k55, G(kDragon)}}), k55, 90},
                    SquareCase{"OpponentHorse", PosWith({{k55, kHorse}}), k55, -75},
                    SquareCase{"OpponentTokinDefendedByAnEngineGold",
                               PosWith({{k55, kTokin}, {k54, G(kGold)}}), k55, -35},
                    // 5五 empty: two gote golds (5四, 4四) against one sente pawn (5六).
                    SquareCase{"EmptyTwiceByTheEngineOnceByTheOpponent",
                               PosWith({{k54, G(kGold)}, {k44, G(kGold)}, {k56, kPawn}}), k55, 1},
                    SquareCase{"EmptyOnceEach", PosWith({{k54, G(kGold)}, {k56, kPawn}}), k55, 0},
                    SquareCase{"EmptyOnceByTheOpponent", PosWith({{k56, kPawn}}), k55, -1},
                    SquareCase{"EmptyNobody", PosWith({}), k55, 0}),
    [](const testing::TestParamInfo<SquareCase>& param_info) { return param_info.param.name; });

// The whole sum of a small leaf, counted by hand.
TEST(StaticSum, KingsInTheirCorners) {
    SideToMove = kGoteToMove;
    InCheckEver = 0;
    EvalLevelSente = EvalLevelGote = 2;
    // Gote king 1一 with its gold on 2二; sente king 9九 with a sente pawn on 9八.
    Leaf({{Sq(1, 1), kGoteKing}, {Sq(2, 2), G(kGold)}, {Sq(9, 9), kSenteKing}, {Sq(9, 8), kPawn}});
    BuildControlMap();
    // The map: the gote king +120 and its gold +35 (neither attacked), the sente king -120 and
    // its pawn -4. The engine alone covers 2一 and 1二 (king and gold), 2三, 3三, 3二 and 1三
    // (gold): +6. The sente side alone covers 8八, 8九 (king) and 9七 (pawn): -3.
    int mapSum = 0;
    for (int s = kFirstSquare; s <= kLastSquare; ++s)
        if (IsBoardSquare(s)) mapSum += MapAt(s);
    EXPECT_EQ(120 + 35 - 120 - 4 + 6 - 3, mapSum);
    // The engine's king: 2一 and 1二 empty (counts 2 and 0: +1 each), 2二 its own gold (+2).
    // The opponent's king: 9八 (g 0, a 1: 0), 8八 (0, 1: 0), 8九 (0, 1: 0).
    EXPECT_EQ(mapSum + 1 + 1 + 2, SumEvaluation());
}

// The weights of the pieces next to the computer's king.
struct WeightCase {
    const char* name;
    int levelSente, levelGote;
    SideWord computer;
    int inCheckEver;
    int own, opponent;
};

void PrintTo(const WeightCase& c, std::ostream* os) {
    *os << c.name;
}

class NeighbourWeights : public testing::TestWithParam<WeightCase> {
protected:
    void TearDown() override {
        EvalLevelSente = EvalLevelGote = 2;
        InCheckEver = 0;
        SideToMove = kSenteToMove;
    }
};

TEST_P(NeighbourWeights, WeighTheComputersSideAndTheOpponentsSide) {
    const WeightCase& c = GetParam();
    // The engine's king on 5五 with its silver on 5四 and an opponent gold on 6六 beside it.
    Leaf({{k55, kGoteKing}, {k54, G(kSilver)}, {Sq(6, 6), kGold}, {Sq(1, 9), kSenteKing}});
    BuildControlMap();
    SideToMove = kGoteToMove;
    InCheckEver = 0;
    EvalLevelSente = EvalLevelGote = 0;
    const int base = SumEvaluation();  // both weights 0

    SideToMove = c.computer;
    InCheckEver = c.inCheckEver;
    EvalLevelSente = c.levelSente;
    EvalLevelGote = c.levelGote;
    EXPECT_EQ(base + c.own - c.opponent, SumEvaluation());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NeighbourWeights,
    testing::Values(WeightCase{"GoteComputer", 5, 2, kGoteToMove, 0, 2, 5},
                    WeightCase{"SenteComputer", 5, 2, kSenteToMove, 0, 5, 2},
                    WeightCase{"AfterACheckGote", 5, 7, kGoteToMove, 1, 2, 2},
                    WeightCase{"AfterACheckSente", 5, 7, kSenteToMove, 1, 2, 2}),
    [](const testing::TestParamInfo<WeightCase>& param_info) { return param_info.param.name; });

TEST(StaticSum, WrapsAt16Bits) {
    // Eight engine pieces around the engine's king, each weighing 5000: 40000 more than with
    // weight 0, which wraps.
    Leaf({{k55, kGoteKing},
          {Sq(5, 4), G(kGold)},
          {Sq(4, 4), G(kGold)},
          {Sq(4, 5), G(kGold)},
          {Sq(4, 6), G(kGold)},
          {Sq(5, 6), G(kGold)},
          {Sq(6, 6), G(kGold)},
          {Sq(6, 5), G(kGold)},
          {Sq(6, 4), G(kGold)},
          {Sq(1, 9), kSenteKing}});
    BuildControlMap();
    SideToMove = kGoteToMove;
    InCheckEver = 0;
    EvalLevelSente = EvalLevelGote = 0;
    const int base = SumEvaluation();
    EvalLevelGote = 5000;
    EXPECT_EQ(int16_t(uint16_t(base + 40000)), SumEvaluation());
    EvalLevelGote = 2;
    SideToMove = kSenteToMove;
}

// The best follow-up rewrites the map with values read from the leaf position.
TEST(ControlMapRewrite, CreditsTheBestFollowUpInItsOrder) {
    // Engine: silver 5五 (follow-up origin), gold 2五 attacked alone by a sente pawn (a gain),
    // bishop 8一 (exposed, unattacked: +70), knight 1一 (threatened, unattacked: +15), gold 9九
    // attacked by a sente silver (stays negative in the threatened list).
    // Opponent: pawn 5六 (the follow-up captures it), gold 6七 (it recaptures).
    Leaf({{k55, G(kSilver)},
          {Sq(2, 5), G(kGold)},
          {Sq(2, 6), kPawn},
          {Sq(8, 1), G(kBishop)},
          {Sq(1, 1), G(kKnight)},
          {Sq(9, 9), G(kGold)},
          {k56, kPawn},
          {Sq(6, 7), kGold},
          {Sq(8, 8), kSilver}});
    const int goldBefore = MapAt(Sq(2, 5));
    ASSERT_EQ(-35, goldBefore);
    ASSERT_EQ(-35, MapAt(Sq(9, 9)));
    ThreatFrom = k55;
    ThreatTo = k56;
    const uint8_t exposed[] = {Sq(8, 1), 0};
    const uint8_t gains[] = {Sq(2, 5), 0};
    const uint8_t exchange[] = {k55, Sq(6, 7), 0};
    const uint8_t threatened[] = {Sq(1, 1), Sq(9, 9), 0};
    std::memcpy(BestExposedList, exposed, sizeof exposed);
    std::memcpy(BestGainsList, gains, sizeof gains);
    std::memcpy(BestExchangeList, exchange, sizeof exchange);
    std::memcpy(BestThreatenedList, threatened, sizeof threatened);
    BuildControlMap();
    EXPECT_EQ(0, MapAt(Sq(8, 1)));    // exposed: a positive entry becomes 0
    EXPECT_EQ(35, MapAt(Sq(2, 5)));   // gained: the gold's board value
    EXPECT_EQ(-30, MapAt(k55));       // the follow-up's piece is lost in the exchange
    EXPECT_EQ(4, MapAt(k56));         // what the follow-up captures
    EXPECT_EQ(35, MapAt(Sq(6, 7)));   // the recapturing gold, at its value in hand
    EXPECT_EQ(0, MapAt(Sq(1, 1)));    // threatened: the positive entry becomes 0
    EXPECT_EQ(-35, MapAt(Sq(9, 9)));  // a negative one stays
}

TEST(ControlMapRewrite, ADropFollowUpKeepsNoOrigin) {
    // A sente gold on 5五 covers 4五 alone; the engine drops a pawn there and loses it.
    Leaf({{k55, kGold}});
    ASSERT_EQ(-1, MapAt(Sq(4, 5)));
    ThreatFrom = 0xF7;
    ThreatTo = Sq(4, 5);
    const uint8_t exchange[] = {0xF7, 0};
    std::memcpy(BestExchangeList, exchange, sizeof exchange);
    BuildControlMap();
    EXPECT_EQ(0, MapAt(Sq(4, 5)));  // empty in the leaf position: board value 0
    EXPECT_EQ(-35, MapAt(k55));
    BestExchangeList[0] = 0;
}

TEST(ControlMapRewrite, WithoutAFollowUpTheMapStaysAsComputed) {
    Leaf({{k55, G(kSilver)}, {k56, kPawn}});
    BestGainsList[0] = k55;  // left over: read only when there is a best follow-up
    BestGainsList[1] = 0;
    BuildControlMap();
    EXPECT_EQ(-30, MapAt(k55));
    BestGainsList[0] = 0;
}

}  // namespace
