// The mouse on the real window: moves entered by dragging pieces in a game, refused moves and
// the pieces going back, the forbidden zone of the drawn hand, drags ended by a command, board
// editing with the piece box, the replay panel's buttons and runs, the right-click menu, the
// double click, and a whole game against the computer played with the mouse.
//
// Mouse events are sent to the view as the window system sends them (press, moves with the
// button held, release; a double click as press, release, double click, release) at the centres
// of squares and hand slots. The tick count is driven: every pump of an animation, of the voice
// wait, of the replay's fast run and of the computer's search moves it on and runs the view's
// timer once. Message boxes are scripted; every voice clip is a run of its own sample value, so
// that what was played can be read back clip by clip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/command_ids.h"
#include "app/core/animation.h"
#include "app/core/record.h"
#include "app/dialogs/players_dlg.h"
#include "app/game_hooks.h"
#include "app/game_state.h"
#include "app/main_frame.h"
#include "app/mouse_hooks.h"
#include "app/panel_buttons.h"
#include "app/record_list.h"
#include "app/resource_ids.h"
#include "app/view.h"
#include "app/view_animation.h"
#include "app/voice.h"
#include "book/book.h"
#include "platform/resources.h"
#include "platform/sound.h"
#include "platform/text_sjis.h"
#include "platform/ticks.h"
#include "rules/engine_copy.h"
#include "rules/game_globals.h"
#include "rules/host.h"
#include "rules/move_rules.h"
#include "rules/position.h"
#include "tests/app/app_fixtures.h"
#include "tests/app/game_fixture.h"
#include "tests/app/mouse_events.h"
#include "tests/rules/fixtures.h"

using rulestest::Sq;

namespace {

// A composed sentence (a move's or a result's announcement) among the clips played.
constexpr int kSentence = -1;
// The samples of one voice clip in these tests.
constexpr int kClipSamples = 20;

class MouseInput : public gameflow::GameFlow {
protected:
    void SetUp() override {
        gameflow::GameFlow::SetUp();
        // Every clip its own sample value: code c plays samples of value c + 1.
        for (int code = 0; code <= 100; ++code)
            plat::OverrideResource(kResWave, std::to_string(res::VoiceResource(code)),
                                   fixtures::Wave(kClipSamples, uint8_t(code + 1)));
        ReplayPumpHook = [this] { Pump(); };
    }
    void TearDown() override {
        ReplayPumpHook = nullptr;
        gameflow::GameFlow::TearDown();
        BoardFlipped = 0;
        DragActive = 0;
        InputEnabled = 1;
        EditPiece = 0xFF;
    }

    CSumrekaiView* StartWindow() { return StartGameWindow(); }

    // The players command, with the player dialog answered: the radio of each side, then OK.
    void StartGame(int sente, int gote) {
        AnswerPlayers({sente, gote});
        ASSERT_TRUE(f->OnCommand(ID_GAME_PLAYERS));
    }

    // A game between two persons on `pos` with `side` to move, without the player dialog.
    void PlayOn(const GamePos& pos, SideWord side = kSenteToMove) {
        SentePlayer = PLAYER_HUMAN;
        GotePlayer = PLAYER_HUMAN;
        CurrentPos = pos;
        SideToMove = side;
        v->RedrawAllCells();
        v->SetMode(MODE_GAME);
        PlayContext = kPlayContextGame;
    }

    // --- The mouse on this view, in picture coordinates (the shared test mouse).
    void Send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
        mousetest::Send(v, type, p, button, held);
    }
    void Press(QPoint p, Qt::MouseButton b = Qt::LeftButton) { mousetest::Press(v, p, b); }
    void MoveTo(QPoint p) { mousetest::MoveTo(v, p); }
    void Release(QPoint p) { mousetest::Release(v, p); }
    void Click(QPoint p) { mousetest::Click(v, p); }
    void DoubleClick(QPoint p) {
        Press(p);
        Release(p);
        Send(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
        Release(p);
    }
    void Drag(QPoint from, QPoint to) { mousetest::Drag(v, from, to); }
    static QPoint At(int code) { return mousetest::At(code); }
    // A move of the side to move entered with the mouse; a promotion that may be chosen is
    // answered as the move says.
    void DragMove(const Move& m) {
        const bool gote = SideToMove != kSenteToMove;
        if (!IsDropCode(m.from)) {
            const Piece p = WithoutPromoteFlag(m.piece);
            const int rule =
                gote ? GotePromotionRule(m.from, m.to, p) : SentePromotionRule(m.from, m.to, p);
            if (rule == 1) testenv::Boxes().Answer(PromotesNow(m.piece) ? plat::kYes : plat::kNo);
        }
        Drag(At(m.from), At(m.to));
    }

    // --- What was heard: each played image as the clip it is, or kSentence.
    std::vector<int> Voices(size_t from = 0) const {
        std::vector<int> out;
        for (size_t i = from; i < sound.played.size(); ++i) {
            const std::vector<uint8_t>& w = sound.played[i];
            const bool single = w.size() == 44 + kClipSamples;
            out.push_back(single ? int(w[44]) - 1 : kSentence);
        }
        return out;
    }

    std::string Notation(int n) const { return plat::SjisToUtf8(RecordPtr[n].notation); }
    bool CursorShownAndMouseFree() const {
        return QApplication::overrideCursor() == nullptr && QWidget::mouseGrabber() == nullptr;
    }
    uint8_t Px(int x, int y) const {
        return v->ScreenBits[size_t(PictureHeight - 1 - y) * PictureWidth + x];
    }
    std::vector<uint8_t> Area(int l, int t, int r, int b) const {
        std::vector<uint8_t> out;
        for (int y = t; y < b; ++y)
            for (int x = l; x < r; ++x) out.push_back(Px(x, y));
        return out;
    }
};

Hands SenteHolds(int kind, int n = 1) {
    Hands h{};
    h[HandIndex(kind, false)] = uint8_t(n);
    return h;
}

// ---------------------------------------------------------------------------------------------
// Moves in a game.

TEST_F(MouseInput, TwoPersonsPlayAnOpeningWithAPromotingCaptureAndARecapture) {
    ASSERT_NE(StartWindow(), nullptr);
    StartGame(0, 0);
    ASSERT_EQ(GameMode, MODE_GAME);
    ASSERT_EQ(GotePlayer, PLAYER_HUMAN);

    struct Step {
        Move drag;  // the promotion bit: answer Yes to the question
        const char* notation;
        Piece standing;  // on the destination afterwards
        std::vector<int> voices;
    };
    const Step steps[] = {
        {{Sq(7, 7), kPawn, Sq(7, 6), kEmpty}, "▲７六歩", kPawn, {61, kSentence}},
        {{Sq(3, 3), GotePiece(kPawn), Sq(3, 4), kEmpty},
         "△３四歩",
         GotePiece(kPawn),
         {61, kSentence}},
        {{Sq(8, 8), kBishop | kPromoteFlag, Sq(2, 2), GotePiece(kBishop)},
         "▲２二角成",
         kHorse,
         {62, 61, kSentence}},
        {{Sq(3, 1), GotePiece(kSilver), Sq(2, 2), kHorse},
         "△同　銀",
         GotePiece(kSilver),
         {62, 61, kSentence}},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.notation);
        const size_t heard = sound.played.size();
        if (PromotesNow(s.drag.piece)) testenv::Boxes().Answer(plat::kYes);
        Drag(At(s.drag.from), At(s.drag.to));
        ++n;
        ASSERT_EQ(MoveNumber, n);
        EXPECT_EQ(RecordPtr[n].move, s.drag);
        EXPECT_EQ(Notation(n), s.notation);
        EXPECT_EQ(v->RecordList->count(), n);
        EXPECT_EQ(CurrentPos.board[s.drag.to], s.standing);
        EXPECT_EQ(CurrentPos.board[s.drag.from], kEmpty);
        EXPECT_EQ(Voices(heard), s.voices);
        EXPECT_EQ(SideToMove, n % 2 ? kGoteToMove : kSenteToMove);
        // The clock of the next person runs; the board takes the next press.
        EXPECT_EQ(RunningClock, (n % 2 ? GoteClock : SenteClock) + 7);
        EXPECT_EQ(InputEnabled, 1);
        EXPECT_EQ(v->CloseAllowed, 1);
        EXPECT_TRUE(CursorShownAndMouseFree());
    }
    EXPECT_EQ(CurrentPos.hands[HandIndex(kBishop, false)], 1) << "sente took the bishop";
    EXPECT_EQ(CurrentPos.hands[HandIndex(kBishop, true)], 1) << "gote took the horse";
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"成りますか？"});
}

TEST_F(MouseInput, AgainstTheComputerEachReleaseReturnsWithItsAnswerMade) {
    ASSERT_NE(StartWindow(), nullptr);
    StartGame(0, 1);
    ASSERT_EQ(GameMode, MODE_GAME);
    ASSERT_EQ(MoveNumber, 0) << "sente, the person, moves first";
    const Move mine[] = {{Sq(7, 7), kPawn, Sq(7, 6), kEmpty}, {Sq(2, 7), kPawn, Sq(2, 6), kEmpty}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Drag(At(mine[i].from), At(mine[i].to));
        ASSERT_EQ(MoveNumber, 2 * i + 2) << "the person's move and the computer's";
        EXPECT_EQ(RecordPtr[2 * i + 1].move, mine[i]);
        // The reply was a legal move of gote in the position it was made in.
        const Move reply = RecordPtr[2 * i + 2].move;
        const GamePos after = CurrentPos;
        UndoMove(&reply);
        EXPECT_EQ(ReceivedMoveFault(true, &reply), 0);
        CurrentPos = after;
        EXPECT_EQ(SideToMove, kSenteToMove);
        EXPECT_EQ(GameMode, MODE_GAME);
        EXPECT_EQ(InputEnabled, 1);
        EXPECT_EQ(v->CloseAllowed, 1);
        EXPECT_EQ(TakeBackAllowed, 1);
    }
}

struct RefusedCase {
    const char* name;
    const char* diagram;
    Hands hands;
    Move drag;  // from, piece (unused), to
    int voice;
};

// The kings stand out of the way: gote's on 1一, sente's on 5九.
const char* const kQuietBoard =
    ". . . . . . . . k\n"
    ". . . . . . . . .\n"
    ". . . . . . . . .\n"
    ". . . . P . . . .\n"
    ". . . . . . . . .\n"
    ". . . . . . . . .\n"
    ". . . . . . . . .\n"
    ". . . . . . . . .\n"
    ". . . . K . . . .\n";

TEST_F(MouseInput, RefusedMovesPutThePieceBackAndNameTheFault) {
    ASSERT_NE(StartWindow(), nullptr);
    const RefusedCase cases[] = {
        {"a second pawn on the file",
         kQuietBoard,
         SenteHolds(kPawn),
         {DropCode(kPawn, false), kPawn, Sq(5, 7), 0},
         kVoiceTwoPawns},
        {"a pawn dropped on the last rank",
         kQuietBoard,
         SenteHolds(kPawn),
         {DropCode(kPawn, false), kPawn, Sq(4, 1), 0},
         kVoiceDeadPiece},
        {"a drop on an occupied square",
         kQuietBoard,
         SenteHolds(kGold),
         {DropCode(kGold, false), kGold, Sq(5, 4), 0},
         kVoiceCannotGoThere},
        {"a piece where it cannot go",
         kQuietBoard,
         {},
         {Sq(5, 4), kPawn, Sq(4, 3), 0},
         kVoiceCannotGoThere},
        {"the own king left in check",
         ". . . . r . . . k\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . G . . . .\n"
         ". . . . K . . . .\n",
         {},
         {Sq(5, 8), kGold, Sq(4, 8), 0},
         kVoiceKingLeftInCheck},
        {"a pawn drop that mates",
         ". . . . . . . l k\n"
         ". . . . . . . . .\n"
         ". . . . . . . G .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . K . . . .\n",
         SenteHolds(kPawn),
         {DropCode(kPawn, false), kPawn, Sq(1, 2), 0},
         kVoicePawnDropMate},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayOn(rulestest::ParseDiagram(c.diagram));
        CurrentPos.hands = c.hands;
        v->RedrawAllCells();
        const GamePos before = CurrentPos;
        const size_t heard = sound.played.size();
        Drag(At(c.drag.from), At(c.drag.to));
        EXPECT_EQ(CurrentPos, before) << "the piece or the hand count is back";
        EXPECT_EQ(MoveNumber, 0) << "nothing recorded";
        EXPECT_EQ(SideToMove, kSenteToMove);
        EXPECT_EQ(Voices(heard), std::vector<int>{c.voice});
        EXPECT_EQ(DragActive, 0);
        EXPECT_TRUE(CursorShownAndMouseFree());
        v->SetMode(MODE_IDLE);
    }
}

TEST_F(MouseInput, ReleasesThatMakeNoMoveSayNothing) {
    ASSERT_NE(StartWindow(), nullptr);
    GamePos pos = rulestest::ParseDiagram(kQuietBoard);
    pos.board[Sq(2, 4)] = kSilver;  // may promote on 2三
    pos.hands = SenteHolds(kGold);
    struct Case {
        const char* name;
        int from;
        QPoint to;
        bool cancelQuestion;
    };
    const Case cases[] = {
        {"on the square of origin", Sq(5, 4), At(Sq(5, 4)), false},
        {"on the own hand", Sq(5, 4), At(DropCode(kPawn, false)), false},
        {"off the board", Sq(5, 4), QPoint(475, 100), false},
        {"a hand piece off the board", DropCode(kGold, false), QPoint(475, 100), false},
        {"Cancel at the promotion question", Sq(2, 4), At(Sq(2, 3)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayOn(pos);
        const size_t heard = sound.played.size();
        if (c.cancelQuestion) testenv::Boxes().Answer(plat::kCancel);
        Drag(At(c.from), c.to);
        EXPECT_EQ(CurrentPos, pos);
        EXPECT_EQ(MoveNumber, 0);
        EXPECT_TRUE(Voices(heard).empty());
        EXPECT_TRUE(CursorShownAndMouseFree());
        v->SetMode(MODE_IDLE);
    }
}

TEST_F(MouseInput, APressLiftsOnlyAPieceOfThePersonToMove) {
    ASSERT_NE(StartWindow(), nullptr);
    GamePos pos = rulestest::EvenStartPos();
    pos.hands[HandIndex(kRook, true)] = 1;
    struct Case {
        const char* name;
        QPoint at;
        bool lifts;
    };
    const Case cases[] = {
        {"an own piece", At(Sq(7, 7)), true},
        {"an empty square", At(Sq(5, 5)), false},
        {"the opponent's piece", At(Sq(3, 3)), false},
        {"the opponent's hand", At(DropCode(kRook, true)), false},
        {"the empty own hand", At(DropCode(kPawn, false)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayOn(pos);
        Press(c.at);
        // The drag runs either way: the cursor hidden, the mouse held, a hand drawn.
        EXPECT_EQ(DragActive, 1);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BlankCursor);
        EXPECT_EQ(QWidget::mouseGrabber(), v);
        EXPECT_EQ(InputMove.piece != 0xFF, c.lifts);
        EXPECT_EQ(CurrentPos == pos, !c.lifts);
        MoveTo(QPoint(300, 250));
        EXPECT_EQ(HeldHandPoint, (AnimPoint{300, 250})) << "the hand follows the mouse";
        Release(QPoint(475, 100));
        EXPECT_EQ(CurrentPos, pos);
        EXPECT_TRUE(CursorShownAndMouseFree());
        v->SetMode(MODE_IDLE);
    }
    // While the computer is to move a press starts nothing.
    GotePlayer = PLAYER_CPU1;
    SentePlayer = PLAYER_HUMAN;
    SideToMove = kGoteToMove;
    v->SetMode(MODE_GAME);
    Press(At(Sq(3, 3)));
    EXPECT_EQ(DragActive, 0);
    Release(At(Sq(3, 4)));
    EXPECT_EQ(MoveNumber, 0);
}

// ---------------------------------------------------------------------------------------------
// The forbidden zone.

TEST_F(MouseInput, TheHandIsPushedOutOfTheZoneAndNeverDrawnThere) {
    ASSERT_NE(StartWindow(), nullptr);
    PlayOn(rulestest::EvenStartPos());
    // A press in the zone starts no drag.
    Press(QPoint(60, 300));
    EXPECT_EQ(DragActive, 0);
    Release(QPoint(60, 300));

    const std::vector<uint8_t> zoneBefore = Area(16, 200, 110, 390);
    Press(At(Sq(7, 7)));
    MoveTo(QPoint(300, 100));
    EXPECT_EQ(v->DragShownPoint, (DragPoint{300, 100}));
    // From the right and above the limit (111, sente shown at the bottom): to the corner.
    MoveTo(QPoint(60, 300));
    EXPECT_EQ(v->DragShownPoint, (DragPoint{130, 111}));
    EXPECT_EQ(HeldHandPoint, (AnimPoint{130, 111}));
    EXPECT_EQ(Area(16, 200, 110, 390), zoneBefore) << "nothing drawn at the zone's point";
    // From the right below the limit: along the zone's edge.
    MoveTo(QPoint(200, 300));
    MoveTo(QPoint(100, 380));
    EXPECT_EQ(v->DragShownPoint, (DragPoint{130, 380}));
    Release(QPoint(100, 380));
    EXPECT_EQ(CurrentPos, rulestest::EvenStartPos());

    // With gote to move, shown at the top, the hand may reach down to 172.
    v->SetMode(MODE_IDLE);
    PlayOn(rulestest::EvenStartPos(), kGoteToMove);
    Press(At(Sq(3, 3)));
    MoveTo(QPoint(60, 150));
    EXPECT_EQ(v->DragShownPoint, (DragPoint{60, 150}));
    MoveTo(QPoint(60, 250));
    EXPECT_EQ(v->DragShownPoint, (DragPoint{60, 172}));
    Release(QPoint(60, 250));
}

// ---------------------------------------------------------------------------------------------
// Drags that end without a release.

TEST_F(MouseInput, ACommandDuringADragPutsTheLiftedPieceBackFirst) {
    ASSERT_NE(StartWindow(), nullptr);
    GamePos pos = rulestest::EvenStartPos();
    pos.hands = SenteHolds(kPawn, 2);
    for (int from : {int(Sq(7, 7)), int(DropCode(kPawn, false))}) {
        SCOPED_TRACE(from);
        PlayOn(pos);
        Press(At(from));
        MoveTo(QPoint(300, 250));
        ASSERT_NE(CurrentPos, pos);
        // The gate holds every command but the few options while the piece is held.
        CCmdUI flip(ID_BOARD_FLIP);
        EXPECT_FALSE(f->UpdateCommand(flip));
        EXPECT_TRUE(f->OnCommand(ID_VIEW_COMPACT));
        EXPECT_TRUE(f->IsCompact()) << "the command ran";
        EXPECT_EQ(DragActive, 0);
        EXPECT_EQ(CurrentPos, pos);
        EXPECT_TRUE(CursorShownAndMouseFree());
        f->OnCommand(ID_VIEW_COMPACT);
        // The release that follows makes no move.
        Release(At(Sq(7, 6)));
        EXPECT_EQ(MoveNumber, 0);
        v->SetMode(MODE_IDLE);
    }
}

TEST_F(MouseInput, ACommandDuringAnEditDragDropsThePieceIntoTheBox) {
    ASSERT_NE(StartWindow(), nullptr);
    v->SetMode(MODE_EDIT);
    ASSERT_EQ(CurrentPos.board[Sq(2, 8)], kRook);
    Press(At(Sq(2, 8)));
    MoveTo(QPoint(300, 250));
    EXPECT_TRUE(f->OnCommand(ID_VIEW_COMPACT));
    EXPECT_EQ(DragActive, 0);
    EXPECT_EQ(CurrentPos.board[Sq(2, 8)], kEmpty);
    EXPECT_EQ(PieceBox[kRook], 1);
    EXPECT_EQ(EditPiece, 0xFF);
    EXPECT_TRUE(CursorShownAndMouseFree());
    Release(At(Sq(5, 5)));
    EXPECT_EQ(CurrentPos.board[Sq(5, 5)], kEmpty) << "the release drops nothing more";
    f->OnCommand(ID_VIEW_COMPACT);
}

TEST_F(MouseInput, AReleaseWhileInputIsOffEndsTheDragWithThePieceBack) {
    ASSERT_NE(StartWindow(), nullptr);
    PlayOn(rulestest::EvenStartPos());
    Press(At(Sq(7, 7)));
    InputEnabled = 0;
    Release(At(Sq(7, 6)));
    InputEnabled = 1;
    EXPECT_EQ(DragActive, 0);
    EXPECT_EQ(CurrentPos, rulestest::EvenStartPos());
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_TRUE(CursorShownAndMouseFree());
}

TEST_F(MouseInput, AByoyomiLossDuringADragPutsThePieceBack) {
    ASSERT_NE(StartWindow(), nullptr);
    SenteByoyomi = 1;
    StartGame(0, 1);
    ASSERT_EQ(GameMode, MODE_GAME);
    testenv::Boxes().Answer(plat::kOk);  // the result
    Press(At(DropCode(kPawn, false)));   // an empty hand: nothing lifted yet
    Release(QPoint(300, 250));
    Press(At(Sq(7, 7)));
    MoveTo(QPoint(300, 250));
    ASSERT_EQ(DragActive, 1);
    // The person thinks for more than 30 seconds with the pawn in the hand.
    for (int i = 0; i < 3000 && GameMode == MODE_GAME; ++i) Pump();
    SenteByoyomi = 0;
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(DragActive, 0);
    EXPECT_EQ(CurrentPos, rulestest::EvenStartPos());
    EXPECT_TRUE(CursorShownAndMouseFree());
    EXPECT_EQ(testenv::Boxes().Texts().back(), "0手にて後手の勝ち");
    Release(At(Sq(7, 6)));
    EXPECT_EQ(MoveNumber, 0);
}

// The link step of move entry, counted.
int movesSent = 0;
void CountSentMove(const Move*) {
    ++movesSent;
}

TEST_F(MouseInput, TheMoveThatFillsTheRecordEndsTheGameUnsentWithInputOff) {
    ASSERT_NE(StartWindow(), nullptr);
    PlayOn(rulestest::EvenStartPos());
    movesSent = 0;
    LinkSendMoveHook = CountSentMove;
    // Both persons walk a gold up and back until the record holds 998 moves.
    const Move walks[] = {{Sq(6, 9), kGold, Sq(6, 8), kEmpty},
                          {Sq(4, 1), GotePiece(kGold), Sq(4, 2), kEmpty},
                          {Sq(6, 8), kGold, Sq(6, 9), kEmpty},
                          {Sq(4, 2), GotePiece(kGold), Sq(4, 1), kEmpty}};
    Drag(At(walks[0].from), At(walks[0].to));
    ASSERT_EQ(MoveNumber, 1);
    EXPECT_EQ(movesSent, 1) << "a move entered in a game goes to the link step";
    for (int i = 1; MoveNumber < kRecordMaxMoves - 1; ++i) {
        Move m = walks[i % 4];
        ApplyMove(&m);
        ASSERT_EQ(v->AppendRecordMove(&m), 1);
    }
    ASSERT_EQ(SideToMove, kSenteToMove);
    int inputAtBox = -1, closeAtBox = -1, modeAtBox = -1;
    testenv::Boxes().AnswerWith([&](const plat::MessageBoxRequest&) {
        inputAtBox = InputEnabled;
        closeAtBox = v->CloseAllowed;
        modeAtBox = GameMode;
        return int(plat::kOk);
    });
    const size_t heard = sound.played.size();
    Drag(At(walks[(kRecordMaxMoves - 1) % 4].from), At(walks[(kRecordMaxMoves - 1) % 4].to));
    LinkSendMoveHook = nullptr;
    EXPECT_EQ(MoveNumber, kRecordMaxMoves) << "the move is recorded";
    EXPECT_EQ(testenv::Boxes().Texts().back(), "棋譜の記録限界です。");
    EXPECT_EQ(Voices(heard), (std::vector<int>{61, kSentence})) << "and announced";
    EXPECT_EQ(movesSent, 1) << "but not sent";
    EXPECT_EQ(inputAtBox, 0);
    EXPECT_EQ(closeAtBox, 0);
    EXPECT_EQ(modeAtBox, MODE_GAME);
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(InputEnabled, 1);
    EXPECT_EQ(v->CloseAllowed, 1);
    EXPECT_EQ(RunningClock, nullptr);
}

// ---------------------------------------------------------------------------------------------
// The teaching and the two book modes.

TEST_F(MouseInput, TheTeachingModeTakesTheMadeMoveAndTheGameGoesOn) {
    ASSERT_NE(StartWindow(), nullptr);
    SentePlayer = PLAYER_HUMAN;
    GotePlayer = PLAYER_CPU1;
    CurrentPos = rulestest::EvenStartPos();
    v->RedrawAllCells();
    v->SetMode(MODE_TEACH);
    Drag(At(Sq(7, 7)), At(Sq(7, 5)));  // refused: a pawn moves one square
    EXPECT_EQ(GameMode, MODE_TEACH);
    EXPECT_EQ(MoveNumber, 0);
    const Move taught{Sq(7, 7), kPawn, Sq(7, 6), kEmpty};
    Drag(At(taught.from), At(taught.to));
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_EQ(RecordPtr[1].move, taught);
    EXPECT_EQ(GameMode, MODE_GAME);
    EXPECT_EQ(InputEnabled, 1);
    v->SetMode(MODE_IDLE);
}

// What the book modes' hooks saw.
struct BookSteps {
    std::function<void()> onStep;
    std::vector<Move> formations;
    std::vector<Move> editMoves;
    int backs = 0;
    int forwards = 0;
    int left = 5;  // free formation entries
};
BookSteps* bookSteps = nullptr;

class BookModes : public MouseInput {
protected:
    void SetUp() override {
        MouseInput::SetUp();
        bookSteps = &seen;
        saved = {BookStepBackHook, BookStepForwardHook, RegisterFormationMoveHook,
                 ShowFormationsLeftHook, EnterBookEditMoveHook};
        BookStepBackHook = [](CSumrekaiView&) {
            ++bookSteps->backs;
            if (bookSteps->onStep) bookSteps->onStep();
        };
        BookStepForwardHook = [](CSumrekaiView&) {
            ++bookSteps->forwards;
            if (bookSteps->onStep) bookSteps->onStep();
        };
        RegisterFormationMoveHook = [](const Move* m) { bookSteps->formations.push_back(*m); };
        ShowFormationsLeftHook = [] { return --bookSteps->left; };
        EnterBookEditMoveHook = [](CSumrekaiView&, const Move* m) {
            bookSteps->editMoves.push_back(*m);
        };
    }
    void TearDown() override {
        BookStepBackHook = saved.back;
        BookStepForwardHook = saved.forward;
        RegisterFormationMoveHook = saved.formation;
        ShowFormationsLeftHook = saved.left;
        EnterBookEditMoveHook = saved.edit;
        bookSteps = nullptr;
        BookSide = 0;
        BookDragReady = 1;
        MouseInput::TearDown();
    }
    void EnterMode(GameModeValue mode) {
        SentePlayer = PLAYER_CPU1;  // a sente book: the book's side is the computer's
        GotePlayer = PLAYER_HUMAN;
        BookSide = 0;
        v->SetupEvenGame();
        v->SetMode(mode);
    }
    BookSteps seen;
    // The book's own steps, put back after the test.
    struct {
        void (*back)(CSumrekaiView&);
        void (*forward)(CSumrekaiView&);
        void (*formation)(const Move*);
        int (*left)();
        void (*edit)(CSumrekaiView&, const Move*);
    } saved{};
};

TEST_F(BookModes, TheFirstPanelRowStepsAndTheRestOfThePanelIsBoard) {
    ASSERT_NE(StartWindow(), nullptr);
    EnterMode(MODE_BOOK_REGISTER);
    const QPoint back(510, 150), forward(560, 150), lowRow(510, 200);
    int pressesInside = 0;
    seen.onStep = [&] {
        EXPECT_EQ(v->PanelIdle, 0);
        // A press inside the step starts nothing: no drag, no second step.
        Press(At(Sq(7, 7)));
        Press(forward);
        ++pressesInside;
        EXPECT_EQ(DragActive, 0);
        EXPECT_EQ(CurrentPos, rulestest::EvenStartPos());
    };
    Press(back);
    EXPECT_EQ(seen.backs, 1);
    EXPECT_EQ(seen.forwards, 0) << "the press inside the step was ignored";
    EXPECT_EQ(pressesInside, 1);
    EXPECT_EQ(BookDragReady, 0);
    EXPECT_EQ(v->PanelIdle, 1);
    // The release of the button's press ends no drag.
    Release(At(Sq(7, 6)));
    EXPECT_EQ(BookDragReady, 1);
    seen.onStep = nullptr;
    Click(forward);
    EXPECT_EQ(seen.forwards, 1);

    // Lower down the panel a press is no button: it starts a drag (over nothing).
    Press(lowRow);
    EXPECT_EQ(DragActive, 1);
    Release(lowRow);
    EXPECT_EQ(DragActive, 0);
    EXPECT_EQ(seen.backs + seen.forwards, 2);
}

TEST_F(BookModes, RegisterModeRecordsEveryMoveAndStoresTheBookSidesFormations) {
    ASSERT_NE(StartWindow(), nullptr);
    EnterMode(MODE_BOOK_REGISTER);
    seen.left = 3;
    const Move sente{Sq(7, 7), kPawn, Sq(7, 6), kEmpty};
    const Move gote{Sq(3, 3), GotePiece(kPawn), Sq(3, 4), kEmpty};
    DragMove(sente);
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_EQ(seen.formations, std::vector<Move>{sente}) << "the book's side moved";
    DragMove(gote);
    EXPECT_EQ(MoveNumber, 2);
    EXPECT_EQ(seen.formations, std::vector<Move>{sente}) << "the other side's move is no formation";
    EXPECT_EQ(seen.left, 1);
    // The last free entry used: the even-game start again.
    testenv::Boxes().Answer(plat::kOk);
    DragMove({Sq(2, 7), kPawn, Sq(2, 6), kEmpty});
    EXPECT_EQ(testenv::Boxes().Texts().back(), "もう登録できません。");
    EXPECT_EQ(seen.formations.size(), 2u);
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_EQ(CurrentPos, rulestest::EvenStartPos());
    EXPECT_EQ(GameMode, MODE_BOOK_REGISTER);
}

TEST_F(BookModes, EditModeHandsEachMadeMoveToTheTree) {
    ASSERT_NE(StartWindow(), nullptr);
    EnterMode(MODE_BOOK_EDIT);
    const Move m{Sq(7, 7), kPawn, Sq(7, 6), kEmpty};
    DragMove(m);
    EXPECT_EQ(seen.editMoves, std::vector<Move>{m});
    EXPECT_EQ(MoveNumber, 0) << "recording is the tree step's";
    Drag(At(Sq(3, 3)), At(Sq(3, 5)));  // refused
    EXPECT_EQ(seen.editMoves.size(), 1u);
}

// ---------------------------------------------------------------------------------------------
// The double click.

TEST_F(MouseInput, ADoubleClickTogglesTheCompactWindowInTheIdleAndGameModesOnly) {
    ASSERT_NE(StartWindow(), nullptr);
    DoubleClick(QPoint(300, 200));
    EXPECT_TRUE(f->IsCompact());
    DoubleClick(QPoint(300, 200));
    EXPECT_FALSE(f->IsCompact());

    // In a game the second press of the double click lifts nothing.
    PlayOn(rulestest::EvenStartPos());
    DoubleClick(At(Sq(7, 7)));
    EXPECT_TRUE(f->IsCompact());
    EXPECT_EQ(DragActive, 0);
    EXPECT_EQ(CurrentPos, rulestest::EvenStartPos());
    DoubleClick(At(Sq(5, 5)));
    EXPECT_FALSE(f->IsCompact());

    for (GameModeValue mode : {MODE_EDIT, MODE_REPLAY}) {
        v->SetMode(mode);
        DoubleClick(QPoint(300, 200));
        EXPECT_FALSE(f->IsCompact()) << mode;
    }
}

// ---------------------------------------------------------------------------------------------
// Board editing.

TEST_F(MouseInput, EditingMovesPiecesBetweenBoardHandsAndBox) {
    ASSERT_NE(StartWindow(), nullptr);
    v->SetMode(MODE_EDIT);
    v->SetupMateProblem();
    v->RedrawAllCells();
    v->RedrawHandsAndBox();
    // The mate problem's start: the gote king on 5一, the rest in gote's hand, the sente king in
    // the box.
    ASSERT_EQ(PieceBox[kKing], 1);
    ASSERT_EQ(CurrentPos.hands[HandIndex(kGold, true)], 4);
    const QPoint boxKing(30, 230), boxGold(87, 350), boxRook(87, 390);

    struct Step {
        const char* name;
        QPoint from, to;
        int square;      // a square to look at afterwards, or 0
        Piece standing;  // what stands there
        int boxKing, boxGold, goteGolds, senteGolds;
    };
    const Step steps[] = {
        {"the king from the box onto 5九", boxKing, At(Sq(5, 9)), Sq(5, 9), kKing, 0, 0, 4, 0},
        {"a gold from gote's hand onto 5二", At(DropCode(kGold, true)), At(Sq(5, 2)), Sq(5, 2),
         GotePiece(kGold), 0, 0, 3, 0},
        {"that gold onto sente's hand", At(Sq(5, 2)), At(DropCode(kPawn, false)), Sq(5, 2), kEmpty,
         0, 0, 3, 1},
        {"a gote gold into the box", At(DropCode(kGold, true)), boxRook, 0, 0, 0, 1, 2, 1},
        {"the gold from the box onto the king", boxGold, At(Sq(5, 9)), Sq(5, 9), kGold, 1, 0, 2, 1},
        {"the king from the box onto a hand goes back to the box", boxKing,
         At(DropCode(kGold, false)), 0, 0, 1, 0, 2, 1},
        {"an empty box cell holds nothing", boxGold, At(Sq(5, 5)), Sq(5, 5), kEmpty, 1, 0, 2, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Press(s.from);
        EXPECT_EQ(DragActive, 1);
        EXPECT_EQ(QWidget::mouseGrabber(), v);
        const QPoint mid = (s.from + s.to) / 2;
        MoveTo(mid);
        EXPECT_EQ(HeldHandPoint, (AnimPoint{mid.x(), std::max(40, mid.y())}));
        MoveTo(s.to);
        Release(s.to);
        EXPECT_TRUE(CursorShownAndMouseFree());
        if (s.square) {
            EXPECT_EQ(CurrentPos.board[s.square], s.standing);
        }
        EXPECT_EQ(PieceBox[kKing], s.boxKing);
        EXPECT_EQ(PieceBox[kGold], s.boxGold);
        EXPECT_EQ(CurrentPos.hands[HandIndex(kGold, true)], s.goteGolds);
        EXPECT_EQ(CurrentPos.hands[HandIndex(kGold, false)], s.senteGolds);
    }
}

TEST_F(MouseInput, ARightClickInEditingTurnsAPieceOrOpensTheMenuOnAnEmptySquare) {
    ASSERT_NE(StartWindow(), nullptr);
    v->SetMode(MODE_EDIT);
    const std::vector<Piece> silver = {kSilver, kPromotedSilver, GotePiece(kSilver),
                                       GotePiece(kPromotedSilver), kSilver};
    ASSERT_EQ(CurrentPos.board[Sq(3, 9)], kSilver);
    int menus = 0;
    auto countMenu = [&] {
        QTimer::singleShot(0, [&] {
            if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                ++menus;
                m->close();
            }
        });
    };
    for (size_t i = 1; i < silver.size(); ++i) {
        countMenu();
        Press(At(Sq(3, 9)), Qt::RightButton);
        QApplication::processEvents();
        EXPECT_EQ(CurrentPos.board[Sq(3, 9)], silver[i]) << i;
    }
    EXPECT_EQ(menus, 0) << "a turned piece shows no menu";
    countMenu();
    Press(At(Sq(5, 5)), Qt::RightButton);
    EXPECT_EQ(menus, 1) << "an empty square shows the menu";
}

// ---------------------------------------------------------------------------------------------
// The replay panel.

class ReplayPanel : public MouseInput {
protected:
    // A record of `moves` moves of the even game, stepped back to its start, in mode 6.
    void ReplayOf(int moves) {
        const Move line[] = {
            {Sq(7, 7), kPawn, Sq(7, 6), kEmpty}, {Sq(3, 3), GotePiece(kPawn), Sq(3, 4), kEmpty},
            {Sq(2, 7), kPawn, Sq(2, 6), kEmpty}, {Sq(8, 3), GotePiece(kPawn), Sq(8, 4), kEmpty},
            {Sq(2, 6), kPawn, Sq(2, 5), kEmpty}, {Sq(8, 4), GotePiece(kPawn), Sq(8, 5), kEmpty},
            {Sq(6, 9), kGold, Sq(7, 8), kEmpty}, {Sq(4, 1), GotePiece(kGold), Sq(3, 2), kEmpty}};
        ASSERT_LE(moves, 8);
        for (int i = 0; i < moves; ++i) {
            Move m = line[i];
            ApplyMove(&m);
            ASSERT_EQ(v->AppendRecordMove(&m), 1);
        }
        v->UndoAllMoves();
        v->RedrawAllCells();
        v->SetMode(MODE_REPLAY);
    }
    // The centre of button b: column b % 2, row b / 2.
    static QPoint Button(int b) { return QPoint(486 + 27 + 54 * (b % 2), 142 + 10 + 21 * (b / 2)); }
};

TEST_F(ReplayPanel, SingleStepsAndJumpsMoveThroughTheRecord) {
    ASSERT_NE(StartWindow(), nullptr);
    ReplayOf(6);
    struct Step {
        int button;
        int moveNumber;
    };
    const Step clicks[] = {{1, 1}, {1, 2}, {0, 1}, {7, 6}, {1, 6}, {6, 0}, {0, 0}};
    for (const Step& c : clicks) {
        Click(Button(c.button));
        EXPECT_EQ(MoveNumber, c.moveNumber) << "button " << c.button;
        EXPECT_EQ(v->PanelIdle, 1);
        EXPECT_EQ(GameMode, MODE_REPLAY);
    }
    // Points outside the live area press nothing.
    for (QPoint p : {QPoint(594, 150), QPoint(500, 247), QPoint(485, 150)}) {
        Click(p);
        EXPECT_EQ(MoveNumber, 0);
    }
    Click(QPoint(593, 142));  // the top right corner: forward one
    EXPECT_EQ(MoveNumber, 1);
}

TEST_F(ReplayPanel, TheStopButtonAloneOnlyFlashes) {
    ASSERT_NE(StartWindow(), nullptr);
    ReplayOf(4);
    v->RedoRecordMove(0);
    const std::vector<uint8_t> panel = Area(486, 142, 594, 248);
    const size_t shown = testenv::Boxes().Shown().size();
    Press(Button(9));
    Release(Button(9));
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_EQ(GameMode, MODE_REPLAY);
    EXPECT_EQ(v->PanelIdle, 1);
    EXPECT_EQ(Area(486, 142, 594, 248), panel) << "drawn raised again";
    EXPECT_EQ(testenv::Boxes().Shown().size(), shown);
}

// What the window shows of the record list (its backing store, not a fresh rendering) is what
// the list draws now: after a jump to the start no line of the record is left on the screen,
// and a step back from the end leaves the lines before it.
TEST_F(ReplayPanel, TheRecordListOnTheScreenFollowsJumpsAndSteps) {
    ASSERT_NE(StartWindow(), nullptr);
    ReplayOf(6);
    QWidget* list = v->RecordList;
    ASSERT_NE(list, nullptr);
    auto onScreen = [&] {
        QApplication::processEvents();
        const QPoint at = list->mapTo(f, QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(f->winId(), at.x(), at.y(), list->width(), list->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    auto drawn = [&] { return list->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    Click(Button(7));
    ASSERT_EQ(v->RecordList->count(), 6);
    EXPECT_EQ(onScreen(), drawn()) << "the whole record listed";
    Click(Button(6));
    ASSERT_EQ(v->RecordList->count(), 0);
    EXPECT_EQ(onScreen(), drawn()) << "an empty list";
    Click(Button(1));
    ASSERT_EQ(v->RecordList->count(), 1);
    EXPECT_EQ(onScreen(), drawn()) << "the first move";
    Click(Button(5));
    Click(Button(0));
    ASSERT_EQ(v->RecordList->count(), 5);
    EXPECT_EQ(onScreen(), drawn()) << "one step back from the end";
}

TEST_F(ReplayPanel, AFastRunStoppedFromItsPumpStepsNoEntryTwice) {
    ASSERT_NE(StartWindow(), nullptr);
    ReplayOf(8);
    int runPumps = 0;
    std::vector<int> seen;
    ReplayPumpHook = [&] {
        Pump();
        ++runPumps;
        seen.push_back(MoveNumber);
        EXPECT_EQ(GameMode, MODE_AUTOREPLAY);
        EXPECT_EQ(v->CloseAllowed, 0);
        EXPECT_EQ(v->PanelIdle, 0);
        // Other buttons are ignored while the run goes on.
        Click(Button(6));
        Click(Button(0));
        if (runPumps == 3) {
            // The stop button, then at once another step: the stop must not free the panel.
            Click(Button(8));
            Click(Button(1));
            Click(Button(0));
        }
    };
    Click(Button(5));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(MoveNumber, 3) << "stopped after the current step";
    EXPECT_EQ(GameMode, MODE_REPLAY);
    EXPECT_EQ(v->CloseAllowed, 1);
    EXPECT_EQ(v->PanelIdle, 1);
    EXPECT_EQ(v->RecordList->count(), 3);

    // Fast back runs to the start by itself.
    runPumps = 100;
    seen.clear();
    Click(Button(4));
    EXPECT_EQ(seen, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_EQ(GameMode, MODE_REPLAY);
}

TEST_F(ReplayPanel, AnAnimatedRunIsStoppedFromItsAnimation) {
    ASSERT_NE(StartWindow(), nullptr);
    ReplayOf(6);
    int frames = 0;
    onPump = [&] {
        if (GameMode != MODE_AUTOREPLAY) return;
        EXPECT_EQ(v->CloseAllowed, 0);
        if (++frames == 1) Click(Button(7));  // ignored: a run goes on
        // Inside the second step: stop.
        if (MoveNumber == 2 && frames < 1000) {
            Click(Button(9));
            frames = 1000;
        }
    };
    Click(Button(3));
    onPump = nullptr;
    EXPECT_EQ(MoveNumber, 2) << "the step under way ends, then the run stops";
    EXPECT_EQ(GameMode, MODE_REPLAY);
    EXPECT_EQ(v->CloseAllowed, 1);
    EXPECT_EQ(v->PanelIdle, 1);
}

TEST_F(ReplayPanel, WhileAStepRunsNoCommandCanStart) {
    ASSERT_NE(StartWindow(), nullptr);
    ReplayOf(2);
    int checked = 0;
    onPump = [&] {
        if (v->PanelIdle != 0) return;
        ++checked;
        for (int id : {ID_BOARD_EVEN, ID_FILE_OPEN, ID_GAME_PLAYERS, ID_BOARD_EDIT}) {
            CCmdUI ui(id);
            EXPECT_FALSE(f->UpdateCommand(ui)) << id;
        }
        // No pop-up either.
        QTimer::singleShot(0, [] {
            if (QWidget* w = QApplication::activePopupWidget()) {
                ADD_FAILURE() << "a pop-up menu opened inside a step";
                w->close();
            }
        });
        Press(QPoint(300, 200), Qt::RightButton);
    };
    Click(Button(1));
    onPump = nullptr;
    EXPECT_GT(checked, 0) << "the step was animated";
    EXPECT_EQ(MoveNumber, 1);
    CCmdUI even(ID_BOARD_EVEN);
    EXPECT_TRUE(f->UpdateCommand(even)) << "open again once the step is done";
}

// ---------------------------------------------------------------------------------------------
// The pop-up menu.

// What the open pop-up menu shows: each root entry's text and state, and the ids of its items.
struct ShownEntry {
    std::string text;
    bool enabled;
    std::vector<int> ids;  // 0 a separator, -1 a submenu
};

std::vector<ShownEntry> ReadMenu(QMenu* root) {
    std::vector<ShownEntry> out;
    for (QAction* a : root->actions()) {
        ShownEntry e{a->text().toStdString(), a->isEnabled(), {}};
        if (QMenu* sub = a->menu())
            for (QAction* item : sub->actions())
                e.ids.push_back(item->isSeparator() ? 0 : item->menu() ? -1 : item->data().toInt());
        else
            e.ids.push_back(a->data().toInt());
        out.push_back(e);
    }
    return out;
}

class PopupMenu : public MouseInput {
protected:
    // Opens the menu with a right press at `at` and reads it; the menu is closed again.
    std::vector<ShownEntry> OpenAndRead(QPoint at) {
        std::vector<ShownEntry> shown;
        QTimer::singleShot(0, [&] {
            if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                EXPECT_EQ(m->parentWidget(), f) << "owned by the main frame";
                shown = ReadMenu(m);
                m->close();
            }
        });
        Press(at, Qt::RightButton);
        return shown;
    }
    // Chooses an item by the texts of the entries leading to it, as a person clicks them.
    void Choose(QPoint at, std::vector<QString> path) {
        mousetest::ChooseFromPopup(v, at, std::move(path));
    }
};

TEST_F(PopupMenu, RepeatsTheMainMenuWithItsRootGreyedByMode) {
    ASSERT_NE(StartWindow(), nullptr);
    const std::vector<ShownEntry> shown = OpenAndRead(QPoint(300, 200));
    const std::vector<ShownEntry> want = {
        {"ﾌｧｲﾙ", true, {ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, 0, ID_APP_EXIT}},
        {"対局",
         true,
         {ID_GAME_TAKEBACK, ID_GAME_INTERRUPT, ID_GAME_RESIGN, ID_GAME_PLAYERS, ID_GAME_TEACH}},
        {"盤設定", true, {ID_BOARD_EDIT, -1, ID_BOARD_EVEN, ID_BOARD_FLIP, ID_BOARD_EXCHANGE}},
        {"詰将棋", true, {ID_TSUME_SETUP, ID_TSUME_SOLVE}},
        {"棋譜再現", false, {ID_REPLAY}},  // the record is empty
        {"定跡",
         true,
         {ID_BOOK_REGISTER, ID_BOOK_EDIT, ID_BOOK_DELETE, ID_BOOK_SAVE, ID_BOOK_SELECT}},
        {"その他", true, {ID_OPTION_SOUND, -1}},
        {"?", true, {ID_HELP_INDEX, 0, ID_APP_ABOUT}},
    };
    ASSERT_EQ(shown.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(shown[i].text, want[i].text) << i;
        EXPECT_EQ(shown[i].enabled, want[i].enabled) << want[i].text;
        EXPECT_EQ(shown[i].ids, want[i].ids) << want[i].text;
    }

    // Replay: the record, the set-ups and the book, but no game and no replay command.
    Move m{Sq(7, 7), kPawn, Sq(7, 6), kEmpty};
    ApplyMove(&m);
    v->AppendRecordMove(&m);
    v->SetMode(MODE_REPLAY);
    const std::vector<bool> replayStates = {true, true, true, true, false, true, true, true};
    const std::vector<ShownEntry> inReplay = OpenAndRead(QPoint(300, 200));
    ASSERT_EQ(inReplay.size(), replayStates.size());
    for (size_t i = 0; i < inReplay.size(); ++i)
        EXPECT_EQ(inReplay[i].enabled, replayStates[i]) << inReplay[i].text;

    // No menu at all in the automatic replay, nor while the computer is to move in a game.
    v->SetMode(MODE_AUTOREPLAY);
    EXPECT_TRUE(OpenAndRead(QPoint(300, 200)).empty());
    v->SetMode(MODE_IDLE);
    SideToMove = kGoteToMove;
    v->SetMode(MODE_GAME);
    EXPECT_TRUE(OpenAndRead(QPoint(300, 200)).empty());
    v->SetMode(MODE_IDLE);
}

TEST_F(PopupMenu, AChosenItemRunsThroughTheFrame) {
    ASSERT_NE(StartWindow(), nullptr);
    const int flipped = BoardFlipped;
    Choose(QPoint(300, 200), {QStringLiteral("盤設定"), QStringLiteral("盤反転")});
    EXPECT_NE(BoardFlipped, flipped);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menus are gone";
}

// ---------------------------------------------------------------------------------------------
// Pictures of the window for a person to look at (build folder, screenshots/).

#ifdef SHOGI_REAL_RESOURCES
QString ShotPath(const char* name) {
    const char* build = std::getenv("SHOGI_BUILD_DIR");
    QDir dir(QString::fromLocal8Bit(build ? build : "."));
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.filePath(QStringLiteral("screenshots/%1").arg(QString::fromLatin1(name)));
}

TEST_F(MouseInput, ScreenshotsOfLiftedPiecesAndOfBoardEditing) {
    fixtures::ClearResources();  // the game's own pictures
    ASSERT_NE(StartWindow(), nullptr);
    StartGame(0, 0);
    testenv::Boxes().Answer(plat::kYes);
    for (Move m : {Move{Sq(7, 7), kPawn, Sq(7, 6), kEmpty},
                   Move{Sq(3, 3), GotePiece(kPawn), Sq(3, 4), kEmpty},
                   Move{Sq(8, 8), kBishop, Sq(2, 2), GotePiece(kBishop)},
                   Move{Sq(3, 1), GotePiece(kSilver), Sq(2, 2), kHorse}})
        Drag(At(m.from), At(m.to));
    ASSERT_EQ(MoveNumber, 4);
    // Sente lifts the bishop from its hand, below the board: the hand reaches up.
    Press(At(DropCode(kBishop, false)));
    MoveTo(QPoint(260, 300));
    MoveTo(QPoint(300, 240));
    ASSERT_TRUE(v->grab().save(ShotPath("mouse_lifted_sente.png")));
    Release(At(Sq(5, 5)));
    ASSERT_EQ(MoveNumber, 5);
    // Gote, shown at the top, lifts its bishop: the hand reaches down.
    Press(At(DropCode(kBishop, true)));
    MoveTo(QPoint(200, 120));
    MoveTo(QPoint(238, 170));
    ASSERT_TRUE(v->grab().save(ShotPath("mouse_lifted_gote.png")));
    Release(At(DropCode(kBishop, true)));
    v->SetMode(MODE_IDLE);

    // Board editing: a few pieces into the box, then a gold from the box held over the board.
    v->SetMode(MODE_EDIT);
    v->RedrawHandsAndBox();
    const QPoint box(87, 300);
    for (int s : {Sq(9, 9), Sq(8, 9), Sq(2, 9), Sq(6, 9), Sq(1, 7), Sq(2, 7), Sq(3, 7)})
        Drag(At(s), box);
    EXPECT_EQ(PieceBox[kLance], 1);
    EXPECT_EQ(PieceBox[kKnight], 2);
    EXPECT_EQ(PieceBox[kGold], 1);
    EXPECT_EQ(PieceBox[kPawn], 3);
    Press(QPoint(87, 350));  // the gold's cell
    MoveTo(QPoint(250, 260));
    MoveTo(QPoint(276, 218));
    ASSERT_TRUE(v->grab().save(ShotPath("board_edit_piece_box.png")));
    Release(At(Sq(5, 5)));
    EXPECT_EQ(CurrentPos.board[Sq(5, 5)], kGold);
}
#endif

// ---------------------------------------------------------------------------------------------
// A whole game.

// From the player dialog to the result, every move of the person made with the mouse: the person
// plays what the search would play, and resigns through the pop-up menu after some moves unless
// the game has ended before.
TEST_F(PopupMenu, AWholeGameAgainstTheComputerIsPlayedWithTheMouse) {
    ASSERT_NE(StartWindow(), nullptr);
    StartGame(0, 1);
    ASSERT_EQ(GameMode, MODE_GAME);
    while (GameMode == MODE_GAME && MoveNumber < 60) {
        ASSERT_EQ(SideToMove, kSenteToMove);
        CpuMoveResult out{};
        if (ThinkComputerMove(&out) != 0) break;  // the person has no move: resigns below
        const int before = MoveNumber;
        DragMove(out.move);
        ASSERT_GT(MoveNumber, before) << "the person's move was entered";
        EXPECT_EQ(RecordPtr[before + 1].move.to, out.move.to);
    }
    if (GameMode == MODE_GAME) {
        const size_t shown = testenv::Boxes().Shown().size();
        testenv::Boxes().Answer(plat::kOk);
        testenv::Boxes().Answer(plat::kOk);
        Choose(QPoint(300, 200), {QStringLiteral("対局"), QStringLiteral("投了")});
        const std::vector<std::string> all = testenv::Boxes().Texts();
        const std::vector<std::string> texts(all.begin() + long(shown), all.end());
        EXPECT_EQ(texts, (std::vector<std::string>{
                             "投了しますか？", std::to_string(MoveNumber) + "手にて後手の勝ち"}));
    }
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_GE(MoveNumber, 2);
    EXPECT_EQ(InputEnabled, 1);
    EXPECT_EQ(v->CloseAllowed, 1);
    // The record replays to the final position from the even start.
    const GamePos final = CurrentPos;
    GamePos replay = rulestest::EvenStartPos();
    std::swap(replay, CurrentPos);
    for (int i = 1; i <= MoveNumber; ++i) ApplyMove(&RecordPtr[i].move);
    std::swap(replay, CurrentPos);
    EXPECT_EQ(replay, final);
}

}  // namespace
