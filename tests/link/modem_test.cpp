#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <functional>

#include "app/view.h"
#include "link/link_ui.h"
#include "link/modem.h"
#include "link/receiver.h"
#include "platform/timers.h"
#include "tests/link/link_fixture.h"
#include "tests/link/scripted_modem.h"

namespace {

using linktest::ScriptedModem;
using testenv::Boxes;
using testenv::PtyPair;

class Modem : public linktest::LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        UsePty(pty);
        ASSERT_EQ(OpenComm(), 1);
        for (int i = 0; i < 3; ++i) StatusLabel[i] = &labels[i];
        SetDialNumberAnswer([this](std::string* n) {
            if (number.empty()) return 0;
            *n = number;
            return 1;
        });
        // The view's timer stands for the 10 ms heartbeat that ends every pump's wait.
        heartbeat = plat::SetTimer(10, [] {});
    }
    void TearDown() override {
        plat::KillTimer(heartbeat);
        SetDialNumberAnswer(nullptr);
        for (QLabel*& l : StatusLabel) l = nullptr;
        LinkTest::TearDown();
    }
    // A right-button press, as the user gives to stop a wait.
    void PressRightButton() {
        const QPointF p(3, 3);
        QCoreApplication::postEvent(&target,
                                    new QMouseEvent(QEvent::MouseButtonPress, p, p, Qt::RightButton,
                                                    Qt::RightButton, Qt::NoModifier));
    }
    std::string Line1() const { return labels[0].text().toStdString(); }

    PtyPair pty;
    QLabel labels[3];
    QWidget target;
    std::string number = "0312345678";
    int heartbeat = 0;
    const std::string ok = "\r\nOK\r\n";
};

TEST_F(Modem, DiallingSendsTheCommandsAndWaitsForTheConnection) {
    ScriptedModem modem(pty, {{"ATZ\r", "ATZ\r" + ok},
                              {"ATB0E1F1Q0V1X4&D2\r", "ATB0E1F1Q0V1X4&D2\r" + ok},
                              {"ATD0312345678\r", "\r\nCONNECT 9600\r\n"}});
    EXPECT_EQ(DialModem(), 1);
    EXPECT_EQ(modem.Bytes(), "ATZ\rATB0E1F1Q0V1X4&D2\rATD0312345678\r");
    EXPECT_EQ(ModemWaiting, 0);
    EXPECT_EQ(Line1(), "着信待機中です");
}

TEST_F(Modem, AnsweringUsesTheConfiguredInitialisation) {
    CommSettings("InitString=AT&F1");
    ScriptedModem modem(pty, {{"ATZ\r", ok}, {"AT&F1\r", ok}, {"ATS0=1\r", "RING\r\nCONNECT\r\n"}});
    EXPECT_EQ(AnswerModem(), 1);
    EXPECT_EQ(modem.Bytes(), "ATZ\rAT&F1\rATS0=1\r");
    EXPECT_EQ(ModemWaiting, 0);
}

TEST_F(Modem, ALongNumberGoesWhole) {
    // No fixed buffer cuts a number or an initialisation string.
    number = std::string(200, '9');
    const std::string init = "AT" + std::string(300, 'E');
    CommSettings("InitString=" + init);
    ScriptedModem modem(pty,
                        {{"ATZ\r", ok}, {init + "\r", ok}, {"ATD" + number + "\r", "CONNECT"}});
    EXPECT_EQ(DialModem(), 1);
    EXPECT_EQ(modem.Bytes(), "ATZ\r" + init + "\rATD" + number + "\r");
}

TEST_F(Modem, TheWaitEndsWithTheFirstBytesThatEndInTheReply) {
    struct Case {
        std::string arrived;
        std::string expected;
        size_t left;  // bytes still queued after the wait
    };
    const Case cases[] = {
        {"\r\nOK\r\n", "\r", 5},
        {"CONCONNECT", "CONNECT", 0},
        {"CCONNECT 2400\r\n", "CONNECT", 7},
        {"CONNCONNECTxyz", "CONNECT", 3},
        {"NO CARRIER\r\nCONNECT", "CONNECT", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrived);
        pty.Send(c.arrived);
        ASSERT_TRUE(pty.WaitQueuedAtSlave(c.arrived.size()));
        EXPECT_EQ(WaitModemReply(c.expected), 1);
        EXPECT_EQ(pty.QueuedAtSlave(), c.left);
        char drop[64];
        while (ReadCommBlock(drop, sizeof drop) > 0) {
        }
    }
}

TEST_F(Modem, StoppingTheConnectWaitResetsTheModem) {
    ScriptedModem modem(pty, {{"ATZ\r", ok},
                              {"ATB0E1F1Q0V1X4&D2\r", ok},
                              {"ATD0312345678\r", "", [this] { PressRightButton(); }}});
    Boxes().Answer(plat::kOk);
    EXPECT_EQ(DialModem(), -1);
    EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{"中断します。"});
    EXPECT_EQ(modem.Bytes(), "ATZ\rATB0E1F1Q0V1X4&D2\rATD0312345678\rATZ\r");
    EXPECT_EQ(ModemWaiting, 0);
    EXPECT_EQ(Line1(), "ダイヤル中です");
}

TEST_F(Modem, CancelKeepsWaiting) {
    ScriptedModem modem(pty, {{"ATZ\r", ok}, {"ATB0E1F1Q0V1X4&D2\r", ok}, {"ATS0=1\r", "", [this] {
                                                                               PressRightButton();
                                                                           }}});
    Boxes().AnswerWith([this](const plat::MessageBoxRequest&) {
        pty.Send("\r\nCONNECT\r\n");  // the call comes while the question is open
        return plat::kCancel;
    });
    EXPECT_EQ(AnswerModem(), 1);
    EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{"中断します。"});
    EXPECT_EQ(modem.Bytes(), "ATZ\rATB0E1F1Q0V1X4&D2\rATS0=1\r");
}

// A line that keeps sending does not keep the wait from the user's stop: the stop given while a
// flood still waits unread is taken before the reply at the flood's end.
TEST_F(Modem, AFloodDoesNotHoldOffTheStop) {
    // Within what the pty's input queue holds at once, so the whole flood waits to be read.
    const std::string flood = std::string(3900, 'x') + "CONNECT";
    int press = 0;
    ScriptedModem modem(pty, {{"ATZ\r", ok},
                              {"ATB0E1F1Q0V1X4&D2\r", ok},
                              {"ATS0=1\r", flood, [&] {
                                   ASSERT_TRUE(pty.WaitQueuedAtSlave(flood.size()));
                                   // The press comes at the wait's next look at the messages.
                                   press = plat::SetTimer(1, [&] {
                                       plat::KillTimer(press);
                                       PressRightButton();
                                   });
                               }}});
    Boxes().Answer(plat::kOk);
    EXPECT_EQ(AnswerModem(), -1);
    EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{"中断します。"});
    EXPECT_EQ(modem.Bytes(), "ATZ\rATB0E1F1Q0V1X4&D2\rATS0=1\rATZ\r");
    EXPECT_GT(pty.QueuedAtSlave(), 0u);
}

TEST_F(Modem, StoppingAnEarlierWaitSendsNothingMore) {
    struct Case {
        const char* what;
        std::function<int()> run;
        std::vector<ScriptedModem::Step> steps;
        std::string sent;
    };
    const auto stop = [this] { PressRightButton(); };
    const Case cases[] = {
        {"dialling, at the reset", DialModem, {{"ATZ\r", "", stop}}, "ATZ\r"},
        // (A reply with a second CR would already end the next wait for a CR.)
        {"dialling, at the initialisation",
         DialModem,
         {{"ATZ\r", "OK\r"}, {"ATB0E1F1Q0V1X4&D2\r", "", stop}},
         "ATZ\rATB0E1F1Q0V1X4&D2\r"},
        {"answering, at the reset", AnswerModem, {{"ATZ\r", "", stop}}, "ATZ\r"},
        {"answering, at the call",
         AnswerModem,
         {{"ATZ\r", ok}, {"ATB0E1F1Q0V1X4&D2\r", ok}, {"ATS0=1\r", "RING\r\n", stop}},
         "ATZ\rATB0E1F1Q0V1X4&D2\rATS0=1\rATZ\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedModem modem(pty, c.steps);
        Boxes().Answer(plat::kOk);
        EXPECT_EQ(c.run(), -1);
        EXPECT_EQ(modem.Bytes(), c.sent);
        EXPECT_EQ(ModemWaiting, 0);
        char drop[64];
        while (ReadCommBlock(drop, sizeof drop) > 0) {
        }
    }
}

TEST_F(Modem, ACancelledNumberDialsNothing) {
    number.clear();
    ScriptedModem modem(pty, {});
    EXPECT_EQ(DialModem(), -1);
    EXPECT_EQ(modem.Bytes(), "");
    EXPECT_EQ(Line1(), "");
}

// The modem's replies reach the wait, not the link receiver that the view's timer runs: the
// receiver runs (as in a timer tick) while each reply waits in the port's queue.
TEST_F(Modem, TheReceiverReadsNothingOfTheDialogue) {
    const auto receiveWhenQueued = [this](size_t n) {
        return [this, n] {
            ASSERT_TRUE(pty.WaitQueuedAtSlave(n));
            const size_t queued = pty.QueuedAtSlave();
            EXPECT_EQ(ReceiveBytes(), kReceiveIdle);
            EXPECT_EQ(pty.QueuedAtSlave(), queued);
        };
    };
    const std::string r1 = "+7776FU\n" + ok, r2 = std::string("&chat\0", 6) + ok,
                      r3 = "%CHUDAN\nCONNECT";
    ScriptedModem modem(pty, {{"ATZ\r", r1, receiveWhenQueued(r1.size())},
                              {"ATB0E1F1Q0V1X4&D2\r", r2, receiveWhenQueued(r2.size())},
                              {"ATD0312345678\r", r3, receiveWhenQueued(r3.size())}});
    EXPECT_EQ(DialModem(), 1);
    EXPECT_EQ(LinkLineCount, 0);
    EXPECT_EQ(ChatText, "");
}

}  // namespace
