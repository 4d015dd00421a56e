// A game in the window against a scripted partner on a pty's master: the computer and the
// partner exchange move lines, the partner chats, resigns, suspends or sends what does not fit,
// the user stops the wait, the connection is dialled or answered; every end of a linked game
// sends "%CHUDAN" and LF.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/app.h"
#include "app/command_ids.h"
#include "app/core/record.h"
#include "app/dialogs/players_dlg.h"
#include "app/game_state.h"
#include "app/link_hooks.h"
#include "fixtures/mate_problems.h"
#include "link/chat_window.h"
#include "link/core/wire_codec.h"
#include "link/link_ui.h"
#include "link/receiver.h"
#include "platform/timers.h"
#include "rules/game_globals.h"
#include "rules/move_rules.h"
#include "rules/position.h"
#include "tests/link/link_app_fixture.h"
#include "tests/link/scripted_modem.h"

namespace {

using namespace std::string_literals;
using linktest::LinkAppTest;
using linktest::ScriptedModem;
using testenv::Boxes;
using testenv::PtyPair;

// The first move that the rules let gote make on CurrentPos (board moves first, promoting where
// it must), or none.
std::optional<Move> FirstLegalGoteMove() {
    for (int from = kFirstSquare; from <= kLastSquare; ++from) {
        const Piece p = CurrentPos.board[from];
        if (!IsBoardSquare(from) || p == kEmpty || !IsGotePiece(p)) continue;
        uint8_t dest[kDestinationListBytes];
        ListPieceDestinations(from, p, dest);
        for (int i = 0; dest[i]; ++i) {
            Move m{uint8_t(from), p, dest[i], CurrentPos.board[dest[i]]};
            if (GotePromotionRule(from, dest[i], p) == -1) m.piece |= kPromoteFlag;
            if (ValidateRemoteGoteMove(&m) == 1) return m;
        }
    }
    for (int k = kRook; k <= kPawn; ++k) {
        if (CurrentPos.hands[HandIndex(k, true)] == 0) continue;
        for (int to = kFirstSquare; to <= kLastSquare; ++to) {
            if (!IsBoardSquare(to) || CurrentPos.board[to] != kEmpty) continue;
            const Move m{uint8_t(kGoteDropBase + k), uint8_t(k), uint8_t(to), kEmpty};
            if (ValidateRemoteGoteMove(&m) == 1) return m;
        }
    }
    return std::nullopt;
}

// The partner on the pty's master: logs what the game sends and answers each of its move lines
// by `reply` (the line received; what to send back). `first` goes out at once.
class ScriptedPartner {
public:
    using Reply = std::function<std::string(const std::string& line)>;

    ScriptedPartner(PtyPair& pty, Reply reply, std::string first = {})
        : pty_(pty), reply_(std::move(reply)) {
        if (!first.empty()) Send(first);
        timer_ = plat::SetTimer(5, [this] { Tick(); });
    }
    ~ScriptedPartner() { plat::KillTimer(timer_); }

    void Send(const std::string& bytes) {
        sent += bytes;
        pty_.Send(bytes);
    }
    // Everything the game sent.
    std::string Received() {
        Tick();
        received += pty_.ReceiveAll(30);
        return received;
    }

    std::string sent;
    std::string received;

private:
    void Tick() {
        const std::string got = pty_.ReceiveAll(0);
        received += got;
        pending_ += got;
        while (pending_.size() >= 8 && (pending_[0] == '+' || pending_[0] == '-')) {
            const std::string line = pending_.substr(0, 8);
            pending_.erase(0, 8);
            if (reply_) Send(reply_(line));
        }
        if (!pending_.empty() && pending_[0] != '+' && pending_[0] != '-') pending_.clear();
    }

    PtyPair& pty_;
    Reply reply_;
    std::string pending_;
    int timer_ = 0;
};

std::string Line(const Move& m, bool senteMoved) {
    const MoveLine l = EncodeMoveLine(m, senteMoved);
    return std::string(l.begin(), l.end());
}

// Gote's first legal move as a line, or the resignation when there is none.
std::string LegalReplyOrResign(const std::string&) {
    const auto m = FirstLegalGoteMove();
    return m ? Line(*m, false) : "%GIVEUP\n";
}

class LinkGame : public LinkAppTest {
protected:
    void SetUp() override {
        LinkAppTest::SetUp();
        UsePty(pty);
        Start();
        app->Sound = 0;
        app->HandSpeed = 60;
        SetConnectionAnswer([] { return kConnectCrossCable; });
    }
    void TearDown() override {
        plat::KillTimer(stopTimer_);
        SetConnectionAnswer(nullptr);
        SetDialNumberAnswer(nullptr);
        if (GameMode != MODE_IDLE) {
            RunningClock = nullptr;
            View()->SetMode(MODE_IDLE);
        }
        LinkAppTest::TearDown();
    }

    // The mate-in-3 problem with a sente king far away, sente to move, and an empty record.
    void SetMatePosition() {
        GamePos pos = matetest::ProblemPosition(matetest::kPromotion);
        pos.board[MakeSquare(9, 9)] = kSenteKing;
        CurrentPos = pos;
        SideToMove = kSenteToMove;
        View()->RedrawAllCells();
    }
    // The game command with the player dialog answered OK (the players set beforehand).
    void StartGame(int32_t sente, int32_t gote) {
        SentePlayer = PlayerType(sente);
        GotePlayer = PlayerType(gote);
        WhenShown<CPlayersDlg>(
            [](CPlayersDlg* d) { d->findChild<QPushButton*>("OkButton")->click(); });
        EXPECT_TRUE(Frame()->OnCommand(ID_GAME_PLAYERS));
    }
    // The recorded move n as a line.
    std::string RecordedLine(int n) { return Line(RecordPtr[n].move, n % 2 == 1); }
    // A right-button press once the partner's turn has begun (its clock runs): the wait's pump
    // takes it as the stop.
    void PressRightButtonInTheWait() {
        stopTimer_ = plat::SetTimer(5, [this] {
            if (GameMode != MODE_GAME || SideToMove != kGoteToMove || RunningClock == nullptr)
                return;
            plat::KillTimer(stopTimer_);
            PressRightButton();
        });
    }
    void PressRightButton() {
        const QPointF p(3, 3);
        QCoreApplication::postEvent(
            View(), new QMouseEvent(QEvent::MouseButtonPress, p, View()->mapToGlobal(p),
                                    Qt::RightButton, Qt::RightButton, Qt::NoModifier));
    }

    // A computer's game against the partner from the mate position, in which the user closes the
    // chat window that the game opened and the partner's first answer carries a chat text. Gives
    // what the chat window shows when the partner's next line is asked for; `opened` tells whether
    // the game opened the window.
    std::vector<std::string> PlayWithAChatText(const std::string& text, bool* opened) {
        SetMatePosition();
        std::vector<std::string> shown;
        int lines = 0;
        ScriptedPartner partner(pty, [&](const std::string& line) {
            if (++lines == 1) {
                *opened = View()->ChatWindow != nullptr;
                CloseChatWindow();
                return "&"s + text + "\0"s + LegalReplyOrResign(line);
            }
            if (auto* chat = static_cast<CChatDlg*>(View()->ChatWindow))
                for (int i = 0; i < chat->m_PartnerList->count(); ++i)
                    shown.push_back(chat->m_PartnerList->item(i)->text().toStdString());
            return LegalReplyOrResign(line);
        });
        Boxes().Answer(plat::kOk);
        StartGame(PLAYER_CPU1, PLAYER_LINK);
        EXPECT_EQ(MoveNumber, 3);
        EXPECT_EQ(partner.Received(), RecordedLine(1) + RecordedLine(3) + "%CHUDAN\n");
        return shown;
    }

    PtyPair pty;
    int stopTimer_ = 0;
};

TEST_F(LinkGame, TheComputerMatesThePartnerWhoResigns) {
    SetMatePosition();
    ScriptedPartner partner(pty, LegalReplyOrResign);
    Boxes().Answer(plat::kOk);  // the result
    StartGame(PLAYER_CPU1, PLAYER_LINK);

    EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{"3手にて先手の勝ち"});
    ASSERT_EQ(MoveNumber, 3);
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(RunningClock, nullptr);
    EXPECT_EQ(TakeBackAllowed, 0);
    EXPECT_FALSE(CommPortIsOpen());
    // The computer's moves went out as lines, the partner's came in as recorded; the game's
    // end goes last.
    EXPECT_EQ(partner.Received(), RecordedLine(1) + RecordedLine(3) + "%CHUDAN\n");
    EXPECT_EQ(partner.sent, RecordedLine(2) + "%GIVEUP\n");
    EXPECT_EQ(RecordedLine(1), "+0033KA\n");
    EXPECT_EQ(RecordedLine(3), "+3322UM\n");
}

TEST_F(LinkGame, ThePartnerMovesFirstAndTheComputerResigns) {
    SetMatePosition();
    // The partner plays the mate; its lines go out as the game's lines come in.
    std::deque<std::string> script = {"+3322UM\n"};
    ScriptedPartner partner(
        pty,
        [&](const std::string&) {
            std::string next = script.empty() ? "" : script.front();
            if (!script.empty()) script.pop_front();
            return next;
        },
        "+0033KA\n");
    Boxes().Answer(plat::kOk);
    StartGame(PLAYER_LINK, PLAYER_CPU1);

    EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{"3手にて先手の勝ち"});
    ASSERT_EQ(MoveNumber, 3);
    EXPECT_EQ(RecordedLine(1), "+0033KA\n");
    EXPECT_EQ(RecordedLine(3), "+3322UM\n");
    // The partner's moves are not echoed.
    EXPECT_EQ(partner.Received(), RecordedLine(2) + "%CHUDAN\n");
    EXPECT_FALSE(CommPortIsOpen());
}

TEST_F(LinkGame, AChatTextDuringTheWaitOpensTheWindowAndTheTurnGoesOn) {
    const std::string hello = "\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd";  // こんにちは
    bool opened = false;
    EXPECT_EQ(PlayWithAChatText(hello, &opened), std::vector<std::string>{"こんにちは"});
    EXPECT_TRUE(opened);
    EXPECT_EQ(ChatText, hello);
    // Leaving the game closed the window again.
    EXPECT_EQ(View()->ChatWindow, nullptr);
}

// The view's timer hands a chat text over before the wait looks; when the wait finds the text
// itself (here the timer's step only reads), it opens the window that the user closed too.
TEST_F(LinkGame, AChatTextThatTheWaitFindsOpensTheWindow) {
    LinkTimerReceiveHook = [](CSumrekaiView&) { ReceiveBytes(); };
    bool opened = false;
    EXPECT_EQ(PlayWithAChatText("hi", &opened), std::vector<std::string>{"hi"});
    LinkTimerReceiveHook = LinkTimerStep;
    EXPECT_EQ(View()->ChatWindow, nullptr);
}

TEST_F(LinkGame, WhatThePartnerSendsCanEndTheGame) {
    struct Case {
        const char* what;
        std::string reply;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"a move the rules refuse (onto an own piece)",
         "-1112OU\n",
         {"データエラーです。\n受信待機を中断しました。"}},
        {"a line that names no piece standing there",
         "-5152OU\n",
         {"データエラーです。\n受信待機を中断しました。"}},
        {"a promotion no rule allows",
         "-1213NG\n",
         {"データエラーです。\n受信待機を中断しました。"}},
        {"a suspension", "%CHUDAN\n", {"中断コマンドを受信しました。"}},
        {"another % line", "%XYZ\n", {"中断コマンドを受信しました。"}},
        {"a garbled line", "-11a1OU\n", {"中断コマンドを受信しました。"}},
        {"a resignation", "%GIVEUP\n", {"1手にて先手の勝ち"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        View()->ClearRecord();
        SetMatePosition();
        ScriptedPartner partner(pty, [&](const std::string&) { return c.reply; });
        Boxes().Clear();
        Boxes().Answer(plat::kOk);
        StartGame(PLAYER_CPU1, PLAYER_LINK);
        EXPECT_EQ(Boxes().Texts(), c.boxes);
        EXPECT_EQ(MoveNumber, 1);
        EXPECT_EQ(GameMode, MODE_IDLE);
        EXPECT_EQ(RunningClock, nullptr);
        EXPECT_FALSE(CommPortIsOpen());
        EXPECT_EQ(partner.Received(), RecordedLine(1) + "%CHUDAN\n");
        EXPECT_EQ(LinkLineCount, 0);
    }
}

TEST_F(LinkGame, TheUserStopsTheWait) {
    SetMatePosition();
    // The partner stays silent; the user presses the right button once the computer's line is
    // out, and gives the wait up.
    ScriptedPartner partner(pty, [&](const std::string&) {
        PressRightButtonInTheWait();
        return std::string();
    });
    Boxes().AnswerWith([](const plat::MessageBoxRequest& r) {
        EXPECT_EQ(RunningClock, nullptr);  // the clocks stand while it is asked
        EXPECT_EQ(r.text, "受信待機を中断しますか？");
        EXPECT_EQ(StatusLabel[1]->text(), "受信待機中です");
        return plat::kOk;
    });
    StartGame(PLAYER_CPU1, PLAYER_LINK);
    EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{"受信待機を中断しますか？"});
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(RunningClock, nullptr);
    EXPECT_EQ(partner.Received(), RecordedLine(1) + "%CHUDAN\n");
}

TEST_F(LinkGame, CancellingTheStopKeepsWaitingWithTheClockRunning) {
    SetMatePosition();
    ScriptedPartner* p = nullptr;
    ScriptedPartner partner(pty, [&](const std::string& line) {
        if (line != "+0033KA\n") return LegalReplyOrResign(line);
        PressRightButtonInTheWait();
        return std::string();
    });
    p = &partner;
    char* clockDuringWait = nullptr;
    Boxes().AnswerWith([&](const plat::MessageBoxRequest&) {
        clockDuringWait = RunningClock;
        p->Send(LegalReplyOrResign(""));  // the reply comes while the question is open
        return plat::kCancel;
    });
    Boxes().Answer(plat::kOk);  // the result
    StartGame(PLAYER_CPU1, PLAYER_LINK);
    EXPECT_EQ(clockDuringWait, nullptr);
    EXPECT_EQ(MoveNumber, 3);
    EXPECT_EQ(Boxes().Texts(),
              (std::vector<std::string>{"受信待機を中断しますか？", "3手にて先手の勝ち"}));
}

TEST_F(LinkGame, AResigningPersonTellsThePartner) {
    SetMatePosition();
    ScriptedPartner partner(pty, nullptr);
    StartGame(PLAYER_HUMAN, PLAYER_LINK);
    ASSERT_EQ(GameMode, MODE_GAME);
    EXPECT_NE(View()->ChatWindow, nullptr);  // the game mode with the port open
    Boxes().Answer(plat::kOk);               // "投了しますか？"
    Boxes().Answer(plat::kOk);               // the result
    EXPECT_TRUE(Frame()->OnCommand(ID_GAME_RESIGN));
    EXPECT_EQ(Boxes().Texts(), (std::vector<std::string>{"投了しますか？", "0手にて後手の勝ち"}));
    EXPECT_EQ(partner.Received(), "%GIVEUP\n%CHUDAN\n");
    EXPECT_EQ(View()->ChatWindow, nullptr);
}

TEST_F(LinkGame, InterruptingEndsTheSessionOnce) {
    ScriptedPartner partner(pty, nullptr);
    StartGame(PLAYER_HUMAN, PLAYER_LINK);
    ASSERT_EQ(GameMode, MODE_GAME);
    EXPECT_TRUE(Frame()->OnCommand(ID_GAME_INTERRUPT));
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(partner.Received(), "%CHUDAN\n");
    // Closing the program afterwards sends nothing more.
    Stop();
    EXPECT_EQ(partner.Received(), "%CHUDAN\n");
}

class LinkConnection : public LinkGame {};

TEST_F(LinkConnection, DiallingConnectsInTheBusyModeWithTheCloseBoxGrey) {
    SetConnectionAnswer([] { return kConnectDial; });
    SetDialNumberAnswer([](std::string* n) {
        *n = "117";
        return 1;
    });
    int busy = 0;
    ScriptedModem modem(
        pty,
        {{"ATZ\r", "OK\r"}, {"ATB0E1F1Q0V1X4&D2\r", "OK\r"}, {"ATD117\r", "CONNECT\r", [&] {
                                                                  busy += GameMode == MODE_BUSY;
                                                                  busy += View()->CloseAllowed == 0;
                                                              }}});
    StartGame(PLAYER_HUMAN, PLAYER_LINK);
    EXPECT_EQ(busy, 2);
    EXPECT_EQ(GameMode, MODE_GAME);
    EXPECT_TRUE(CommPortIsOpen());
    EXPECT_EQ(View()->CloseAllowed, 1);
    View()->SetMode(MODE_IDLE);
    EXPECT_EQ(modem.Bytes(), "ATZ\rATB0E1F1Q0V1X4&D2\rATD117\r%CHUDAN\n");
}

TEST_F(LinkConnection, AStoppedDialOrAnswerStartsNoGame) {
    for (const int kind : {kConnectDial, kConnectWaitCall}) {
        SCOPED_TRACE(kind);
        SetConnectionAnswer([kind] { return kind; });
        SetDialNumberAnswer([](std::string* n) {
            *n = "117";
            return 1;
        });
        const std::string last = kind == kConnectDial ? "ATD117\r" : "ATS0=1\r";
        ScriptedModem modem(pty, {{"ATZ\r", "OK\r"},
                                  {"ATB0E1F1Q0V1X4&D2\r", "OK\r"},
                                  {last, "", [this] { PressRightButton(); }}});
        Boxes().Answer(plat::kOk);  // "中断します。"
        StartGame(PLAYER_HUMAN, PLAYER_LINK);
        EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{"中断します。"});
        Boxes().Clear();
        EXPECT_EQ(GameMode, MODE_IDLE);
        EXPECT_EQ(View()->CloseAllowed, 1);
        EXPECT_FALSE(CommPortIsOpen());
        EXPECT_EQ(modem.Bytes(), "ATZ\rATB0E1F1Q0V1X4&D2\r" + last + "ATZ\r");
    }
}

TEST_F(LinkConnection, CancelOrAPortThatDoesNotOpenStartsNoGame) {
    SetConnectionAnswer([] { return kConnectCancel; });
    ScriptedPartner partner(pty, nullptr);
    StartGame(PLAYER_HUMAN, PLAYER_LINK);
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_FALSE(CommPortIsOpen());
    EXPECT_EQ(partner.Received(), "");

    testenv::LinkComPort(windows, 1, windows + "/gone");
    Boxes().Answer(plat::kOk);
    StartGame(PLAYER_HUMAN, PLAYER_LINK);
    EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{"OpenComm Error"});
    EXPECT_EQ(GameMode, MODE_IDLE);
}

// A new link game started while another game runs: the running game ends first, so the new
// port is not the one its end writes "%CHUDAN" to and closes.
TEST_F(LinkConnection, ANewLinkGameFromARunningGameDialsOnAnOpenPort) {
    StartGame(PLAYER_HUMAN, PLAYER_CPU1);
    ASSERT_EQ(GameMode, MODE_GAME);
    SetConnectionAnswer([] { return kConnectDial; });
    SetDialNumberAnswer([](std::string* n) {
        *n = "117";
        return 1;
    });
    ScriptedModem modem(
        pty, {{"ATZ\r", "OK\r"}, {"ATB0E1F1Q0V1X4&D2\r", "OK\r"}, {"ATD117\r", "CONNECT\r"}});
    StartGame(PLAYER_HUMAN, PLAYER_LINK);
    EXPECT_EQ(GameMode, MODE_GAME);
    EXPECT_TRUE(CommPortIsOpen());
    EXPECT_EQ(modem.Bytes(), "ATZ\rATB0E1F1Q0V1X4&D2\rATD117\r");
}

// A new game without the partner, started on the person's turn of a linked game, ends the linked
// game first: the partner hears of it and the port and the chat window go. Cancelling the player
// dialog keeps the linked game as it was.
TEST_F(LinkConnection, ALocalGameFromALinkedGameEndsTheLinkedGameFirst) {
    ScriptedPartner partner(pty, nullptr);
    StartGame(PLAYER_HUMAN, PLAYER_LINK);
    ASSERT_EQ(GameMode, MODE_GAME);
    ASSERT_NE(View()->ChatWindow, nullptr);

    WhenShown<CPlayersDlg>(
        [](CPlayersDlg* d) { d->findChild<QPushButton*>("CancelButton")->click(); });
    EXPECT_TRUE(Frame()->OnCommand(ID_GAME_PLAYERS));
    EXPECT_EQ(GameMode, MODE_GAME);
    EXPECT_TRUE(CommPortIsOpen());
    EXPECT_EQ(partner.Received(), "");

    StartGame(PLAYER_HUMAN, PLAYER_HUMAN);
    EXPECT_EQ(GameMode, MODE_GAME);
    EXPECT_EQ(GotePlayer, PLAYER_HUMAN);
    EXPECT_FALSE(CommPortIsOpen());
    EXPECT_EQ(View()->ChatWindow, nullptr);
    EXPECT_EQ(partner.Received(), "%CHUDAN\n");
    // The new game's end has nothing more to tell.
    EXPECT_TRUE(Frame()->OnCommand(ID_GAME_INTERRUPT));
    EXPECT_EQ(partner.Received(), "%CHUDAN\n");
}

}  // namespace
