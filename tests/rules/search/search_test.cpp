#include "rules/search.h"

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

// The even-game start after sente's pawn 7七-7六.
GamePos AfterPawn76() {
    CurrentPos = EvenStartPos();
    const Move p76{83, kPawn, 73, kNoCapture};
    ApplyMove(&p76);
    return CurrentPos;
}

// The worked line: 7六 (sente), then the computer plays both sides.
TEST_F(SearchTest, WorkedLineFromTheEvenStart) {
    AfterPawn76();
    SideToMove = kGoteToMove;
    CpuMoveResult out = Think();
    const CpuMoveResult pawn34{Move{47, G(kPawn), 57, kNoCapture}, 0};
    EXPECT_EQ(0, std::memcmp(&out, &pawn34, sizeof out)) << ::testing::PrintToString(out.move);
    EXPECT_EQ(2, RootBest);
    EXPECT_EQ(1, host.formationAsks) << "the book is asked once, at the root";

    // A computer playing sente: the bishop 8八 takes the bishop on 2二 and promotes.
    ApplyMove(&out.move);
    SideToMove = kSenteToMove;
    out = Think();
    const CpuMoveResult bishopTakes{Move{92, kPromoteFlag | kBishop, 38, G(kBishop)}, 0};
    EXPECT_EQ(0, std::memcmp(&out, &bishopTakes, sizeof out)) << ::testing::PrintToString(out.move);

    // A computer playing gote takes back with the rook 8二.
    ApplyMove(&out.move);
    SideToMove = kGoteToMove;
    out = Think();
    const CpuMoveResult rookTakes{Move{32, G(kRook), 38, kHorse}, 0};
    EXPECT_EQ(0, std::memcmp(&out, &rookTakes, sizeof out)) << ::testing::PrintToString(out.move);
}

TEST_F(SearchTest, TheBookIsAskedOnThePositionInTheEnginesFrame) {
    AfterPawn76();
    const GamePos game = CurrentPos;
    SideToMove = kSenteToMove;  // the computer plays sente: the engine sees the turned position
    Think();
    EXPECT_EQ(1, host.formationAsks);
    EXPECT_TRUE(host.posWhenAsked == TurnedPos(game));
    EXPECT_TRUE(CurrentPos == game) << "the position is turned back";
}

struct BookCase {
    const char* name;
    Move offered;  // in the engine's frame, as the book gives it
    Move answer;   // in the game's frame
    int rootBest;
};

void PrintTo(const BookCase& c, std::ostream* os) {
    *os << c.name;
}

class BookCandidate : public SearchTest, public testing::WithParamInterface<BookCase> {};

TEST_P(BookCandidate, AnAcceptedBookMoveStaysUnlessAnotherScoresNineMore) {
    const BookCase& c = GetParam();
    AfterPawn76();
    SideToMove = kGoteToMove;
    host.formation = c.offered;
    const CpuMoveResult out = Think();
    EXPECT_EQ(c.answer, out.move);
    EXPECT_EQ(c.rootBest, RootBest);
    EXPECT_EQ(0, BookCandidateFlag);
}

INSTANTIATE_TEST_SUITE_P(WorkedLine, BookCandidate,
                         testing::Values(
                             // The pawn 8三-8四 scores 0: the book's margin keeps it.
                             BookCase{"Pawn84", Move{42, G(kPawn), 52, kNoCapture},
                                      Move{42, G(kPawn), 52, kNoCapture}, 8},
                             // The search's own answer offered by the book: 2 and the margin.
                             BookCase{"Pawn34", Move{47, G(kPawn), 57, kNoCapture},
                                      Move{47, G(kPawn), 57, kNoCapture}, 10}),
                         [](const testing::TestParamInfo<BookCase>& param_info) {
                             return param_info.param.name;
                         });

// A book move that the root would never make is skipped as if the book had offered nothing.
struct RefusedBookCase {
    const char* name;
    const char* diagram;
    Move offered;
};

void PrintTo(const RefusedBookCase& c, std::ostream* os) {
    *os << c.name;
}

class RefusedBookMove : public SearchTest, public testing::WithParamInterface<RefusedBookCase> {};

// The engine's rook on 4五 with its own pawn on 4三 in front of it and a sente pawn on 4七;
// a pawn in the engine's hand.
constexpr const char* kRookAndPawns =
    "k . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . p . . ."
    " . . . . . . . . ."
    " . . . . . r . . ."
    " . . . . . . . . ."
    " . . . . . P . . ."
    " . . . . . . . . ."
    " . . . . K . . . .";

TEST_P(RefusedBookMove, GivesTheSameAnswerAsNoBookMove) {
    const RefusedBookCase& c = GetParam();
    SetPos(c.diagram, Hands{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});  // gote: a pawn
    SideToMove = kGoteToMove;
    const GamePos start = CurrentPos;
    const CpuMoveResult plain = Think();
    const int16_t plainBest = RootBest;

    CurrentPos = start;
    host.formation = c.offered;
    host.formationAsks = 0;
    const CpuMoveResult withBook = Think();
    EXPECT_EQ(1, host.formationAsks);
    EXPECT_EQ(plain.move, withBook.move);
    EXPECT_EQ(plainBest, RootBest) << "no margin for a refused book move";
    EXPECT_TRUE(CurrentPos == start);
}

INSTANTIATE_TEST_SUITE_P(
    Fault, RefusedBookMove,
    testing::Values(
        // The slide ends at the sente pawn on 4七.
        RefusedBookCase{"SlideBeyondAPiece", kRookAndPawns,
                        Move{Sq(4, 5), G(kRook), Sq(4, 9), kNoCapture}},
        RefusedBookCase{"MoveOntoItsOwnPiece", kRookAndPawns,
                        Move{Sq(4, 5), G(kRook), Sq(4, 3), kNoCapture}},
        RefusedBookCase{"NotTheEnginesPiece", kRookAndPawns,
                        Move{Sq(5, 9), G(kKing), Sq(5, 8), kNoCapture}},
        RefusedBookCase{"OffTheBoard", kRookAndPawns, Move{Sq(4, 5), G(kRook), 70, kNoCapture}},
        // The rook always promotes when it can: unpromoted into the zone is never searched.
        RefusedBookCase{"RookUnpromotedIntoTheZone", kRookAndPawns,
                        Move{Sq(4, 5), G(kRook), Sq(4, 7), kNoCapture}},
        RefusedBookCase{"PromotionOutsideTheZone", kRookAndPawns,
                        Move{Sq(4, 5), G(kRook) | kPromoteFlag, Sq(4, 4), kNoCapture}},
        RefusedBookCase{"DeadPawnDrop", kRookAndPawns, Move{0xF7, G(kPawn), Sq(3, 9), kNoCapture}},
        RefusedBookCase{"DropOfAKindNotInHand", kRookAndPawns,
                        Move{0xF3, G(kGold), Sq(3, 5), kNoCapture}},
        RefusedBookCase{"DropOntoAPiece", kRookAndPawns,
                        Move{0xF7, G(kPawn), Sq(4, 5), kNoCapture}},
        RefusedBookCase{"DropWithTheOpponentsCode", kRookAndPawns,
                        Move{0xE7, G(kPawn), Sq(3, 5), kNoCapture}}),
    [](const testing::TestParamInfo<RefusedBookCase>& param_info) {
        return param_info.param.name;
    });

TEST_F(SearchTest, ADoublePawnBookDropIsRefused) {
    SetPos(
        "k . . . . . . . ."
        " . . . . . . . . ."
        " . . . . p . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . K . . . .",
        Hands{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    const GamePos start = CurrentPos;
    const CpuMoveResult plain = Think();
    const int16_t plainBest = RootBest;
    CurrentPos = start;
    host.formation = Move{0xF7, G(kPawn), Sq(5, 6), kNoCapture};
    EXPECT_EQ(plain.move, Think().move);
    EXPECT_EQ(plainBest, RootBest);
}

TEST_F(SearchTest, ABookMoveThatLeavesTheKingAttackedGetsNoMargin) {
    // The high level of the sente pawn next to the gote king keeps every score at or below the
    // starting best, so a margin wrongly given would stand in RootBest. The book offers the
    // gold on 5二 a step off the file on which the rook pins it.
    EvalLevelSente = 20000;
    SetPos(
        ". . . . k . . . ."
        " . . . . g P . . ."
        " . . . . . G . . ."
        " . . . . . . . . ."
        " . . . . R . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . K . . . .");
    const GamePos start = CurrentPos;
    const CpuMoveResult plain = Think();
    ASSERT_EQ(kRootBestStart, RootBest);
    CurrentPos = start;
    host.formation = Move{Sq(5, 2), G(kGold), Sq(6, 2), kNoCapture};
    EXPECT_EQ(plain.move, Think().move);
    EXPECT_EQ(kRootBestStart, RootBest);
}

TEST_F(SearchTest, IsRootGeneratedMoveFollowsThePromotionRules) {
    // Engine silver on 5六 (it may promote on 5七), engine pawn on 1六, engine knight on 2七.
    CopyPositionToEngine(PosWith({{Sq(5, 1), kGoteKing},
                                  {Sq(5, 9), kSenteKing},
                                  {Sq(5, 6), G(kSilver)},
                                  {Sq(1, 6), G(kPawn)},
                                  {Sq(2, 7), G(kKnight)}}));
    ResetListStack();
    BuildAttackTables(Attack1, DestList1);
    CurMovePtr = &RootMove;
    struct Case {
        Move m;
        int generated;
    };
    const Case cases[] = {
        {{Sq(5, 6), G(kSilver) | kPromoteFlag, Sq(5, 7), 0}, 1},  // promoted first
        {{Sq(5, 6), G(kSilver), Sq(5, 7), 0}, 1},                 // then unpromoted
        {{Sq(5, 6), G(kSilver) | kPromoteFlag, Sq(4, 5), 0}, 0},  // cannot promote there
        {{Sq(1, 6), G(kPawn) | kPromoteFlag, Sq(1, 7), 0}, 1},
        {{Sq(1, 6), G(kPawn), Sq(1, 7), 0}, 0},    // a pawn always promotes when it can
        {{Sq(2, 7), G(kKnight), Sq(1, 9), 0}, 0},  // a dead knight
        {{Sq(2, 7), G(kKnight) | kPromoteFlag, Sq(1, 9), 0}, 1},
        {{Sq(2, 7), G(kKnight), Sq(3, 8), 0}, 0},  // not a knight's jump
    };
    for (const Case& c : cases) {
        RootMove = c.m;
        EXPECT_EQ(c.generated, IsRootGeneratedMove()) << ::testing::PrintToString(c.m);
    }
}

// ---------------------------------------------------------------------------------------------
// Results 255, mates and InCheckEver.

TEST_F(SearchTest, OpponentKingAlreadyAttackedGives255WithoutSearching) {
    // The engine's rook on 9一 attacks the sente king on 9九 down the open file.
    SetPos(
        "r . . . . . . . k"
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " K . . . . . . . .");
    const GamePos start = CurrentPos;
    BestMove = Move{1, 2, 3, 4};
    char clock[] = "0:00:00";
    RunningClock = clock + 6;
    const CpuMoveResult out = Think(kThinkNoMove);
    EXPECT_EQ(0, out.move.from);
    EXPECT_EQ(0u, SearchLeafCount);
    EXPECT_EQ(0, host.formationAsks);
    EXPECT_EQ((Move{1, 2, 3, 4}), BestMove);
    EXPECT_EQ(nullptr, RunningClock) << "a gote computer without a move stops its clock";
    EXPECT_TRUE(CurrentPos == start);
}

TEST_F(SearchTest, MatedEngineGives255) {
    // The gote king on 1一 is mated by the gold on 1二, which the silver on 1三 defends.
    SetPos(
        ". . . . . . . . k"
        " . . . . . . . . G"
        " . . . . . . . . S"
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . K . . . .");
    EXPECT_EQ(0, Think(kThinkNoMove).move.from);
    EXPECT_EQ(1, InCheckEver);
}

TEST_F(SearchTest, InCheckEverIsSetByACheckAtTheStartAndStaysForTheGame) {
    // A sente rook on 1九 checks the gote king on 1一.
    SetPos(
        ". . . . . . . . k"
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . K . . . R");
    Think();
    EXPECT_EQ(1, InCheckEver);

    // Later searches of the game, whichever side the computer plays, leave it set.
    AfterPawn76();
    SideToMove = kGoteToMove;
    Think();
    EXPECT_EQ(1, InCheckEver);
    SideToMove = kSenteToMove;
    Think();
    EXPECT_EQ(1, InCheckEver);
}

TEST_F(SearchTest, NoCheckLeavesInCheckEverClear) {
    AfterPawn76();
    Think();
    EXPECT_EQ(0, InCheckEver);
}

// The sente king on 9九; the engine's gold on 8七 covers 9八 and 8八.
constexpr const char* kKingInTheCorner =
    ". . . . . . . . k"
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . g . . . . . . ."
    " . . . . . . . . ."
    " K . . . . . . . .";

TEST_F(SearchTest, AMatingRootMoveEndsTheSearchAtOnce) {
    // A gold in hand: the drop on 9八 mates. It comes early among the drops and ends the search,
    // though 8八 would mate too.
    SetPos(kKingInTheCorner, Hands{0, 0, 0, 0, 0, 0, 0, 1});  // gote: a gold
    const CpuMoveResult out = Think();
    EXPECT_EQ((Move{0xF3, kGold, Sq(9, 8), kNoCapture}), out.move);
}

// With a very high evaluation level from the settings file every accepted root move can score
// at or below the starting best of -16384; the first of them is still the answer, never a move
// left over from an earlier search.
TEST_F(SearchTest, TheFirstAcceptedMoveIsTheAnswerWhateverItsScore) {
    EvalLevelSente = 20000;  // each sente piece next to the gote king costs 20000
    // The sente pawn on 4二, defended by the gold on 4三, stands next to the gote king on 5一;
    // the king may go to 6一 or 6二 only.
    SetPos(
        ". . . . k . . . ."
        " . . . . . P . . ."
        " . . . . . G . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . K . . . .");
    const GamePos start = CurrentPos;
    BestMove = Move{1, 2, 3, 4};
    const CpuMoveResult out = Think();
    EXPECT_EQ(Sq(5, 1), out.move.from) << ::testing::PrintToString(out.move);
    EXPECT_EQ(kGoteKing, out.move.piece);
    EXPECT_TRUE(out.move.to == Sq(6, 1) || out.move.to == Sq(6, 2))
        << ::testing::PrintToString(out.move);
    EXPECT_EQ(kNoCapture, out.move.captured);
    EXPECT_LE(RootBest, kRootBestStart) << "the fixture's moves all score at most -16384";

    // The same for an accepted book move: it is the answer, and the margin stands on top of the
    // starting best, which no later move here exceeds.
    CurrentPos = start;
    BestMove = Move{1, 2, 3, 4};
    host.formation = Move{Sq(5, 1), kGoteKing, Sq(6, 1), kNoCapture};
    EXPECT_EQ((Move{Sq(5, 1), kGoteKing, Sq(6, 1), kNoCapture}), Think().move);
    EXPECT_EQ(kRootBestStart + 8, RootBest);
}

TEST_F(SearchTest, APawnDropIsNeverPlayedAsTheMatingMove) {
    // With a silver on 7八 covering 8九, the pawn drop on 9八 would mate.
    SetPos(
        ". . . . . . . . k"
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . g . . . . . . ."
        " . . s . . . . . ."
        " K . . . . . . . .",
        Hands{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});  // gote: a pawn
    const CpuMoveResult out = Think();
    EXPECT_NE(0xF7, out.move.from) << ::testing::PrintToString(out.move);
}

// Searches one root move on a position as the root categories would: 1 when it ends the search.
int SearchOneRootMove(const GamePos& pos, const Move& m) {
    CopyPositionToEngine(pos);
    ResetListStack();
    BuildAttackTables(Attack1, DestList1);
    RootBest = kRootBestStart;
    NoMoveFlag = 0xFFFF;
    BookCandidateFlag = 0;
    CurMovePtr = &RootMove;
    RootMove = m;
    return SearchRootMove();
}

// The sente king on 9一, boxed in by its lance and knight; the engine's bishop on 9七.
constexpr const char* kBoxedKing =
    "K N . . . . . . ."
    " L . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " b . . . . . . . ."
    " . . . . . . . . ."
    " . . . . k . . . .";

TEST_F(SearchTest, ACheckAnsweredOnlyByAnUnsupportedDropCountsAsMate) {
    // The bishop goes to 6四 and promotes. With a knight in hand, sente's only answer is the drop
    // on 7三 (on 8二 it would be dead), where the engine attacks and sente does not defend: the
    // replies never try it, so the move counts as a mate and ends the search.
    GamePos knight = ParseDiagram(kBoxedKing);
    knight.hands[HandIndex(kKnight, false)] = 1;
    const Move horse54{Sq(9, 7), kPromoteFlag | G(kBishop), Sq(6, 4), kNoCapture};
    EXPECT_EQ(1, SearchOneRootMove(knight, horse54));
    EXPECT_EQ(0xFFFF, NoReplyFlag);
    EXPECT_EQ(horse54, BestMove);
    CurrentPos = knight;
    EXPECT_EQ(horse54, Think().move);

    // With a gold in hand the drop on 8二, next to the king, answers it.
    GamePos gold = ParseDiagram(kBoxedKing);
    gold.hands[HandIndex(kGold, false)] = 1;
    EXPECT_EQ(0, SearchOneRootMove(gold, horse54));
    EXPECT_EQ(0, NoReplyFlag);
}

// The engine's king on 1一 behind its knight on 2一 and silver on 1二; a sente pawn on 2三
// guards 2二. The engine's pawn on 9八 makes a root move that changes nothing there.
constexpr const char* kCornerKing =
    ". . . . . . . n k"
    " . . . . . . . . s"
    " . . . . . . . P ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " p . . . . . . . ."
    " . . . . K . . . .";

constexpr Move kPawnPromotes99{Sq(9, 8), 0x97, Sq(9, 9), kNoCapture};

TEST_F(SearchTest, ARootMoveAnsweredByAMateIsDiscarded) {
    // With a gold in hand sente drops it on 2二, guarded by the pawn, and mates.
    GamePos gold = ParseDiagram(kCornerKing);
    gold.hands[HandIndex(kGold, false)] = 1;
    EXPECT_EQ(0, SearchOneRootMove(gold, kPawnPromotes99));
    EXPECT_EQ(0xFFFF, NoMoveFlag) << "the move is not accepted";
    EXPECT_EQ(0, NoReplyFlag);
    EXPECT_EQ(kMatedScore, ReplyBest);
    EXPECT_EQ(kRootBestStart, RootBest);
}

TEST_F(SearchTest, EveryRootMoveAnsweredByAMateGives255) {
    // A lance on 1二 for the silver: whatever the engine plays, the gold dropped on 2二 mates.
    SetPos(
        ". . . . . . . n k"
        " . . . . . . . . l"
        " . . . . . . . P ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " p . . . . . . . ."
        " . . . . K . . . .",
        Hands{0, 0, 0, 0, 0, 0, 1});  // sente: a gold
    const GamePos start = CurrentPos;
    EXPECT_EQ(0, Think(kThinkNoMove).move.from);
    EXPECT_GT(SearchLeafCount, 0u) << "the root moves were searched";
    EXPECT_EQ(0xFFFF, NoMoveFlag);
    EXPECT_TRUE(CurrentPos == start);
}

TEST_F(SearchTest, AMatingPawnDropIsNoReply) {
    // A sente silver on 2三 for the pawn and a pawn in sente's hand: the drop on 1二 would mate,
    // but a pawn may not be dropped to mate, and nothing else sente has mates.
    GamePos pawn = ParseDiagram(
        ". . . . . . . n k"
        " . . . . . . . . ."
        " . . . . . . . S ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " p . . . . . . . ."
        " . . . . K . . . .");
    pawn.hands[HandIndex(kPawn, false)] = 1;
    EXPECT_EQ(0, SearchOneRootMove(pawn, kPawnPromotes99));
    EXPECT_EQ(0, NoMoveFlag) << "the move is accepted";
    EXPECT_EQ(0, NoReplyFlag);
    EXPECT_GT(ReplyBest, kMatedScore);
    EXPECT_EQ(kPawnPromotes99, BestMove);
}

// ---------------------------------------------------------------------------------------------
// The order of the root.

// On a board that is the same in the mirror every move off file 5 has a twin that scores the
// same; the one searched first is the answer.
struct TieCase {
    const char* name;
    const char* diagram;
    int handKind;  // one piece of this kind in the engine's hand, 0 for none
    Move answer;   // the first searched
    Move twin;     // its mirror, searched later
};

void PrintTo(const TieCase& c, std::ostream* os) {
    *os << c.name;
}

class RootTies : public SearchTest, public testing::WithParamInterface<TieCase> {};

TEST_P(RootTies, TheEarlierSearchedOfTwoEqualMovesIsTheAnswer) {
    const TieCase& c = GetParam();
    Hands hands{};
    if (c.handKind) hands[HandIndex(c.handKind, true)] = 1;
    const GamePos pos = SetPos(c.diagram, hands);
    EXPECT_EQ(c.answer, Think().move);
    const int16_t best = RootBest;

    // Each twin alone scores the same (on the engine's board a drop's piece has the gote bit).
    Move answer = c.answer;
    if (IsDropCode(answer.from)) answer.piece = G(answer.piece);
    for (const Move& m : {answer, c.twin}) {
        EXPECT_EQ(0, SearchOneRootMove(pos, m));
        EXPECT_EQ(best, ReplyBest) << ::testing::PrintToString(m);
    }
}

// The engine's golds on 6一 and 4一 beside its king.
constexpr const char* kTwoGolds =
    ". . . g k g . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . K . . . .";

// Nothing but the two kings on file 5.
constexpr const char* kKingsOnly =
    ". . . . k . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . . . . . ."
    " . . . . K . . . .";

INSTANTIATE_TEST_SUITE_P(
    Mirror, RootTies,
    testing::Values(
        // The remaining moves run from square 110 down: 4一 before 6一.
        TieCase{"BoardMovesFromTheHighSquareDown", kTwoGolds, 0,
                Move{Sq(4, 1), G(kGold), Sq(4, 2), kNoCapture},
                Move{Sq(6, 1), G(kGold), Sq(6, 2), kNoCapture}},
        // The drops run from square 21 up: 9八 before 1八.
        TieCase{"DropsFromTheLowSquareUp", kKingsOnly, kRook,
                Move{0xF1, kRook, Sq(9, 8), kNoCapture},
                Move{0xF1, G(kRook), Sq(1, 8), kNoCapture}},
        // A pawn: 6一 before 4一.
        TieCase{"PawnDrops", kKingsOnly, kPawn, Move{0xF7, kPawn, Sq(6, 1), kNoCapture},
                Move{0xF7, G(kPawn), Sq(4, 1), kNoCapture}}),
    [](const testing::TestParamInfo<TieCase>& param_info) { return param_info.param.name; });

// A drop that would leave the piece without a move (a knight on ranks 8 and 9, a lance or pawn
// on rank 9) is never searched at the root; one rank nearer is.
TEST_F(SearchTest, TheRootNeverDropsAPieceThatCouldNotMove) {
    struct Case {
        int kind;
        int square;
        bool searched;
    };
    const Case cases[] = {
        {kKnight, Sq(3, 8), false}, {kKnight, Sq(3, 9), false}, {kKnight, Sq(3, 7), true},
        {kLance, Sq(3, 9), false},  {kLance, Sq(3, 8), true},   {kPawn, Sq(3, 9), false},
        {kPawn, Sq(3, 8), true},
    };
    for (const Case& c : cases) {
        Hands hands{};
        hands[HandIndex(c.kind, true)] = 1;
        CopyPositionToEngine(PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 9), kSenteKing}}, hands));
        ResetListStack();
        BuildAttackTables(Attack1, DestList1);
        RootBest = kRootBestStart;
        NoMoveFlag = 0xFFFF;
        BookCandidateFlag = 0;
        CurMovePtr = &RootMove;
        SearchLeafCount = 0;
        EXPECT_EQ(0, TryRootDrops(Square(c.square)));
        EXPECT_EQ(c.searched, SearchLeafCount > 0) << c.kind << " on " << c.square;
        EXPECT_EQ(c.searched, NoMoveFlag == 0) << c.kind << " on " << c.square;
    }
}

// ---------------------------------------------------------------------------------------------
// The root bonus.

struct BonusCase {
    const char* name;
    GamePos pos;
    Move move;
    int bonus;
};

void PrintTo(const BonusCase& c, std::ostream* os) {
    *os << c.name;
}

class RootBonus : public SearchTest, public testing::WithParamInterface<BonusCase> {};

TEST_P(RootBonus, ChangesTheScoreOfTheMoveOnTheBoard) {
    const BonusCase& c = GetParam();
    CopyPositionToEngine(c.pos);
    EngineHands[kEngineHandOwn + kGold] = 1;
    ResetListStack();
    RootMove = c.move;
    CurMovePtr = &RootMove;
    LeafScore = 0;
    MakeEngineMove();
    const int16_t before = LeafScore;
    AdjustRootMoveBonus();
    EXPECT_EQ(c.bonus, LeafScore - before);
    UnmakeEngineMove();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RootBonus,
    testing::Values(
        BonusCase{"KingMove", PosWith({{Sq(5, 1), kGoteKing}}),
                  Move{Sq(5, 1), kGoteKing, Sq(5, 2), 8}, -2},
        BonusCase{"OpensTheRooksFile", PosWith({{Sq(2, 2), G(kRook)}, {Sq(2, 3), G(kPawn)}}),
                  Move{Sq(2, 3), G(kPawn), Sq(2, 4), 8}, 2},
        BonusCase{"OpensTheDragonsFileAcrossEmptySquares",
                  PosWith({{Sq(2, 1), G(kDragon)}, {Sq(2, 4), G(kSilver)}}),
                  Move{Sq(2, 4), G(kSilver), Sq(3, 5), 8}, 2},
        BonusCase{"StraightBackAlongTheFile", PosWith({{Sq(2, 1), G(kRook)}, {Sq(2, 4), G(kGold)}}),
                  Move{Sq(2, 4), G(kGold), Sq(2, 3), 8}, 0},
        BonusCase{"RookItselfMovesBack", PosWith({{Sq(2, 4), G(kRook)}}),
                  Move{Sq(2, 4), G(kRook), Sq(2, 1), 8}, 0},
        BonusCase{"OpponentsRookBehind", PosWith({{Sq(2, 1), kRook}, {Sq(2, 4), G(kSilver)}}),
                  Move{Sq(2, 4), G(kSilver), Sq(3, 5), 8}, 0},
        BonusCase{"BishopBehind", PosWith({{Sq(2, 1), G(kBishop)}, {Sq(2, 4), G(kSilver)}}),
                  Move{Sq(2, 4), G(kSilver), Sq(3, 5), 8}, 0},
        BonusCase{"Drop", PosWith({{Sq(2, 1), G(kRook)}}), Move{0xF3, G(kGold), Sq(2, 2), 8}, 0}),
    [](const testing::TestParamInfo<BonusCase>& param_info) { return param_info.param.name; });

// ---------------------------------------------------------------------------------------------
// The leaf.

TEST_F(SearchTest, TheMateFlagIsDecidedAfreshAtEveryLeaf) {
    // A quiet leaf: nothing attacks the engine's king and no follow-up is tried.
    CopyPositionToEngine(PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 9), kSenteKing}}));
    ResetListStack();
    RootMove = Move{Sq(5, 2), kGoteKing, Sq(5, 1), kNoCapture};
    ReplyMove = Move{Sq(5, 8), kSenteKing, Sq(5, 9), kNoCapture};
    CurMovePtr = &ReplyMove;
    MatedFlag = kMated;  // left over from a mated leaf before
    LeafScore = 0;
    EvaluateLeaf();
    EXPECT_EQ(0, MatedFlag);
    EXPECT_NE(kMatedScore, LeafScore);
    EXPECT_EQ(&ReplyMove, CurMovePtr);
}

TEST_F(SearchTest, AMatedLeafScoresMinus32768) {
    // The sente gold on 1二, defended by the silver on 1三, checks the gote king on 1一, which
    // has nothing to answer with.
    CopyPositionToEngine(PosWith(
        {{Sq(1, 1), kGoteKing}, {Sq(1, 2), kGold}, {Sq(1, 3), kSilver}, {Sq(5, 9), kSenteKing}}));
    ResetListStack();
    RootMove = Move{Sq(2, 1), kGoteKing, Sq(1, 1), kNoCapture};
    ReplyMove = Move{Sq(1, 4), kSilver, Sq(1, 3), kNoCapture};
    CurMovePtr = &ReplyMove;
    MatedFlag = 0;
    LeafScore = 17;
    EvaluateLeaf();
    EXPECT_NE(0, MatedFlag);
    EXPECT_EQ(kMatedScore, LeafScore);
    EXPECT_EQ(17, LeafMaterial);
}

// ---------------------------------------------------------------------------------------------
// The interrupt.

class Interrupt : public SearchTest {
protected:
    void SetUp() override {
        SearchTest::SetUp();
        AfterPawn76();
        start = CurrentPos;
        SideToMove = kSenteToMove;  // the position is turned while the search runs
        RunningClock = clock + 6;
    }
    GamePos start;
    char clock[8] = "0:00:00";
};

TEST_F(Interrupt, CancelGivesTheSameAnswerAsNoInterrupt) {
    const CpuMoveResult plain = Think();
    ASSERT_TRUE(host.prompts.empty());

    CurrentPos = start;
    LastPumpTick = 0;
    host.step = 501;  // every root move is due a pump
    host.rightButtonAtPump = 3;
    host.answer = RulesHost::kCancel;
    const CpuMoveResult interrupted = Think();
    EXPECT_EQ(plain.move, interrupted.move);
    ASSERT_EQ(1u, host.prompts.size());
    EXPECT_EQ("思考を中断します。", host.prompts[0].text);
    EXPECT_EQ("Brisora 将棋", host.prompts[0].caption);
    EXPECT_EQ(RulesHost::Buttons::OkCancel, host.prompts[0].buttons);
    EXPECT_EQ(nullptr, host.prompts[0].clockWhileOpen) << "the clock is held";
    EXPECT_EQ(clock + 6, RunningClock) << "and runs again";
    EXPECT_GT(host.pumps, 3);
    EXPECT_TRUE(CurrentPos == start);
}

TEST_F(Interrupt, OkAbandonsTheSearch) {
    host.step = 501;
    host.rightButtonAtPump = 2;
    host.answer = RulesHost::kOk;
    const CpuMoveResult out = Think(kThinkAbandoned);
    EXPECT_EQ(kCpuInterrupted, out.move.from);
    EXPECT_EQ(2, host.pumps) << "nothing more is searched";
    EXPECT_EQ(1u, host.prompts.size());
    EXPECT_EQ(nullptr, RunningClock) << "the clock stays stopped";
    EXPECT_TRUE(CurrentPos == start);
    EXPECT_EQ(0, BookCandidateFlag);

    // The next search starts afresh and finds its move.
    host.rightButtonAtPump = 0;
    Think();
    EXPECT_TRUE(CurrentPos == start);
}

TEST_F(Interrupt, PumpsOnlyWhenMoreThan500MsHavePassed) {
    host.step = 0;
    host.now = 500;  // exactly 500 ms since the last pump
    Think();
    EXPECT_EQ(0, host.pumps);
    EXPECT_EQ(0u, LastPumpTick);
}

}  // namespace
