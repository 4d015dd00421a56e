// The book's formation move as the normal search meets it, through a host that asks the book
// the way the game's host does: the search turns the position for a sente computer, the book
// answers in the engine's frame, and the answer comes back in the game's frame.
#include <gtest/gtest.h>

#include "book/formations.h"
#include "rules/engine_copy.h"
#include "rules/game_globals.h"
#include "rules/host.h"
#include "rules/search.h"
#include "tests/book/book_fixture.h"

namespace {

class BookHost : public RulesHost {
public:
    void PlayVoice(int) override {}
    int ShowMessage(std::string_view text, Buttons) override {
        ADD_FAILURE() << "unexpected message box: " << text;
        return kCancel;
    }
    int PumpMessages(int) override { return 1; }
    int GetFormationMove(Move* out) override { return ::GetFormationMove(out); }
};

class BookSearch : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        previous_ = TheRulesHost;
        TheRulesHost = &host_;
        InCheckEver = 0;
        EvalLevelSente = EvalLevelGote = 2;
    }
    void TearDown() override {
        TheRulesHost = previous_;
        BookTest::TearDown();
    }
    static void Register(int slot, int side, const GamePos& pos, Move m) {
        const GamePos saved = CurrentPos;
        CurrentPos = pos;
        BookEditSlot = slot;
        BookSide = side;
        StoreFormation(FindFreeFormation(), &m);
        CurrentPos = saved;
    }

private:
    BookHost host_;
    RulesHost* previous_ = nullptr;
};

TEST_F(BookSearch, AGoteBooksMoveIsPlayedWithItsMargin) {
    GamePos p = EvenStart();
    const Move p76 = M(83, kPawn, 73);
    CurrentPos = p;
    ApplyMove(&p76);
    p = CurrentPos;
    Register(3, -1, p, M(42, kGoteBit | kPawn, 52));  // 8三-8四
    GoteBookSlot = 3;
    SideToMove = kGoteToMove;
    CpuMoveResult out{};
    ASSERT_EQ(kThinkMoveFound, ThinkComputerMove(&out));
    EXPECT_EQ(M(42, kGoteBit | kPawn, 52), out.move);
    EXPECT_EQ(8, RootBest);
    EXPECT_TRUE(CurrentPos == p);
}

TEST_F(BookSearch, ASenteBooksMoveComesBackInTheGamesFrame) {
    // The turned worked line: a sente computer answers gote's 3三-3四 at the start with the
    // pawn 7七-7六 of its book.
    GamePos p = EvenStart();
    const Move p34 = M(47, kGoteBit | kPawn, 57);
    CurrentPos = p;
    ApplyMove(&p34);
    p = CurrentPos;
    Register(0, 0, p, M(83, kPawn, 73));
    SenteBookSlot = 0;
    SideToMove = kSenteToMove;
    CpuMoveResult out{};
    ASSERT_EQ(kThinkMoveFound, ThinkComputerMove(&out));
    EXPECT_EQ(M(83, kPawn, 73), out.move);
    EXPECT_EQ(10, RootBest);  // its own 2 and the margin, as for gote's 3四 in the turned game
    EXPECT_TRUE(CurrentPos == p);
}

}  // namespace
