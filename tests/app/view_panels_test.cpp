// The view's side panels, status lines, animations, flipping, set-ups, modes and position
// commands, on the real window with the game's own pictures; and the screenshots of the
// even-game start (flipped and not) and of the frames of one move's animation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/core/animation.h"
#include "app/core/clock_text.h"
#include "app/core/record.h"
#include "app/core/setups.h"
#include "app/game_state.h"
#include "app/main_frame.h"
#include "app/record_list.h"
#include "app/view.h"
#include "app/view_animation.h"
#include "platform/ticks.h"
#include "rules/game_globals.h"
#include "rules/position.h"
#include "tests/app/app_fixtures.h"
#include "tests/rules/fixtures.h"

using rulestest::Sq;

namespace {

QString ShotPath(const QString& name) {
    const char* build = std::getenv("SHOGI_BUILD_DIR");
    QDir dir(QString::fromLocal8Bit(build ? build : "."));
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.filePath(QStringLiteral("screenshots/") + name);
}

GamePos EvenGame() {
    GamePos p{};
    uint8_t box[8];
    BuildEvenGame(p, box);
    return p;
}

class ViewPanels : public fixtures::AppTest {
protected:
    void SetUp() override {
        fixtures::AppTest::SetUp();
        fixtures::ClearResources();  // the game's own pictures and clips
    }
    void TearDown() override {
        AnimationPumpHook = nullptr;
        AnimationPauseHook = nullptr;
        RunningClock = nullptr;
        PlayContext = kPlayContextNone;
        fixtures::AppTest::TearDown();
        // Globals outlive the view: the next test's view starts from the program's start state.
        BoardFlipped = 0;
        GameMode = MODE_IDLE;
        SentePlayer = PLAYER_HUMAN;
        GotePlayer = PLAYER_CPU1;
    }

    CSumrekaiView* StartView() {
        Start();
        frame = app->MainFrame();
        return frame ? frame->View() : nullptr;
    }

    // Drives the animations: every pump moves the clock on by one frame.
    void DriveAnimations() {
        AnimationPumpHook = [this] {
            ticks.Advance(kFrameMs);
            ++frames;
            QCoreApplication::processEvents();
            if (onFrame) onFrame();
        };
        AnimationPauseHook = [this] {
            ticks.Advance(1);
            ++pauses;
        };
    }

    std::vector<uint8_t> Picture(CSumrekaiView* v) { return v->ScreenBits; }
    // Where two pictures differ first, for the failure message.
    static std::string FirstDifference(const std::vector<uint8_t>& a,
                                       const std::vector<uint8_t>& b) {
        int n = 0;
        std::ostringstream out;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (a[i] != b[i] && n++ == 0)
                out << "(" << i % PictureWidth << ", " << PictureHeight - 1 - int(i / PictureWidth)
                    << ") " << int(a[i]) << " vs " << int(b[i]);
        if (n == 0) return "none";
        out << ", " << n << " pixels";
        return out.str();
    }
    QImage Image(CSumrekaiView* v) {
        return plat::IndexedToImage(v->ScreenPicture(), v->ViewPalette,
                                    QRect(0, 0, PictureWidth, PictureHeight));
    }
    uint8_t Px(CSumrekaiView* v, int x, int y) {
        return v->ScreenBits[size_t(PictureHeight - 1 - y) * PictureWidth + x];
    }
    // True when any pixel of the rectangle has palette entry `index`.
    bool AnyOf(CSumrekaiView* v, int l, int t, int r, int b, int index) {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x)
                if (Px(v, x, y) == index) return true;
        return false;
    }
    // True when every pixel of the rectangle shows the background.
    bool IsBackground(CSumrekaiView* v, int l, int t, int r, int b) {
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) {
                uint8_t n =
                    v->BackgroundBits[size_t(PictureHeight - 1 - y) * (PictureWidth / 2) + x / 2];
                uint8_t bg = (x & 1) ? (n & 15) : (n >> 4);
                if (Px(v, x, y) != bg) return false;
            }
        return true;
    }
    static std::string Line(int i) { return StatusLabel[i]->text().toStdString(); }
    // Makes a move on the board and records it, as move entry does.
    static int Play(CSumrekaiView* v, Move m) {
        ApplyMove(&m);
        v->RedrawAllCells();
        return v->AppendRecordMove(&m);
    }

    CMainFrame* frame = nullptr;
    plat::ManualTicks ticks{100000};
    int frames = 0;
    int pauses = 0;
    std::function<void()> onFrame;
};

TEST_F(ViewPanels, TheViewStartsOnTheEvenGameWithItsPanels) {
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(CurrentPos, EvenGame());
    EXPECT_EQ(SideToMove, kSenteToMove);
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_STREQ(SenteClock, "00:00:00");
    EXPECT_STREQ(GoteClock, "00:00:00");
    for (uint8_t k : PieceBox) EXPECT_EQ(k, 0);
    // Sente (at the bottom) is to move: its turn glyph is yellow, gote's at the top white.
    EXPECT_TRUE(AnyOf(v, 489, 80, 502, 109, 34));
    EXPECT_FALSE(AnyOf(v, 578, 37, 591, 66, 34));
    EXPECT_TRUE(AnyOf(v, 578, 37, 591, 66, 15));
    // Both player kinds and both clocks are drawn.
    EXPECT_FALSE(IsBackground(v, 502, 80, 543, 105));
    EXPECT_FALSE(IsBackground(v, 537, 41, 578, 66));
    EXPECT_FALSE(IsBackground(v, 545, 80, 587, 92));
    EXPECT_FALSE(IsBackground(v, 493, 54, 535, 66));
    // No last move yet.
    EXPECT_TRUE(IsBackground(v, 520, 108, 593, 133));
    // The pieces stand on their squares: 5九's cell is not bare background.
    EXPECT_FALSE(IsBackground(v, 124 + 38 * 4, 23 + 42 * 8, 124 + 38 * 4 + 36, 23 + 42 * 8 + 40));
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

TEST_F(ViewPanels, UpdateWindowPaintsWhatIsMarkedAtOnce) {
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    frame->show();
    QApplication::processEvents();
    PaintCounter counter;
    v->installEventFilter(&counter);
    const BoardRect r{200, 100, 240, 140};
    v->InvalidateBoardRect(&r);
    EXPECT_EQ(counter.paints, 0);
    v->UpdateWindow();
    EXPECT_EQ(counter.paints, 1);
    v->UpdateWindow();  // nothing marked: nothing painted
    EXPECT_EQ(counter.paints, 1);
    v->removeEventFilter(&counter);
}

TEST_F(ViewPanels, StatusLinesByLeadingDigit) {
    ASSERT_NE(StartView(), nullptr);
    ShowStatusText("0保存中です");
    EXPECT_EQ(Line(0), "保存中です");
    EXPECT_EQ(Line(1), " ");
    EXPECT_EQ(Line(2), " ");
    ShowStatusText("2残り3手です。");
    ShowStatusText("3 12 秒経過");
    EXPECT_EQ(Line(0), "保存中です");
    EXPECT_EQ(Line(1), "残り3手です。");
    EXPECT_EQ(Line(2), " 12 秒経過");
    ShowStatusText("9nothing");
    ShowStatusText("");
    EXPECT_EQ(Line(1), "残り3手です。");
    ShowStatusText("0");
    EXPECT_EQ(Line(0), "");
    EXPECT_EQ(Line(1), " ");
    EXPECT_EQ(Line(2), " ");
}

TEST_F(ViewPanels, TheTurnIndicatorNamesTheSideToMoveOnlyInAGame) {
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    ShowStatusText("1keep");
    SideToMove = kGoteToMove;
    v->DrawTurnIndicator();
    EXPECT_EQ(Line(0), "keep");
    EXPECT_TRUE(AnyOf(v, 578, 37, 591, 66, 34));
    EXPECT_FALSE(AnyOf(v, 489, 80, 502, 109, 34));
    PlayContext = kPlayContextGame;
    v->DrawTurnIndicator();
    EXPECT_EQ(Line(0), "後手番です");
    SideToMove = kSenteToMove;
    v->DrawTurnIndicator();
    EXPECT_EQ(Line(0), "先手番です");
}

TEST_F(ViewPanels, FlippingTwiceGivesThePictureBackAndKeepsTheClockRunning) {
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(1, Play(v, {Sq(7, 7), kPawn, Sq(7, 6), kEmpty}));
    // The sente move shows in the lower half.
    EXPECT_FALSE(IsBackground(v, 520, 108, 593, 133));
    EXPECT_TRUE(IsBackground(v, 561, 17, 592, 30));
    const std::vector<uint8_t> before = Picture(v);
    RunningClock = GoteClock + 7;
    v->FlipBoard();
    EXPECT_EQ(BoardFlipped, -1);
    EXPECT_EQ(RunningClock, GoteClock + 7);
    EXPECT_EQ(SideToMove, kGoteToMove);
    EXPECT_NE(Picture(v), before);
    // Now the same move shows in the upper half, turned, and the lower half is clear.
    EXPECT_TRUE(IsBackground(v, 520, 108, 593, 133));
    EXPECT_FALSE(IsBackground(v, 561, 17, 592, 30));
    // 先手 is at the top now, and sente's pieces too: 5九's king is drawn in the top row.
    EXPECT_FALSE(AnyOf(v, 578, 37, 591, 66, 34));  // gote to move: the lower (gote) glyph
    EXPECT_TRUE(AnyOf(v, 489, 80, 502, 109, 34));
    v->FlipBoard();
    EXPECT_EQ(BoardFlipped, 0);
    EXPECT_TRUE(Picture(v) == before) << FirstDifference(Picture(v), before);
}

TEST_F(ViewPanels, FlippingInAGameWritesTheTurnLineAsTheTurnIndicatorDoes) {
    // Flipping redraws the turn indicator, which in a game names the side to move on line 1.
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    ShowStatusText("1something");
    ShowStatusText("2else");
    v->FlipBoard();
    EXPECT_EQ(Line(0), "something");
    EXPECT_EQ(Line(1), "else");
    PlayContext = kPlayContextGame;
    v->FlipBoard();
    EXPECT_EQ(Line(0), "先手番です");
    EXPECT_EQ(Line(1), " ");
}

TEST_F(ViewPanels, ModesShowAndHideTheListLinesAndPanels) {
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    v->DrawInfoPanel();
    const std::vector<uint8_t> infoPanel = Picture(v);
    auto panelEquals = [&](const std::vector<uint8_t>& pic) {
        for (int y = 142; y < 248; ++y)
            for (int x = 486; x < 594; ++x)
                if (Px(v, x, y) != pic[size_t(PictureHeight - 1 - y) * PictureWidth + x])
                    return false;
        return true;
    };
    v->SetMode(MODE_REPLAY);
    EXPECT_EQ(GameMode, MODE_REPLAY);
    EXPECT_TRUE(v->RecordList->isVisibleTo(v));
    EXPECT_TRUE(StatusLabel[0]->isVisibleTo(v));
    EXPECT_FALSE(panelEquals(infoPanel));  // the button panel
    v->SetMode(MODE_AUTOREPLAY);
    EXPECT_FALSE(panelEquals(infoPanel));  // kept
    v->SetMode(MODE_REPLAY);
    v->SetMode(MODE_EDIT);
    EXPECT_TRUE(panelEquals(infoPanel));
    EXPECT_FALSE(v->RecordList->isVisibleTo(v));
    EXPECT_FALSE(StatusLabel[2]->isVisibleTo(v));
    // From board editing straight to idle: the list and lines stay hidden.
    v->SetMode(MODE_IDLE);
    EXPECT_FALSE(v->RecordList->isVisibleTo(v));
    v->SetMode(MODE_BUSY);
    EXPECT_TRUE(StatusLabel[1]->isVisibleTo(v));
    EXPECT_FALSE(v->RecordList->isVisibleTo(v));
    // Leaving a game gives the close box back.
    v->SetMode(MODE_GAME);
    v->EnableCloseBox(0);
    ShowStatusText("1x");
    v->SetMode(MODE_IDLE);
    EXPECT_EQ(v->CloseAllowed, 1);
    EXPECT_EQ(Line(0), " ");
    v->SetMode(MODE_IDLE);  // in force already: nothing happens
    ShowStatusText("1teach");
    GameMode = MODE_TEACH;
    v->SetMode(MODE_GAME);
    EXPECT_EQ(Line(0), "teach");  // the teaching mode's text stays
}

TEST_F(ViewPanels, TheSetUpCommandsFromTheMenu) {
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(1, Play(v, {Sq(7, 7), kPawn, Sq(7, 6), kEmpty}));

    // The mate-problem set-up asks first; Cancel changes nothing.
    testenv::Boxes().Answer(plat::kCancel);
    EXPECT_TRUE(frame->OnCommand(ID_TSUME_SETUP));
    EXPECT_EQ(testenv::Boxes().Texts().back(), "棋譜がなくなります。");
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(SideToMove, kGoteToMove);

    testenv::Boxes().Answer(plat::kOk);
    EXPECT_TRUE(frame->OnCommand(ID_TSUME_SETUP));
    EXPECT_EQ(GameMode, MODE_EDIT);
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_EQ(RecordPtr[1].move.from, 0);
    EXPECT_EQ(SideToMove, kSenteToMove);
    EXPECT_EQ(CurrentPos.board[Sq(5, 1)], kGoteKing);
    EXPECT_EQ(CurrentPos.hands[HandIndex(kPawn, true)], 18);
    EXPECT_EQ(PieceBox[kKing], 1);
    // The king lies in the piece box, and the box is shown.
    EXPECT_FALSE(IsBackground(v, 6, 210, 60, 250));
    EXPECT_TRUE(IsBackground(v, 6, 250, 114, 290));
    EXPECT_FALSE(v->RecordList->isVisibleTo(v));

    // The exchange of sides turns it: the king goes to 5九 as sente's, the hand to sente.
    EXPECT_TRUE(frame->OnCommand(ID_BOARD_EXCHANGE));  // no move recorded: no question
    EXPECT_EQ(CurrentPos.board[Sq(5, 9)], kSenteKing);
    EXPECT_EQ(CurrentPos.hands[HandIndex(kPawn, false)], 18);
    EXPECT_EQ(GameMode, MODE_EDIT);

    // The even game: no question even with a recorded move.
    ASSERT_EQ(1, Play(v, {Sq(5, 9), kKing, Sq(5, 8), kEmpty}));
    EXPECT_TRUE(frame->OnCommand(ID_BOARD_EVEN));
    EXPECT_EQ(CurrentPos, EvenGame());
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_EQ(SideToMove, kSenteToMove);
    EXPECT_EQ(PieceBox[kKing], 0);
    EXPECT_TRUE(IsBackground(v, 6, 210, 114, 410));  // an empty box

    // Exchanging the even-game start gives it again, sente still to move.
    EXPECT_TRUE(frame->OnCommand(ID_BOARD_EXCHANGE));
    EXPECT_EQ(CurrentPos, EvenGame());
    EXPECT_EQ(SideToMove, kSenteToMove);
}

TEST_F(ViewPanels, UpdateRulesOfThePositionCommands) {
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    auto enabled = [&](int id) {
        CCmdUI ui(id);
        return frame->UpdateCommand(ui);
    };
    struct Row {
        GameModeValue mode;
        PlayerType player;  // of sente, who is to move
        bool setup, exchange, flip;
    };
    const Row rows[] = {
        {MODE_IDLE, PLAYER_HUMAN, true, true, true},
        {MODE_GAME, PLAYER_HUMAN, false, false, true},
        {MODE_GAME, PLAYER_CPU2, false, false, false},
        {MODE_GAME, PLAYER_LINK, false, false, false},
        {MODE_EDIT, PLAYER_CPU1, true, true, true},
        {MODE_TEACH, PLAYER_HUMAN, false, false, false},
        {MODE_BOOK_REGISTER, PLAYER_HUMAN, false, false, false},
        {MODE_BOOK_EDIT, PLAYER_HUMAN, false, false, false},
        {MODE_REPLAY, PLAYER_HUMAN, true, false, false},
        {MODE_BUSY, PLAYER_HUMAN, false, false, false},
        {MODE_AUTOREPLAY, PLAYER_HUMAN, false, false, false},
    };
    SideToMove = kSenteToMove;
    for (const Row& r : rows) {
        GameMode = r.mode;
        SentePlayer = r.player;
        EXPECT_EQ(enabled(ID_BOARD_EVEN), r.setup) << r.mode << " " << r.player;
        EXPECT_EQ(enabled(ID_TSUME_SETUP), r.setup) << r.mode;
        EXPECT_EQ(enabled(ID_BOARD_EXCHANGE), r.exchange) << r.mode;
        EXPECT_EQ(enabled(ID_BOARD_FLIP), r.flip) << r.mode << " " << r.player;
    }
    // Gote to move, played by a person, while sente is the computer.
    GameMode = MODE_GAME;
    SentePlayer = PLAYER_CPU1;
    GotePlayer = PLAYER_HUMAN;
    SideToMove = kGoteToMove;
    EXPECT_TRUE(enabled(ID_BOARD_FLIP));
    // A greyed command does not run.
    EXPECT_FALSE(frame->OnCommand(ID_BOARD_EVEN));
    GameMode = MODE_IDLE;
    SentePlayer = PLAYER_HUMAN;
    GotePlayer = PLAYER_CPU1;
    SideToMove = kSenteToMove;
}

TEST_F(ViewPanels, AnimatedRecordStepsEndAsThePlainSteps) {
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    DriveAnimations();
    // A capture with promotion and a drop of the captured piece.
    const Move moves[] = {
        {Sq(7, 7), kPawn, Sq(7, 6), kEmpty},
        {Sq(3, 3), kGoteBit | kPawn, Sq(3, 4), kEmpty},
        {Sq(8, 8), kPromoteFlag | kBishop, Sq(2, 2), kGoteBit | kBishop},
        {Sq(3, 1), kGoteBit | kSilver, Sq(2, 2), kHorse},
        {0xE2, kBishop, Sq(4, 5), kEmpty},
    };
    for (const Move& m : moves) ASSERT_EQ(1, Play(v, m));
    v->UndoAllMoves();
    const GamePos start = CurrentPos;
    for (int n = 0; n < 5; ++n) {
        const std::vector<uint8_t> before = Picture(v);
        frames = 0;
        ASSERT_EQ(1, v->RedoRecordMove(1));
        EXPECT_GT(frames, 0) << n;
        const GamePos animated = CurrentPos;
        const std::vector<uint8_t> pictureAnimated = Picture(v);
        ASSERT_EQ(1, v->UndoRecordMove(0));
        EXPECT_TRUE(Picture(v) == before) << FirstDifference(Picture(v), before) << n;
        ASSERT_EQ(1, v->RedoRecordMove(0));
        EXPECT_EQ(CurrentPos, animated) << n;
        EXPECT_TRUE(Picture(v) == pictureAnimated)
            << FirstDifference(Picture(v), pictureAnimated) << "move " << n + 1;
    }
    // And back, animated: each step ends as the plain one.
    for (int n = 5; n > 0; --n) {
        const std::vector<uint8_t> before = Picture(v);
        ASSERT_EQ(1, v->UndoRecordMove(1));
        const std::vector<uint8_t> pictureAnimated = Picture(v);
        ASSERT_EQ(1, v->RedoRecordMove(0));
        EXPECT_TRUE(Picture(v) == before) << FirstDifference(Picture(v), before) << n;
        ASSERT_EQ(1, v->UndoRecordMove(0));
        EXPECT_TRUE(Picture(v) == pictureAnimated)
            << FirstDifference(Picture(v), pictureAnimated) << "back to " << n - 1;
    }
    EXPECT_EQ(CurrentPos, start);
    EXPECT_GT(pauses, 0);  // the promotion's turn-over waited
    EXPECT_EQ(v->CloseAllowed, 1);
}

// The frames of one move of the computer's hand: gote's silver takes sente's horse on 2二, the
// hand carrying the horse into gote's hand first, then the silver to 2二.
TEST_F(ViewPanels, ScreenshotsOfTheStartFlippedAndNotAndOfOneMovesFrames) {
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    frame->show();
    QApplication::processEvents();
    ASSERT_TRUE(frame->grab().toImage().save(ShotPath("even_game.png")));
    // The side box at four times its size, to read its glyphs.
    ASSERT_TRUE(
        Image(v).copy(480, 10, 120, 130).scaled(480, 520).save(ShotPath("side_box_4x.png")));
    v->FlipBoard();
    QApplication::processEvents();
    ASSERT_TRUE(frame->grab().toImage().save(ShotPath("even_game_flipped.png")));
    v->FlipBoard();

    // Up to the position before 2二同銀: ▲7六歩 △3四歩 ▲2二角成.
    ASSERT_EQ(1, Play(v, {Sq(7, 7), kPawn, Sq(7, 6), kEmpty}));
    ASSERT_EQ(1, Play(v, {Sq(3, 3), kGoteBit | kPawn, Sq(3, 4), kEmpty}));
    ASSERT_EQ(1, Play(v, {Sq(8, 8), kPromoteFlag | kBishop, Sq(2, 2), kGoteBit | kBishop}));
    v->RedrawAllCells();
    const Move reply{Sq(3, 1), kGoteBit | kSilver, Sq(2, 2), kHorse};

    // The plain result, for comparison.
    const GamePos before = CurrentPos;
    const std::vector<uint8_t> pictureBefore = Picture(v);
    ApplyMove(&reply);
    for (int code : {int(Sq(3, 1)), int(Sq(2, 2)), 0xF2}) v->RedrawCell(code);
    const std::vector<uint8_t> plain = Picture(v);
    CurrentPos = before;
    v->RedrawAllCells();
    ASSERT_TRUE(Picture(v) == pictureBefore) << FirstDifference(Picture(v), pictureBefore);

    std::vector<QImage> shots;
    DriveAnimations();
    onFrame = [&] {
        if (frames % 6 == 1) shots.push_back(Image(v));
    };
    v->AnimateMove(&reply);
    onFrame = nullptr;
    shots.push_back(Image(v));
    EXPECT_EQ(CurrentPos.board[Sq(2, 2)], kGoteBit | kSilver);
    EXPECT_EQ(CurrentPos.hands[HandIndex(kBishop, true)], 1);
    EXPECT_TRUE(Picture(v) == plain) << FirstDifference(Picture(v), plain);
    ASSERT_GE(shots.size(), 4u);

    // A contact sheet: the frames in rows of four, at their own size.
    const int cols = 4, rows = int(shots.size() + cols - 1) / cols;
    QImage sheet(cols * PictureWidth, rows * PictureHeight, QImage::Format_RGB32);
    sheet.fill(Qt::darkGray);
    QPainter p(&sheet);
    for (size_t i = 0; i < shots.size(); ++i)
        p.drawImage(int(i % cols) * PictureWidth, int(i / cols) * PictureHeight, shots[i]);
    p.end();
    ASSERT_TRUE(sheet.save(ShotPath("move_animation_frames.png")));
    // Four frames at their own size: to the horse, carrying it away, back for the silver, and
    // the silver on its way to 2二.
    QImage four(2 * PictureWidth, 2 * PictureHeight, QImage::Format_RGB32);
    QPainter z(&four);
    for (int i = 0; i < 4; ++i)
        z.drawImage((i % 2) * PictureWidth, (i / 2) * PictureHeight,
                    shots[(shots.size() - 1) * (2 * i + 1) / 8]);
    z.end();
    ASSERT_TRUE(four.save(ShotPath("move_animation_four_frames.png")));
}

}  // namespace
