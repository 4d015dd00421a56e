// A game in the window: the player command and its dialog, the start position's questions, the
// turn loop with the computer's and the partner's turns, a person's moves entered as the mouse's
// release enters them, take-back, interruption, resignation and the result (the driven game of
// tests/app/game_fixture.h).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/core/move_choice.h"
#include "app/core/record.h"
#include "app/dialogs/players_dlg.h"
#include "app/game_hooks.h"
#include "app/game_state.h"
#include "app/main_frame.h"
#include "app/resource_ids.h"
#include "app/view.h"
#include "app/view_animation.h"
#include "app/voice.h"
#include "book/book.h"
#include "book/book_tree.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/ticks.h"
#include "rules/engine_copy.h"
#include "rules/game_globals.h"
#include "rules/host.h"
#include "rules/mate_state.h"
#include "rules/position.h"
#include "rules/search.h"
#include "tests/app/app_fixtures.h"
#include "tests/app/game_fixture.h"
#include "tests/rules/fixtures.h"

using namespace gameflow;
using rulestest::Sq;

namespace {

std::string Result(int moves, bool senteToMove) {
    return std::to_string(moves) + (senteToMove ? "手にて後手の勝ち" : "手にて先手の勝ち");
}

// ---------------------------------------------------------------------------------------------

// Level 1 against level 1 from the even start: the game runs to its result with the close box
// grey and every command but the few options greyed throughout; the record replays to the final
// position; a second game is the same game.
TEST_F(GameFlow, ComputerAgainstComputerPlaysFromTheEvenStartToItsEnd) {
    ASSERT_NE(StartGameWindow(), nullptr);
    std::vector<Move> firstGame;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        v->SetupEvenGame();
        closeOpenInGame = clockOfTheOtherSide = commandsOpenInPumps = pumps = 0;
        AnswerPlayers({PLAYER_CPU1, PLAYER_CPU1});
        std::string text;
        int closeAtBox = -1, modeAtBox = -1;
        testenv::Boxes().AnswerWith([&](const plat::MessageBoxRequest& r) {
            text = r.text;
            closeAtBox = v->CloseAllowed;
            modeAtBox = GameMode;
            return int(plat::kOk);
        });
        ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));

        EXPECT_EQ(SentePlayer, PLAYER_CPU1);
        EXPECT_EQ(GotePlayer, PLAYER_CPU1);
        ASSERT_GT(MoveNumber, 10);
        const std::string want = MoveNumber >= kRecordMaxMoves
                                     ? "棋譜の記録限界です。"
                                     : Result(MoveNumber, SideToMove == kSenteToMove);
        EXPECT_EQ(text, want);
        EXPECT_EQ(closeAtBox, 0);
        EXPECT_EQ(modeAtBox, MODE_GAME);
        EXPECT_GT(pumps, MoveNumber) << "every move was animated and announced";
        EXPECT_EQ(closeOpenInGame, 0) << "the close box stays grey while the computers play";
        EXPECT_EQ(commandsOpenInPumps, 0) << "no command may start while the game runs";
        EXPECT_EQ(clockOfTheOtherSide, 0) << "the clock of the side to move runs";
        EXPECT_EQ(GameMode, MODE_IDLE);
        EXPECT_EQ(RunningClock, nullptr);
        EXPECT_EQ(InputEnabled, 1);
        EXPECT_EQ(v->CloseAllowed, 1);
        EXPECT_EQ(PlayContext, kPlayContextGame);

        // The record replays to the final position, from the even start.
        const GamePos final = CurrentPos;
        GamePos replay = rulestest::EvenStartPos();
        std::swap(replay, CurrentPos);
        for (const Move& m : RecordedMoves()) ApplyMove(&m);
        EXPECT_EQ(CurrentPos, final);
        CurrentPos = replay;
        v->UndoAllMoves();
        EXPECT_EQ(CurrentPos, rulestest::EvenStartPos());
        v->RedoAllMoves();
        EXPECT_EQ(CurrentPos, final);

        if (run == 0) {
            firstGame = RecordedMoves();
            RecordProperty("plies", MoveNumber);
            std::printf("computer against computer, level 1: %d plies, %s\n", MoveNumber,
                        text.c_str());
        } else {
            EXPECT_EQ(RecordedMoves(), firstGame) << "the second game differs";
        }
    }
}

// A person playing sente against the computer: each entered move gets exactly one answer, the
// computer's clock runs while it thinks and the person's again afterwards; each clock holds its
// own side's time.
TEST_F(GameFlow, APersonsMovesAreAnsweredOnceEachWithTheClocksSwitching) {
    ASSERT_NE(StartGameWindow(), nullptr);
    AnswerPlayers({PLAYER_HUMAN, PLAYER_CPU1});
    ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
    ASSERT_EQ(GameMode, MODE_GAME);
    EXPECT_EQ(RunningClock, SenteClock + 7);
    EXPECT_EQ(ClockBase[0], ticks.Now());
    EXPECT_EQ(v->CloseAllowed, 1);
    EXPECT_EQ(InputEnabled, 1);
    EXPECT_TRUE(Enabled(ID_GAME_RESIGN));
    EXPECT_FALSE(Enabled(ID_GAME_TAKEBACK)) << "no move yet";

    static int sent = 0;
    sent = 0;
    LinkSendMoveHook = [](const Move*) { ++sent; };
    for (int turn = 0; turn < 6; ++turn) {
        SCOPED_TRACE(turn);
        ticks.Advance(3000);  // the person thinks, and the timer runs
        v->OnTimer(v->TimerId());
        const int before = MoveNumber;
        int goteClockPumps = 0;
        uint32_t goteBase = 0;
        onPump = [&] {
            if (SideToMove == kGoteToMove && RunningClock == GoteClock + 7) {
                ++goteClockPumps;
                goteBase = ClockBase[1];
            }
        };
        EnterMove(SearchedMove());
        onPump = nullptr;
        ASSERT_EQ(GameMode, MODE_GAME);
        EXPECT_EQ(MoveNumber, before + 2) << "one answer";
        EXPECT_EQ(SideToMove, kSenteToMove);
        EXPECT_GT(goteClockPumps, 0) << "gote's clock ran in the computer's turn";
        EXPECT_NE(goteBase, 0u);
        EXPECT_EQ(RunningClock, SenteClock + 7) << "and the person's again";
        EXPECT_EQ(ClockBase[0], ticks.Now());
        EXPECT_EQ(MoveSeconds, 0);
        EXPECT_EQ(v->CloseAllowed, 1);
        EXPECT_EQ(InputEnabled, 1);
        EXPECT_TRUE(Enabled(ID_GAME_TAKEBACK));
        EXPECT_TRUE(Enabled(ID_GAME_PLAYERS));
        // The person's three seconds a move, and nothing of the computer's time.
        const std::string sente =
            "00:00:" + std::string(turn < 3 ? "0" : "1") + std::to_string((3 * (turn + 1)) % 10);
        EXPECT_EQ(std::string(RecordPtr[MoveNumber - 1].clock), sente);
        EXPECT_EQ(std::string(SenteClock), sente);
        EXPECT_EQ(std::string(RecordPtr[MoveNumber].clock), std::string(GoteClock));
    }
    EXPECT_EQ(std::string(SenteClock), "00:00:18");
    EXPECT_NE(std::string(GoteClock), "00:00:00") << "the computer's thinking counts on its clock";
    EXPECT_EQ(sent, 12) << "the send hook sees both sides' moves; it sends to a partner only";
}

// Two persons: the loop starts the clock of the side to move and returns at once, each time.
TEST_F(GameFlow, BetweenTwoPersonsEachMoveStartsTheOtherClock) {
    ASSERT_NE(StartGameWindow(), nullptr);
    AnswerPlayers({PLAYER_HUMAN, PLAYER_HUMAN});
    ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
    EXPECT_EQ(RunningClock, SenteClock + 7);
    const Move moves[] = {{Sq(7, 7), kPawn, Sq(7, 6), kEmpty},
                          {Sq(3, 3), kGoteBit | kPawn, Sq(3, 4), kEmpty},
                          {Sq(2, 7), kPawn, Sq(2, 6), kEmpty}};
    for (int i = 0; i < 3; ++i) {
        ticks.Advance(1000);
        EnterMove(moves[i]);
        EXPECT_EQ(MoveNumber, i + 1);
        EXPECT_EQ(RunningClock, (i % 2 == 0 ? GoteClock : SenteClock) + 7);
        EXPECT_EQ(ClockBase[(i + 1) % 2], ticks.Now());
        EXPECT_EQ(v->CloseAllowed, 1);
    }
}

// The computer to move without a move and without an evasion resigns: the sentence names the
// other side the winner.
TEST_F(GameFlow, AComputerWithoutMoveOrEvasionResigns) {
    ASSERT_NE(StartGameWindow(), nullptr);
    CurrentPos = rulestest::ParseDiagram(
        ". . . . k . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . p"
        " . . . . . . . . g"
        " . . . . . . . . K");
    v->RedrawAllCells();
    SideToMove = kSenteToMove;  // sente, the computer, stands mated
    AnswerPlayers({PLAYER_CPU2, PLAYER_HUMAN});
    testenv::Boxes().Answer(plat::kOk);
    ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
    EXPECT_EQ(testenv::Boxes().Texts().back(), "0手にて後手の勝ち");
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(RunningClock, nullptr);
    EXPECT_EQ(MoveNumber, 0);
}

// The stored lines of the last game do not carry into the next, and the take-back is allowed
// again at a game's start.
TEST_F(GameFlow, AGameStartDropsStoredLinesAndAllowsTheTakeBack) {
    ASSERT_NE(StartGameWindow(), nullptr);
    MateFoundSente = MateFoundGote = 1;
    TakeBackAllowed = 0;
    InCheckEver = 1;
    AnswerPlayers({PLAYER_HUMAN, PLAYER_CPU1});
    ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
    EXPECT_EQ(MateFoundSente, 0);
    EXPECT_EQ(MateFoundGote, 0);
    EXPECT_EQ(TakeBackAllowed, 1);
    EXPECT_EQ(InCheckEver, 0);
    EXPECT_EQ(PlayContext, kPlayContextGame);
    EXPECT_EQ(StatusLabel[0]->text().toStdString(), "先手番です");
}

// ---------------------------------------------------------------------------------------------
// The start position's questions and a full record.

TEST_F(GameFlow, AMissingSenteKingOffersTheEvenStart) {
    ASSERT_NE(StartGameWindow(), nullptr);
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        CurrentPos.board[Sq(5, 9)] = kEmpty;
        testenv::Boxes().Clear();
        testenv::Boxes().Answer(plat::kOk);
        testenv::Boxes().Answer(ok ? plat::kOk : plat::kCancel);
        if (ok) AnswerPlayers({PLAYER_HUMAN, PLAYER_CPU1, false});
        ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
        EXPECT_EQ(testenv::Boxes().Texts(),
                  (std::vector<std::string>{"先手玉がありません。", "盤を初期化します。"}));
        EXPECT_EQ(CurrentPos.board[Sq(5, 9)], ok ? kSenteKing : kEmpty);
        EXPECT_EQ(dialogsShown, ok ? 1 : 0) << "Cancel ends the game start";
        EXPECT_EQ(GameMode, MODE_IDLE);
    }
}

TEST_F(GameFlow, MovesInTheRecordAreKeptOnCancelAndClearedOnOk) {
    ASSERT_NE(StartGameWindow(), nullptr);
    const Move pawn76{Sq(7, 7), kPawn, Sq(7, 6), kEmpty};
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        v->SetupEvenGame();
        Move m = pawn76;
        ApplyMove(&m);
        v->AppendRecordMove(&m);
        const GamePos after = CurrentPos;
        testenv::Boxes().Answer(ok ? plat::kOk : plat::kCancel);
        AnswerPlayers({PLAYER_HUMAN, PLAYER_HUMAN});
        ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
        ASSERT_EQ(GameMode, MODE_GAME);
        EXPECT_EQ(MoveNumber, ok ? 0 : 1);
        EXPECT_EQ(CurrentPos, ok ? rulestest::EvenStartPos() : after);
        EXPECT_EQ(SideToMove, ok ? kSenteToMove : kGoteToMove);
        EXPECT_EQ(RunningClock, (ok ? SenteClock : GoteClock) + 7);
        // The program's first game too names the side to move.
        EXPECT_EQ(StatusLabel[0]->text().toStdString(), ok ? "先手番です" : "後手番です");
        v->OnGameInterrupt();
    }
}

// A new game asked for on the person's turn: setting up the even start ends the running game,
// and its clock with it. Cancelled in the player dialog, no clock runs in the idle mode and no
// byoyomi can announce a result without a game.
TEST_F(GameFlow, TheEvenStartAskedForInAGameStopsItsClock) {
    ASSERT_NE(StartGameWindow(), nullptr);
    SenteByoyomi = 1;
    AnswerPlayers({PLAYER_HUMAN, PLAYER_CPU1});
    ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
    EnterMove(SearchedMove());
    ASSERT_EQ(MoveNumber, 2);
    ASSERT_EQ(RunningClock, SenteClock + 7);

    testenv::Boxes().Clear();
    testenv::Boxes().Answer(plat::kOk);  // 盤を初期化します。
    AnswerPlayers({-1, -1, false});
    ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_EQ(RunningClock, nullptr);

    for (int ms = 0; ms < 40 * 1000; ms += 10) {
        ticks.Advance(10);
        v->OnTimer(v->TimerId());
    }
    EXPECT_STREQ(SenteClock, "00:00:00");
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"盤を初期化します。"});
    EXPECT_EQ(GameMode, MODE_IDLE);
}

TEST_F(GameFlow, ARecordThatIsFullEndsTheGameAtOnce) {
    ASSERT_NE(StartGameWindow(), nullptr);
    MoveNumber = kRecordMaxMoves;
    testenv::Boxes().Answer(plat::kCancel);  // keep the record
    testenv::Boxes().Answer(plat::kOk);
    AnswerPlayers({PLAYER_CPU1, PLAYER_CPU1});
    ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
    EXPECT_EQ(testenv::Boxes().Texts(),
              (std::vector<std::string>{"盤を初期化します。", "棋譜の記録限界です。"}));
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(RunningClock, nullptr);
    EXPECT_EQ(MoveNumber, kRecordMaxMoves);
    MoveNumber = 0;
}

// The computer's move that fills the record is recorded and announced but not sent, and ends
// the game.
TEST_F(GameFlow, TheComputersMoveThatFillsTheRecordEndsTheGame) {
    ASSERT_NE(StartGameWindow(), nullptr);
    for (int i = 1; i < kRecordMaxMoves - 1; ++i)
        RecordPtr[i].move = {Sq(5, 5), kGold, Sq(5, 4), kEmpty};
    MoveNumber = kRecordMaxMoves - 1;
    SideToMove = kSenteToMove;
    static int sent = 0;
    sent = 0;
    LinkSendMoveHook = [](const Move*) { ++sent; };
    testenv::Boxes().Answer(plat::kCancel);
    testenv::Boxes().Answer(plat::kOk);
    AnswerPlayers({PLAYER_CPU1, PLAYER_HUMAN});
    const size_t voicesBefore = sound.played.size();
    ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
    EXPECT_EQ(MoveNumber, kRecordMaxMoves);
    EXPECT_EQ(testenv::Boxes().Texts().back(), "棋譜の記録限界です。");
    EXPECT_EQ(sent, 0);
    EXPECT_GT(sound.played.size(), voicesBefore) << "the move was announced";
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(RunningClock, nullptr);
    MoveNumber = 0;
}

// ---------------------------------------------------------------------------------------------
// The player dialog.

TEST_F(GameFlow, ThePlayerDialogShowsTheChoicesAndReturnsThem) {
    ASSERT_NE(StartGameWindow(), nullptr);
    struct Case {
        int32_t sente, gote;  // on entry
        int pickSente, pickGote;
        int32_t wantSente, wantGote;
        int shownSente, shownGote;  // the checked radio as it opened, -1 none visible
    } cases[] = {
        {PLAYER_HUMAN, PLAYER_CPU1, -1, -1, PLAYER_HUMAN, PLAYER_CPU1, 0, 1},
        {PLAYER_CPU3, PLAYER_CPU2, 0, 3, PLAYER_HUMAN, PLAYER_CPU3, 3, 2},
        {7, -2, -1, -1, PLAYER_HUMAN, PLAYER_HUMAN, 0, 0},  // numbers that name no player
        {PLAYER_HUMAN, PLAYER_LINK, -1, 2, PLAYER_HUMAN, PLAYER_CPU2, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.sente << "/" << c.gote);
        SentePlayer = PlayerType(c.sente);
        GotePlayer = PlayerType(c.gote);
        int shownSente = -9, shownGote = -9;
        bool linkVisible = true, goteLinkEnabled = true;
        AnswerPlayers({c.pickSente, c.pickGote, true, [&](CPlayersDlg& d) {
                           shownSente = shownGote = -1;
                           for (int i = 0; i < 4; ++i) {
                               if (d.SenteRadio(i)->isChecked()) shownSente = i;
                               if (d.GoteRadio(i)->isChecked()) shownGote = i;
                           }
                           linkVisible =
                               d.m_SenteLinkRadio->isVisible() || d.m_GoteLinkRadio->isVisible();
                           goteLinkEnabled = d.m_GoteLinkRadio->isEnabled();
                           EXPECT_EQ(d.windowTitle().toStdString(), "対局者を設定してください");
                       }});
        ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
        EXPECT_EQ(shownSente, c.shownSente);
        EXPECT_EQ(shownGote, c.shownGote);
        EXPECT_FALSE(linkVisible);
        EXPECT_FALSE(goteLinkEnabled);
        EXPECT_EQ(SentePlayer, c.wantSente);
        EXPECT_EQ(GotePlayer, c.wantGote);
        ASSERT_EQ(GameMode, MODE_GAME);
        v->OnGameInterrupt();
        v->SetupEvenGame();
    }
}

// Cancel keeps the players; a side on the link with no link to start ends the game start as a
// failed port does, with the stored choices shown.
TEST_F(GameFlow, CancelKeepsThePlayersAndALinkSideCannotStartWithoutALink) {
    ASSERT_NE(StartGameWindow(), nullptr);
    AnswerPlayers({PLAYER_CPU3, PLAYER_CPU3, false});
    ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
    EXPECT_EQ(SentePlayer, PLAYER_HUMAN);
    EXPECT_EQ(GotePlayer, PLAYER_CPU1);
    EXPECT_EQ(GameMode, MODE_IDLE);

    GotePlayer = PLAYER_LINK;  // as a loaded record names it
    SpoilPlayerPanel();
    AnswerPlayers({PLAYER_CPU2, -1});
    ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
    EXPECT_EQ(SentePlayer, PLAYER_CPU2);
    EXPECT_EQ(GotePlayer, PLAYER_LINK);
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(RunningClock, nullptr);
    EXPECT_NE(PlayerPanel(), std::vector<uint8_t>(PlayerPanel().size(), 63))
        << "the stored choices are drawn";
}

// Both sides on the link: the dialog comes again with both on the link, until a side is
// changed; a Cancel there ends the game start with the choices kept and drawn.
TEST_F(GameFlow, BothSidesOnTheLinkAskAgain) {
    ASSERT_NE(StartGameWindow(), nullptr);
    static int connects = 0;
    connects = 0;
    LinkConnectHook = [](CSumrekaiView&) {
        ++connects;
        return 1;
    };
    LinkPartnerTurnHook = [](CSumrekaiView& view, CpuMoveResult*) {
        RunningClock = nullptr;
        view.SetMode(MODE_IDLE);
        return int(kPartnerGameOver);
    };
    SentePlayer = PLAYER_LINK;
    GotePlayer = PLAYER_LINK;
    bool bothLinkDisabled = false;
    auto lookBoth = [&](CPlayersDlg& d) {
        bothLinkDisabled = !d.m_SenteLinkRadio->isEnabled() && !d.m_GoteLinkRadio->isEnabled() &&
                           d.m_SenteLinkRadio->isChecked() && d.m_GoteLinkRadio->isChecked();
    };
    AnswerPlayers({-1, -1, true, lookBoth});
    AnswerPlayers({-1, -1, true, lookBoth});
    AnswerPlayers({-1, PLAYER_HUMAN, true, lookBoth});
    ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
    EXPECT_EQ(dialogsShown, 3);
    EXPECT_TRUE(bothLinkDisabled);
    EXPECT_EQ(SentePlayer, PLAYER_LINK);
    EXPECT_EQ(GotePlayer, PLAYER_HUMAN);
    EXPECT_EQ(connects, 1);

    v->OnGameInterrupt();
    GotePlayer = PLAYER_LINK;
    SpoilPlayerPanel();
    AnswerPlayers({-1, -1, true});
    AnswerPlayers({-1, -1, false});
    ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
    EXPECT_EQ(dialogsShown, 5);
    EXPECT_EQ(SentePlayer, PLAYER_LINK);
    EXPECT_EQ(GotePlayer, PLAYER_LINK);
    EXPECT_EQ(connects, 1);
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_NE(PlayerPanel(), std::vector<uint8_t>(PlayerPanel().size(), 63));
}

// The partner's move is shown, recorded and announced, but neither sent back nor offered to the
// book; a chat text starts the partner's turn over.
TEST_F(GameFlow, ThePartnersMoveIsPlayedButNotSentBack) {
    ASSERT_NE(StartGameWindow(), nullptr);
    static int turns = 0, sent = 0;
    turns = sent = 0;
    LinkConnectHook = [](CSumrekaiView&) { return 1; };
    LinkPartnerTurnHook = [](CSumrekaiView& view, CpuMoveResult* turn) {
        ++turns;
        if (turns == 1) return int(kPartnerWaitAgain);
        if (turns == 2) {
            *turn = {{Sq(3, 3), kGoteBit | kPawn, Sq(3, 4), kEmpty}, 0};
            return int(kPartnerMove);
        }
        RunningClock = nullptr;
        view.SetMode(MODE_IDLE);
        return int(kPartnerGameOver);
    };
    LinkSendMoveHook = [](const Move*) { ++sent; };
    // A sente book without moves, which learns against the partner.
    ASSERT_TRUE(SetSlotName(0, 0, "book"));
    AnswerPlayers({PLAYER_CPU1, PLAYER_LINK});
    ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
    // The computer's first move, the partner's after a chat text, the computer's second.
    ASSERT_EQ(MoveNumber, 3);
    EXPECT_EQ(RecordPtr[2].move, (Move{Sq(3, 3), kGoteBit | kPawn, Sq(3, 4), kEmpty}));
    EXPECT_EQ(turns, 3);
    EXPECT_EQ(sent, 2) << "the computer's two moves";
    // The book learned the computer's two moves as its own, the partner's as the answer between.
    const BookNode& first = *BookNodeAt(BookPtr->slots[0].root);
    EXPECT_EQ(first.move, RecordPtr[1].move);
    const BookNode& answer = *BookNodeAt(first.w0);
    EXPECT_EQ(answer.move, RecordPtr[2].move);
    EXPECT_EQ(BookNodeAt(answer.w2)->move, RecordPtr[3].move);
    EXPECT_EQ(BookNodeAt(answer.w2)->w0, kBookNil);
}

// ---------------------------------------------------------------------------------------------
// Take-back.

class TakeBack : public GameFlow {
protected:
    // A person (sente) against the computer after `pairs` moves of each.
    void PlayPairs(int pairs) {
        AnswerPlayers({PLAYER_HUMAN, PLAYER_CPU1});
        ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
        for (int i = 0; i < pairs; ++i) EnterMove(SearchedMove());
        ASSERT_EQ(MoveNumber, 2 * pairs);
    }
    // The composed sounds since the count: the refusal is the clip of code 46 alone.
    size_t Refusals(size_t from) const {
        size_t n = 0;
        for (size_t i = from; i < sound.played.size(); ++i)
            if (sound.played[i].size() == 44 + 330) ++n;
        return n;
    }
    void SetUp() override {
        GameFlow::SetUp();
        plat::OverrideResource(kResWave, "147", fixtures::Wave(330, 70));  // code 46
    }
};

TEST_F(TakeBack, TakesBackTheLastTwoPlies) {
    ASSERT_NE(StartGameWindow(), nullptr);
    PlayPairs(2);
    const std::vector<Move> before = RecordedMoves();
    GamePos afterOne = rulestest::EvenStartPos();
    std::swap(afterOne, CurrentPos);
    ApplyMove(&before[0]);
    ApplyMove(&before[1]);
    std::swap(afterOne, CurrentPos);
    int inputOffPumps = 0;
    onPump = [&] { inputOffPumps += InputEnabled == 0 && TakeBackLatch == 0; };
    ASSERT_TRUE(f->OnCommand(ID_GAME_TAKEBACK));
    onPump = nullptr;
    EXPECT_EQ(MoveNumber, 2);
    EXPECT_EQ(CurrentPos, afterOne);
    EXPECT_EQ(SideToMove, kSenteToMove);
    EXPECT_GT(inputOffPumps, 0) << "board input is off while the moves slide back";
    EXPECT_EQ(InputEnabled, 1);
    EXPECT_EQ(TakeBackLatch, 1);
    EXPECT_EQ(TakeBackAllowed, 1);
    EXPECT_EQ(RunningClock, SenteClock + 7) << "the person's clock runs on";
    EXPECT_TRUE(Enabled(ID_GAME_TAKEBACK));
}

TEST_F(TakeBack, RefusalsSpeakAndChangeNothing) {
    ASSERT_NE(StartGameWindow(), nullptr);
    PlayPairs(1);
    // Not allowed: spoken, nothing taken back.
    TakeBackAllowed = 0;
    {
        const size_t from = sound.played.size();
        v->TakeBack();
        EXPECT_EQ(Refusals(from), 1u);
        EXPECT_EQ(MoveNumber, 2);
        EXPECT_EQ(TakeBackLatch, 1);
    }
    // Fewer than two moves: spoken, nothing taken back, the latch free again.
    TakeBackAllowed = 1;
    v->UndoRecordMove(0);
    ASSERT_EQ(MoveNumber, 1);
    const size_t from = sound.played.size();
    v->TakeBack();
    EXPECT_EQ(Refusals(from), 1u);
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_EQ(TakeBackLatch, 1);
    // A take-back already running: nothing.
    v->RedoRecordMove(0);
    TakeBackLatch = 0;
    v->TakeBack();
    EXPECT_EQ(MoveNumber, 2);
    EXPECT_EQ(TakeBackLatch, 0);
    TakeBackLatch = 1;
}

// Under byoyomi for the person: one take-back goes through, the command is greyed after it
// and the person has 7 of the 30 seconds left. The seconds that pass while the moves slide back
// lose nothing.
TEST_F(TakeBack, UnderByoyomiOneGoesThroughWithSevenSecondsLeft) {
    ASSERT_NE(StartGameWindow(), nullptr);
    SenteByoyomi = 1;
    PlayPairs(2);
    ASSERT_TRUE(Enabled(ID_GAME_TAKEBACK));
    MoveSeconds = MoveSecondsSeen = 29;
    int most = 0;
    onPump = [&] {
        ticks.Advance(1000);
        v->OnTimer(v->TimerId());
        most = std::max<int>(most, MoveSeconds);
    };
    ASSERT_TRUE(f->OnCommand(ID_GAME_TAKEBACK));
    onPump = nullptr;
    EXPECT_GE(most, 30) << "the person's seconds went on during the take-back";
    EXPECT_EQ(MoveNumber, 2);
    EXPECT_EQ(TakeBackAllowed, 0);
    EXPECT_EQ(MoveSeconds, 23);
    EXPECT_EQ(MoveSecondsSeen, 23);
    EXPECT_EQ(GameMode, MODE_GAME) << "no loss during the take-back";
    EXPECT_FALSE(Enabled(ID_GAME_TAKEBACK));
    const size_t from = sound.played.size();
    v->TakeBack();
    EXPECT_EQ(Refusals(from), 1u);
    EXPECT_EQ(MoveNumber, 2);
    // The count goes on from 23.
    for (int i = 0; i < 6; ++i) {
        ticks.Advance(1000);
        v->OnTimer(v->TimerId());
    }
    EXPECT_EQ(GameMode, MODE_GAME);
    EXPECT_EQ(StatusLabel[2]->text().toStdString(), "29 秒経過");
    // The person's next move allows it again.
    EnterMove(SearchedMove());
    EXPECT_EQ(TakeBackAllowed, 1);
    EXPECT_TRUE(Enabled(ID_GAME_TAKEBACK));
}

// A computer's stored mating line that lies ahead of the record after the take-back is dropped;
// one that still stands behind it is kept.
TEST_F(TakeBack, DropsTheComputersLinesThatNowLieAhead) {
    ASSERT_NE(StartGameWindow(), nullptr);
    PlayPairs(3);
    struct Case {
        int32_t start;
        int32_t found;
        int32_t shown;
    } cases[] = {{6, 0, -1}, {5, 0, -1}, {4, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        MateFoundGote = 1;
        MateStartGote = c.start;
        MateShownFrom = 3;
        MateFoundSente = 1;
        MateStartSente = 9;  // the other side's lines stay
        v->TakeBack();
        ASSERT_EQ(MoveNumber, 4);
        EXPECT_EQ(MateFoundGote, c.found);
        EXPECT_EQ(MateShownFrom, c.shown);
        EXPECT_EQ(MateFoundSente, 1);
        v->RedoRecordMove(0);
        v->RedoRecordMove(0);
    }
}

// ---------------------------------------------------------------------------------------------
// Interrupting the computer, resigning, interrupting the game.

// The user stops the computer's search with the right button: OK ends the game without a
// result, the clock standing; Cancel lets the computer go on to its move.
TEST_F(GameFlow, StoppingTheComputersSearch) {
    ASSERT_NE(StartGameWindow(), nullptr);
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        v->SetupEvenGame();
        driven->stopAtPump = 1;
        testenv::Boxes().Clear();
        testenv::Boxes().Answer(ok ? plat::kOk : plat::kCancel);
        AnswerPlayers({PLAYER_CPU1, PLAYER_HUMAN});
        ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
        EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"思考を中断します。"});
        if (ok) {
            EXPECT_EQ(GameMode, MODE_IDLE);
            EXPECT_EQ(MoveNumber, 0);
            EXPECT_EQ(RunningClock, nullptr);
        } else {
            EXPECT_EQ(GameMode, MODE_GAME);
            EXPECT_EQ(MoveNumber, 1);
            EXPECT_EQ(RunningClock, GoteClock + 7);
            v->OnGameInterrupt();
        }
        EXPECT_EQ(v->CloseAllowed, 1);
        EXPECT_EQ(InputEnabled, 1);
    }
}

// Resignation: Cancel lets the clock run on; OK speaks and shows the result while every game
// command is greyed, then ends the game with the take-back refused.
TEST_F(GameFlow, ResigningAnnouncesTheResultWithTheCommandsGreyed) {
    ASSERT_NE(StartGameWindow(), nullptr);
    AnswerPlayers({PLAYER_HUMAN, PLAYER_CPU1});
    ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
    EnterMove(SearchedMove());
    ASSERT_EQ(MoveNumber, 2);

    testenv::Boxes().Answer(plat::kCancel);
    ASSERT_TRUE(f->OnCommand(ID_GAME_RESIGN));
    EXPECT_EQ(RunningClock, SenteClock + 7);
    EXPECT_EQ(GameMode, MODE_GAME);

    static int resigns = 0;
    resigns = 0;
    LinkSendResignHook = [] { ++resigns; };
    bool greyedInBox = false;
    int openInPumps = -1;
    testenv::Boxes().Answer(plat::kOk);
    testenv::Boxes().AnswerWith([&](const plat::MessageBoxRequest&) {
        greyedInBox = !Enabled(ID_GAME_RESIGN) && !Enabled(ID_GAME_TAKEBACK) &&
                      !Enabled(ID_GAME_PLAYERS) && v->CloseAllowed == 0;
        return int(plat::kOk);
    });
    // A clip still playing: the result waits for it, pumping.
    PlayVoice(61);
    commandsOpenInPumps = 0;
    const int pumpsBefore = pumps;
    ASSERT_TRUE(f->OnCommand(ID_GAME_RESIGN));
    openInPumps = commandsOpenInPumps;
    EXPECT_GT(pumps, pumpsBefore) << "the voice wait pumped";
    EXPECT_EQ(openInPumps, 0) << "no resignation, take-back or game start inside the result";
    EXPECT_TRUE(greyedInBox);
    EXPECT_EQ(testenv::Boxes().Texts(),
              (std::vector<std::string>{"投了しますか？", "投了しますか？", "2手にて後手の勝ち"}));
    EXPECT_EQ(resigns, 1);
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(TakeBackAllowed, 0);
    EXPECT_EQ(RunningClock, nullptr);
    EXPECT_EQ(InputEnabled, 1);
    EXPECT_EQ(v->CloseAllowed, 1);
}

TEST_F(GameFlow, InterruptingEndsTheGameWithoutAResult) {
    ASSERT_NE(StartGameWindow(), nullptr);
    AnswerPlayers({PLAYER_HUMAN, PLAYER_CPU1});
    ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
    ASSERT_TRUE(f->OnCommand(ID_GAME_INTERRUPT));
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(RunningClock, nullptr);
    EXPECT_TRUE(testenv::Boxes().Texts().empty());
    EXPECT_FALSE(Enabled(ID_GAME_INTERRUPT));
}

// The result is spoken from its clips (41, a pause, 42 or 43, the shortest pause; 44 has none)
// and then shown.
TEST_F(GameFlow, TheResultIsSpokenThenShown) {
    ASSERT_NE(StartGameWindow(), nullptr);
    plat::OverrideResource(kResWave, "142", fixtures::Wave(100, 41));
    plat::OverrideResource(kResWave, "143", fixtures::Wave(120, 42));
    plat::OverrideResource(kResWave, "144", fixtures::Wave(140, 43));
    struct Case {
        int32_t moves;
        SideWord toMove;
        const char* text;
        uint8_t winnerClip;
        size_t winnerLength;
    } cases[] = {{57, kGoteToMove, "57手にて先手の勝ち", 42, 120},
                 {40, kSenteToMove, "40手にて後手の勝ち", 43, 140},
                 {0, kSenteToMove, "0手にて後手の勝ち", 43, 140}};
    for (const Case& c : cases) {
        MoveNumber = c.moves;
        SideToMove = c.toMove;
        RunningClock = SenteClock + 7;
        size_t voiceAtBox = 0;
        testenv::Boxes().AnswerWith([&](const plat::MessageBoxRequest&) {
            voiceAtBox = sound.played.size();
            return int(plat::kOk);
        });
        const size_t before = sound.played.size();
        v->AnnounceResult();
        EXPECT_EQ(testenv::Boxes().Texts().back(), c.text);
        EXPECT_EQ(RunningClock, nullptr);
        ASSERT_EQ(voiceAtBox, before + 1) << "spoken before it is shown";
        std::vector<uint8_t> want;
        want.insert(want.end(), 100, 41);
        want.insert(want.end(), 25 * 110, 128);
        want.insert(want.end(), c.winnerLength, c.winnerClip);
        want.insert(want.end(), 35, 128);
        const std::vector<uint8_t>& got = sound.played.back();
        ASSERT_EQ(got.size(), 44 + want.size());
        EXPECT_EQ(std::vector<uint8_t>(got.begin() + 44, got.end()), want);
    }
    MoveNumber = 0;
}

TEST_F(GameFlow, TheWaitCursorShowsWhileTheComputerIsToMove) {
    ASSERT_NE(StartGameWindow(), nullptr);
    struct Case {
        GameModeValue mode;
        SideWord side;
        PlayerType sente, gote;
        bool wait;
    } cases[] = {
        {MODE_GAME, kSenteToMove, PLAYER_CPU2, PLAYER_HUMAN, true},
        {MODE_GAME, kGoteToMove, PLAYER_HUMAN, PLAYER_CPU3, true},
        {MODE_GAME, kSenteToMove, PLAYER_HUMAN, PLAYER_CPU1, false},
        {MODE_GAME, kSenteToMove, PLAYER_LINK, PLAYER_HUMAN, false},
        {MODE_IDLE, kSenteToMove, PLAYER_CPU1, PLAYER_CPU1, false},
    };
    for (const Case& c : cases) {
        GameMode = c.mode;
        SideToMove = c.side;
        SentePlayer = c.sente;
        GotePlayer = c.gote;
        EXPECT_EQ(v->OnSetCursor(), c.wait);
        EXPECT_EQ(v->testAttribute(Qt::WA_SetCursor), c.wait);
        if (c.wait) {
            EXPECT_EQ(v->cursor().shape(), WaitCursor.shape());
        }
    }
    GameMode = MODE_IDLE;
    SideToMove = kSenteToMove;
}

}  // namespace
