// The view's timer on the real window: seconds counted onto the running clock with the
// remainder carried, time under a held clock left out, the byoyomi of either side with its
// count, calls and loss (a lifted piece put back first), and a take-back that runs meanwhile.
#include <gtest/gtest.h>

#include <QLabel>
#include <string>
#include <vector>

#include "app/core/clock_text.h"
#include "app/core/record.h"
#include "app/game_state.h"
#include "app/link_hooks.h"
#include "app/main_frame.h"
#include "app/view.h"
#include "app/voice.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/ticks.h"
#include "rules/game_globals.h"
#include "rules/position.h"
#include "tests/app/app_fixtures.h"

namespace {

constexpr int kStepMs = 10;  // the timer's period

class Clocks : public fixtures::AppTest {
protected:
    void SetUp() override {
        fixtures::AppTest::SetUp();
        fixtures::ClearResources();  // the game's own pictures, with the fake clips below
        // Clip c is 20 + c samples of the value c + 1: a played sound names its first clip.
        for (int code = 0; code <= 63; ++code)
            if (code != 44)
                plat::OverrideResource("WAVE", std::to_string(code + 101),
                                       fixtures::Wave(20 + size_t(code), uint8_t(code + 1)));
        plat::SetSoundBackend(&sound);
        Start();
        view = app->MainFrame() ? app->MainFrame()->View() : nullptr;
        ASSERT_NE(view, nullptr);
        app->Sound = 1;
        sound.played.clear();
        // Waits for a voice pump the timer as the real pump does.
        VoicePumpHook = [this] {
            ticks.Advance(kStepMs);
            view->OnTimer(1);
        };
    }
    void TearDown() override {
        VoicePumpHook = nullptr;
        fixtures::AppTest::TearDown();
        plat::SetSoundBackend(nullptr);
        RunningClock = nullptr;
        PlayContext = kPlayContextNone;
        SentePlayer = PLAYER_HUMAN;
        GotePlayer = PLAYER_CPU1;
        SenteByoyomi = GoteByoyomi = 0;
        SideToMove = kSenteToMove;
        GameMode = MODE_IDLE;
        TakeBackLatch = 1;
        DragActive = 0;
        InputMove = Move{0, 0xFF, 0, 0};
        MoveSeconds = MoveSecondsSeen = 0;
        MateInPlay = 0;
        MateTimeLeft = 0;
    }

    // Makes a move on the board and records it, as move entry does.
    void Play(Move m) {
        ApplyMove(&m);
        view->RedrawAllCells();
        view->AppendRecordMove(&m);
    }
    // A game in progress, `moves` recorded, and the turn of the side to move begun as the turn
    // loop begins it.
    void StartGame(int moves) {
        view->SetMode(MODE_GAME);
        PlayContext = kPlayContextGame;
        if (moves >= 1) Play(Move{83, kPawn, 73, kNoCapture});             // ▲７六歩
        if (moves >= 2) Play(Move{47, kGoteBit | kPawn, 57, kNoCapture});  // △３四歩
        BeginTurn();
    }
    void BeginTurn() {
        const int side = SideIndex(SideToMove);
        ClockBase[side] = ticks.Now();
        ClockLastTick = ticks.Now();
        RunningClock = (side ? GoteClock : SenteClock) + 7;
        MoveSeconds = MoveSecondsSeen = 0;
        lastLine = StatusLabel[2]->text().toStdString();
    }
    // `ms` of timer runs, 10 ms apart; every new text of status line 3 is kept.
    void Run(int ms) {
        for (int t = 0; t < ms; t += kStepMs) {
            ticks.Advance(kStepMs);
            view->OnTimer(1);
            const std::string line = StatusLabel[2]->text().toStdString();
            if (line != lastLine) lines.push_back(lastLine = line);
        }
    }
    // The first clip of every sound played.
    std::vector<int> Voices() const {
        std::vector<int> codes;
        for (const auto& image : sound.played)
            codes.push_back(image.size() > 44 ? image[44] - 1 : -1);
        return codes;
    }
    // The board's column of the picture, the hands that reach into it included.
    std::vector<uint8_t> BoardColumn() const {
        std::vector<uint8_t> px;
        for (int row = 0; row < PictureHeight; ++row)
            for (int x = 123; x < 466; ++x)
                px.push_back(view->ScreenBits[size_t(row) * PictureWidth + x]);
        return px;
    }
    static std::vector<std::string> CountTo(int last) {
        std::vector<std::string> texts;
        for (int s = 1; s <= last; ++s) texts.push_back(std::to_string(s) + " 秒経過");
        return texts;
    }

    plat::ManualTicks ticks{100000};
    plat::RecordingSound sound;
    CSumrekaiView* view = nullptr;
    std::vector<std::string> lines;
    std::string lastLine;
};

TEST_F(Clocks, WholeSecondsGoOntoTheRunningClockWithTheRemainderCarried) {
    StartGame(0);
    struct Step {
        int advance;
        const char* sente;
        int moveSeconds;
    } steps[] = {
        {999, "00:00:00", 0}, {1, "00:00:01", 1}, {2250, "00:00:03", 3},
        {749, "00:00:03", 3}, {1, "00:00:04", 4}, {3600 * 1000, "01:00:04", 3604},
    };
    int counted = 0;
    for (const Step& s : steps) {
        const std::vector<uint8_t> before = view->ScreenBits;
        ticks.Advance(uint32_t(s.advance));
        view->OnTimer(1);
        EXPECT_STREQ(SenteClock, s.sente) << "after " << s.advance;
        EXPECT_EQ(MoveSeconds, s.moveSeconds);
        // The clocks are drawn again when a second was counted.
        EXPECT_EQ(before != view->ScreenBits, s.moveSeconds != counted) << "after " << s.advance;
        counted = s.moveSeconds;
    }
    EXPECT_STREQ(GoteClock, "00:00:00");
}

TEST_F(Clocks, TimeWhileTheClockIsHeldIsNeverCounted) {
    StartGame(0);
    Run(2500);
    EXPECT_STREQ(SenteClock, "00:00:02");
    {
        ClockHold prompt;  // a promotion question answered after 8 seconds
        Run(8000);
        EXPECT_STREQ(SenteClock, "00:00:02");
    }
    Run(1000);
    EXPECT_STREQ(SenteClock, "00:00:03");  // 2.5 s before it, 1 s after it
    EXPECT_EQ(MoveSeconds, 3);
    // The other side's base followed too: its turn counts from when it begins.
    SideToMove = kGoteToMove;
    BeginTurn();
    Run(1500);
    EXPECT_STREQ(GoteClock, "00:00:01");
}

// The link receiver's step comes first in every run, whether a clock runs or not.
int receiverSteps = 0;
TEST_F(Clocks, EveryRunStartsWithTheLinkReceiver) {
    LinkTimerReceiveHook = [](CSumrekaiView&) { ++receiverSteps; };
    receiverSteps = 0;
    Run(5 * kStepMs);
    StartGame(0);
    Run(5 * kStepMs);
    LinkTimerReceiveHook = nullptr;
    EXPECT_EQ(receiverSteps, 10);
}

// The mate search's budget counts timer runs, while a clock runs and the search is on.
TEST_F(Clocks, TheMateBudgetCountsTimerRunsDownToZero) {
    GotePlayer = PLAYER_CPU2;
    StartGame(1);  // the computer's turn
    MateTimeLeft = 3;
    MateInPlay = 0;
    Run(5 * kStepMs);
    EXPECT_EQ(MateTimeLeft, 3);
    MateInPlay = 1;
    Run(2 * kStepMs);
    EXPECT_EQ(MateTimeLeft, 1);
    Run(5 * kStepMs);
    EXPECT_EQ(MateTimeLeft, 0);
    MateTimeLeft = 2;
    RunningClock = nullptr;  // the clocks stand: the run ends before the budget
    Run(5 * kStepMs);
    EXPECT_EQ(MateTimeLeft, 2);
}

struct ByoyomiCase {
    const char* name;
    SideWord human;  // the person's side; the other side is the computer
    bool senteByoyomi;
    bool goteByoyomi;
    bool computerToMove;  // the computer's turn instead of the person's
    bool gameOver;        // the game has ended: the clocks stand
    int lift;             // what the person holds when time runs out: a square, a drop code, 0
    const char* result;   // the result box, or null
};
void PrintTo(const ByoyomiCase& c, std::ostream* os) {
    *os << c.name;
}

class Byoyomi : public Clocks, public testing::WithParamInterface<ByoyomiCase> {};

TEST_P(Byoyomi, CountsCallsAndEndsTheGameAtThirtySeconds) {
    const ByoyomiCase& c = GetParam();
    SentePlayer = c.human == kSenteToMove ? PLAYER_HUMAN : PLAYER_CPU1;
    GotePlayer = c.human == kGoteToMove ? PLAYER_HUMAN : PLAYER_CPU1;
    SenteByoyomi = c.senteByoyomi;
    GoteByoyomi = c.goteByoyomi;
    if (c.lift == 0xF7) CurrentPos.hands[HandIndex(kPawn, true)] = 1;
    // The moves before: the side to move is the person's, or the computer's.
    const bool senteToMove = (c.human == kSenteToMove) != c.computerToMove;
    StartGame(senteToMove ? 2 : 1);
    if (c.gameOver) RunningClock = nullptr;
    const GamePos position = CurrentPos;
    const std::vector<uint8_t> board = BoardColumn();

    // The lifted piece as a drag leaves it: taken off its cell, the hand drawn over the board.
    if (c.lift) {
        const bool fromHand = IsDropCode(c.lift);
        const uint8_t piece = fromHand ? kPawn : CurrentPos.board[c.lift];
        InputMove = Move{uint8_t(c.lift), piece, 0, 0};
        if (fromHand)
            --CurrentPos.hands[HandIndex(kPawn, true)];
        else
            CurrentPos.board[c.lift] = kEmpty;
        view->RedrawCell(c.lift);
        DragActive = 1;
        if (c.human == kSenteToMove)
            view->DrawHeldPieceBottom(300, 250, piece);
        else
            view->DrawHeldPieceTop(300, 150, piece | kGoteBit);
        ASSERT_NE(BoardColumn(), board);
    }

    struct During {
        int closeAllowed = -1, inputEnabled = -1, dragActive = -1;
        GamePos position{};
        std::string line3;
    } during;
    if (c.result)
        testenv::Boxes().AnswerWith([&](const plat::MessageBoxRequest&) {
            during = {view->CloseAllowed, InputEnabled, DragActive, CurrentPos,
                      StatusLabel[2]->text().toStdString()};
            return plat::kOk;
        });
    Run(40 * 1000);

    const char* runningText = senteToMove ? SenteClock : GoteClock;
    if (c.result) {
        std::vector<std::string> count = CountTo(29);
        count.push_back(" ");  // the mode's change blanks it
        EXPECT_EQ(lines, count);
        EXPECT_EQ(during.line3, "30 秒経過");
        EXPECT_EQ(Voices(), (std::vector<int>{22, 23, 24, 18, 19, 20, 21, 41}));
        ASSERT_EQ(testenv::Boxes().Shown().size(), 1u);
        EXPECT_EQ(testenv::Boxes().Shown()[0].text, c.result);
        // Announced with the close box grey and input off, the piece already back.
        EXPECT_EQ(during.closeAllowed, 0);
        EXPECT_EQ(during.inputEnabled, 0);
        EXPECT_EQ(during.dragActive, 0);
        EXPECT_EQ(during.position, position);
        EXPECT_EQ(BoardColumn(), board);
        EXPECT_EQ(InputMove.piece, 0xFF);
        EXPECT_EQ(RunningClock, nullptr);
        EXPECT_EQ(GameMode, MODE_IDLE);
        EXPECT_EQ(view->CloseAllowed, 1);
        EXPECT_EQ(InputEnabled, 1);
        EXPECT_STREQ(runningText, "00:00:30");
    } else {
        EXPECT_TRUE(lines.empty()) << lines.front();
        EXPECT_TRUE(Voices().empty());
        EXPECT_TRUE(testenv::Boxes().Shown().empty());
        EXPECT_EQ(GameMode, MODE_GAME);
        EXPECT_STREQ(runningText, c.gameOver ? "00:00:00" : "00:00:40");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sides, Byoyomi,
    testing::Values(
        ByoyomiCase{"SenteHoldingABoardPiece", kSenteToMove, true, false, false, false, 92,
                    "2手にて後手の勝ち"},
        ByoyomiCase{"GoteHoldingAHandPiece", kGoteToMove, false, true, false, false, 0xF7,
                    "1手にて先手の勝ち"},
        ByoyomiCase{"SenteHoldingNothing", kSenteToMove, true, true, false, false, 0,
                    "2手にて後手の勝ち"},
        // Only the setting of the side to move counts.
        ByoyomiCase{"OffForTheSideToMove", kSenteToMove, false, true, false, false, 0, nullptr},
        ByoyomiCase{"AComputerToMove", kGoteToMove, true, true, true, false, 0, nullptr},
        ByoyomiCase{"AfterTheGame", kSenteToMove, true, true, false, true, 0, nullptr}),
    [](const testing::TestParamInfo<ByoyomiCase>& row) { return std::string(row.param.name); });

// A take-back turns the side to move twice while the person's clock runs on: the seconds are
// counted once, on that clock, and the byoyomi waits until the take-back is over.
TEST_F(Clocks, ATakeBackUnderByoyomiCountsOnceAndLosesNothing) {
    SentePlayer = GotePlayer = PLAYER_HUMAN;
    SenteByoyomi = GoteByoyomi = 1;
    StartGame(2);
    ClockBase[1] = ticks.Now() - 60 * 1000;  // gote's base from its own turn, a minute back
    Run(28 * 1000);
    ASSERT_EQ(lines.back(), "28 秒経過");

    TakeBackLatch = 0;
    SideToMove = kGoteToMove;  // the first ply taken back
    Run(3000);
    SideToMove = kSenteToMove;  // the second
    Run(1000);
    EXPECT_STREQ(SenteClock, "00:00:32");
    EXPECT_STREQ(GoteClock, "00:00:00");
    EXPECT_EQ(MoveSeconds, 32);
    EXPECT_EQ(lines.back(), "28 秒経過");
    EXPECT_TRUE(testenv::Boxes().Shown().empty());
    EXPECT_EQ(GameMode, MODE_GAME);

    // Done: the person has 7 of the 30 seconds left.
    MoveSeconds = MoveSecondsSeen = 23;
    TakeBackLatch = 1;
    sound.played.clear();
    Run(1000);
    EXPECT_EQ(lines.back(), "24 秒経過");
    EXPECT_EQ(Voices(), std::vector<int>{24});
}

}  // namespace
