/*
 * Checks the engine's working board against hand-worked positions: attack tables, making and
 * unmaking moves with a running score, attacker lists, king tests, and promotion and drop rules.
 * Positions are written as square and piece pairs, which CopyPositionToEngine puts into the global
 * EngineBoard before the function under test runs. The move functions take no move argument and
 * read it through the global CurMovePtr, so a test must first point that at a live Move. Squares
 * count ten to a rank: 21 is file 9 on rank 1, 65 the centre, 109 file 1 on rank 9. Sente moves
 * toward lower numbers.
 */
#include "rules/engine_board.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "tests/rules/engine_fixtures.h"

using namespace rulestest;
using namespace enginetest;

namespace {

// Replaces the whole engine position, so an empty list clears what an earlier test left on the
// board.
void SetCells(std::initializer_list<Cell> cells) {
    CopyPositionToEngine(PosWith(cells));
}

// Reads square numbers up to the 0 that ends a list; there is no other bound, so the list must
// carry its terminator.
std::vector<int> ListOf(const uint8_t* list) {
    std::vector<int> v;
    while (*list != 0) v.push_back(*list++);
    return v;
}

// ---------------------------------------------------------------------------------------------
// Destinations.

struct DestCase {
    const char* name;
    int square;
    int piece;
    int count;
};
// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its name
// instead of as raw bytes.
void PrintTo(const DestCase& c, std::ostream* os) {
    *os << c.name;
}

class Destinations : public testing::TestWithParam<DestCase> {};

TEST_P(Destinations, CountOnAnEmptyBoard) {
    const DestCase& c = GetParam();
    SetCells({{c.square, c.piece}});
    BuildAttackTables(Attack1, DestList1);
    EXPECT_EQ(c.count, int(ListOf(DestOf(DestList1, c.square)).size()));
}

// With nothing in the way a centre rook reaches 4 squares on each of 4 sides, 16 in all, and a
// dragon adds 4 diagonal steps for 20. In the corner only one diagonal stays on the board: 16 + 1
// = 17. A knight on file 1 or 9 loses one jump, and on the last two ranks ahead of it both.
INSTANTIATE_TEST_SUITE_P(
    Pieces, Destinations,
    testing::Values(DestCase{"SenteRookInTheCentre", 65, kRook, 16},
                    DestCase{"GoteRookInTheCentre", 65, kGoteBit | kRook, 16},
                    DestCase{"DragonInTheCentre", 65, kDragon, 20},
                    DestCase{"GoteHorseInTheCentre", 65, kGoteBit | kHorse, 20},
                    DestCase{"DragonInTheCorner", 29, kDragon, 17},
                    DestCase{"GoteLanceOnRank1", 25, kGoteBit | kLance, 8},
                    DestCase{"KnightInTheCentre", 65, kKnight, 2},
                    DestCase{"SenteKnightOnRank1", 25, kKnight, 0},
                    DestCase{"SenteKnightOnRank2", 35, kKnight, 0},
                    DestCase{"SenteKnightOnFile1", 69, kKnight, 1},
                    DestCase{"SenteKnightOnFile9", 61, kKnight, 1},
                    DestCase{"GoteKnightOnRank8", 95, kGoteBit | kKnight, 0},
                    DestCase{"GoteKnightOnRank9", 105, kGoteBit | kKnight, 0},
                    DestCase{"GoteKnightOnFile9", 61, kGoteBit | kKnight, 1},
                    DestCase{"GoteKnightOnFile1", 69, kGoteBit | kKnight, 1}),
    [](const testing::TestParamInfo<DestCase>& i) { return std::string(i.param.name); });

// The vectors are compared element by element, so the order of the directions is checked along
// with the squares.
TEST(Destinations, FollowTheDirectionOrderOfEachSide) {
    SetCells({{65, kGold}, {25, kGoteBit | kGold}, {66, kKnight}, {99, kGoteBit | kKnight}});
    BuildAttackTables(Attack1, DestList1);
    // Sente: forward, forward-right, right, back, left, forward-left.
    EXPECT_EQ((std::vector<int>{55, 56, 66, 75, 64, 54}), ListOf(DestOf(DestList1, 65)));
    // Gote's forward is toward rank 9; off-board steps are left out.
    EXPECT_EQ((std::vector<int>{35, 34, 24, 26, 36}), ListOf(DestOf(DestList1, 25)));
    // A sente knight jumps to 66 - 21 and 66 - 19, the left square first.
    EXPECT_EQ((std::vector<int>{45, 47}), ListOf(DestOf(DestList1, 66)));
    EXPECT_TRUE(ListOf(DestOf(DestList1, 99)).empty());  // 1八: both jumps leave the board
}

TEST(Destinations, SlidesStopAtThePieceTheyReachWhateverItsSide) {
    // A sente rook on 1一 with its own pawn below and a gote piece two squares to the left.
    SetCells({{29, kRook}, {39, kPawn}, {27, kGoteBit | kSilver}});
    BuildAttackTables(Attack1, DestList1);
    // The rook's own pawn on 39 is listed just like the gote silver on 27, where the slide ends
    // and leaves out 26. Listing own pieces is what lets the tables count defenders.
    EXPECT_EQ((std::vector<int>{39, 28, 27}), ListOf(DestOf(DestList1, 29)));
    EXPECT_TRUE(ListOf(DestOf(DestList1, 28)).empty());  // an empty square lists nothing
}

// ---------------------------------------------------------------------------------------------
// Attack counts.

TEST(AttackTables, CountAttackersAndDefendersOfEachSide) {
    SetEngine(
        ". . . . k . . . ."
        " . . . . . g . . ."
        " . . . . p . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . N . . ."
        " . . . . R . . . ."
        " . . . . K . . . .");
    BuildAttackTables(Attack2, DestList2);
    struct Expect {
        int square, sente, gote;
    };
    // Slides do not see through a piece: the rook on 95 stops at the pawn on 45, so 35 has no
    // sente attacker though it lies on the same file.
    const Expect expected[] = {
        {55, 1, 1},              // the rook up the file, the pawn in front
        {45, 1, 1},              // the pawn: reached by the rook, defended by the gold
        {35, 0, 2},              // king and gold
        {65, 2, 0},              // rook and knight
        {67, 1, 0},              // the knight's other jump
        {95, 1, 0},              // the rook defended by its king
        {85, 1, 0}, {36, 0, 1},  // the gold defended by its king
        {25, 0, 0},
    };
    for (const Expect& e : expected) {
        EXPECT_EQ(e.sente, AttackOf(Attack2, e.square).sente) << "square " << e.square;
        EXPECT_EQ(e.gote, AttackOf(Attack2, e.square).gote) << "square " << e.square;
    }
    // Every listed destination is counted once, and nothing else is.
    int listed = 0, counted = 0;
    for (int s = kFirstSquare; s <= kLastSquare; ++s) {
        // Rows are ten numbers wide for nine files, so the range also runs over border numbers
        // such as 30.
        if (!IsBoardSquare(s)) continue;
        listed += int(ListOf(DestOf(DestList2, s)).size());
        counted += AttackOf(Attack2, s).sente + AttackOf(Attack2, s).gote;
    }
    EXPECT_EQ(listed, counted);
    // The rook's 14 are 5 up to the pawn, 1 down onto its own king and 4 to either side; the whole
    // sum is 33.
    EXPECT_EQ(5 + 6 + 1 + 14 + 2 + 5, listed);  // king, gold, pawn, rook, knight, king
}

TEST(AttackTables, AreClearedBeforeEachBuild) {
    SetCells({{65, kDragon}});
    BuildAttackTables(Attack3, DestList3);
    // The second build runs on an empty board, so a count left over from the dragon would show up.
    SetCells({});
    BuildAttackTables(Attack3, DestList3);
    for (const AttackCount& a : Attack3) {
        EXPECT_EQ(0, a.sente);
        EXPECT_EQ(0, a.gote);
    }
}

// ---------------------------------------------------------------------------------------------
// Making and unmaking with the running score.

struct MakeCase {
    const char* name;
    std::vector<Cell> cells;
    int handIndex;  // the EngineHands byte the move changes
    int handBefore;
    // The fields are from, piece, to and captured. Bit 0x80 in the piece asks for promotion, and a
    // drop has a code such as 0xF1 in place of the from square.
    Move move;
    // Counted in favour of gote, the engine's side: +4 when its silver takes a tokin, -85 when its
    // dragon is lost.
    int scoreDelta;
    int pieceAfter;  // on move.to after the move
    int handAfter;
};
void PrintTo(const MakeCase& c, std::ostream* os) {
    *os << c.name;
}

class MakeUnmake : public testing::TestWithParam<MakeCase> {};

TEST_P(MakeUnmake, ScoresTheMoveAndUnmakeRestoresAllButTheScore) {
    const MakeCase& c = GetParam();
    GamePos pos = EmptyPos();
    for (const Cell& cell : c.cells) pos.board[cell.square] = Piece(cell.piece);
    CopyPositionToEngine(pos);
    // Set after the copy, which overwrites the hand bytes.
    EngineHands[c.handIndex] = uint8_t(c.handBefore);
    const Board boardBefore = EngineBoard;
    const auto handsBefore = EngineHands;
    const uint8_t onTo = EngineBoard[c.move.to];

    // A private copy, because making the move writes the captured piece into it and the test
    // parameter is const.
    Move m = c.move;
    m.captured = 0x55;  // MakeEngineMove writes it
    CurMovePtr = &m;
    // A start other than 0 shows that the move adds to the score rather than setting it.
    LeafScore = 100;
    MakeEngineMove();
    EXPECT_EQ(100 + c.scoreDelta, LeafScore);
    // A board move records what stood on the target square, even when that was empty; a drop
    // records kNoCapture.
    EXPECT_EQ(IsDropCode(m.from) ? kNoCapture : onTo, m.captured);
    EXPECT_EQ(c.pieceAfter, EngineBoard[m.to]);
    // A drop's from is a code outside the board, so no square has been emptied.
    if (!IsDropCode(m.from)) {
        EXPECT_EQ(kEmpty, EngineBoard[m.from]);
    }
    EXPECT_EQ(c.handAfter, EngineHands[c.handIndex]);

    // CurMovePtr still points at m, which now holds the captured piece. The score is not put back,
    // so a caller that needs the old value must keep it.
    UnmakeEngineMove();
    EXPECT_EQ(100 + c.scoreDelta, LeafScore) << "unmaking leaves the score alone";
    EXPECT_EQ(boardBefore, EngineBoard);
    EXPECT_EQ(handsBefore, EngineHands);
}

// A promoted piece is scored as its plain form: a tokin gives 4, the pawn's value, and a pawn drop
// costs its side 4 + 1 = 5. Promoting alone changes nothing, so the bishop that takes a horse and
// promotes moves the score by the horse's 70 only. Hand bytes from 16 on are the engine's, lower
// ones the opponent's. The promotion bit is gone once the piece lands: 0x94 becomes 0x1C on the
// board.
INSTANTIATE_TEST_SUITE_P(
    Moves, MakeUnmake,
    testing::Values(
        // A dragon is taken at its in-hand value, 85, and gives the opponent a rook.
        MakeCase{"OpponentPawnTakesEngineDragon",
                 {{65, 0x19}, {75, kPawn}},
                 1,
                 0,
                 Move{75, kPawn, 65, 0},
                 -85,
                 kPawn,
                 1},
        MakeCase{"EngineSilverTakesTokin",
                 {{55, 0x14}, {65, kTokin}},
                 16 + kPawn,
                 0,
                 Move{55, 0x14, 65, 0},
                 +4,
                 0x14,
                 1},
        // A drop costs its value plus one.
        MakeCase{"EngineRookDrop", {}, 16 + kRook, 1, Move{0xF1, 0x11, 65, 0}, -86, 0x11, 0},
        MakeCase{"OpponentPawnDrop", {}, kPawn, 2, Move{0xE7, kPawn, 65, 0}, +5, kPawn, 1},
        MakeCase{"EngineSilverPromotes",
                 {{75, 0x14}},
                 16 + kSilver,
                 0,
                 Move{75, 0x94, 85, 0},
                 0,
                 0x1C,
                 0},
        MakeCase{"OpponentBishopTakesHorseAndPromotes",
                 {{57, kBishop}, {35, 0x1A}},
                 kBishop,
                 0,
                 Move{57, 0x82, 35, 0},
                 -70,
                 kHorse,
                 1},
        MakeCase{"EngineTakesPromotedKnightAsAKnight",
                 {{44, 0x15}, {65, 13}},
                 16 + kKnight,
                 0,
                 Move{44, 0x15, 65, 0},
                 +15,
                 0x15,
                 1}),
    [](const testing::TestParamInfo<MakeCase>& i) { return std::string(i.param.name); });

TEST(MakeUnmake, TheScoreWrapsAt16Bits) {
    SetCells({{55, 0x13}, {65, kRook}});
    Move m{55, 0x13, 65, 0};
    CurMovePtr = &m;
    LeafScore = 32760;
    MakeEngineMove();
    // The sum 32845 is above 32767 and comes out as -32691; the score is not held at the limit.
    EXPECT_EQ(int16_t(32760 + 85 - 65536), LeafScore);
    UnmakeEngineMove();
}

// ---------------------------------------------------------------------------------------------
// Attackers and kings.

TEST(ListAttackers, SplitsTheSidesAndKeepsTheirOrder) {
    // Target 5五: a sente lance three empty squares below, a gote gold right above with a sente
    // rook hidden behind it, knights of both sides, and a gote gold two squares to the right.
    SetCells({{105, kLance},
              {55, 0x13},
              {25, kRook},
              {86, kKnight},
              {84, kKnight},
              {44, 0x15},
              {46, 0x15},
              {67, 0x13}});
    // Only the target square matters here; the other fields stay 0.
    Move target{0, 0, 65, 0};
    CurMovePtr = &target;
    uint8_t list[kAttackerListBytes] = {};
    ListAttackers(list);
    ASSERT_EQ(3, SenteAttackerCount);
    ASSERT_EQ(3, GoteAttackerCount);
    // Sente's squares start at byte 0 and gote's at byte 10, with the two counts giving their
    // lengths. The lance comes before the knights. The rook on 25 is missing because the gold on
    // 55 blocks its file, and the gold on 67 is too far away.
    EXPECT_EQ((std::vector<int>{105, 86, 84}), (std::vector<int>{list[0], list[1], list[2]}));
    EXPECT_EQ((std::vector<int>{55, 44, 46}), (std::vector<int>{list[10], list[11], list[12]}));
}

TEST(ListAttackers, LanceAndAdjacentGoldCountOneEach) {
    SetCells({{105, kLance}, {55, 0x13}});
    uint8_t list[kAttackerListBytes] = {};
    // Takes the square as an argument, where ListAttackers gets it from the current move.
    ListAttackersOf(65, list);
    EXPECT_EQ(1, SenteAttackerCount);
    EXPECT_EQ(1, GoteAttackerCount);
    EXPECT_EQ(105, list[0]);
    EXPECT_EQ(55, list[kGoteAttackersAt]);
}

TEST(KingTests, CountTheAttackersAndPutTheCurrentMoveBack) {
    // The sente king on 5九 attacked by a gote rook down the file and a gote gold beside it; the
    // gote king on 9一 attacked by a sente knight.
    SetCells({{105, kSenteKing}, {25, 0x11}, {104, 0x13}, {21, kGoteKing}, {42, kKnight}});
    // Recognisable values, so that a change to the move itself is noticed as well as a change of
    // the pointer.
    Move current{1, 2, 3, 4};
    CurMovePtr = &current;
    ResetListStack();
    uint8_t* const stackTop = ListStackPtr;
    // The result is a number of attackers, not a flag: the rook on 25 slides down the open file to
    // 105, and the gold on 104 stands next to the king.
    EXPECT_EQ(2, OpponentKingAttacked());
    EXPECT_EQ(1, EngineKingAttacked());
    EXPECT_EQ(&current, CurMovePtr);
    EXPECT_EQ((Move{1, 2, 3, 4}), current);
    // Scratch space taken from the list stack during the king tests must have been given back.
    EXPECT_EQ(stackTop, ListStackPtr);
}

TEST(KingTests, AMissingKingIsNotAttacked) {
    // No sente king, and gote pieces aimed at where it would stand; no gote king either.
    SetCells({{25, 0x11}, {95, 0x13}, {65, kDragon}});
    EXPECT_EQ(kNoKing, FindKing(kSenteKing));
    EXPECT_EQ(kNoKing, FindKing(kGoteKing));
    EXPECT_EQ(0, OpponentKingAttacked());
    EXPECT_EQ(0, EngineKingAttacked());
}

// The cell for 99 is given first, yet 61 is found: the lowest square number wins, whatever the
// order of placing.
TEST(KingTests, FindKingTakesTheFirstSquareInRankOrder) {
    SetCells({{99, kSenteKing}, {61, kSenteKing}, {109, kGoteKing}});
    EXPECT_EQ(61, FindKing(kSenteKing));
    EXPECT_EQ(109, FindKing(kGoteKing));
}

// ---------------------------------------------------------------------------------------------
// Rules of the current move.

struct RuleCase {
    const char* name;
    Move move;
    int expected;
};
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

// The rule runs inside this function because CurMovePtr points at the parameter, which is gone
// once Ask returns.
int Ask(int (*rule)(), Move m) {
    CurMovePtr = &m;
    return rule();
}

class CannotPromoteRule : public testing::TestWithParam<RuleCase> {};
TEST_P(CannotPromoteRule, Answers) {
    // The board is empty, so the answer comes from the move alone.
    SetCells({});
    EXPECT_EQ(GetParam().expected, Ask(CannotPromote, GetParam().move));
}
// The sense is negative: 0 means that promotion is allowed. It is enough that the from or the to
// square lies in the mover's zone, which is 21 to 49 for sente and 81 to 109 for gote, so 45 to 56
// qualifies. Golds, kings and promoted pieces answer 1 even inside it.
INSTANTIATE_TEST_SUITE_P(
    Moves, CannotPromoteRule,
    testing::Values(RuleCase{"SenteSilverLeavingTheZone", {45, kSilver, 56, 8}, 0},
                    RuleCase{"SenteSilverOutsideTheZone", {56, kSilver, 57, 8}, 1},
                    RuleCase{"SenteRookEnteringRank3", {59, kRook, 49, 8}, 0},
                    RuleCase{"GoteSilverEnteringRank7", {75, 0x14, 85, 8}, 0},
                    RuleCase{"GoteSilverLeavingRank7", {85, 0x14, 76, 8}, 0},
                    RuleCase{"GoteSilverOnRank6", {75, 0x14, 66, 8}, 1},
                    RuleCase{"GoteRookOnRank3IsNotInItsZone", {45, 0x11, 44, 8}, 1},
                    RuleCase{"Gold", {35, kGold, 25, 8}, 1},
                    RuleCase{"King", {95, 0x10, 105, 8}, 1},
                    RuleCase{"PromotedSilver", {35, 0x0C, 25, 8}, 1}),
    [](const testing::TestParamInfo<RuleCase>& i) { return std::string(i.param.name); });

class MustPromoteRule : public testing::TestWithParam<RuleCase> {};
TEST_P(MustPromoteRule, Answers) {
    SetCells({});
    EXPECT_EQ(GetParam().expected, Ask(MustPromote, GetParam().move));
}
// The answer is 1 where the piece would be left without a move: pawns and lances on the last rank,
// knights on the last two. It is 0 when the move already carries the promotion bit, as 0x95 does,
// or the piece is promoted. Drops are judged by the same ranks, though they cannot promote.
INSTANTIATE_TEST_SUITE_P(
    Moves, MustPromoteRule,
    testing::Values(RuleCase{"GoteKnightToRank8", {75, 0x15, 95, 8}, 1},
                    RuleCase{"GoteKnightToRank8Promoting", {75, 0x95, 95, 8}, 0},
                    RuleCase{"GoteKnightToRank7", {65, 0x15, 85, 8}, 0},
                    RuleCase{"SenteKnightToRank2", {55, kKnight, 34, 8}, 1},
                    RuleCase{"SenteKnightToRank3", {65, kKnight, 44, 8}, 0},
                    RuleCase{"SenteLanceToRank1", {45, kLance, 25, 8}, 1},
                    RuleCase{"SenteLanceToRank2", {45, kLance, 35, 8}, 0},
                    RuleCase{"GotePawnToRank9", {95, 0x17, 105, 8}, 1},
                    RuleCase{"GoteLanceToRank8", {85, 0x16, 95, 8}, 0},
                    RuleCase{"GoteSilverToRank9", {95, 0x14, 105, 8}, 0},
                    RuleCase{"PromotedLanceOnRank9", {95, 0x1E, 105, 8}, 0},
                    RuleCase{"SentePawnDropOnRank1", {0xE7, kPawn, 25, 8}, 1},
                    RuleCase{"GoteKnightDropOnRank8", {0xF5, 0x15, 91, 8}, 1},
                    RuleCase{"GoteKnightDropOnRank7", {0xF5, 0x15, 81, 8}, 0}),
    [](const testing::TestParamInfo<RuleCase>& i) { return std::string(i.param.name); });

class DoublePawnRule : public testing::TestWithParam<RuleCase> {};
TEST_P(DoublePawnRule, Answers) {
    // File 5: a gote pawn; file 6: a gote tokin; file 4: a sente pawn and a sente tokin.
    SetCells({{45, 0x17}, {44, 0x1F}, {76, kPawn}, {56, kTokin}});
    EXPECT_EQ(GetParam().expected, Ask(IsDoublePawnDrop, GetParam().move));
}
// Squares on one file share their last digit: a drop on 85 meets the gote pawn on 45, while 64
// meets only the tokin on 44. Just an unpromoted pawn of the dropping side counts.
INSTANTIATE_TEST_SUITE_P(
    Drops, DoublePawnRule,
    testing::Values(RuleCase{"GotePawnOnAFileWithItsPawn", {0xF7, 0x17, 85, 8}, 1},
                    RuleCase{"GotePawnOnAFileWithItsTokin", {0xF7, 0x17, 64, 8}, 0},
                    RuleCase{"GotePawnOnAFileWithASentePawn", {0xF7, 0x17, 26, 8}, 0},
                    RuleCase{"SentePawnOnAFileWithItsPawn", {0xE7, kPawn, 36, 8}, 1},
                    RuleCase{"SentePawnOnAFileWithAGotePawn", {0xE7, kPawn, 105, 8}, 0},
                    RuleCase{"GoteLanceIsNoPawn", {0xF6, 0x16, 85, 8}, 0}),
    [](const testing::TestParamInfo<RuleCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------------------------------------

TEST(EngineCopy, HandsGoToTheEnginesFrame) {
    GamePos pos = EvenStartPos();
    // The second argument of HandIndex picks the side: true lands in the engine's half, from byte
    // 16 on.
    pos.hands[HandIndex(kGold, false)] = 2;
    pos.hands[HandIndex(kGold, true)] = 1;
    pos.hands[HandIndex(kPawn, true)] = 3;
    // Filled with a value other than 0, so that bytes the copy fails to write are noticed.
    EngineHands.fill(0xAA);
    CopyPositionToEngine(pos);
    EXPECT_EQ(pos.board, EngineBoard);
    EXPECT_EQ(2, EngineHands[kGold]);
    EXPECT_EQ(1, EngineHands[16 + kGold]);
    EXPECT_EQ(3, EngineHands[16 + kPawn]);
    // The hands set above add up to 2 + 1 + 3 = 6; one leftover 0xAA would add 170.
    const int total = std::accumulate(EngineHands.begin(), EngineHands.end(), 0);
    EXPECT_EQ(6, total) << "every other byte is 0";
}

TEST(ScratchStack, TakesAndGivesBackInReverseOrder) {
    ResetListStack();
    uint8_t* const top = ListStackPtr;
    {
        // The stack grows downward: taking a list lowers ListStackPtr by its size, and the end of
        // the scope raises it again. Lists must therefore be released in reverse order, which
        // nested scopes ensure.
        ScratchList a(kAttackerListBytes);
        EXPECT_EQ(top - kAttackerListBytes, a.data());
        {
            ScratchList b(6);
            EXPECT_EQ(a.data() - 6, b.data());
        }
        EXPECT_EQ(a.data(), ListStackPtr);
    }
    EXPECT_EQ(top, ListStackPtr);
}

}  // namespace
