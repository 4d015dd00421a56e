// The game and board commands in the window, chosen the way the user chooses them: the menu's,
// the toolbar's and the keys' state as the command table gives it, greyed commands that never
// run, the switches with their texts and check marks, board editing and the sides' exchange with
// the piece box, and the look of the toolbar's buttons.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/command_state.h"
#include "app/core/command_rules.h"
#include "app/core/setups.h"
#include "tests/app/game_window.h"
#include "tests/app/mouse_events.h"
#include "tests/rules/fixtures.h"

using namespace gameflow;
using rulestest::Sq;

namespace {

constexpr int kYellow = 34;  // the turn glyph of the side to move

class Commands : public GameWindow {
protected:
    void TearDown() override {
        if (app) app->Sound = 1;
        GameWindow::TearDown();
    }

    // The pull-down menu whose title is `title`, updated as when it opens.
    QMenu* OpenMenu(const char* title) {
        for (QAction* a : f->Menu()->actions())
            if (a->menu() && a->text() == QString::fromUtf8(title)) {
                f->UpdateMenu(a->menu());
                return a->menu();
            }
        ADD_FAILURE() << "no menu " << title;
        return nullptr;
    }
    // The entry of a submenu (by its text) in an opened menu.
    static QAction* Entry(QMenu* menu, const char* text) {
        for (QAction* a : menu->actions())
            if (a->menu() && a->text() == QString::fromUtf8(text)) return a;
        ADD_FAILURE() << "no submenu " << text;
        return nullptr;
    }
    // Every menu and submenu opened, and the toolbar refreshed, as the user would see them.
    void OpenEverything() {
        for (QAction* top : f->Menu()->actions())
            if (QMenu* m = top->menu()) {
                f->UpdateMenu(m);
                for (QAction* item : m->actions())
                    if (item->menu()) f->UpdateMenu(item->menu());
            }
        f->UpdateCommandStates();
    }
    QToolButton* Button(int id) {
        for (QAction* a : f->ToolBar()->actions())
            if (a->data().toInt() == id)
                return qobject_cast<QToolButton*>(f->ToolBar()->widgetForAction(a));
        ADD_FAILURE() << "no toolbar button " << id;
        return nullptr;
    }

    int CountColour(int left, int top, int right, int bottom, uint8_t colour) const {
        int n = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) n += Pixel(x, y) == colour;
        return n;
    }
    // Yellow pixels of the lower (sente's, unflipped) and the upper turn glyph.
    int LowerTurnYellow() const { return CountColour(489, 80, 502, 109, kYellow); }
    int UpperTurnYellow() const { return CountColour(578, 37, 591, 66, kYellow); }
    // The lower left panel without the box; the box is drawn again.
    std::vector<uint8_t> EmptyLeftPanel() {
        const std::vector<uint8_t> shown = LeftPanel();
        v->ClearLeftPanel();
        std::vector<uint8_t> empty = LeftPanel();
        v->DrawPieceBox();
        EXPECT_EQ(LeftPanel(), shown) << "the box drawn again is the box that was shown";
        return empty;
    }
};

// What an item shows; `enabled` for a pop-up item only when its entries can be opened too.
struct ItemShown {
    int id;
    bool enabled, checked;
    std::string text;
};

ItemShown Shown(const QAction* a, bool reachable = true) {
    return {a->data().toInt(), reachable && a->isEnabled(), a->isChecked(),
            a->text().toStdString()};
}

// Reads the open pop-up menu, each submenu updated as it is when it opens.
void ReadPopup(QMenu* menu, bool reachable, std::vector<ItemShown>& out) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (QMenu* sub = a->menu()) {
            const bool opens = reachable && a->isEnabled();
            Q_EMIT sub->aboutToShow();
            ReadPopup(sub, opens, out);
        } else {
            out.push_back(Shown(a, reachable));
        }
    }
}

// Holds the shown items to their rows in the command table under state `s`, the gate first;
// the book's commands, while they have no row, are greyed, the help and the about box enabled.
// Returns how many items had a row.
int CompareWithTheTable(const std::vector<ItemShown>& items, const CommandState& s) {
    int compared = 0;
    for (const ItemShown& item : items) {
        const CommandRuling r = RuleCommand(item.id, s);
        if (!r.ruled) {
            if (item.id >= ID_BOOK_REGISTER && item.id <= ID_BOOK_SELECT) {
                EXPECT_FALSE(item.enabled) << item.id;
            } else if (item.id == ID_HELP_INDEX || item.id == ID_APP_ABOUT) {
                EXPECT_TRUE(item.enabled) << item.id;
            }
            continue;
        }
        ++compared;
        EXPECT_EQ(item.enabled, CommandGateOpen(item.id, s) && r.enabled) << item.id;
        if (r.check) {
            EXPECT_EQ(item.checked, *r.check) << item.id;
        }
        if (r.text) {
            EXPECT_EQ(item.text, r.text) << item.id;
        }
    }
    return compared;
}

// Calls `visit` in every mode, with a person, the computer or the partner to move, with the
// gate open and shut (board input off, a panel button's action running), the state set directly
// as a game, a book mode or the busy state holds it; a move is recorded and book learning on.
template <typename Visit>
void ForEveryShownState(CSumrekaiView* v, Visit visit) {
    BookLearning = 1;
    for (int mode = 0; mode <= 8; ++mode)
        for (PlayerType mover : {PLAYER_HUMAN, PLAYER_CPU2, PLAYER_LINK})
            for (int gate = 0; gate < 3; ++gate) {
                SCOPED_TRACE("mode " + std::to_string(mode) + " mover " + std::to_string(mover) +
                             " gate " + std::to_string(gate));
                GameMode = GameModeValue(mode);
                SentePlayer = PLAYER_CPU1;
                GotePlayer = mover;  // gote is to move after the recorded move
                InputEnabled = gate != 1;
                v->PanelIdle = gate != 2;
                visit(mode, mover, gate);
            }
    v->PanelIdle = 1;
    InputEnabled = 1;
    GameMode = MODE_IDLE;
    GotePlayer = PLAYER_CPU1;
    BookLearning = 0;
}

// Every item of the menu and of the toolbar shows the state, check mark and text of its row in
// the command table in every state.
TEST_F(Commands, EveryMenuAndToolbarItemFollowsTheCommandTable) {
    RecordSenteMove();
    int compared = 0;
    ForEveryShownState(v, [&](int, PlayerType, int) {
        OpenEverything();
        std::vector<ItemShown> items;
        for (QAction* top : f->Menu()->actions()) {
            if (!top->menu())
                items.push_back(Shown(top));
            else
                for (QAction* a : top->menu()->actions()) {
                    if (a->menu())
                        for (QAction* sub : a->menu()->actions()) items.push_back(Shown(sub));
                    else if (!a->isSeparator())
                        items.push_back(Shown(a));
                }
        }
        for (QAction* a : f->ToolBar()->actions())
            if (!a->isSeparator()) items.push_back(Shown(a));
        // The recent-file slot shows the placeholder of an empty list, greyed.
        std::erase_if(items, [](const ItemShown& i) { return i.id == ID_FILE_MRU_FILE1; });
        compared += CompareWithTheTable(items, CurrentCommandState());
    });
    EXPECT_GT(compared, 9 * 3 * 3 * 25);
}

// The pop-up menu opens except in the busy and automatic replay modes, in a game while the
// person is not to move and while the gate is shut; every item reached through its entries
// shows the state, check mark and text of its row in the command table.
TEST_F(Commands, EveryPopupItemFollowsTheCommandTable) {
    RecordSenteMove();
    const QPoint empty = mousetest::At(Sq(5, 5));
    int compared = 0;
    ForEveryShownState(v, [&](int mode, PlayerType mover, int gate) {
        bool opened = false;
        std::vector<ItemShown> shown;
        QTimer::singleShot(0, [&] {
            if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                opened = true;
                ReadPopup(m, true, shown);
                m->close();
            }
        });
        mousetest::Press(v, empty, Qt::RightButton);
        QApplication::processEvents();
        const bool opens = gate == 0 && mode != MODE_BUSY && mode != MODE_AUTOREPLAY &&
                           !(mode == MODE_GAME && mover != PLAYER_HUMAN);
        EXPECT_EQ(opened, opens);
        if (opened) compared += CompareWithTheTable(shown, CurrentCommandState());
    });
    // Modes 0 and 2 to 6 with each mover, and mode 1 with the person: 21 items with rows each.
    EXPECT_GE(compared, 19 * 21);
}

// A command greyed since its item was last shown enabled does not run, whichever way it is
// chosen: the item of an open menu, a toolbar button, an accelerator.
TEST_F(Commands, AGreyedCommandNeverRunsFromTheMenuTheToolbarOrAKey) {
    RecordSenteMove();
    QMenu* board = OpenMenu("盤設定(&B)");
    f->UpdateCommandStates();
    QAction* edit = f->Action(ID_BOARD_EDIT);
    ASSERT_TRUE(edit->isEnabled());
    QToolButton* solve = Button(ID_TSUME_SOLVE);
    ASSERT_TRUE(solve->isEnabled());
    ASSERT_TRUE(f->Action(ID_FILE_SAVE)->isEnabled());

    // A game has started meanwhile; the items have not been updated yet.
    GameMode = MODE_GAME;
    SentePlayer = PLAYER_CPU1;  // the computer to move
    for (QAction* a : board->actions())
        if (a->data().toInt() == ID_BOARD_EDIT) a->trigger();
    QTest::mouseClick(solve, Qt::LeftButton);
    QTest::keyClick(f, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(f, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(GameMode, MODE_GAME) << "neither board editing nor the solver ran";
    EXPECT_EQ(MoveNumber, 1) << "the record was not cleared";
    EXPECT_TRUE(testenv::Boxes().Shown().empty()) << "no question, no save or open prompt";

    GameMode = MODE_IDLE;
    SentePlayer = PLAYER_HUMAN;
    // Back in the idle mode the same button runs: the record's question comes first.
    f->UpdateCommandStates();
    testenv::Boxes().Answer(plat::kCancel);
    QTest::mouseClick(Button(ID_BOARD_EDIT), Qt::LeftButton);
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"棋譜がなくなります。"});
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(MoveNumber, 1) << "Cancel keeps the record";
}

// The pop-up menu's item, shown enabled, is chosen after a game with the computer to move has
// started meanwhile: board editing does not run. Chosen again in the idle mode, it runs.
TEST_F(Commands, AGreyedCommandNeverRunsFromThePopupMenu) {
    using mousetest::ChooseFromPopup;
    RecordSenteMove();
    const QPoint empty = mousetest::At(Sq(5, 5));
    const std::vector<QString> edit = {QStringLiteral("盤設定"), QStringLiteral("盤編集")};
    bool shownEnabled = false;
    ChooseFromPopup(v, empty, edit, [&] {
        if (QWidget* open = QApplication::activePopupWidget())
            for (QAction* a : open->actions())
                if (a->data().toInt() == ID_BOARD_EDIT) shownEnabled = a->isEnabled();
        GameMode = MODE_GAME;
        GotePlayer = PLAYER_CPU1;  // gote is to move
    });
    EXPECT_TRUE(shownEnabled);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menus are gone";
    EXPECT_EQ(GameMode, MODE_GAME) << "board editing did not run";
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_TRUE(testenv::Boxes().Shown().empty()) << "not even the record's question";

    GameMode = MODE_IDLE;
    testenv::Boxes().Answer(plat::kOk);
    ChooseFromPopup(v, empty, edit);
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"棋譜がなくなります。"});
    EXPECT_EQ(GameMode, MODE_EDIT);
    EXPECT_EQ(MoveNumber, 0);
}

// A submenu whose commands are all greyed is greyed at its entry: the side to move outside
// modes 0, 2 and 6 and while board input is off; the byoyomi switches never.
TEST_F(Commands, ASubmenuIsGreyedWhenAllItsCommandsAre) {
    const struct {
        GameModeValue mode;
        int input;
        bool turn;
    } cases[] = {{MODE_IDLE, 1, true},  {MODE_EDIT, 1, true},  {MODE_REPLAY, 1, true},
                 {MODE_GAME, 1, false}, {MODE_BUSY, 1, false}, {MODE_TEACH, 1, false},
                 {MODE_IDLE, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        GameMode = c.mode;
        InputEnabled = c.input;
        EXPECT_EQ(Entry(OpenMenu("盤設定(&B)"), "手番(&T)")->isEnabled(), c.turn);
        EXPECT_TRUE(Entry(OpenMenu("その他(&O)"), "秒読み(&C)")->isEnabled());
        // Changing modes refreshes the entry before the menu is opened again.
        v->RefreshMenus();
        EXPECT_EQ(f->TurnMenu()->menuAction()->isEnabled(), c.turn);
    }
    GameMode = MODE_IDLE;
    InputEnabled = 1;
}

// The voice switch names the state it is in; each byoyomi switch and each side-to-move item
// carries the check mark of its state after every choice.
TEST_F(Commands, TheSwitchesShowTheirStateAfterEachChoice) {
    ASSERT_EQ(app->Sound, 1);
    QAction* voice = f->Action(ID_OPTION_SOUND);
    for (const char* want : {"音声なし(&S)", "音声あり(&S)", "音声なし(&S)"}) {
        ASSERT_TRUE(f->OnCommand(ID_OPTION_SOUND));
        OpenMenu("その他(&O)");
        EXPECT_EQ(voice->text().toStdString(), want);
        EXPECT_EQ(app->Sound, std::string(want) == "音声あり(&S)" ? 1 : 0);
    }
    // While the voice is off nothing is played.
    sound.played.clear();
    PlayVoice(61);
    EXPECT_TRUE(sound.played.empty());

    QMenu* byoyomi = Entry(OpenMenu("その他(&O)"), "秒読み(&C)")->menu();
    const struct {
        int id;
        uint16_t sente, gote;
    } byoyomiSteps[] = {{ID_BYOYOMI_SENTE, 1, 0},
                        {ID_BYOYOMI_GOTE, 1, 1},
                        {ID_BYOYOMI_SENTE, 0, 1},
                        {ID_BYOYOMI_GOTE, 0, 0}};
    for (const auto& step : byoyomiSteps) {
        ASSERT_TRUE(f->OnCommand(step.id));
        f->UpdateMenu(byoyomi);
        EXPECT_EQ(SenteByoyomi, step.sente);
        EXPECT_EQ(GoteByoyomi, step.gote);
        EXPECT_EQ(f->Action(ID_BYOYOMI_SENTE)->isChecked(), step.sente == 1);
        EXPECT_EQ(f->Action(ID_BYOYOMI_GOTE)->isChecked(), step.gote == 1);
    }

    // The side to move: the check mark moves and the turn glyphs change colour.
    for (int id : {ID_TURN_GOTE, ID_TURN_SENTE, ID_TURN_GOTE}) {
        ASSERT_TRUE(f->OnCommand(id));
        f->UpdateMenu(f->TurnMenu());
        const bool gote = id == ID_TURN_GOTE;
        EXPECT_EQ(SideToMove, gote ? kGoteToMove : kSenteToMove);
        EXPECT_EQ(f->Action(ID_TURN_GOTE)->isChecked(), gote);
        EXPECT_EQ(f->Action(ID_TURN_SENTE)->isChecked(), !gote);
        EXPECT_EQ(UpperTurnYellow() > 0, gote);
        EXPECT_EQ(LowerTurnYellow() > 0, !gote);
    }
    // The mode stays; in a game the items are greyed.
    EXPECT_EQ(GameMode, MODE_IDLE);
    GameMode = MODE_GAME;
    f->UpdateMenu(f->TurnMenu());
    EXPECT_FALSE(f->Action(ID_TURN_SENTE)->isEnabled());
    EXPECT_FALSE(f->OnCommand(ID_TURN_SENTE));
    EXPECT_EQ(SideToMove, kGoteToMove);
    GameMode = MODE_IDLE;
}

// Board editing after the record's question: sente to move, shown by the turn glyphs at once,
// the pieces where they stood, the piece box in the lower left panel.
TEST_F(Commands, BoardEditingStartsWithSenteToMoveAndThePieceBoxShown) {
    RecordSenteMove();
    ASSERT_EQ(SideToMove, kGoteToMove);
    v->DrawTurnIndicator();
    ASSERT_GT(UpperTurnYellow(), 0);
    const GamePos before = CurrentPos;

    testenv::Boxes().Answer(plat::kCancel);
    ASSERT_TRUE(f->OnCommand(ID_BOARD_EDIT));
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(MoveNumber, 1);
    EXPECT_EQ(SideToMove, kGoteToMove);

    PieceBox[kKing] = 1;  // something in the box to see
    testenv::Boxes().Answer(plat::kOk);
    ASSERT_TRUE(f->OnCommand(ID_BOARD_EDIT));
    EXPECT_EQ(testenv::Boxes().Texts(),
              (std::vector<std::string>{"棋譜がなくなります。", "棋譜がなくなります。"}));
    EXPECT_EQ(GameMode, MODE_EDIT);
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_EQ(RecordPtr[1].move.from, 0);
    EXPECT_EQ(SideToMove, kSenteToMove);
    EXPECT_EQ(CurrentPos, before);
    EXPECT_GT(LowerTurnYellow(), 0) << "sente's glyph is lit";
    EXPECT_EQ(UpperTurnYellow(), 0) << "gote's glyph is no longer lit";
    EXPECT_NE(LeftPanel(), EmptyLeftPanel()) << "the piece box is drawn";
    PieceBox[kKing] = 0;
}

// After the mate-problem set-up the sente king lies in the box; exchanging the sides (which
// clears the record) and exchanging back keep it drawn there.
TEST_F(Commands, TheExchangeKeepsThePieceBoxInBoardEditing) {
    RecordSenteMove();
    testenv::Boxes().Answer(plat::kOk);
    ASSERT_TRUE(f->OnCommand(ID_TSUME_SETUP));
    ASSERT_EQ(GameMode, MODE_EDIT);
    ASSERT_EQ(PieceBox[kKing], 1);
    const std::vector<uint8_t> box = LeftPanel();
    ASSERT_NE(box, EmptyLeftPanel());
    const GamePos problem = CurrentPos;

    ASSERT_TRUE(f->OnCommand(ID_BOARD_EXCHANGE));
    EXPECT_EQ(LeftPanel(), box) << "the king stays in the box";
    EXPECT_EQ(CurrentPos.board[Sq(5, 9)], kSenteKing);
    ASSERT_TRUE(f->OnCommand(ID_BOARD_EXCHANGE));
    EXPECT_EQ(LeftPanel(), box);
    EXPECT_EQ(CurrentPos, problem);
    EXPECT_EQ(GameMode, MODE_EDIT);
    EXPECT_EQ(SideToMove, kSenteToMove);
}

// The replay command enters the replay mode with the button panel; it wants a recorded move.
TEST_F(Commands, ReplayNeedsARecordedMove) {
    EXPECT_FALSE(f->OnCommand(ID_REPLAY));
    EXPECT_EQ(GameMode, MODE_IDLE);
    RecordSenteMove();
    ASSERT_TRUE(f->OnCommand(ID_REPLAY));
    EXPECT_EQ(GameMode, MODE_REPLAY);
    EXPECT_FALSE(f->OnCommand(ID_REPLAY)) << "not again from the replay";
}

// The toolbar's buttons: the bitmap's silver ground is the button's own face, enabled or
// greyed, so no silver patch stands on the button; an enabled button is drawn as a button with
// its edge, and its black ink; a greyed one has no black ink left.
TEST_F(Commands, ToolbarButtonsShowTheirStatePlainly) {
    auto look = [&](int id) {
        f->UpdateCommandStates();
        QToolButton* b = Button(id);
        const QImage img = b->grab().toImage();
        struct Look {
            bool enabled;
            QRgb face, ground, edge;
            bool blackInk;
        } l{b->isEnabled(), img.pixel(img.width() - 4, 4), img.pixel(4, 4),
            img.pixel(0, img.height() / 2), false};

        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) l.blackInk |= img.pixel(x, y) == qRgb(0, 0, 0);
        return l;
    };
    // 開く: its folder image leaves the image's top left corner to the ground.
    const auto enabled = look(ID_FILE_OPEN);
    ASSERT_TRUE(enabled.enabled);
    EXPECT_EQ(enabled.ground, enabled.face) << "the ground is the button's face";
    EXPECT_NE(qGray(enabled.ground), 192) << "not the bitmap's silver";
    EXPECT_NE(enabled.edge, enabled.face) << "an ordinary button with its edge";
    EXPECT_TRUE(enabled.blackInk);

    v->SetMode(MODE_BUSY);
    const auto greyed = look(ID_FILE_OPEN);
    ASSERT_FALSE(greyed.enabled);
    EXPECT_EQ(greyed.ground, greyed.face);
    EXPECT_FALSE(greyed.blackInk) << "the ink is greyed";
    v->SetMode(MODE_IDLE);
}

}  // namespace
