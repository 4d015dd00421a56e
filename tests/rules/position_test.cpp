#include "rules/position.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/rules/fixtures.h"

using namespace rulestest;

namespace {

// Hands with one count set.
Hands HandWith(int index, int count) {
    Hands h{};
    h[index] = uint8_t(count);
    return h;
}

struct ApplyCase {
    const char* name;
    GamePos before;
    Move move;
    GamePos after;
};

void PrintTo(const ApplyCase& c, std::ostream* os) {
    *os << c.name;
}

class ApplyUndo : public testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyUndo, MakesTheMoveAndUndoRestoresAll148Bytes) {
    const ApplyCase& c = GetParam();
    CurrentPos = c.before;
    ApplyMove(&c.move);
    EXPECT_EQ(0, std::memcmp(&CurrentPos, &c.after, sizeof(GamePos))) << "after apply";
    UndoMove(&c.move);
    EXPECT_EQ(0, std::memcmp(&CurrentPos, &c.before, sizeof(GamePos))) << "after undo";
}

constexpr int kSilverPromoting = kPromoteFlag | kSilver;  // 0x84

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyUndo,
    testing::Values(
        ApplyCase{"SenteSilverPromotes", PosWith({{Sq(4, 3), kSilver}}),
                  Move{Sq(4, 3), kSilverPromoting, Sq(5, 4), kNoCapture},
                  PosWith({{Sq(5, 4), 0x0C}})},
        ApplyCase{
            "CaptureOfGoteDragonGivesSenteARook", PosWith({{Sq(5, 5), kPawn}, {Sq(5, 4), 0x19}}),
            Move{Sq(5, 5), kPawn, Sq(5, 4), 0x19}, PosWith({{Sq(5, 4), kPawn}}, HandWith(2, 1))},
        ApplyCase{"GoteDropOfBareKindGetsTheSideBit",
                  PosWith({{Sq(1, 9), kLance}}, HandWith(15, 3)),
                  Move{0xF7, kPawn, Sq(5, 5), kNoCapture},
                  PosWith({{Sq(1, 9), kLance}, {Sq(5, 5), 0x17}}, HandWith(15, 2))},
        ApplyCase{"SenteDrop", PosWith({}, HandWith(10, 1)),
                  Move{0xE5, kKnight, Sq(2, 5), kNoCapture}, PosWith({{Sq(2, 5), kKnight}})},
        ApplyCase{"GoteCapturesSenteTokin", PosWith({{Sq(3, 3), 0x13}, {Sq(3, 4), kTokin}}),
                  Move{Sq(3, 3), 0x13, Sq(3, 4), kTokin},
                  PosWith({{Sq(3, 4), 0x13}}, HandWith(15, 1))},
        ApplyCase{"GoteBishopPromotesWithCapture",
                  PosWith({{Sq(8, 2), 0x12}, {Sq(2, 8), kRook}}, HandWith(3, 1)),
                  Move{Sq(8, 2), kPromoteFlag | 0x12, Sq(2, 8), kRook},
                  PosWith({{Sq(2, 8), 0x1A}},
                          [] {
                              Hands h{};
                              h[3] = 2;
                              return h;
                          }())},
        ApplyCase{"CapturingAKingFillsPairZero", PosWith({{Sq(5, 2), kGold}, {Sq(5, 1), 0x10}}),
                  Move{Sq(5, 2), kGold, Sq(5, 1), 0x10},
                  PosWith({{Sq(5, 1), kGold}}, HandWith(0, 1))}),
    [](const testing::TestParamInfo<ApplyCase>& param_info) {
        return std::string(param_info.param.name);
    });

// ---------------------------------------------------------------------------------------------
// Attack tests.

struct AttackCase {
    const char* name;
    GamePos pos;
    int square;
    int bySente;
    int byGote;
};
void PrintTo(const AttackCase& c, std::ostream* os) {
    *os << c.name;
}

class Attacks : public testing::TestWithParam<AttackCase> {};

TEST_P(Attacks, BothSides) {
    const AttackCase& c = GetParam();
    CurrentPos = c.pos;
    EXPECT_EQ(c.bySente, AttackedBySente(uint8_t(c.square)));
    EXPECT_EQ(c.byGote, AttackedByGote(uint8_t(c.square)));
    EXPECT_EQ(CurrentPos, c.pos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Attacks,
    testing::Values(
        // Sliders reach over any empty run, but not past a piece of either side.
        AttackCase{"RookDownTheWholeFile", PosWith({{Sq(5, 9), kRook}}), Sq(5, 1), 1, 0},
        AttackCase{"RookBlockedByOwnPiece", PosWith({{Sq(5, 9), kRook}, {Sq(5, 5), kPawn}}),
                   Sq(5, 1), 0, 0},
        AttackCase{"RookBlockedByEnemyPiece", PosWith({{Sq(5, 9), kRook}, {Sq(5, 5), 0x17}}),
                   Sq(5, 1), 0, 0},
        AttackCase{"RookAttacksTheBlocker", PosWith({{Sq(5, 9), kRook}, {Sq(5, 5), 0x17}}),
                   Sq(5, 5), 1, 0},
        AttackCase{"GoteBishopAlongTheDiagonal", PosWith({{Sq(9, 1), 0x12}}), Sq(1, 9), 0, 1},
        AttackCase{"GoteLanceForwardForGote", PosWith({{Sq(1, 1), 0x16}}), Sq(1, 8), 0, 1},
        AttackCase{"GoteLanceNotBackward", PosWith({{Sq(1, 5), 0x16}}), Sq(1, 2), 0, 0},
        AttackCase{"SenteLanceForward", PosWith({{Sq(1, 9), kLance}}), Sq(1, 2), 1, 0},
        // Steps reach the adjacent cell only.
        AttackCase{"GoteGoldAdjacentForward", PosWith({{Sq(5, 3), 0x13}}), Sq(5, 4), 0, 1},
        AttackCase{"GoteGoldTwoAwayDoesNot", PosWith({{Sq(5, 3), 0x13}}), Sq(5, 5), 0, 0},
        AttackCase{"SenteGoldNotDiagonallyBack", PosWith({{Sq(5, 5), kGold}}), Sq(4, 6), 0, 0},
        AttackCase{"SenteGoldDiagonallyForward", PosWith({{Sq(5, 5), kGold}}), Sq(4, 4), 1, 0},
        AttackCase{"SenteSilverDiagonallyBack", PosWith({{Sq(5, 5), kSilver}}), Sq(6, 6), 1, 0},
        AttackCase{"SenteSilverNotSideways", PosWith({{Sq(5, 5), kSilver}}), Sq(6, 5), 0, 0},
        AttackCase{"PawnForwardOnly", PosWith({{Sq(5, 5), kPawn}, {Sq(2, 2), 0x17}}), Sq(5, 4), 1,
                   0},
        AttackCase{"GotePawnForwardForGote", PosWith({{Sq(5, 5), 0x17}}), Sq(5, 6), 0, 1},
        AttackCase{"HorseStepsOrthogonally", PosWith({{Sq(5, 5), kHorse}}), Sq(5, 6), 1, 0},
        AttackCase{"HorseSlidesDiagonally", PosWith({{Sq(5, 5), kHorse}}), Sq(1, 1), 1, 0},
        AttackCase{"DragonNotTwoDiagonally", PosWith({{Sq(5, 5), 0x19}}), Sq(3, 3), 0, 0},
        AttackCase{"GoteTokinMovesLikeGold", PosWith({{Sq(5, 5), 0x1F}}), Sq(4, 6), 0, 1},
        AttackCase{"GoteTokinNotDiagonallyBack", PosWith({{Sq(5, 5), 0x1F}}), Sq(4, 4), 0, 0},
        // Knights jump over anything, forward only.
        AttackCase{"SenteKnightJumps",
                   PosWith({{Sq(5, 5), kKnight}, {Sq(5, 4), 0x17}, {Sq(4, 4), 0x17}}), Sq(4, 3), 1,
                   0},
        AttackCase{"SenteKnightOtherJump", PosWith({{Sq(5, 5), kKnight}}), Sq(6, 3), 1, 0},
        AttackCase{"SenteKnightNotBackward", PosWith({{Sq(5, 5), kKnight}}), Sq(4, 7), 0, 0},
        AttackCase{"GoteKnightJumps", PosWith({{Sq(5, 5), 0x15}}), Sq(4, 7), 0, 1},
        AttackCase{"GoteKnightOtherJump", PosWith({{Sq(5, 5), 0x15}}), Sq(6, 7), 0, 1},
        AttackCase{"KnightAtTheEdgeFile", PosWith({{Sq(1, 9), kKnight}}), Sq(2, 7), 1, 0},
        // A square off the board is attacked by nothing (a missing king).
        AttackCase{"OffBoardSquare", PosWith({{Sq(5, 9), kRook}}), 0, 0, 0}),
    [](const testing::TestParamInfo<AttackCase>& param_info) {
        return std::string(param_info.param.name);
    });

TEST(Attacks, GoteKingAttackedReadsMateKingSq) {
    CurrentPos = PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 9), kRook}});
    MateKingSq = Sq(5, 1);
    EXPECT_EQ(1, GoteKingAttacked());
    MateKingSq = Sq(4, 1);
    EXPECT_EQ(0, GoteKingAttacked());
    MateKingSq = 0;  // no gote king
    EXPECT_EQ(0, GoteKingAttacked());
    MateKingSq = 0xFF;
    EXPECT_EQ(0, GoteKingAttacked());
}

// ---------------------------------------------------------------------------------------------
// Attacker and capturer lists.

TEST(AttackerLists, SenteAttackersInWalkOrderThenKnights) {
    // Target 5五: a gold right ahead, a lance below, a bishop far back-left, both knights, and
    // a rook behind a gote pawn that does not count.
    CurrentPos = PosWith({{Sq(5, 8), kLance},
                          {Sq(5, 4), kGold},
                          {Sq(8, 8), kBishop},
                          {Sq(6, 7), kKnight},
                          {Sq(4, 7), kKnight},
                          {Sq(9, 5), kRook},
                          {Sq(7, 5), 0x17}});
    AttackerEntry list[kAttackerListEntries];
    for (auto& e : list) e = {0xAA, 0xBB};
    ListSenteAttackers(Sq(5, 5), list);
    // Directions from the target in order: forward (5四), back (5八), back-left (8八).
    ASSERT_EQ(5, list[0].sente);
    EXPECT_EQ(Sq(5, 4), list[1].sente);
    EXPECT_EQ(Sq(5, 8), list[2].sente);
    EXPECT_EQ(Sq(8, 8), list[3].sente);
    EXPECT_EQ(Sq(5, 5) + 19, list[4].sente);
    EXPECT_EQ(Sq(5, 5) + 21, list[5].sente);
    EXPECT_EQ(0, list[6].sente);
    for (auto& e : list) EXPECT_EQ(0xBB, e.gote) << "the gote bytes stay unwritten";
}

TEST(AttackerLists, GoteCapturersLeaveOutAPinnedPiece) {
    // The gote gold on 5二 is pinned to its king on 5一 by the rook on 5九; the silver on 3二
    // is free. Both attack the sente pawn on 4三.
    CurrentPos = PosWith({{Sq(5, 1), kGoteKing},
                          {Sq(5, 2), 0x13},
                          {Sq(3, 2), 0x14},
                          {Sq(5, 9), kRook},
                          {Sq(4, 3), kPawn}});
    const GamePos before = CurrentPos;
    MateKingSq = Sq(5, 1);
    AttackerEntry list[kAttackerListEntries];
    for (auto& e : list) e = {0xAA, 0xBB};
    ListGoteCapturers(Sq(4, 3), list);
    ASSERT_EQ(1, list[0].gote);
    EXPECT_EQ(Sq(3, 2), list[1].gote);
    EXPECT_EQ(0, list[2].gote);
    for (auto& e : list) EXPECT_EQ(0xAA, e.sente) << "the sente bytes stay unwritten";
    EXPECT_EQ(CurrentPos, before);
    EXPECT_EQ(Sq(5, 1), MateKingSq);
}

TEST(AttackerLists, GoteKingCapturesOnlyAnUndefendedPiece) {
    CurrentPos = PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 2), kGold}, {Sq(4, 2), kSilver}});
    MateKingSq = Sq(5, 1);
    AttackerEntry list[kAttackerListEntries];
    ListGoteCapturers(Sq(5, 2), list);  // the gold is defended by nothing
    ASSERT_EQ(1, list[0].gote);
    EXPECT_EQ(Sq(5, 1), list[1].gote);
    EXPECT_EQ(Sq(5, 1), MateKingSq);

    CurrentPos.board[Sq(5, 3)] = kPawn;  // now the pawn defends the gold
    ListGoteCapturers(Sq(5, 2), list);
    EXPECT_EQ(0, list[0].gote);
    // The silver on 4二 is defended by the gold beside it: the king cannot take it either.
    ListGoteCapturers(Sq(4, 2), list);
    EXPECT_EQ(0, list[0].gote);
    EXPECT_EQ(Sq(5, 1), MateKingSq);
}

TEST(AttackerLists, GoteInterposersOfAnEmptySquare) {
    // A rook on 5九 checks the king on 5一. The gote gold on 4四 steps diagonally forward (for
    // gote) to 5五 and the silver on 6二 to 5三: both can interpose on the line.
    CurrentPos =
        PosWith({{Sq(5, 1), kGoteKing}, {Sq(4, 4), 0x13}, {Sq(6, 2), 0x14}, {Sq(5, 9), kRook}});
    MateKingSq = Sq(5, 1);
    AttackerEntry list[kAttackerListEntries];
    ListGoteCapturers(Sq(5, 5), list);
    ASSERT_EQ(1, list[0].gote);
    EXPECT_EQ(Sq(4, 4), list[1].gote);
    ListGoteCapturers(Sq(5, 3), list);
    ASSERT_EQ(1, list[0].gote);
    EXPECT_EQ(Sq(6, 2), list[1].gote);
}

// ---------------------------------------------------------------------------------------------
// Pawn-drop mate. The fixtures are written for a sente pawn just dropped in front of the gote
// king; the gote cases are the same positions turned.

struct PawnDropCase {
    const char* name;
    GamePos pos;  // the pawn already on the board
    int pawn;     // its square
    int answerable;
};
void PrintTo(const PawnDropCase& c, std::ostream* os) {
    *os << c.name;
}

// The gote king in the corner on 1一, the pawn on 1二 defended by a gold on 2三, which also
// covers 2二.
GamePos CornerDrop(std::initializer_list<Cell> extra) {
    GamePos pos = PosWith({{Sq(1, 1), kGoteKing}, {Sq(1, 2), kPawn}, {Sq(2, 3), kGold}});
    for (const Cell& c : extra) pos.board[c.square] = Piece(c.piece);
    return pos;
}

const PawnDropCase kPawnDropCases[] = {
    {"MateWhenTheKnightCoversTheLastFlight", CornerDrop({{Sq(3, 3), kKnight}}), Sq(1, 2), 0},
    {"AFreeFlightSquareAnswers", CornerDrop({}), Sq(1, 2), 1},
    {"AnUnpinnedCapturerAnswers", CornerDrop({{Sq(3, 3), kKnight}, {Sq(2, 1), 0x14}}), Sq(1, 2), 1},
    {"APinnedCapturerDoesNot",
     CornerDrop({{Sq(3, 3), kKnight}, {Sq(2, 1), 0x14}, {Sq(9, 1), kRook}}), Sq(1, 2), 0},
    {"AnUndefendedPawnIsTakenByTheKing",
     PosWith({{Sq(1, 1), kGoteKing}, {Sq(1, 2), kPawn}, {Sq(3, 3), kKnight}, {Sq(2, 4), kSilver}}),
     Sq(1, 2), 1},
    {"AFlightHeldByOwnPieceIsNoFlight", CornerDrop({{Sq(2, 1), 0x16}}), Sq(1, 2), 0},
    // The king on 5一, the pawn on 5二 defended by a gold on 5三 (which covers 6二 and 4二),
    // and a rook on 9一 that covers 6一 and, once the king has stepped off 5一, 4一 as well.
    {"AFlightCoveredThroughTheKingsSquareIsNoFlight",
     PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 2), kPawn}, {Sq(5, 3), kGold}, {Sq(9, 1), kRook}}),
     Sq(5, 2), 0},
    {"WithoutTheRookTheKingEscapes",
     PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 2), kPawn}, {Sq(5, 3), kGold}}), Sq(5, 2), 1},
};

class SentePawnDrop : public testing::TestWithParam<PawnDropCase> {};
TEST_P(SentePawnDrop, Answerable) {
    const PawnDropCase& c = GetParam();
    CurrentPos = c.pos;
    EXPECT_EQ(c.answerable, SentePawnDropAnswerable(uint8_t(c.pawn)));
    EXPECT_EQ(CurrentPos, c.pos);
    EXPECT_EQ(c.pawn - 10, MateKingSq);
}
INSTANTIATE_TEST_SUITE_P(Cases, SentePawnDrop, testing::ValuesIn(kPawnDropCases),
                         [](const testing::TestParamInfo<PawnDropCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

class GotePawnDrop : public testing::TestWithParam<PawnDropCase> {};
TEST_P(GotePawnDrop, AnswerableOnTheTurnedPosition) {
    const PawnDropCase& c = GetParam();
    CurrentPos = c.pos;
    RotatePosition();
    const GamePos before = CurrentPos;
    const uint8_t pawn = RotateSquare(uint8_t(c.pawn));
    ASSERT_EQ(kSenteKing, CurrentPos.board[pawn + 10]);
    ASSERT_EQ(0x17, CurrentPos.board[pawn]);
    EXPECT_EQ(c.answerable, GotePawnDropAnswerable(pawn));
    EXPECT_EQ(CurrentPos, before);
    EXPECT_EQ(pawn + 10, MateKingSq);
}
INSTANTIATE_TEST_SUITE_P(Cases, GotePawnDrop, testing::ValuesIn(kPawnDropCases),
                         [](const testing::TestParamInfo<PawnDropCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

TEST(GotePawnDrop, WrittenOutMate) {
    // Gote pawn on 5八 in front of the sente king on 5九, defended by a gote gold on 5七; the
    // gote silvers on 6七 and 4七 cover 6八 and 4八; 6九 and 4九 hold sente's own golds.
    CurrentPos = PosWith({{Sq(5, 9), kSenteKing},
                          {Sq(5, 8), 0x17},
                          {Sq(5, 7), 0x13},
                          {Sq(6, 7), 0x14},
                          {Sq(4, 7), 0x14},
                          {Sq(6, 9), kGold},
                          {Sq(4, 9), kGold}});
    // The golds beside the king can take the pawn (the gold on 5七 defends it, but the king
    // is not the capturer): not mate.
    EXPECT_EQ(1, GotePawnDropAnswerable(Sq(5, 8)));
    // Lances in their place cannot take it, and every flight is covered or held: mate.
    CurrentPos.board[Sq(6, 9)] = kLance;
    CurrentPos.board[Sq(4, 9)] = kLance;
    EXPECT_EQ(0, GotePawnDropAnswerable(Sq(5, 8)));
    EXPECT_EQ(Sq(5, 9), MateKingSq);
}

// ---------------------------------------------------------------------------------------------
// Turning the position.

TEST(Rotate, TwiceGivesTheSame148Bytes) {
    Hands h{};
    h[2] = 1;   // sente rook
    h[15] = 3;  // gote pawns
    CurrentPos = EvenStartPos();
    CurrentPos.hands = h;
    CurrentPos.board[Sq(7, 7)] = kEmpty;
    CurrentPos.board[Sq(7, 6)] = kPawn;
    CurrentPos.board[Sq(3, 3)] = 0x1F;
    const GamePos before = CurrentPos;
    RotatePosition();
    EXPECT_NE(CurrentPos, before);
    RotatePosition();
    EXPECT_EQ(0, std::memcmp(&CurrentPos, &before, sizeof(GamePos)));
}

TEST(Rotate, TurnsSquaresColoursAndHands) {
    Hands h{};
    h[2] = 1;
    h[15] = 3;
    CurrentPos = PosWith({{Sq(2, 8), kRook}, {Sq(3, 3), 0x1F}, {Sq(5, 5), kGoteKing}}, h);
    SideToMove = kGoteToMove;
    RotatePosition();
    EXPECT_EQ(0x11, CurrentPos.board[Sq(8, 2)]);  // 98 became 32
    EXPECT_EQ(32, Sq(8, 2));
    EXPECT_EQ(kTokin, CurrentPos.board[Sq(7, 7)]);
    EXPECT_EQ(kSenteKing, CurrentPos.board[Sq(5, 5)]);
    EXPECT_EQ(kEmpty, CurrentPos.board[Sq(2, 8)]);
    EXPECT_EQ(1, CurrentPos.hands[3]);
    EXPECT_EQ(3, CurrentPos.hands[14]);
    EXPECT_EQ(0, CurrentPos.hands[2]);
    EXPECT_EQ(0, CurrentPos.hands[15]);
    EXPECT_EQ(kGoteToMove, SideToMove) << "the side to move is not changed";
    SideToMove = kSenteToMove;
    for (int s = 0; s < kBoardCells; ++s)
        if (!IsBoardSquare(s)) {
            EXPECT_EQ(kOffBoard, CurrentPos.board[s]) << s;
        }
}

TEST(Rotate, Squares) {
    EXPECT_EQ(109, RotateSquare(21));
    EXPECT_EQ(65, RotateSquare(65));
    EXPECT_EQ(0xF3, RotateSquare(0xE3));
    EXPECT_EQ(0xE7, RotateSquare(0xF7));
    for (int s = kFirstSquare; s <= kLastSquare; ++s)
        if (IsBoardSquare(s)) {
            EXPECT_EQ(s, RotateSquare(RotateSquare(uint8_t(s))));
        }
}

}  // namespace
