// Renders the game's window offscreen into PNG files in the build folder, for a person to look
// at: the main window as it starts, the title pictures, the about box, the comment dialog and the
// book dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QTimer>
#include <cstdlib>

#include "app/dialogs/about_dlg.h"
#include "app/dialogs/book_name_dlg.h"
#include "app/dialogs/book_select_dlg.h"
#include "app/dialogs/book_slot_dlg.h"
#include "app/dialogs/comment_dlg.h"
#include "app/dialogs/title_dlg.h"
#include "app/main_frame.h"
#include "app/view.h"
#include "platform/text_sjis.h"
#include "tests/app/app_fixtures.h"

namespace {

QString ShotPath(const char* name) {
    const char* build = std::getenv("SHOGI_BUILD_DIR");
    QDir dir(QString::fromLocal8Bit(build ? build : "."));
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.filePath(QStringLiteral("screenshots/%1").arg(QString::fromLatin1(name)));
}

class Screenshot : public fixtures::AppTest {
protected:
    void SetUp() override {
        fixtures::AppTest::SetUp();
#ifdef SHOGI_REAL_RESOURCES
        fixtures::ClearResources();  // the program's own pictures
#endif
    }
};

TEST_F(Screenshot, MainWindow) {
    Start();
    CMainFrame* f = app->MainFrame();
    ASSERT_NE(f, nullptr);
    f->show();
    QApplication::processEvents();
    f->UpdateCommandStates();
    QApplication::processEvents();
    QImage shot = f->grab().toImage();
    EXPECT_EQ(shot.width(), 600);
    EXPECT_EQ(shot.height(), f->Menu()->height() + 25 + 414);
    QString path = ShotPath("shogi_window.png");
    ASSERT_TRUE(shot.save(path)) << path.toStdString();
    // The picture reaches the window: a grid corner is black and the frame around it white.
    int top = f->Menu()->height() + 25;
    EXPECT_EQ(shot.pixel(123, top + 23), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(2, top + 2), qRgb(255, 255, 255));
}

TEST_F(Screenshot, SavesTheTitlePicturesAndTheAboutBox) {
    CTitleDlg title;
    title.Open();
    ASSERT_TRUE(title.grab().toImage().save(ShotPath("title_maker.png")));
    title.OnLButtonUp();
    ASSERT_TRUE(title.grab().toImage().save(ShotPath("title_game.png")));
    title.OnLButtonUp();

    Start();
    CAboutDlg about(app->MainFrame());
    about.OnInitDialog();
    about.show();
    QApplication::processEvents();
    ASSERT_TRUE(about.grab().toImage().save(ShotPath("about.png")));
    about.close();
}

TEST_F(Screenshot, SavesTheCommentDialog) {
    Start();
    CCommentDlg dlg(app->MainFrame());
    dlg.Comment = plat::Sjis("先手　人間\r\n後手　コンピュータ（レベル１）\r\n角換わりの一局");
    dlg.OnInitDialog();
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("棋譜のコメント"));
    ASSERT_TRUE(dlg.grab().toImage().save(ShotPath("comment_dialog.png")));
    dlg.reject();
}

// The ten slots as the book commands hand them to a dialog: two books and free slots.
template <typename Dialog>
void FillBookSlots(Dialog& d) {
    for (int n = 0; n < 10; ++n) d.SetSlot("", n, -1);
    d.SetSlot(plat::Sjis("▲矢倉"), 1, 0);
    d.SetSlot(plat::Sjis("△四間飛車"), 2, 1);
}

TEST_F(Screenshot, SavesTheBookDialogs) {
    CBookSelectDlg select;
    FillBookSlots(select);
    select.SetSelection(1, -1);
    CBookDeleteDlg del;
    FillBookSlots(del);
    CBookRegisterDlg reg;
    FillBookSlots(reg);
    CBookEditDlg edit;
    FillBookSlots(edit);
    CBookNameDlg name;
    const struct {
        QDialog* d;
        const char* file;
    } shots[] = {{&select, "book_select.png"},
                 {&del, "book_delete.png"},
                 {&reg, "book_register.png"},
                 {&edit, "book_edit.png"},
                 {&name, "book_name.png"}};
    select.OnInitDialog();
    del.OnInitDialog();
    reg.OnInitDialog();
    edit.OnInitDialog();
    name.OnInitDialog();
    name.m_NameEdit->setText(QStringLiteral("四間飛車"));
    for (const auto& s : shots) {
        s.d->show();
        QApplication::processEvents();
        const QImage shot = s.d->grab().toImage();
        EXPECT_EQ(shot.size(), s.d->size());
        ASSERT_TRUE(shot.save(ShotPath(s.file))) << s.file;
        s.d->hide();
    }
}

}  // namespace
