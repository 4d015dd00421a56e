// The opening book in a game in the window: a person playing the computer teaches its book the
// game's line, the next game with the same moves is answered from the book without a search,
// a take-back keeps the book's place, and a stored move that does not fit is never played.
#include <gtest/gtest.h>

#include <vector>

#include "app/command_ids.h"
#include "book/book.h"
#include "book/book_play.h"
#include "book/book_tree.h"
#include "tests/app/book_trees.h"
#include "tests/app/game_fixture.h"
#include "tests/rules/fixtures.h"

using namespace booktest;
using namespace gameflow;
using rulestest::Sq;

namespace {

class GameBook : public GameFlow {
protected:
    // The person's moves of `line` (every other move, the computer's in between), entered while
    // the game checks that each answer is the line's next move.
    void Replay(const std::vector<Move>& line) {
        for (int i = MoveNumber; i < int(line.size()); i += 2) {
            EnterMove(line[i]);
            ASSERT_GT(MoveNumber, i + 1);
            EXPECT_EQ(RecordPtr[i + 2].move, line[i + 1]) << "answer " << i + 2;
        }
    }
};

TEST_F(GameBook, APersonTeachesTheLineAndTheNextGameIsAnsweredFromTheBook) {
    ASSERT_NE(StartGameWindow(), nullptr);
    for (bool computerSente : {false, true}) {
        SCOPED_TRACE(computerSente ? "a sente book" : "a gote book");
        const int slot = computerSente ? 1 : 6;
        ASSERT_TRUE(SetSlotName(slot, computerSente ? 0 : -1, "learn"));
        StartEvenGame(computerSente);
        ASSERT_EQ(computerSente ? SenteBookSlot : GoteBookSlot, slot);
        ASSERT_EQ(BookLearning, 1);
        for (int pair = 0; pair < 4; ++pair) EnterMove(SearchedMove());
        const std::vector<Move> line = RecordedMoves();
        ASSERT_EQ(line.size(), computerSente ? 9u : 8u);
        v->OnGameInterrupt();
        EXPECT_TRUE(TreeHoldsLine(slot, computerSente, line));
        EXPECT_EQ(BookDirty, 1);

        // The same moves again: every answer comes from the book, no search runs, and nothing
        // is learned.
        const std::vector<uint8_t> before = BookBytes();
        driven->tickReads = 0;
        StartEvenGame(computerSente);
        Replay(line);
        EXPECT_EQ(RecordedMoves(), line);
        EXPECT_EQ(driven->tickReads, 0) << "a search ran";
        EXPECT_EQ(BookBytes(), before);
        v->OnGameInterrupt();
    }
}

TEST_F(GameBook, ATakeBackKeepsTheBooksPlace) {
    ASSERT_NE(StartGameWindow(), nullptr);
    ASSERT_TRUE(SetSlotName(3, -1, "learn"));
    StartEvenGame(false);
    for (int pair = 0; pair < 3; ++pair) EnterMove(SearchedMove());
    const std::vector<Move> line = RecordedMoves();
    v->OnGameInterrupt();

    StartEvenGame(false);
    Replay({line.begin(), line.begin() + 4});
    ASSERT_EQ(MoveNumber, 4);
    ASSERT_TRUE(f->OnCommand(ID_GAME_TAKEBACK));
    ASSERT_EQ(MoveNumber, 2);
    // The same move again is answered from the book.
    driven->tickReads = 0;
    Replay({line.begin(), line.begin() + 4});
    EXPECT_EQ(driven->tickReads, 0);

    // Another move instead is searched and learned beside the first at the same place.
    ASSERT_TRUE(f->OnCommand(ID_GAME_TAKEBACK));
    // A pawn step that the person has not played.
    Move other{};
    for (int file : {1, 9, 4}) {
        const Move m{Sq(file, 7), kPawn, Sq(file, 6), kEmpty};
        if (m.from != line[0].from && m.from != line[2].from && CurrentPos.board[m.to] == kEmpty) {
            other = m;
            break;
        }
    }
    ASSERT_NE(other.from, 0);
    const int nodes = NodesInUse();
    EnterMove(other);
    ASSERT_EQ(MoveNumber, 4);
    EXPECT_GT(driven->tickReads, 0);
    EXPECT_EQ(NodesInUse(), nodes + 2);
    std::vector<Move> branch = {line[0], line[1], other, RecordPtr[4].move};
    EXPECT_TRUE(TreeHoldsLine(3, false, branch));
    EXPECT_TRUE(TreeHoldsLine(3, false, line)) << "the first line stays";
}

TEST_F(GameBook, AStoredReplyThatDoesNotFitIsNeverPlayed) {
    ASSERT_NE(StartGameWindow(), nullptr);
    // Gote's book answers 7六歩 with a pawn "promoting" on 3四: the rules refuse it, and made
    // on the board it would leave a tokin outside the zone.
    ASSERT_TRUE(SetSlotName(4, -1, "bad"));
    const Move p76{Sq(7, 7), kPawn, Sq(7, 6), kEmpty};
    const Move stored{Sq(3, 3), kPromoteFlag | kGoteBit | kPawn, Sq(3, 4), kEmpty};
    BookCursor = kBookNil;
    BookNodeBuf2 = BookNode{0, p76, kBookNil, 0};
    ASSERT_EQ(AppendChildNode(kBookNil), 1);
    const BookLink opp = BookCursorLink;
    BookPtr->slots[4].root = opp;
    BookNodeBuf = BookNode{kBookNil, stored, kBookNil, opp};
    BookNodeAt(opp)->w2 = NewBookNode();
    const std::vector<uint8_t> before = BookBytes();

    StartEvenGame(false);
    ASSERT_EQ(BookLearning, 1);
    driven->tickReads = 0;
    EnterMove(p76);
    ASSERT_EQ(MoveNumber, 2);
    EXPECT_NE(RecordPtr[2].move, stored);
    EXPECT_GT(driven->tickReads, 0) << "the search answered";
    EXPECT_TRUE(driven->voices.empty()) << "the check is silent";
    EXPECT_EQ(CurrentPos.board[Sq(3, 4)] & kPromotedBit, 0);
    EXPECT_EQ(BookLearning, 0);
    EXPECT_EQ(BookBytes(), before);

    // The game goes on with the computer's own moves, and the book stays as it was.
    EnterMove(SearchedMove());
    EXPECT_EQ(MoveNumber, 4);
    EXPECT_EQ(BookBytes(), before);
}

TEST_F(GameBook, AFullPoolStopsLearningAndTheGameGoesOn) {
    ASSERT_NE(StartGameWindow(), nullptr);
    ASSERT_TRUE(SetSlotName(0, -1, "full"));
    for (int k = 0; k < kBookNodes - 1; ++k) BookPtr->nodes[k].w0 = kBookNil;
    const std::vector<uint8_t> before = BookBytes();
    StartEvenGame(false);
    ASSERT_EQ(BookLearning, 1);
    for (int pair = 0; pair < 2; ++pair) EnterMove(SearchedMove());
    EXPECT_EQ(MoveNumber, 4);
    EXPECT_EQ(BookLearning, 0);
    EXPECT_EQ(BookBytes(), before) << "half a pair was written";
}

TEST_F(GameBook, AnEditedStartTakesNoBook) {
    ASSERT_NE(StartGameWindow(), nullptr);
    ASSERT_TRUE(SetSlotName(0, -1, "book"));
    v->SetupEvenGame();
    CurrentPos.hands[HandIndex(kPawn, false)] = 1;  // the even start with a pawn in hand
    v->RedrawAllCells();
    AnswerPlayers({PLAYER_HUMAN, PLAYER_CPU1});
    ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
    EXPECT_EQ(GoteBookSlot, -1);
    EXPECT_EQ(BookLearning, 0);
    EnterMove(SearchedMove());
    EXPECT_EQ(MoveNumber, 2);
    EXPECT_EQ(NodesInUse(), 0);
}

}  // namespace
