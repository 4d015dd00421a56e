// Teaching in a game against the computer with a learning book: the computer's last move taken
// back with the board and the clock standing, the user's move for the computer's side, which
// the book learns in place of the old one unless it is the same, and the game going on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_ids.h"
#include "book/book.h"
#include "book/book_play.h"
#include "book/book_tree.h"
#include "tests/app/book_trees.h"
#include "tests/app/game_window.h"
#include "tests/app/mouse_events.h"
#include "tests/rules/fixtures.h"

using namespace booktest;
using namespace gameflow;
using rulestest::Sq;

namespace {

class Teach : public GameWindow {
protected:
    // A game from the even start between a person and the computer at level 1, whose book in
    // `slot` learns.
    void StartGame(bool computerSente, int slot) {
        ASSERT_TRUE(SetSlotName(slot, computerSente ? 0 : -1, "learn"));
        BookChoice[computerSente ? 0 : 1] = slot;
        StartEvenGame(computerSente);
        ASSERT_EQ(BookLearning, 1);
    }
    // The user's move in the teaching mode, dragged with the mouse for the computer's side.
    void TeachMove(const Move& m) {
        ASSERT_EQ(GameMode, MODE_TEACH);
        mousetest::Drag(v, mousetest::At(m.from), mousetest::At(m.to));
    }
    // A pawn push of the side to move that fits the position and is not `other`.
    static Move AnotherMove(const Move& other) {
        const bool gote = SideToMove == kGoteToMove;
        for (int file : {3, 7, 8, 2, 1, 9}) {
            const Move m = gote ? Move{Sq(file, 3), kGoteBit | kPawn, Sq(file, 4), kEmpty}
                                : Move{Sq(file, 7), kPawn, Sq(file, 6), kEmpty};
            if (BookMoveFits(&m) && !(m == other)) return m;
        }
        ADD_FAILURE() << "no other move";
        return other;
    }
};

// The computer's move slides back with the board taking no press and the person's clock held,
// the teaching mode asks for the computer's move, and the same move again is recorded again
// while the book learns nothing; the game goes on with the person's clock.
TEST_F(Teach, TheComputersOwnMoveLearnsNothingAndIsRecordedAgain) {
    StartGame(false, 6);
    EnterMove(SearchedMove());
    ASSERT_EQ(MoveNumber, 2);
    const Move computers = RecordPtr[2].move;
    const std::string clockBefore = SenteClock;
    SenteByoyomi = 1;
    const int16_t secondsBefore = MoveSeconds;
    ASSERT_TRUE(Enabled(ID_GAME_TEACH));

    int pumpsWithInput = 0, pumpsWithClock = 0, undoPumps = 0;
    onPump = [&] {
        ++undoPumps;
        pumpsWithInput += InputEnabled != 0;
        pumpsWithClock += RunningClock != nullptr;
        ticks.Advance(1000);  // a second would be counted on a running clock
    };
    ASSERT_TRUE(f->OnCommand(ID_GAME_TEACH));
    onPump = nullptr;
    EXPECT_GT(undoPumps, 0) << "the move slid back";
    EXPECT_EQ(pumpsWithInput, 0) << "a press during the slide lifts nothing";
    EXPECT_EQ(pumpsWithClock, 0);
    EXPECT_EQ(std::string(SenteClock), clockBefore);
    EXPECT_EQ(MoveSeconds, secondsBefore) << "the byoyomi stood too";

    EXPECT_EQ(GameMode, MODE_TEACH);
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_EQ(SideToMove, kGoteToMove);
    EXPECT_EQ(RecordPtr[2].move, computers) << "kept beyond the last made move";
    EXPECT_EQ(RunningClock, nullptr);
    EXPECT_EQ(InputEnabled, 1);
    EXPECT_EQ(Status(0), "ＣＰＵの手を　");
    EXPECT_EQ(Status(1), "指示して下さい");
    EXPECT_FALSE(Enabled(ID_GAME_TEACH));
    EXPECT_FALSE(Enabled(ID_GAME_PLAYERS));

    const std::vector<uint8_t> book = BookBytes();
    const size_t voices = sound.played.size();
    TeachMove(computers);
    EXPECT_EQ(BookBytes(), book);
    EXPECT_EQ(MoveNumber, 2);
    EXPECT_EQ(RecordPtr[2].move, computers);
    EXPECT_GT(sound.played.size(), voices) << "announced";
    EXPECT_EQ(GameMode, MODE_GAME);
    EXPECT_EQ(SideToMove, kSenteToMove);
    EXPECT_EQ(RunningClock, SenteClock + 7) << "the person's clock runs on";
    EXPECT_EQ(v->CloseAllowed, 1);
    EXPECT_EQ(InputEnabled, 1);
    EXPECT_EQ(Status(0), "先手番です");
    EXPECT_EQ(Status(1), " ");
    SenteByoyomi = 0;
    v->OnGameInterrupt();
}

// Another move takes the old one's place in the book with everything that followed it; the next
// game with the same moves gets the taught move from the book without a search. For a sente and
// a gote book, at the book's first move and further in.
TEST_F(Teach, AnotherMoveReplacesTheOldBranchInTheBook) {
    const struct {
        bool computerSente;
        int personMoves;  // the person's moves before the computer's move taught over
        int slot;
    } cases[] = {{false, 1, 5}, {true, 0, 1}, {false, 2, 7}, {true, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.computerSente ? "sente" : "gote") + " book after " +
                     std::to_string(c.personMoves) + " moves of the person");
        StartGame(c.computerSente, c.slot);
        for (int i = 0; i < c.personMoves; ++i) EnterMove(SearchedMove());
        const std::vector<Move> before = RecordedMoves();
        const Move old = before.back();
        const int nodes = NodesInUse();

        ASSERT_TRUE(f->OnCommand(ID_GAME_TEACH));
        ASSERT_EQ(GameMode, MODE_TEACH);
        const Move taught = AnotherMove(old);
        TeachMove(taught);
        ASSERT_EQ(GameMode, MODE_GAME);
        std::vector<Move> line(before.begin(), before.end() - 1);
        line.push_back(taught);
        EXPECT_EQ(RecordedMoves(), line);
        EXPECT_TRUE(TreeHoldsLine(c.slot, c.computerSente, line));
        EXPECT_FALSE(TreeHoldsLine(c.slot, c.computerSente, before));
        EXPECT_EQ(NodesInUse(), nodes) << "as many nodes came as went with the old branch";
        v->OnGameInterrupt();

        // The same moves again: the book answers with the taught move, no search runs.
        driven->tickReads = 0;
        StartGame(c.computerSente, c.slot);
        for (size_t i = size_t(MoveNumber); i < line.size(); i += 2) EnterMove(line[i]);
        ASSERT_GE(MoveNumber, int(line.size()));
        EXPECT_EQ(RecordPtr[line.size()].move, taught);
        EXPECT_EQ(driven->tickReads, 0) << "a search ran";
        v->OnGameInterrupt();
    }
}

// A taught move that fills the record ends the game as any move that fills it: announced, the
// record-full notice, the idle mode with the close box and the board free again.
TEST_F(Teach, ATaughtMoveThatFillsTheRecordEndsTheGame) {
    StartGame(false, 4);
    EnterMove(SearchedMove());
    ASSERT_TRUE(f->OnCommand(ID_GAME_TEACH));
    const Move computers = RecordPtr[2].move;
    // The record as long as it can be before this move.
    for (int i = 2; i < kRecordMaxMoves; ++i) RecordPtr[i].move = RecordPtr[1].move;
    RecordPtr[kRecordMaxMoves].move = computers;
    MoveNumber = kRecordMaxMoves - 1;
    const size_t voices = sound.played.size();
    testenv::Boxes().Answer(plat::kOk);
    TeachMove(computers);
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"棋譜の記録限界です。"});
    EXPECT_EQ(MoveNumber, kRecordMaxMoves);
    EXPECT_GT(sound.played.size(), voices) << "announced";
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(RunningClock, nullptr);
    EXPECT_EQ(v->CloseAllowed, 1);
    EXPECT_EQ(InputEnabled, 1);
    MoveNumber = 0;
}

// Without book learning, or with nothing to take back, teaching does nothing.
TEST_F(Teach, NothingWithoutLearningOrWithoutAMove) {
    StartGame(false, 3);
    BookLearning = 0;
    EnterMove(SearchedMove());
    EXPECT_FALSE(Enabled(ID_GAME_TEACH));
    char* clock = RunningClock;
    v->OnGameTeach();
    EXPECT_EQ(GameMode, MODE_GAME);
    EXPECT_EQ(MoveNumber, 2);
    EXPECT_EQ(RunningClock, clock);

    BookLearning = 1;
    MoveNumber = 0;  // as after the start
    v->OnGameTeach();
    EXPECT_EQ(GameMode, MODE_GAME);
    EXPECT_EQ(RunningClock, clock) << "the clock runs on";
    MoveNumber = 2;
    v->OnGameInterrupt();
}

}  // namespace
