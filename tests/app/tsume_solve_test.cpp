// Solving a mate problem from the menu: the problem built from the mate-problem set-up, the
// solver run in the busy mode with sente's clock going and the close box grey, the chosen line
// written into the record and replayed; the refusals, the unsolvable problem and the interrupt.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/resource_ids.h"
#include "fixtures/mate_problems.h"
#include "platform/resources.h"
#include "rules/mate_state.h"
#include "tests/app/game_window.h"
#include "tests/app/mouse_events.h"
#include "tests/rules/fixtures.h"
#include "tests/rules/mate/mate_text.h"

using namespace gameflow;
using rulestest::Sq;

namespace {

class TsumeSolve : public GameWindow {
protected:
    // The mate-problem set-up with two golds of gote's hand given to sente: one on 5三, one in
    // hand. The golds are moved by setting the position; the board editing's drags do the same.
    void BuildHeadGoldProblem() {
        ASSERT_TRUE(f->OnCommand(ID_TSUME_SETUP));
        ASSERT_EQ(GameMode, MODE_EDIT);
        ASSERT_EQ(CurrentPos.board[Sq(5, 1)], kGoteKing);
        CurrentPos.hands[HandIndex(kGold, true)] -= 2;
        CurrentPos.board[Sq(5, 3)] = kGold;
        CurrentPos.hands[HandIndex(kGold, false)] += 1;
        v->RedrawAllCells();
    }
    bool Played(int code) const {
        const auto clip = plat::LoadResource(kResWave, code + 101);
        if (!clip) return false;
        const std::vector<uint8_t> bytes(clip->begin(), clip->end());
        for (const auto& p : sound.played)
            if (p == bytes) return true;
        return false;
    }
};

// The head-gold mate in 1: voice 63, two blanks and the full-width １, the busy mode with sente's
// clock running and the close box grey while the solver works, then the replay mode with the
// line in the record, the position unchanged, and the forward step plays it.
TEST_F(TsumeSolve, AMateInOneIsSolvedIntoTheRecordAndReplayed) {
    BuildHeadGoldProblem();
    const GamePos problem = CurrentPos;
    struct During {
        int mode = -1, close = -1, context = -1;
        bool senteClock = false;
        std::string status;
    } during;
    onPump = [&] {
        during = {GameMode, v->CloseAllowed, PlayContext, RunningClock == SenteClock + 7,
                  Status(0)};
        // A second and a half passes before the timer runs again.
        ticks.Advance(1500);
        v->OnTimer(v->TimerId());
    };
    LastPumpTick = 0;  // the solver pumps at its first move
    sound.played.clear();
    testenv::Boxes().Answer(plat::kOk);
    ASSERT_TRUE(f->OnCommand(ID_TSUME_SOLVE));

    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"  １手詰めでした。"});
    EXPECT_TRUE(Played(63));
    EXPECT_EQ(during.mode, MODE_BUSY);
    EXPECT_EQ(during.close, 0);
    EXPECT_EQ(during.context, kPlayContextMateProblem);
    EXPECT_TRUE(during.senteClock);
    EXPECT_EQ(during.status, "現在考慮中です");

    EXPECT_EQ(GameMode, MODE_REPLAY);
    EXPECT_EQ(PlayContext, kPlayContextNone);
    EXPECT_EQ(RunningClock, nullptr);
    EXPECT_EQ(v->CloseAllowed, 1);
    EXPECT_EQ(Status(0), " ");
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_EQ(SideToMove, kSenteToMove);
    EXPECT_EQ(CurrentPos, problem);
    const Move mate{uint8_t(kSenteDropBase + kGold), kGold, Sq(5, 2), kEmpty};
    EXPECT_EQ(RecordPtr[1].move, mate);
    EXPECT_EQ(RecordPtr[2].move.from, 0);
    EXPECT_STRNE(RecordPtr[1].clock, "00:00:00") << "sente's clock ran while the solver worked";

    ASSERT_EQ(v->RedoRecordMove(1), 1);
    EXPECT_EQ(CurrentPos.board[Sq(5, 2)], kGold);
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_EQ(v->RedoRecordMove(1), 0) << "the line ends at the mate";
}

// The whole way by hand: the mate-problem set-up from the pop-up menu, two of gote's golds
// dragged to sente in board editing (one into sente's hand, one from there onto 5三), the solve
// from the menu bar, the line replayed with the panel's buttons; a picture of the mate reached
// in the replay.
TEST_F(TsumeSolve, AProblemBuiltWithTheMouseIsSolvedFromTheMenuAndReplayedWithThePanel) {
    using namespace mousetest;
    ChooseFromPopup(v, At(Sq(5, 5)), {QStringLiteral("詰将棋"), QStringLiteral("詰初期")});
    ASSERT_EQ(GameMode, MODE_EDIT);
    ASSERT_EQ(CurrentPos.hands[HandIndex(kGold, true)], 4);
    const QPoint goteGolds = At(DropCode(kGold, true));
    Drag(v, goteGolds, At(DropCode(kPawn, false)));
    Drag(v, goteGolds, At(DropCode(kPawn, false)));
    ASSERT_EQ(CurrentPos.hands[HandIndex(kGold, false)], 2);
    Drag(v, At(DropCode(kGold, false)), At(Sq(5, 3)));
    ASSERT_EQ(CurrentPos.board[Sq(5, 3)], kGold);
    EXPECT_EQ(CurrentPos.hands[HandIndex(kGold, false)], 1);
    EXPECT_EQ(CurrentPos.hands[HandIndex(kGold, true)], 2);
    const GamePos problem = CurrentPos;

    QAction* solve = nullptr;
    for (QAction* top : f->Menu()->actions())
        if (top->menu() && top->text() == QStringLiteral("詰将棋(&T)")) {
            f->UpdateMenu(top->menu());
            for (QAction* a : top->menu()->actions())
                if (a->data().toInt() == ID_TSUME_SOLVE) solve = a;
        }
    ASSERT_NE(solve, nullptr);
    ASSERT_TRUE(solve->isEnabled());
    testenv::Boxes().Answer(plat::kOk);
    solve->trigger();
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"  １手詰めでした。"});
    ASSERT_EQ(GameMode, MODE_REPLAY);
    EXPECT_EQ(CurrentPos, problem);
    EXPECT_EQ(MoveNumber, 0);

    Click(v, PanelButton(1));  // one forward
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_EQ(CurrentPos.board[Sq(5, 2)], kGold);
    EXPECT_EQ(CurrentPos.hands[HandIndex(kGold, false)], 0);
    EXPECT_EQ(GameMode, MODE_REPLAY);
    ASSERT_TRUE(v->grab().save(ShotPath("tsume_solved_replay.png")));
    Click(v, PanelButton(1));  // the line ends at the mate
    EXPECT_EQ(MoveNumber, 1);
    Click(v, PanelButton(6));  // to the start
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_EQ(CurrentPos, problem);
}

// A longer problem: the line the choice shows is written in full, and the replay runs it to the
// mate and back to the problem.
TEST_F(TsumeSolve, TheChosenLineOfAMateInSevenReplaysToTheMate) {
    ASSERT_TRUE(f->OnCommand(ID_TSUME_SETUP));
    const GamePos problem = matetest::ProblemPosition(matetest::kMateIn7);
    CurrentPos = problem;
    v->RedrawAllCells();
    testenv::Boxes().Answer(plat::kOk);
    ASSERT_TRUE(f->OnCommand(ID_TSUME_SOLVE));
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"  ７手詰めでした。"});
    ASSERT_EQ(GameMode, MODE_REPLAY);
    EXPECT_EQ(CurrentPos, problem);
    const std::vector<Move> line = matetest::ParseLine(matetest::kMateIn7.chosenLine, problem);
    for (size_t i = 0; i < line.size(); ++i) {
        ASSERT_EQ(v->RedoRecordMove(0), 1) << i;
        EXPECT_EQ(RecordPtr[MoveNumber].move, line[i]) << i;
    }
    EXPECT_EQ(v->RedoRecordMove(0), 0);
    EXPECT_EQ(CurrentPos.board[Sq(2, 4)], kDragon);
    v->UndoAllMoves();
    EXPECT_EQ(CurrentPos, problem);
}

// Gote to move is refused before anything else, the record's question included.
TEST_F(TsumeSolve, GoteToMoveIsRefusedWithoutAskingAboutTheRecord) {
    RecordSenteMove();
    ASSERT_EQ(SideToMove, kGoteToMove);
    const GamePos before = CurrentPos;
    testenv::Boxes().Answer(plat::kOk);
    ASSERT_TRUE(f->OnCommand(ID_TSUME_SOLVE));
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"手番が間違ってます。"});
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_EQ(CurrentPos, before);
}

// Cancel at the record's question leaves everything as it was.
TEST_F(TsumeSolve, CancelAtTheRecordsQuestionChangesNothing) {
    RecordSenteMove();
    SideToMove = kSenteToMove;
    testenv::Boxes().Answer(plat::kCancel);
    ASSERT_TRUE(f->OnCommand(ID_TSUME_SOLVE));
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"棋譜がなくなります。"});
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_EQ(PlayContext, kPlayContextNone);
}

// With nothing to attack with: "解けませんでした。" and board editing again, the piece box (with
// the sente king) drawn where the solver's status stood.
TEST_F(TsumeSolve, NoAttackerIsNotSolvedAndBoardEditingComesBackWithTheBox) {
    ASSERT_TRUE(f->OnCommand(ID_TSUME_SETUP));
    const std::vector<uint8_t> box = LeftPanel();
    const GamePos problem = CurrentPos;
    testenv::Boxes().Answer(plat::kOk);
    ASSERT_TRUE(f->OnCommand(ID_TSUME_SOLVE));
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"解けませんでした。"});
    EXPECT_EQ(GameMode, MODE_EDIT);
    EXPECT_EQ(PlayContext, kPlayContextNone);
    EXPECT_EQ(RunningClock, nullptr);
    EXPECT_EQ(RecordPtr[1].move.from, 0);
    EXPECT_EQ(CurrentPos, problem);
    EXPECT_EQ(LeftPanel(), box);
    EXPECT_FALSE(Played(63));
}

// The right button during the search and OK at the prompt end the command silently in board
// editing; Cancel lets the solver go on to its answer.
TEST_F(TsumeSolve, AnInterruptEndsSilentlyInBoardEditing) {
    for (bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stopped" : "resumed");
        testenv::Boxes().Clear();
        BuildHeadGoldProblem();
        const std::vector<uint8_t> box = LeftPanel();
        const GamePos problem = CurrentPos;
        LastPumpTick = 0;
        driven->stopAtPump = 1;
        testenv::Boxes().Answer(stop ? plat::kOk : plat::kCancel);
        if (!stop) testenv::Boxes().Answer(plat::kOk);
        ASSERT_TRUE(f->OnCommand(ID_TSUME_SOLVE));
        const std::vector<std::string> texts = testenv::Boxes().Texts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0], "思考を中断します。");
        EXPECT_EQ(testenv::Boxes().Shown()[0].caption, "Brisora 将棋");
        if (stop) {
            EXPECT_EQ(texts.size(), 1u) << "nothing else is said";
            EXPECT_EQ(GameMode, MODE_EDIT);
            EXPECT_EQ(RecordPtr[1].move.from, 0);
            EXPECT_EQ(LeftPanel(), box);
        } else {
            EXPECT_EQ(texts,
                      (std::vector<std::string>{"思考を中断します。", "  １手詰めでした。"}));
            EXPECT_EQ(GameMode, MODE_REPLAY);
            EXPECT_NE(RecordPtr[1].move.from, 0);
        }
        EXPECT_EQ(CurrentPos, problem);
        EXPECT_EQ(PlayContext, kPlayContextNone);
        EXPECT_EQ(RunningClock, nullptr);
        EXPECT_EQ(v->CloseAllowed, 1);
        driven->stopAtPump = 0;
        v->SetMode(MODE_IDLE);
    }
}

}  // namespace
