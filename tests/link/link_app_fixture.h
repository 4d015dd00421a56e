// Link tests that run the whole application (frame, view, dialogs): link play installed, a
// private Windows folder for the "COMn" links, and the port closed again after each test.
#pragma once
#include <QApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/main_frame.h"
#include "app/view.h"
#include "link/core/receive.h"
#include "link/link_play.h"
#include "link/link_state.h"
#include "link/serial_port.h"
#include "platform/timers.h"
#include "tests/app/app_fixtures.h"
#include "tests/support/pty_pair.h"
#include "tests/support/test_env.h"

namespace linktest {

class LinkAppTest : public fixtures::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        windows = testenv::MakeTempDir("windows");
        setenv("WINDIR", windows.c_str(), 1);
        InstallLinkPlay();
        ResetReceiveBuffer();
        ChatText.clear();
        ModemWaiting = 0;
        // A wait that a broken exchange never ends fails the program instead of hanging it:
        // the game's waits have no time limit of their own.
        const auto start = std::chrono::steady_clock::now();
        watchdog_ = plat::SetTimer(200, [start] {
            if (std::chrono::steady_clock::now() - start < std::chrono::seconds(120)) return;
            std::fprintf(stderr, "%s: still waiting after 120 s\n",
                         testing::UnitTest::GetInstance()->current_test_info()->name());
            std::abort();
        });
    }
    void TearDown() override {
        plat::KillTimer(watchdog_);
        CloseComm();
        AppTest::TearDown();
    }

    CMainFrame* Frame() { return app->MainFrame(); }
    CSumrekaiView* View() { return app->MainFrame()->View(); }
    void UsePty(const testenv::PtyPair& pty, int n = 1) {
        testenv::LinkComPort(windows, n, pty.SlavePath());
    }

    // Runs `body` on the modal dialog of type T as soon as it shows.
    template <typename T>
    static void WhenShown(std::function<void(T*)> body) {
        QTimer::singleShot(0, [body] {
            auto* dlg = dynamic_cast<T*>(QApplication::activeModalWidget());
            if (!dlg) {
                ADD_FAILURE() << "the dialog did not show";
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
                return;
            }
            body(dlg);
        });
    }

    std::string windows;

private:
    int watchdog_ = 0;
};

}  // namespace linktest
