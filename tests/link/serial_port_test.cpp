/*
 * Checks opening, setting up, reading, writing and closing the serial port on pseudo-terminals:
 * the test holds one end and the program opens the other as its COM port. Settings go in as text
 * through CommSettings before OpenComm, and failures are read back from the recorded message
 * boxes. The last tests run the receiver on such a port, where unread bytes stay in the line's
 * queue and can be counted.
 */
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>

#include <csignal>
#include <fstream>
#include <optional>

#include "link/link_play.h"
#include "link/receiver.h"
#include "tests/link/link_fixture.h"
#include "tests/link/receive_session.h"

namespace {

using linktest::LinkTest;
using testenv::Boxes;
using testenv::PtyPair;

class OpenCommTest : public LinkTest {};

// The line settings as a row of the settings table turns them into termios values.
struct LineRow {
    // Setting lines joined by \n; a setting left out takes its default.
    const char* settings;
    speed_t speed;
    tcflag_t size;
    tcflag_t parity;  // PARENB and PARODD as set
    bool twoStopBits;
    bool xonXoff;
};

TEST_F(OpenCommTest, EverySettingsRowReachesTheLine) {
    const LineRow rows[] = {
        {"", B4800, CS8, 0, false, false},  // the defaults
        {"Speed=0", B300, CS8, 0, false, false},
        {"Speed=1", B1200, CS8, 0, false, false},
        {"Speed=2", B2400, CS8, 0, false, false},
        {"Speed=4", B9600, CS8, 0, false, false},
        {"Speed=5", B19200, CS8, 0, false, false},
        {"Bit=0", B4800, CS7, 0, false, false},
        {"Xparam=0", B4800, CS8, 0, false, true},
        {"Parity=1", B4800, CS8, PARENB, false, false},
        {"Parity=2", B4800, CS8, PARENB | PARODD, false, false},
        {"Stopbit=1", B4800, CS8, 0, true, false},
        {"Speed=5\nBit=0\nXparam=0\nParity=2\nStopbit=1", B19200, CS7, PARENB | PARODD, true, true},
        // Values outside the tables (a hand-edited file) take the defaults.
        {"Speed=6\nBit=2\nXparam=-1\nParity=3\nStopbit=7", B4800, CS8, 0, false, false},
        {"Speed=-1\nBit=-1\nXparam=2\nParity=-5\nStopbit=-1", B4800, CS8, 0, false, false},
    };
    for (const LineRow& row : rows) {
        SCOPED_TRACE(row.settings);
        // A fresh pair for each row, so that no setting of the row before is still on the line.
        PtyPair pty;
        UsePty(pty);
        CommSettings(row.settings);
        // A cooked line with echo, translations and signals, which the port must leave raw.
        termios cooked;
        tcgetattr(pty.Slave(), &cooked);
        cooked.c_iflag |= ICRNL | INLCR | IXANY | ISTRIP;
        cooked.c_oflag |= OPOST | ONLCR;
        cooked.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
        cooked.c_cflag |= HUPCL;
        cooked.c_cflag &= ~tcflag_t(CLOCAL);
        cooked.c_cc[VMIN] = 1;
        cooked.c_cc[VTIME] = 5;
        cooked.c_cc[VINTR] = 3;
        tcsetattr(pty.Slave(), TCSANOW, &cooked);

        // The recorder catches the termios values as they are handed over, which is the only way
        // to see the character size and parity here: the pseudo-terminal does not keep them.
        std::optional<termios> handed;
        plat::SetSerialStateRecorder([&](const termios& t) { handed = t; });
        // Leftovers of an earlier session: a modem wait and a half-read line of 5 bytes. Opening
        // must clear both, or the receiver would stay idle or join old bytes to new ones.
        ModemWaiting = 1;
        LinkLine[0] = '+';
        LinkLineCount = 5;
        ASSERT_EQ(OpenComm(), 1);
        EXPECT_TRUE(CommPortIsOpen());
        EXPECT_EQ(ModemWaiting, 0);
        EXPECT_EQ(LinkLineCount, 0);
        ASSERT_TRUE(handed);

        const termios& t = *handed;
        EXPECT_EQ(cfgetospeed(&t), row.speed);
        EXPECT_EQ(cfgetispeed(&t), row.speed);
        EXPECT_EQ(t.c_cflag & CSIZE, row.size);
        EXPECT_EQ(t.c_cflag & (PARENB | PARODD), row.parity);
        EXPECT_EQ((t.c_cflag & CSTOPB) != 0, row.twoStopBits);
        EXPECT_EQ((t.c_iflag & IXON) != 0, row.xonXoff);
        EXPECT_EQ((t.c_iflag & IXOFF) != 0, row.xonXoff);
        // CLOCAL was cleared above, so finding it set shows that the port sets it itself. With it
        // the modem's carrier line is ignored, and CREAD lets bytes in at all.
        EXPECT_EQ(t.c_cflag & (CREAD | CLOCAL), tcflag_t(CREAD | CLOCAL));
        EXPECT_EQ(t.c_iflag & (ICRNL | INLCR | IGNCR | IXANY | ISTRIP), 0u);
        EXPECT_EQ(t.c_oflag & OPOST, 0u);
        EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
        // With both at 0 a read returns at once with whatever is queued, even nothing.
        EXPECT_EQ(t.c_cc[VMIN], 0);
        EXPECT_EQ(t.c_cc[VTIME], 0);
        // Fields the settings do not name keep what the line reported.
        EXPECT_NE(t.c_cflag & HUPCL, 0u);
        EXPECT_EQ(t.c_cc[VINTR], 3);

        // The pseudo-terminal keeps 8 bits and no parity, but takes the rest.
        termios back;
        ASSERT_EQ(tcgetattr(pty.Slave(), &back), 0);
        EXPECT_EQ(cfgetospeed(&back), row.speed);
        EXPECT_EQ((back.c_cflag & CSTOPB) != 0, row.twoStopBits);
        EXPECT_EQ((back.c_iflag & IXON) != 0, row.xonXoff);
        EXPECT_EQ((back.c_iflag & IXOFF) != 0, row.xonXoff);
        EXPECT_EQ(back.c_iflag & (ICRNL | INLCR | IXANY), 0u);
        EXPECT_EQ(back.c_oflag & OPOST, 0u);
        EXPECT_EQ(back.c_lflag & (ICANON | ECHO | ISIG), 0u);
        CloseComm();
    }
    EXPECT_TRUE(Boxes().Texts().empty());
}

TEST_F(OpenCommTest, PortIndexThreeOpensCom4) {
    PtyPair pty1, pty4;
    UsePty(pty1, 1);
    UsePty(pty4, 4);
    // The setting counts from 0 and the COM names from 1, so 3 means COM4. The pair on COM1 is
    // there to show that nothing goes to the default port.
    CommSettings("Port=3");
    ASSERT_EQ(OpenComm(), 1);
    EXPECT_EQ(WriteCommBlock("hello", 5), 1);
    EXPECT_EQ(pty4.Receive(5), "hello");
    EXPECT_EQ(pty1.ReceiveAll(20), "");
}

TEST_F(OpenCommTest, OpeningAgainClosesTheOpenPortFirst) {
    PtyPair pty;
    UsePty(pty);
    ASSERT_EQ(OpenComm(), 1);
    // The device's lock would refuse a second descriptor.
    ASSERT_EQ(OpenComm(), 1);
    EXPECT_EQ(WriteCommBlock("x", 1), 1);
    EXPECT_EQ(pty.Receive(1), "x");
}

// True when the device at `path` is free: nothing holds its lock.
bool DeviceIsFree(const std::string& path) {
    // O_NOCTTY keeps the device from becoming this process's controlling terminal, and O_NONBLOCK
    // keeps the open from waiting for a carrier. A path that cannot be opened counts as not free.
    const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    // LOCK_NB makes a held lock fail at once instead of blocking the test. If the lock is gained,
    // the close below gives it up again.
    const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return free;
}

TEST_F(OpenCommTest, FailuresShowTheirMessageAndLeaveThePortClosed) {
    struct Failure {
        const char* what;
        const char* message;
    };
    const auto expectFailure = [&](const Failure& f) {
        SCOPED_TRACE(f.what);
        // Earlier boxes are dropped first, so the comparison below sees the message of this
        // failure alone.
        Boxes().Clear();
        Boxes().Answer(plat::kOk);
        EXPECT_EQ(OpenComm(), 0);
        EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{f.message});
        EXPECT_FALSE(CommPortIsOpen());
        // No later game end finds a port to send "%CHUDAN" on.
        EndLinkSession();
        EXPECT_EQ(WriteCommBlock("x", 1), 0);
    };

    {
        PtyPair pty;
        UsePty(pty);
        for (const char* port : {"Port=4", "Port=-1", "Port=99"}) {
            CommSettings(port);
            expectFailure({port, "OpenComm Error"});
        }
        // Back to the default port, where the pair is, so that the next failure comes from the
        // lock and not from the port number.
        CommSettings("");
        // The test's own descriptor holds the device's lock.
        const int holder = open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY);
        ASSERT_EQ(flock(holder, LOCK_EX), 0);
        expectFailure({"held by another descriptor", "OpenComm Error"});
        close(holder);
        EXPECT_EQ(pty.ReceiveAll(20), "");
    }
    {
        // Another process holds the device, made exclusive.
        PtyPair pty;
        UsePty(pty);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        // The child takes the device through the platform's own calls and reports over the pipe.
        // The parent's read blocks until then, so the port is not tried before the device is held.
        const pid_t child = fork();
        if (child == 0) {
            const int fd = plat::SerialOpen(pty.SlavePath());
            termios t;
            const bool ok = fd >= 0 && plat::SerialGetState(fd, &t) && plat::SerialSetState(fd, t);
            const char c = ok ? 'y' : 'n';
            if (write(ready[1], &c, 1) != 1) _exit(1);
            // Keeps the descriptor open until the parent kills the child. The child leaves through
            // _exit, which skips the exit handlers it shares with the test program.
            pause();
            _exit(0);
        }
        char c = 0;
        ASSERT_EQ(read(ready[0], &c, 1), 1);
        EXPECT_EQ(c, 'y');
        expectFailure({"held by another process", "OpenComm Error"});
        kill(child, SIGKILL);
        // Waiting for the child reaps it, so no zombie is left behind.
        waitpid(child, nullptr, 0);
        close(ready[0]);
        close(ready[1]);
    }
    {
        testenv::LinkComPort(windows, 1, windows + "/no-such-device");
        expectFailure({"a link to nothing", "OpenComm Error"});
        // Opening through the dangling link must not create its target.
        EXPECT_FALSE(std::filesystem::exists(windows + "/no-such-device"));
    }
    {
        const std::string file = windows + "/plain-file";
        // The unnamed stream is destroyed at the end of this statement, so the text is in the file
        // before the port is opened.
        std::ofstream(file) << "not a line";
        testenv::LinkComPort(windows, 1, file);
        // A plain file can be opened but has no line state, so this fails one step later than the
        // cases above. The descriptor is open by then and must be given back, which the next check
        // shows.
        expectFailure({"a plain file", "GetCommState Error"});
        EXPECT_TRUE(DeviceIsFree(file));
    }
    {
        PtyPair pty;
        UsePty(pty);
        // Kept aside and put back afterwards, because the port's state lives in this block.
        CommPortBlock* block = app->CommBlock;
        app->CommBlock = nullptr;
        expectFailure({"no serial-port block", "OpenComm Error"});
        app->CommBlock = block;
        EXPECT_TRUE(DeviceIsFree(pty.SlavePath()));
    }
}

TEST_F(OpenCommTest, ClosingAndItsFailure) {
    PtyPair pty;
    UsePty(pty);
    ASSERT_EQ(OpenComm(), 1);
    EXPECT_FALSE(DeviceIsFree(pty.SlavePath()));
    CloseComm();
    EXPECT_FALSE(CommPortIsOpen());
    EXPECT_TRUE(DeviceIsFree(pty.SlavePath()));
    EXPECT_EQ(WriteCommBlock("x", 1), 0);
    char b;
    // On a closed port a read gives 0, the same as an open port with nothing queued.
    EXPECT_EQ(ReadCommBlock(&b, 1), 0);
    CloseComm();  // closed already: nothing
    EXPECT_TRUE(Boxes().Texts().empty());

    // A descriptor that is gone under the port cannot be closed.
    ASSERT_EQ(OpenComm(), 1);
    // Closes the descriptor behind the port's back, so that the close inside CloseComm fails. The
    // message appears, but the port must still count as closed afterwards.
    close(app->CommBlock->port);
    Boxes().Answer(plat::kOk);
    CloseComm();
    EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{"CloseComm Error"});
    EXPECT_FALSE(CommPortIsOpen());
}

TEST_F(OpenCommTest, ReadsTakeAtMostWhatWasAskedAndNeverWait) {
    PtyPair pty;
    UsePty(pty);
    ASSERT_EQ(OpenComm(), 1);
    char buf[8] = {};
    EXPECT_EQ(ReadCommBlock(buf, 8), 0);
    pty.Send("abcdef");
    ASSERT_TRUE(pty.WaitQueuedAtSlave(6));
    // Six bytes are queued: the first read takes the 4 it asked for, the second asks for 8 and
    // gets the 2 that are left.
    EXPECT_EQ(ReadCommBlock(buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "abcd");
    EXPECT_EQ(ReadCommBlock(buf, 8), 2);
    EXPECT_EQ(std::string(buf, 2), "ef");
}

TEST_F(OpenCommTest, AWriteThatFailsReportsIt) {
    PtyPair pty;
    UsePty(pty);
    ASSERT_EQ(OpenComm(), 1);
    EXPECT_EQ(WriteCommBlock("ok", 2), 1);
    EXPECT_EQ(pty.Receive(2), "ok");
    // With its master closed the pair is hung up, and a write to the other end fails.
    pty.CloseMaster();
    EXPECT_EQ(WriteCommBlock("lost", 4), 0);
}

class PortReceiver : public LinkTest {};

// The receiver on the port: every session gives its messages, fed all at once, byte by byte and
// in chunks of three.
TEST_F(PortReceiver, SessionsThroughAPseudoTerminal) {
    PtyPair pty;
    UsePty(pty);
    ASSERT_EQ(OpenComm(), 1);
    // No test for waiting bytes is passed, so a drain ends at the first idle call without a move.
    // That works because each session is short enough for one call's share.
    const auto drain = [] { return linktest::DrainWith(ReceiveBytes); };
    for (const auto& c : linktest::ReceiverSessions()) {
        for (const size_t chunk : {c.bytes.size(), size_t(1), size_t(3)}) {
            SCOPED_TRACE(std::string(c.what) + ", chunks of " + std::to_string(chunk));
            // The unfinished "+7776F" leaves its bytes in the line, and they would run into the
            // next pass.
            ResetReceiveBuffer();
            std::vector<std::string> events;
            for (size_t i = 0; i < c.bytes.size(); i += chunk) {
                const std::string part = c.bytes.substr(i, chunk);
                pty.Send(part);
                // Sent bytes need a moment to cross the pair; a drain started too early would find
                // the queue empty and lose the order of events.
                ASSERT_TRUE(pty.WaitQueuedAtSlave(part.size()));
                const auto more = drain();
                events.insert(events.end(), more.begin(), more.end());
            }
            EXPECT_EQ(events, c.events);
            EXPECT_EQ(pty.QueuedAtSlave(), 0u);
        }
    }
}

TEST_F(PortReceiver, ReadsNothingWhileAModemReplyIsAwaitedOrWhileALineWaits) {
    PtyPair pty;
    UsePty(pty);
    ASSERT_EQ(OpenComm(), 1);
    pty.Send("+7776FU\n-3334FU\n");
    ASSERT_TRUE(pty.WaitQueuedAtSlave(16));
    ModemWaiting = 1;
    EXPECT_EQ(ReceiveBytes(), kReceiveIdle);
    // Two lines of 8 bytes, both untouched while the modem wait is on.
    EXPECT_EQ(pty.QueuedAtSlave(), 16u);
    ModemWaiting = 0;
    EXPECT_EQ(ReceiveBytes(), kReceiveIdle);
    EXPECT_EQ(LinkLineCount, 8);
    // The complete line holds the next one back in the port's queue.
    EXPECT_EQ(ReceiveBytes(), kReceiveIdle);
    EXPECT_EQ(pty.QueuedAtSlave(), 8u);
    CloseComm();
    // The line is emptied so that only the closed port can be what keeps the second move from
    // being read.
    ResetReceiveBuffer();
    EXPECT_EQ(ReceiveBytes(), kReceiveIdle);  // closed: nothing read
    EXPECT_EQ(LinkLineCount, 0);
}

}  // namespace
