// The game in the window as its tests drive it: the application started with the view's timer
// and the tick count driven (every pump of an animation, of the voice wait and of a search moves
// the clock on and runs the timer once; the searches' clock moves one millisecond each time they
// read it), sound recorded, message boxes scripted, the player dialog answered by the test, and
// a person's moves entered as the mouse's release enters them.
#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/core/record.h"
#include "app/dialogs/players_dlg.h"
#include "app/game_hooks.h"
#include "app/game_state.h"
#include "app/main_frame.h"
#include "app/view.h"
#include "app/view_animation.h"
#include "app/voice.h"
#include "book/book.h"
#include "book/book_tree.h"
#include "platform/sound.h"
#include "platform/ticks.h"
#include "rules/engine_copy.h"
#include "rules/game_globals.h"
#include "rules/host.h"
#include "rules/position.h"
#include "rules/search.h"
#include "tests/app/app_fixtures.h"

namespace gameflow {

constexpr uint32_t kPumpMs = 17;

// How the player dialog is answered: the radio to pick on each side (-1 leaves it), OK or
// Cancel, and a look at the dialog as it opened.
struct PlayersAnswer {
    PlayersAnswer(int s, int g, bool o = true, std::function<void(CPlayersDlg&)> l = {})
        : sente(s), gote(g), ok(o), look(std::move(l)) {}
    int sente;
    int gote;
    bool ok;
    std::function<void(CPlayersDlg&)> look;
};

class GameFlow;

// The searches' side of the game: the application's host, with a clock that moves as they read
// it and a pump that runs the view's timer once; a right-button stop can be staged. It counts
// the searches' reads of the clock and keeps the rules' voices.
class DrivenRulesHost : public RulesHost {
public:
    DrivenRulesHost(RulesHost* inner, GameFlow& test) : inner_(inner), test_(test) {}
    void PlayVoice(int code) override {
        voices.push_back(code);
        inner_->PlayVoice(code);
    }
    int ShowMessage(std::string_view t, Buttons b) override { return inner_->ShowMessage(t, b); }
    int ShowCaptionedMessage(std::string_view t, std::string_view c, Buttons b) override {
        return inner_->ShowCaptionedMessage(t, c, b);
    }
    int GetFormationMove(Move* out) override { return inner_->GetFormationMove(out); }
    uint32_t TickCount() override;
    int PumpMessages(int mode) override;

    int stopAtPump = 0;  // the search's n-th pump from now (1 the next) meets a right press
    int tickReads = 0;   // every search reads the clock as it goes
    std::vector<int> voices;

private:
    RulesHost* inner_;
    GameFlow& test_;
};

class GameFlow : public fixtures::AppTest {
public:
    // One pump of the game: the clock moves on a frame and the view's timer runs once.
    void Pump() {
        ++pumps;
        ticks.Advance(kPumpMs);
        if (v && !v->Destroyed()) {
            if (GameMode == MODE_GAME && v->CloseAllowed != 0) ++closeOpenInGame;
            if (GameMode == MODE_GAME) {
                const bool running =
                    RunningClock == SenteClock + 7 || RunningClock == GoteClock + 7;
                if (running &&
                    RunningClock != (SideToMove == kSenteToMove ? SenteClock : GoteClock) + 7)
                    ++clockOfTheOtherSide;
            }
            if (InputEnabled == 0) ++pumpsWithInputOff;
            for (int id : {ID_GAME_RESIGN, ID_GAME_TAKEBACK, ID_GAME_PLAYERS, ID_FILE_OPEN}) {
                CCmdUI ui(id);
                if (f->UpdateCommand(ui)) ++commandsOpenInPumps;
            }
            v->OnTimer(v->TimerId());
            if (onPump) onPump();
        }
    }
    plat::ManualTicks ticks{100000};

protected:
    void SetUp() override {
        fixtures::AppTest::SetUp();
        plat::SetSoundBackend(&sound);
        AnimationPumpHook = [this] { Pump(); };
        AnimationPauseHook = [this] { ticks.Advance(1); };
        VoicePumpHook = [this] { Pump(); };
    }
    void TearDown() override {
        watching = false;
        if (driven) TheRulesHost = innerHost;
        driven.reset();
        AnimationPumpHook = nullptr;
        AnimationPauseHook = nullptr;
        VoicePumpHook = nullptr;
        LinkConnectHook = nullptr;
        LinkPartnerTurnHook = nullptr;
        LinkSendMoveHook = nullptr;
        LinkSendResignHook = nullptr;
        if (v && !v->Destroyed()) {
            RunningClock = nullptr;
            v->SetMode(MODE_IDLE);
        }
        v = nullptr;
        BookDirty = 0;  // what a test taught the book is not offered for saving
        fixtures::AppTest::TearDown();
        plat::SetSoundBackend(nullptr);
        // Globals outlive the view: the next test starts from the program's start state.
        SentePlayer = PLAYER_HUMAN;
        GotePlayer = PLAYER_CPU1;
        BookChoice[0] = BookChoice[1] = -1;
        SenteBookSlot = GoteBookSlot = -1;
        BookLearning = 0;
        for (int c = 0; c < 2; ++c) BookSideNode[c] = BookSideLink[c] = kBookNil;
        SenteByoyomi = GoteByoyomi = 0;
        PlayContext = kPlayContextNone;
        TakeBackAllowed = 1;
        TakeBackLatch = 1;
        EXPECT_TRUE(playersAnswers.empty()) << "a player dialog answer was not used";
    }

    CSumrekaiView* StartGameWindow() {
        Start();
        f = app->MainFrame();
        v = f ? f->View() : nullptr;
        if (!v) return nullptr;
        f->show();
        QApplication::processEvents();
        innerHost = TheRulesHost;
        driven = std::make_unique<DrivenRulesHost>(innerHost, *this);
        TheRulesHost = driven.get();
        return v;
    }

    // A game from the even start between a person and the computer at level 1, on the side
    // `computerSente` names; the computer's first moves are played.
    void StartEvenGame(bool computerSente) {
        v->SetupEvenGame();
        if (computerSente)
            AnswerPlayers({PLAYER_CPU1, PLAYER_HUMAN});
        else
            AnswerPlayers({PLAYER_HUMAN, PLAYER_CPU1});
        ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
        ASSERT_EQ(GameMode, MODE_GAME);
    }

    // Queues an answer for the next player dialog.
    void AnswerPlayers(PlayersAnswer a) {
        playersAnswers.push_back(std::move(a));
        if (!watching) {
            watching = true;
            WatchForDialog();
        }
    }

    void WatchForDialog() {
        QTimer::singleShot(0, &watchContext, [this] {
            if (auto* d = dynamic_cast<CPlayersDlg*>(QApplication::activeModalWidget());
                d && d->isVisible() && !d->property("answered").toBool()) {
                d->setProperty("answered", true);
                if (playersAnswers.empty()) {
                    ADD_FAILURE() << "a player dialog nobody answers";
                    d->reject();
                } else {
                    PlayersAnswer a = std::move(playersAnswers.front());
                    playersAnswers.pop_front();
                    ++dialogsShown;
                    if (a.look) a.look(*d);
                    if (a.sente >= 0) d->SenteRadio(a.sente)->click();
                    if (a.gote >= 0) d->GoteRadio(a.gote)->click();
                    d->findChild<QPushButton*>(a.ok ? QStringLiteral("OkButton")
                                                    : QStringLiteral("CancelButton"))
                        ->click();
                }
            }
            if (watching) WatchForDialog();
        });
    }

    // A person's move entered as the mouse's release enters it in a game, without the drag:
    // the move made on the board, the mover's clock stopped, then the view's own move entry
    // records, announces and answers it.
    void EnterMove(Move m) {
        ApplyMove(&m);
        v->RedrawCell(m.to);
        v->RedrawCell(m.from);
        RunningClock = nullptr;
        InputMove = m;
        v->EnterGameMove();
    }

    // The move the search would choose for the side to move, as a person might play it.
    static Move SearchedMove() {
        ClockHold hold;  // the search's ticks are the test's: no time on the person's clock
        CpuMoveResult out{};
        EXPECT_EQ(ThinkComputerMove(&out), kThinkMoveFound);
        return out.move;
    }

    bool Enabled(int id) {
        CCmdUI ui(id);
        return f->UpdateCommand(ui);
    }

    std::vector<Move> RecordedMoves() const {
        std::vector<Move> out;
        for (int i = 1; i <= MoveNumber; ++i) out.push_back(RecordPtr[i].move);
        return out;
    }

    // The player-kind glyphs' area of the side panel, as a snapshot.
    std::vector<uint8_t> PlayerPanel() const {
        std::vector<uint8_t> out;
        for (int y = 41; y < 105; ++y)
            for (int x = 502; x < 578; ++x)
                out.push_back(v->ScreenBits[size_t(PictureHeight - 1 - y) * PictureWidth + x]);
        return out;
    }
    void SpoilPlayerPanel() {
        for (int y = 41; y < 105; ++y)
            for (int x = 502; x < 578; ++x)
                v->ScreenBits[size_t(PictureHeight - 1 - y) * PictureWidth + x] = 63;
    }

    CMainFrame* f = nullptr;
    CSumrekaiView* v = nullptr;
    plat::RecordingSound sound;
    RulesHost* innerHost = nullptr;
    std::unique_ptr<DrivenRulesHost> driven;
    std::deque<PlayersAnswer> playersAnswers;
    bool watching = false;
    QObject watchContext;  // ends the dialog watch with the test
    int dialogsShown = 0;
    std::function<void()> onPump;
    int pumps = 0;
    int closeOpenInGame = 0;
    int clockOfTheOtherSide = 0;
    int pumpsWithInputOff = 0;
    int commandsOpenInPumps = 0;
};

inline uint32_t DrivenRulesHost::TickCount() {
    ++tickReads;
    test_.ticks.Advance(1);
    return test_.ticks.Now();
}

inline int DrivenRulesHost::PumpMessages(int mode) {
    test_.Pump();
    if (mode == 1 && stopAtPump > 0 && --stopAtPump == 0) return 0;
    return 1;
}

}  // namespace gameflow
