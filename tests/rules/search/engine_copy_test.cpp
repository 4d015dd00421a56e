#include "rules/engine_copy.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/rules/search/search_fixture.h"

using namespace rulestest;
using namespace searchtest;

namespace {

// Positions of a short game of the engine against itself from the even-game start, each with
// the side to move.
struct Ply {
    GamePos pos;
    SideWord side;
};

class EngineCopy : public SearchTest {
protected:
    std::vector<Ply> SelfPlay(int plies) {
        std::vector<Ply> line;
        CurrentPos = EvenStartPos();
        SideToMove = kSenteToMove;
        for (int i = 0; i < plies; ++i) {
            line.push_back(Ply{CurrentPos, SideToMove});
            CpuMoveResult out{};
            if (ThinkComputerMove(&out) != kThinkMoveFound) break;
            ApplyMove(&out.move);
            SideToMove = SideWord(~SideToMove);
        }
        return line;
    }
};

TEST_F(EngineCopy, SenteOnATurnedPositionAnswersTheTurnedMoveOfGote) {
    for (int level : {2, 4}) {
        EvalLevelSente = EvalLevelGote = level;
        for (const Ply& ply : SelfPlay(40)) {
            CurrentPos = ply.pos;
            SideToMove = ply.side;
            CpuMoveResult asPlayed{};
            ASSERT_EQ(kThinkMoveFound, ThinkComputerMove(&asPlayed));
            EXPECT_TRUE(CurrentPos == ply.pos);
            const int16_t best = RootBest;

            CurrentPos = TurnedPos(ply.pos);
            SideToMove = SideWord(~ply.side);
            CpuMoveResult turned{};
            ASSERT_EQ(kThinkMoveFound, ThinkComputerMove(&turned));
            EXPECT_TRUE(CurrentPos == TurnedPos(ply.pos));
            EXPECT_EQ(TurnedMove(asPlayed.move), turned.move) << "level " << level;
            EXPECT_EQ(best, RootBest);
        }
    }
}

TEST_F(EngineCopy, AnswersAreMovesOfTheGamesFrame) {
    // A gote computer with a gold in hand and a sente computer with a silver in hand; each drop
    // comes back with the bare kind, as the game's moves carry it, and ApplyMove takes it.
    SetPos(
        ". . . . . . . . k"
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . g . . . . . . ."
        " . . . . . . . . ."
        " K . . . . . . . .",
        Hands{0, 0, 0, 0, 0, 0, 0, 1});
    SideToMove = kGoteToMove;
    Move m = Think().move;
    EXPECT_EQ((Move{0xF3, kGold, Sq(9, 8), kNoCapture}), m);

    CurrentPos = TurnedPos(CurrentPos);
    SideToMove = kSenteToMove;
    m = Think().move;
    EXPECT_EQ((Move{0xE3, kGold, Sq(1, 2), kNoCapture}), m);
    ApplyMove(&m);
    EXPECT_EQ(kGold, CurrentPos.board[Sq(1, 2)]);
    EXPECT_EQ(0, CurrentPos.hands[HandIndex(kGold, false)]);
}

}  // namespace
