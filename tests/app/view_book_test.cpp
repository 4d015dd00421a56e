// The opening book as the view loads it at creation and offers it for saving at exit.
#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>

#include "app/main_frame.h"
#include "app/view.h"
#include "book/book.h"
#include "platform/atomic_file.h"
#include "platform/profile.h"
#include "tests/app/app_fixtures.h"
#include "tests/support/test_env.h"

namespace {

class ViewBook : public fixtures::AppTest {};

TEST_F(ViewBook, TheBookIsReadFromTheWorkingFolder) {
    Start();
    ASSERT_NE(BookPtr, nullptr);
    EXPECT_EQ(std::filesystem::path(BookDir), std::filesystem::path(bookFolder + "/"));
    EXPECT_EQ(BookFileName, "JSK1.DAT");
    app->MainFrame()->View()->OnDestroy();
    EXPECT_EQ(BookPtr, nullptr);  // freed with the view
}

TEST_F(ViewBook, WithoutABookTheProgramSaysSoAndEnds) {
    std::filesystem::current_path(testenv::MakeTempDir("nobook"));
    testenv::Boxes().Answer(plat::kOk);
    Start();
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"JSK1.DATがオープンできません。"});
    CMainFrame* f = app->MainFrame();
    ASSERT_NE(f, nullptr);  // the program starts ...
    QApplication::processEvents();
    EXPECT_TRUE(f->IsClosed());  // ... and ends as soon as its loop runs, through the normal stop
    EXPECT_TRUE(f->View()->Destroyed());
    EXPECT_NE(plat::GetProfileString("Settings", "WindowPos", ""), "");
    Stop();
    EXPECT_EQ(plat::GetProfileString("OPTION", "HandSpeed", ""), "8");
}

TEST_F(ViewBook, AChangedBookIsOfferedForSavingWhereItWasRead) {
    std::string file = bookFolder + "/JSK1.DAT";
    std::string before;
    ASSERT_TRUE(plat::ReadWholeFile(file, &before));

    Start();
    BookDirty = 1;
    std::memcpy(BookPtr->slots[0].name, "\x90\xe6test", 7);  // "先test"
    testenv::Boxes().Answer(plat::kNo);
    app->MainFrame()->View()->OnDestroy();
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"定跡データをセーブしますか？"});
    std::string after;
    ASSERT_TRUE(plat::ReadWholeFile(file, &after));
    EXPECT_EQ(after, before);  // No keeps the file
    Stop();

    testenv::Boxes().Clear();
    Start();
    BookDirty = 1;
    std::memcpy(BookPtr->slots[0].name, "\x90\xe6test", 7);
    testenv::Boxes().Answer(plat::kYes);
    app->MainFrame()->View()->OnDestroy();
    ASSERT_TRUE(plat::ReadWholeFile(file, &after));
    EXPECT_NE(after, before);
    EXPECT_EQ(after.size(), before.size());
    EXPECT_NE(after.find("\x90\xe6test"), std::string::npos);
}

TEST_F(ViewBook, AnUnchangedBookIsNotAskedAbout) {
    Start();
    BookDirty = 0;
    app->MainFrame()->View()->OnDestroy();
    EXPECT_TRUE(testenv::Boxes().Texts().empty());
}

}  // namespace

namespace {

// The program's own run without a book: the message, the window, and the end once the loop runs.
TEST_F(ViewBook, RunWithoutABookEndsByItself) {
    std::filesystem::current_path(testenv::MakeTempDir("nobook"));
    testenv::Boxes().Answer(plat::kOk);
    app = std::make_unique<CSumrekaiApp>();
    fixtures::CloseTitleWhenShown();
    EXPECT_EQ(app->Run(), 0);
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"JSK1.DATがオープンできません。"});
    app.reset();
    EXPECT_EQ(plat::GetProfileString("OPTION", "Sound", ""), "1");
}

}  // namespace
