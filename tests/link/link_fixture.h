// What the link tests share: a private Windows folder whose "COMn" links point at pseudo-terminal
// pairs, a fresh settings file, and an application object that owns the serial-port block.
#pragma once
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/app.h"
#include "link/core/receive.h"
#include "link/link_state.h"
#include "link/serial_port.h"
#include "platform/serial.h"
#include "tests/app/app_fixtures.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/pty_pair.h"
#include "tests/support/test_env.h"

namespace linktest {

class LinkTest : public testenv::GuiTest {
protected:
    void SetUp() override {
        fixtures::UseFreshProfile();
        windows = testenv::MakeTempDir("windows");
        setenv("WINDIR", windows.c_str(), 1);
        app = std::make_unique<CSumrekaiApp>();
        ResetReceiveBuffer();
        ChatText.clear();
        ModemWaiting = 0;
    }
    void TearDown() override {
        CloseComm();
        app.reset();
        plat::SetSerialStateRecorder(nullptr);
        testenv::GuiTest::TearDown();
    }

    // Points COMn at the pty's slave.
    void UsePty(const testenv::PtyPair& pty, int n = 1) {
        testenv::LinkComPort(windows, n, pty.SlavePath());
    }
    // The "COMM" section's lines, e.g. "Speed=4\nBit=0".
    void CommSettings(const std::string& lines) {
        fixtures::WriteProfile("[COMM]\n" + lines + "\n");
    }

    std::string windows;
    std::unique_ptr<CSumrekaiApp> app;
};

}  // namespace linktest
