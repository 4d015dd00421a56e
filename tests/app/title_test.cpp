// The title pictures with a driven clock, the about box, CenterOverParent and help.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest/QTest>
#include <fstream>

#include "app/app.h"
#include "app/dialogs/about_dlg.h"
#include "app/dialogs/center_over_parent.h"
#include "app/dialogs/title_dlg.h"
#include "app/help_window.h"
#include "app/main_frame.h"
#include "app/resource_ids.h"
#include "platform/resources.h"
#include "platform/ticks.h"
#include "platform/timers.h"
#include "tests/app/app_fixtures.h"
#include "tests/support/test_env.h"

namespace {

// Runs the title dialog on a hand-driven clock with the test pictures installed and without
// starting the application, so each test decides to the millisecond when a timer comes due.
class Title : public testenv::GuiTest {
protected:
    void SetUp() override { fixtures::InstallResources(); }
    // The test pictures go before the base class tears down, so they don't carry over into a later
    // test.
    void TearDown() override {
        fixtures::ClearResources();
        testenv::GuiTest::TearDown();
    }
    // Moving the clock and dispatching the timers belong together: the dialog reacts inside this
    // call, and the next line of a test can check the result without an event loop.
    void Advance(uint32_t ms) {
        ticks.Advance(ms);
        plat::DispatchDueTimers();
    }
    // Being hidden isn't enough: the result must also be Accepted, so a dialog that was rejected
    // or never shown doesn't count as closed.
    bool Closed(const CTitleDlg& d) const {
        return !d.isVisible() && d.result() == QDialog::Accepted;
    }

    plat::ManualTicks ticks{50000};
};

TEST_F(Title, WithoutInputEachPictureShowsForItsTime) {
    CTitleDlg dlg;
    dlg.Open();
    EXPECT_EQ(dlg.size(), QSize(376, 300));
    EXPECT_EQ(TitlePictureIndex, 0);
    // The two steps bracket the 4500 ms limit: at 4499 the first picture must still be up, and one
    // more millisecond changes it.
    Advance(4499);
    EXPECT_EQ(TitlePictureIndex, 0);
    Advance(1);
    EXPECT_EQ(TitlePictureIndex, 1);
    EXPECT_TRUE(dlg.isVisible());
    Advance(4499);
    EXPECT_EQ(TitlePictureIndex, 1);
    Advance(1);
    // The index goes from 1 straight to 3 as the dialog closes.
    EXPECT_EQ(TitlePictureIndex, 3);
    EXPECT_TRUE(Closed(dlg));
}

// The click at 1000 ms brings the second picture early, but the period from opening still ends at
// 1000 + 3499 + 1 = 4500 ms, so that picture gets only 3500 ms.
TEST_F(Title, AClickShowsTheTitlePictureButDoesNotRestartTheTimer) {
    CTitleDlg dlg;
    dlg.Open();
    Advance(1000);
    QTest::mouseClick(&dlg, Qt::LeftButton);
    EXPECT_EQ(TitlePictureIndex, 1);
    EXPECT_TRUE(dlg.isVisible());
    Advance(3499);
    EXPECT_TRUE(dlg.isVisible());
    Advance(1);  // 4.5 seconds after the dialog opened
    EXPECT_TRUE(Closed(dlg));
}

TEST_F(Title, TwoQuickClicksOrKeyReleasesClose) {
    {
        CTitleDlg dlg;
        dlg.Open();
        QTest::mouseClick(&dlg, Qt::LeftButton);
        QTest::mouseClick(&dlg, Qt::LeftButton);
        EXPECT_EQ(TitlePictureIndex, 3);
        EXPECT_TRUE(Closed(dlg));
    }
    {
        // The index is still 3 from the dialog above, so the check for 0 below also shows that
        // opening starts the sequence again.
        CTitleDlg dlg;
        dlg.Open();
        QTest::keyPress(&dlg, Qt::Key_Escape);  // a press alone does nothing
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(TitlePictureIndex, 0);
        QTest::keyRelease(&dlg, Qt::Key_Escape);
        EXPECT_EQ(TitlePictureIndex, 1);
        QTest::keyClick(&dlg, Qt::Key_Space);
        EXPECT_TRUE(Closed(dlg));
        // The timer is gone with the dialog: later ticks change nothing.
        Advance(9000);
        // 9000 ms covers two periods of 4500, so a timer still running would have come due.
        EXPECT_EQ(TitlePictureIndex, 3);
    }
}

TEST_F(Title, DrawsEachPictureWithItsOwnPalette) {
    CTitleDlg dlg;
    dlg.Open();
    QImage maker = dlg.grab().toImage();
    // The expected colours are built from the palette index: red is the index and green is 255
    // minus it, while blue tells the pictures apart. Index 10 gives 10, 245, 1 here, and index 20
    // gives 20, 235, 2 for the second picture.
    EXPECT_EQ(maker.pixel(10, 10), qRgb(10, 245, 1));  // index 10 of the maker's palette
    // The last pixel of a 376 x 300 picture, so the drawing must reach the far corner.
    EXPECT_EQ(maker.pixel(375, 299), qRgb(10, 245, 1));
    EXPECT_EQ(dlg.TitlePalette[10], qRgb(10, 245, 1));
    Advance(4500);
    QImage title = dlg.grab().toImage();
    EXPECT_EQ(title.pixel(200, 150), qRgb(20, 235, 2));
    EXPECT_EQ(dlg.TitlePalette[20], qRgb(20, 235, 2));
}

TEST_F(Title, AMissingOrBrokenPictureLeavesTheDialogBlankForItsTime) {
    fixtures::ClearResources();
    QByteArray wrong = fixtures::TitlePicture(10, 1);
    // The low byte of the little-endian width in a bitmap file. 376 is 0x178, so replacing 0x78
    // with 100 (0x64) makes it 0x164, or 356.
    wrong[18] = 100;  // a width other than 376
    plat::OverrideResource(kResTitle, res::kTitlePicture, wrong);
    CTitleDlg dlg;
    dlg.Open();
    // Grabbing forces a paint, so the drawing code has met the bad picture before the palette flag
    // is checked.
    dlg.grab();
    EXPECT_FALSE(dlg.HasTitlePalette);
    Advance(4500);
    dlg.grab();
    EXPECT_FALSE(dlg.HasTitlePalette);
    Advance(4500);
    EXPECT_TRUE(Closed(dlg));
}

TEST(CenterOverParentTest, CentresAndKeepsTheTopLeftOnTheScreen) {
    QWidget parent;
    parent.setGeometry(100, 50, 600, 400);
    QWidget dlg(&parent, Qt::Dialog);
    dlg.resize(200, 100);
    CenterOverParent(&dlg);
    QRect p = parent.frameGeometry(), d = dlg.frameGeometry();
    // Each size is halved separately in integers, as the expected value must round the same way.
    // Without window frames this gives 100 + 300 - 100 = 300 across and 50 + 200 - 50 = 200 down.
    EXPECT_EQ(d.left(), p.left() + p.width() / 2 - d.width() / 2);
    EXPECT_EQ(d.top(), p.top() + p.height() / 2 - d.height() / 2);
    EXPECT_EQ(d.size(), QSize(200, 100));

    // Centring the larger dialog on this small parent would put it at 50 - 250 = -200 and 40 - 150
    // = -110, so both coordinates have to be held at 0.
    parent.setGeometry(0, 0, 100, 80);
    dlg.resize(500, 300);
    CenterOverParent(&dlg);
    EXPECT_EQ(dlg.frameGeometry().topLeft(), QPoint(0, 0));
}

class AboutAndHelp : public fixtures::AppTest {};

TEST_F(AboutAndHelp, AboutBoxShowsTheVersionCentredOverTheFrame) {
    Start();
    CMainFrame* f = app->MainFrame();
    f->show();
    bool checked = false;
    // Queued before the command because the about box is modal: the lambda runs in the box's own
    // event loop and has to accept it, or the command would not return.
    QTimer::singleShot(0, [&] {
        auto* dlg = dynamic_cast<CAboutDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), "将棋のバージョン情報");
        std::vector<QString> texts;
        for (QLabel* l : dlg->findChildren<QLabel*>())
            if (!l->text().isEmpty()) texts.push_back(l->text());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Brisora"), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "将棋"), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Version 1.0.1"), texts.end());
        QRect p = f->frameGeometry(), d = dlg->frameGeometry();
        EXPECT_NEAR(d.center().x(), p.center().x(), 4);
        EXPECT_NEAR(d.center().y(), p.center().y(), 4);
        checked = true;
        dlg->accept();
    });
    EXPECT_TRUE(f->OnCommand(57664));
    // A failed ASSERT inside the lambda leaves only the lambda, so this flag shows that its checks
    // were reached to the end.
    EXPECT_TRUE(checked);
}

TEST_F(AboutAndHelp, HelpOpensTheManualAtItsContents) {
    Start();
    std::string file = testenv::MakeTempDir("help") + "/shogi.html";
    std::ofstream(file)
        << "<html><head><title>Brisora 将棋 ヘルプ</title></head><body>"
           "<h1><a name=\"contents\"></a>目次</h1><p>対局のしかた</p></body></html>";
    // The path is set before the command, which opens whatever manual it names at that moment.
    app->HelpFilePath = file;
    EXPECT_TRUE(app->MainFrame()->OnCommand(57671));
    QTextBrowser* help = HelpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle(), "Brisora 将棋 ヘルプ");
    EXPECT_TRUE(help->toPlainText().contains("対局のしかた"));
    help->close();
}

TEST_F(AboutAndHelp, TheGamesOwnManualCoversEveryMenu) {
    Start();
    app->HelpFilePath = std::string(std::getenv("SHOGI_BUILD_DIR")) + "/app/shogi.html";
    ASSERT_TRUE(app->MainFrame()->OnCommand(57671));
    QString text = HelpWindow()->toPlainText();
    // The words are matched exactly as the menus spell them, so the half-width ﾌｧｲﾙ would not be
    // found in a manual that writes it full-width.
    for (const char* word :
         {"ﾌｧｲﾙ", "対局", "盤設定", "詰将棋", "棋譜再現", "定跡", "その他", "目次",
          "バージョン情報", "待った", "投了", "秒読み", "駒交換", "盤反転", "教育"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word;
    HelpWindow()->close();
}

TEST_F(AboutAndHelp, AMissingManualSaysHelpCannotStart) {
    Start();
    app->HelpFilePath = testenv::TempRoot() + "/no/such/shogi.html";
    // The answer is queued first because the message box appears during the command. The command
    // still returns true: it counts as handled even when help can't open.
    testenv::Boxes().Answer(plat::kOk);
    EXPECT_TRUE(app->MainFrame()->OnCommand(57671));
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"Failed to launch help."});
}

}  // namespace
