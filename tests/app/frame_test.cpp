// The main frame: sizes, menu, toolbar, accelerators, placement, compact window, close veto.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QtTest/QTest>

#include "app/command_ids.h"
#include "app/doc_template.h"
#include "app/document.h"
#include "app/game_state.h"
#include "app/main_frame.h"
#include "app/view.h"
#include "platform/profile.h"
#include "tests/app/app_fixtures.h"
#include "tests/support/test_env.h"

namespace {

// Starts the application with its main frame window and checks what a user sees of it: sizes, menu
// and toolbar entries, which commands are enabled, closing, and the compact window. Tests that
// need stored settings write the profile first, then StartFrame brings the window up, and
// commands, menu updates or key presses drive it. Results are read back from the widgets and from
// globals such as GameMode, which outlive a test and so are put back to idle on teardown. The last
// tests need no window: they take the text form of a window placement through its parser and
// formatter.
class Frame : public fixtures::AppTest {
protected:
    // Call this after writing any profile the test depends on, because the stored placement and
    // the recent files are expected to show in the window it returns.
    CMainFrame* StartFrame() {
        Start();
        CMainFrame* f = app->MainFrame();
        EXPECT_NE(f, nullptr);
        f->show();
        // Showing a widget queues events; running them here lets the layout settle before a test
        // measures anything.
        QApplication::processEvents();
        return f;
    }

    // The pull-down menu whose title is `title`, updated as when it opens.
    QMenu* OpenMenu(CMainFrame* f, const QString& title) {
        // Titles are compared in full, so the caller must pass the mnemonic part too, such as
        // "(&G)". Entries of the bar without a drop-down menu do not match.
        for (QAction* a : f->Menu()->actions())
            if (a->menu() && a->text() == title) {
                // The menu is not really popped up, so its update is run by hand. Without it the
                // texts and enabled states could be those of an earlier moment.
                f->UpdateMenu(a->menu());
                return a->menu();
            }
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded and null is returned.
        ADD_FAILURE() << "no menu " << title.toStdString();
        return nullptr;
    }

    // Reduces a menu to pairs of number and text: 0 for a separator, -1 for an entry that opens a
    // submenu, otherwise the command id kept in the action's data. Submenus are not descended
    // into; pass them in separately.
    std::vector<std::pair<int, std::string>> Items(QMenu* m) {
        std::vector<std::pair<int, std::string>> out;
        for (QAction* a : m->actions())
            out.emplace_back(a->isSeparator() ? 0
                             : a->menu()      ? -1
                                              : a->data().toInt(),
                             a->text().toStdString());
        return out;
    }

    void TearDown() override {
        // One test leaves the mode at 8 and another leaves it in edit, so the next test would
        // otherwise not begin idle.
        GameMode = MODE_IDLE;
        fixtures::AppTest::TearDown();
    }
};

TEST_F(Frame, ClientAreaIsThePictureAndTheToolbar) {
    CMainFrame* f = StartFrame();
    CSumrekaiView* v = f->View();
    EXPECT_EQ(v->size(), QSize(600, 414));
    EXPECT_EQ(f->ToolBar()->height(), 25);
    // The client area is the view and the toolbar stacked: 414 + 25 = 439. The menu bar is not
    // part of it.
    EXPECT_EQ(f->ClientSize(), QSize(600, 439));
    // The menu's height is measured rather than fixed, and the checks of the whole window below
    // are built on it.
    int menu = f->Menu()->height();
    EXPECT_GT(menu, 0);
    EXPECT_EQ(f->size(), QSize(600, 439 + menu));
    EXPECT_EQ(f->maximumSize(), QSize(600, 439 + menu));  // never larger than the picture
    EXPECT_EQ(v->geometry().topLeft(), QPoint(0, menu + 25));
    EXPECT_GE(MenuBarLines, 1);
    EXPECT_LE(MenuBarLines, 8);
    EXPECT_FALSE(f->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(f->windowTitle().toStdString(), "(無題) - Brisora 将棋");
}

TEST_F(Frame, IsCentredOnTheScreen) {
    CMainFrame* f = StartFrame();
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    QRect w = f->frameGeometry();
    // Both halves are rounded down separately, and the test must do the same. With a screen of 800
    // and a window of 601 this gives 400 - 300 = 100, while halving the difference would give 99.
    EXPECT_EQ(w.left(), screen.width() / 2 - w.width() / 2);
    EXPECT_EQ(w.top(), screen.height() / 2 - w.height() / 2);
}

TEST_F(Frame, ToolbarHasThirteenSlotsInOrder) {
    CMainFrame* f = StartFrame();
    std::vector<int> slotIds;
    for (QAction* a : f->ToolBar()->actions()) {
        // A separator counts as 0, the same coding as in ToolbarButtons, so the two lists can be
        // compared directly.
        slotIds.push_back(a->isSeparator() ? 0 : a->data().toInt());
        if (a->isSeparator()) continue;
        QWidget* w = f->ToolBar()->widgetForAction(a);
        // Fatal, because the next line reads through the pointer.
        ASSERT_NE(w, nullptr);
        // A button of 44 by 20 leaves 4 pixels on every side of its 36 by 12 image.
        EXPECT_EQ(w->size(), QSize(44, 20));
        EXPECT_EQ(a->icon().availableSizes().value(0), QSize(36, 12));
    }
    EXPECT_EQ(slotIds, std::vector<int>(std::begin(ToolbarButtons), std::end(ToolbarButtons)));
    // The table is also checked against literal ids, so a change to the table itself is noticed
    // and not just a toolbar that departs from it.
    EXPECT_EQ(slotIds, (std::vector<int>{57601, 57603, 0, 32796, 32778, 32799, 32785, 32791, 0,
                                         32769, 32773, 32770, 32774}));
    // The images follow the buttons, skipping the separators: the mate-problem start is the
    // fourth 36-pixel cell of the strip.
    QAction* tsume = f->ToolBar()->actions()[4];
    // Slot 4 has one separator before it, so its image is cell 3 counting from 0, and cell 3 has
    // colour 4.
    ASSERT_EQ(tsume->data().toInt(), ID_TSUME_SETUP);
    QImage img = tsume->icon().pixmap(36, 12).toImage();
    EXPECT_EQ(img.pixel(5, 5), qRgb(0, 0, 128));  // fixture cell i has colour i + 1: 4 is dark blue
}

TEST_F(Frame, MenuHasItsTextsAndCommands) {
    CMainFrame* f = StartFrame();
    std::vector<std::string> tops;
    for (QAction* a : f->Menu()->actions()) tops.push_back(a->text().toStdString());
    EXPECT_EQ(tops, (std::vector<std::string>{"ﾌｧｲﾙ(&F)", "対局(&G)", "盤設定(&B)", "詰将棋(&T)",
                                              "棋譜再現(&K)", "定跡(&J)", "その他(&O)", "?(&H)"}));
    using Items_t = std::vector<std::pair<int, std::string>>;
    // Ids are written as numbers here, so renumbering a command constant fails the test. With no
    // recent files in the profile, a single placeholder entry stands in their place.
    EXPECT_EQ(Items(OpenMenu(f, "ﾌｧｲﾙ(&F)")), (Items_t{{57601, "開く(&O)...\tCtrl+O"},
                                                       {57603, "上書き保存(&S)\tCtrl+S"},
                                                       {57604, "名前を付けて保存(&A)..."},
                                                       {32808, "メモ(&M)"},
                                                       {0, ""},
                                                       {57616, "以前開いたファイル"},
                                                       {0, ""},
                                                       {57665, "終了(&X)"}}));
    EXPECT_EQ(Items(OpenMenu(f, "対局(&G)")), (Items_t{{32770, "待った(&M)"},
                                                       {32801, "中断(&A)"},
                                                       {32774, "投了(&G)"},
                                                       {32769, "対局者(&T)..."},
                                                       {32773, "教育(&K)"}}));
    QMenu* board = OpenMenu(f, "盤設定(&B)");
    EXPECT_EQ(Items(board), (Items_t{{32796, "盤編集(&E)"},
                                     {-1, "手番(&T)"},
                                     {32777, "平手(&H)"},
                                     {32771, "盤反転(&R)"},
                                     {32779, "駒交換(&C)"}}));
    // TurnMenu must be the very submenu hanging under this entry, since other tests reach it
    // through that accessor.
    EXPECT_EQ(board->actions()[1]->menu(), f->TurnMenu());
    EXPECT_EQ(Items(f->TurnMenu()), (Items_t{{32797, "先手(&S)"}, {32798, "後手(&G)"}}));
    EXPECT_EQ(Items(OpenMenu(f, "詰将棋(&T)")),
              (Items_t{{32778, "詰初期(&S)"}, {32799, "詰将棋(&M)"}}));
    // The replay is checked by the command id on the menu bar's own action, not by a list of
    // entries.
    EXPECT_EQ(f->Menu()->actions()[4]->data().toInt(), ID_REPLAY);
    EXPECT_EQ(Items(OpenMenu(f, "定跡(&J)")), (Items_t{{32787, "登録(&R)..."},
                                                       {32788, "編集(&E)..."},
                                                       {32789, "消去(&D)..."},
                                                       {32790, "保存(&S)"},
                                                       {32791, "選択(&L)..."}}));
    QMenu* other = OpenMenu(f, "その他(&O)");
    EXPECT_EQ(Items(other), (Items_t{{32795, "音声あり(&S)"}, {-1, "秒読み(&C)"}}));
    EXPECT_EQ(Items(other->actions()[1]->menu()),
              (Items_t{{32809, "先手(&S)"}, {32810, "後手(&G)"}}));
    EXPECT_EQ(Items(OpenMenu(f, "?(&H)")),
              (Items_t{{57671, "目次(&C)\tF1"}, {0, ""}, {57664, "バージョン情報(&A)..."}}));
}

// Commands whose handlers do not exist are shown greyed; the ones that work are enabled.
TEST_F(Frame, OnlyCommandsWithHandlersAreEnabled) {
    CMainFrame* f = StartFrame();
    // Submenus are updated in a step of their own, after the menu that holds them, so that nested
    // commands such as the turn and the countdown have current states.
    for (QAction* top : f->Menu()->actions())
        if (top->menu()) {
            f->UpdateMenu(top->menu());
            for (QAction* item : top->menu()->actions())
                if (item->menu()) f->UpdateMenu(item->menu());
        }
    f->UpdateCommandStates();
    for (int id :
         {ID_APP_EXIT, ID_HELP_INDEX, ID_APP_ABOUT, ID_FILE_OPEN, ID_BOARD_EDIT, ID_TURN_SENTE,
          ID_TURN_GOTE, ID_TSUME_SOLVE, ID_OPTION_SOUND, ID_BYOYOMI_SENTE, ID_BYOYOMI_GOTE,
          ID_BOOK_REGISTER, ID_BOOK_EDIT, ID_BOOK_DELETE, ID_BOOK_SAVE, ID_BOOK_SELECT})
        EXPECT_TRUE(f->Action(id)->isEnabled()) << id;
    // Saving, the comment and the replay want a move in the record, the recent files a list,
    // the game's commands a game.
    for (int id : {ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_RECORD_MEMO, ID_FILE_MRU_FILE1, ID_REPLAY,
                   ID_GAME_TAKEBACK, ID_GAME_INTERRUPT, ID_GAME_RESIGN, ID_GAME_TEACH})
        EXPECT_FALSE(f->Action(id)->isEnabled()) << id;
    // A greyed command does not run, whichever way it is chosen.
    EXPECT_TRUE(f->Action(ID_GAME_PLAYERS)->isEnabled()) << "a game can start";
    // OnCommand returns false when a greyed command is refused and true when the command was
    // handled.
    EXPECT_FALSE(f->OnCommand(ID_GAME_RESIGN));
    EXPECT_TRUE(f->OnCommand(ID_VIEW_TOOLBAR));
    EXPECT_TRUE(f->ToolBar()->isHidden());
    // The command is a toggle, so a second call shows the toolbar again.
    f->OnCommand(ID_VIEW_TOOLBAR);
}

// While board input is off only the option and information commands stay: the view's, the
// frame's and the application's other commands are greyed and do not run.
TEST_F(Frame, TheShutGateGreysEveryTargetsCommands) {
    CMainFrame* f = StartFrame();
    // The gate must be shut before the updates below, because enabled states are worked out when a
    // menu or the command states are refreshed.
    InputEnabled = 0;
    f->UpdateCommandStates();
    for (const char* menu : {"ﾌｧｲﾙ(&F)", "盤設定(&B)", "詰将棋(&T)", "?(&H)"}) OpenMenu(f, menu);
    f->UpdateMenu(f->TurnMenu());
    for (int id : {ID_BOARD_EVEN, ID_BOARD_FLIP, ID_APP_EXIT, ID_TSUME_SETUP, ID_TURN_SENTE})
        EXPECT_FALSE(f->Action(id)->isEnabled()) << id;
    for (int id : {ID_HELP_INDEX, ID_APP_ABOUT}) EXPECT_TRUE(f->Action(id)->isEnabled()) << id;
    // Asks for the state directly, without a menu, and gets the same refusal.
    CCmdUI exitUi(ID_APP_EXIT);
    EXPECT_FALSE(f->UpdateCommand(exitUi));
    EXPECT_FALSE(f->OnCommand(ID_BOARD_EVEN)) << "a view command";
    EXPECT_FALSE(f->OnCommand(ID_VIEW_TOOLBAR)) << "a frame command";
    EXPECT_FALSE(f->OnCommand(ID_APP_EXIT)) << "an application command";
    // The refused commands must leave no trace: the even position would have switched to edit
    // mode, the toolbar command would have hidden the bar, and exit would have closed the window.
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_FALSE(f->ToolBar()->isHidden());
    EXPECT_TRUE(f->isVisible());

    InputEnabled = 1;
    // Opening the gate does not by itself refresh the actions in this test; the menu is updated
    // again before its state is read.
    OpenMenu(f, "盤設定(&B)");
    EXPECT_TRUE(f->Action(ID_BOARD_EVEN)->isEnabled());
    EXPECT_TRUE(f->OnCommand(ID_BOARD_EVEN));
    EXPECT_EQ(GameMode, MODE_EDIT);
}

TEST_F(Frame, RecentFilesAreListedOnce) {
    // Written before the window starts, so that the list is there when the File menu is first
    // updated.
    fixtures::WriteProfile("[Recent File List]\nFile1=/r/one.kif\nFile2=/r/a&b.kif\n");
    CMainFrame* f = StartFrame();
    QMenu* file = OpenMenu(f, "ﾌｧｲﾙ(&F)");
    std::vector<std::string> texts;
    for (QAction* a : file->actions())
        if (a->data().toInt() >= ID_FILE_MRU_FILE1 && a->data().toInt() <= ID_FILE_MRU_FILE4) {
            texts.push_back(a->text().toStdString());
            EXPECT_TRUE(a->isEnabled());
        }
    // A single "&" in a menu text marks a mnemonic, so the one in the path is doubled to show as
    // itself, while the one before the number is meant as the mnemonic.
    EXPECT_EQ(texts, (std::vector<std::string>{"&1 /r/one.kif", "&2 /r/a&&b.kif"}));
    // Opening the menu again does not add the entries twice.
    OpenMenu(f, "ﾌｧｲﾙ(&F)");
    int count = 0;
    // The range test yields 0 or 1, so the sum is the number of recent file entries.
    for (QAction* a : file->actions())
        count += a->data().toInt() >= ID_FILE_MRU_FILE1 && a->data().toInt() <= ID_FILE_MRU_FILE4;
    EXPECT_EQ(count, 2);
}

TEST_F(Frame, TurnSubmenuIsGreyedOutsideIdleEditAndReplay) {
    CMainFrame* f = StartFrame();
    for (int mode = 0; mode <= 8; ++mode) {
        GameMode = GameModeValue(mode);
        // The submenu's state follows a change of mode through RefreshMenus, without the parent
        // menu being opened.
        f->View()->RefreshMenus();
        EXPECT_EQ(f->TurnMenu()->menuAction()->isEnabled(), mode == 0 || mode == 2 || mode == 6)
            << mode;
    }
}

TEST_F(Frame, CloseIsIgnoredWhileTheCloseBoxIsGrey) {
    CMainFrame* f = StartFrame();
    f->View()->EnableCloseBox(0);
    EXPECT_EQ(f->View()->CloseAllowed, 0);
    EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);
    // QWidget::close returns false when the close event is ignored.
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->View()->Destroyed());
    EXPECT_EQ(plat::GetProfileString("Settings", "WindowPos", ""), "");  // nothing was saved
    // The exit command asks the same and is ignored the same way.
    EXPECT_TRUE(f->OnCommand(ID_APP_EXIT));
    EXPECT_TRUE(f->isVisible());

    f->View()->EnableCloseBox(1);
    EXPECT_TRUE(f->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(f->OnCommand(ID_APP_EXIT));
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(f->View()->Destroyed());
    WindowPlacement wp;
    ASSERT_EQ(ReadWindowPlacement(&wp), 1);
    QRect g = f->frameGeometry();
    EXPECT_EQ(wp.flags, 0u);
    EXPECT_EQ(wp.showCmd, 1u);
    EXPECT_EQ(wp.left, g.left());
    EXPECT_EQ(wp.top, g.top());
    // The stored right edge is left plus width, unlike QRect::right(), which is one less. A window
    // 600 wide at left 100 is stored with right 700, not 699.
    EXPECT_EQ(wp.right - wp.left, g.width());
    EXPECT_EQ(wp.bottom - wp.top, g.height());
}

TEST_F(Frame, AChangedRecordIsOfferedForSavingAndCancelKeepsTheProgram) {
    CMainFrame* f = StartFrame();
    f->Document()->SetModifiedFlag();
    // The answer has to be set beforehand, because the question is asked inside close().
    testenv::Boxes().Answer(plat::kCancel);
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    // Fatal, because the following lines index the first box.
    ASSERT_EQ(testenv::Boxes().Shown().size(), 1u);
    EXPECT_EQ(testenv::Boxes().Shown()[0].text, "無題 への変更を保存しますか?");
    EXPECT_EQ(testenv::Boxes().Shown()[0].buttons, plat::Buttons::YesNoCancel);
    EXPECT_EQ(testenv::Boxes().Shown()[0].caption, "将棋");
    // The placement was stored although the close was cancelled.
    EXPECT_NE(plat::GetProfileString("Settings", "WindowPos", ""), "");
    testenv::Boxes().Answer(plat::kNo);
    // With No the changes are given up and the close goes through.
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(f->View()->Destroyed());
}

TEST_F(Frame, NewDocumentFromCtrlNAsksAboutAChangedRecord) {
    CMainFrame* f = StartFrame();
    CSumrekaiDoc* doc = f->Document();
    doc->SetModifiedFlag();
    testenv::Boxes().Answer(plat::kNo);
    // Shortcuts work only in the active window, so it is activated before the key is sent.
    f->activateWindow();
    QTest::keyClick(f, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"無題 への変更を保存しますか?"});
    // Answering No drops the changes, and the renewed document starts unmodified.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(app->DocTemplate()->Document(), doc);  // the one document is renewed
}

TEST_F(Frame, F1OpensTheHelpOrSaysItCannot) {
    CMainFrame* f = StartFrame();
    // Set after the start, to a file that is not there, so that opening the help fails and the
    // message appears.
    app->HelpFilePath = testenv::TempRoot() + "/missing.html";
    testenv::Boxes().Answer(plat::kOk);
    f->activateWindow();
    QTest::keyClick(f, Qt::Key_F1);
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"Failed to launch help."});
}

TEST_F(Frame, ASavedPlacementIsAppliedThenTheWindowIsCentred) {
    // The stored rectangle is 1990 by 2980, far beyond the picture, and its left edge of 10
    // differs from a centred one, so both corrections can be seen.
    fixtures::WriteProfile("[Settings]\nWindowPos=0,1,-1,-1,-1,-1,10,20,2000,3000\n");
    CMainFrame* f = StartFrame();
    // The size is cut to the picture; the centring decides the place.
    EXPECT_EQ(f->ClientSize(), QSize(600, 439));
    QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(f->frameGeometry().left(), screen.width() / 2 - f->frameGeometry().width() / 2);
}

TEST_F(Frame, CompactWindowHasNoCaptionMenuOrToolbarAndComesBack) {
    CMainFrame* f = StartFrame();
    // Taken before the switch, for comparing with the saved position and with the place the window
    // returns to.
    QRect before = f->frameGeometry();
    EXPECT_TRUE(f->OnCommand(ID_VIEW_COMPACT));
    QApplication::processEvents();
    EXPECT_TRUE(f->IsCompact());
    EXPECT_FALSE(f->HasMenu());
    // The turn menu goes away with the menu bar, so code that uses it must allow for null in the
    // compact window.
    EXPECT_EQ(f->TurnMenu(), nullptr);
    EXPECT_TRUE(f->ToolBar()->isHidden());
    EXPECT_TRUE(f->windowFlags() & Qt::FramelessWindowHint);
    // Without the toolbar only the picture's height is left: 439 - 25 = 414.
    EXPECT_EQ(f->size(), QSize(600, 414));
    EXPECT_EQ(f->pos(), QPoint(0, 0));
    EXPECT_EQ(f->View()->geometry(), QRect(0, 0, 600, 414));
    EXPECT_EQ(CompactSavedPos[0], before.left());
    EXPECT_EQ(CompactSavedPos[1], before.top());
    EXPECT_TRUE(f->isVisible());
    // The close veto holds in the compact window too; the greyed state is kept for coming back.
    f->View()->EnableCloseBox(0);
    EXPECT_FALSE(f->close());
    // Allowed again before switching back, so the restored window is expected to have its close
    // button.
    f->View()->EnableCloseBox(1);

    EXPECT_TRUE(f->OnCommand(ID_VIEW_COMPACT));
    QApplication::processEvents();
    EXPECT_FALSE(f->IsCompact());
    EXPECT_TRUE(f->HasMenu());
    EXPECT_NE(f->TurnMenu(), nullptr);
    EXPECT_FALSE(f->ToolBar()->isHidden());
    EXPECT_EQ(f->ClientSize(), QSize(600, 439));
    EXPECT_EQ(f->frameGeometry().topLeft(), before.topLeft());
    EXPECT_TRUE(f->windowFlags() & Qt::WindowCloseButtonHint);
}

struct PlacementCase {
    const char* text;
    bool valid;
    // Left empty in rows whose text must be refused, and not looked at for them.
    WindowPlacement expected;
};

class Placement : public testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, IsParsedOrIgnored) {
    const PlacementCase& c = GetParam();
    WindowPlacement wp;
    ASSERT_EQ(ParseWindowPlacement(c.text, &wp), c.valid) << c.text;
    if (!c.valid) return;
    const WindowPlacement& e = c.expected;
    // Tying the fields compares all ten at once, in the order in which they stand in the text.
    EXPECT_EQ(std::tie(wp.flags, wp.showCmd, wp.minX, wp.minY, wp.maxX, wp.maxY, wp.left, wp.top,
                       wp.right, wp.bottom),
              std::tie(e.flags, e.showCmd, e.minX, e.minY, e.maxX, e.maxY, e.left, e.top, e.right,
                       e.bottom));
}

// Spaces after commas are accepted; a wrong separator, a non-number or an unknown show state
// refuses the whole text. In the huge row, left clamps to 32767 and right to -32768, and the pair
// is then swapped, while top 5 and bottom 7 are already in order and stay.
INSTANTIATE_TEST_SUITE_P(
    Table, Placement,
    testing::Values(
        PlacementCase{
            "0,1,-1,-1,-1,-1,100,50,708,547", true, {0, 1, -1, -1, -1, -1, 100, 50, 708, 547}},
        PlacementCase{
            "2,3,-1,-1,-4,-4, 10, 20, 30, 40", true, {2, 3, -1, -1, -4, -4, 10, 20, 30, 40}},
        PlacementCase{"0,1,-1,-1,-1,-1,100,50,708", false, {}},  // nine numbers
        PlacementCase{"", false, {}}, PlacementCase{"0,1,-1,-1,-1,-1,100,50,708,x", false, {}},
        PlacementCase{"0;1;-1;-1;-1;-1;100;50;708;547", false, {}},
        PlacementCase{"0,99,-1,-1,-1,-1,100,50,708,547", false, {}},  // no such show state
        // Huge coordinates are clamped; a reversed rectangle is put in order.
        PlacementCase{"0,1,-1,-1,-1,-1,99999999999999,5,-99999999999,7",
                      true,
                      {0, 1, -1, -1, -1, -1, -32768, 5, 32767, 7}},
        PlacementCase{
            "0,1,-1,-1,-1,-1,500,400,100,50", true, {0, 1, -1, -1, -1, -1, 100, 50, 500, 400}}));

TEST(PlacementText, HasTheTenNumbersOfTheFormat) {
    // The minimum and maximum positions differ, so exchanging the two pairs would show in the
    // text.
    WindowPlacement wp{2, 3, -1, -1, -8, -8, 100, 50, 708, 547};
    EXPECT_EQ(FormatWindowPlacement(wp), "2,3,-1,-1,-8,-8,100,50,708,547");
    WindowPlacement back;
    // Reads back what was just written, so writer and parser must agree on the format.
    ASSERT_TRUE(ParseWindowPlacement(FormatWindowPlacement(wp), &back));
    EXPECT_EQ(back.left, 100);
    EXPECT_EQ(back.bottom, 547);
}

}  // namespace
