// On a screen of fewer than 480 lines the frame starts as the compact window. This program runs
// on an offscreen screen of 640 x 400 (see the CMakeLists).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

#include "app/main_frame.h"
#include "app/view.h"
#include "tests/app/app_fixtures.h"

namespace {

class SmallScreen : public fixtures::AppTest {};

TEST_F(SmallScreen, FrameStartsCompactAndCentred) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(640, 400));
    Start();
    CMainFrame* f = app->MainFrame();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->IsCompact());
    EXPECT_FALSE(f->HasMenu());
    EXPECT_TRUE(f->ToolBar()->isHidden());
    EXPECT_EQ(f->size(), QSize(600, 414));
    EXPECT_EQ(f->View()->geometry(), QRect(0, 0, 600, 414));
    // Centred at its size (a window without caption is its client): its top edge lies above
    // the screen.
    f->show();
    EXPECT_EQ(f->geometry(), QRect(640 / 2 - 600 / 2, 400 / 2 - 414 / 2, 600, 414));
    EXPECT_LT(f->geometry().top(), 0);
}

}  // namespace
