#include "platform/serial.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "tests/support/pty_pair.h"
#include "tests/support/test_env.h"

namespace {

class Serial : public testing::Test {
protected:
    void SetUp() override {
        windows = testenv::MakeTempDir("windows");
        setenv("WINDIR", windows.c_str(), 1);
    }
    void TearDown() override {
        for (int fd : opened)
            if (fd >= 0) plat::SerialClose(fd);
    }
    int Open(const std::string& path) { return opened.emplace_back(plat::SerialOpen(path)); }

    std::string windows;
    std::vector<int> opened;
};

TEST_F(Serial, ComNamesTheDosDeviceLinkElseTheSystemPort) {
    EXPECT_EQ(plat::SerialDevicePath(1), "/dev/ttyS0");
    EXPECT_EQ(plat::SerialDevicePath(4), "/dev/ttyS3");
    testenv::LinkComPort(windows, 4, "/dev/null");
    EXPECT_EQ(plat::SerialDevicePath(4), windows + "/dosdevices/com4");
    // A broken link still names the port: it then fails to open instead of becoming ttyS1.
    testenv::LinkComPort(windows, 2, windows + "/nothing-here");
    EXPECT_EQ(plat::SerialDevicePath(2), windows + "/dosdevices/com2");
    EXPECT_EQ(Open(plat::SerialDevicePath(2)), -1);
    EXPECT_FALSE(std::filesystem::exists(windows + "/nothing-here"));  // never created
}

TEST_F(Serial, OneDescriptorHoldsTheDeviceAtATime) {
    testenv::PtyPair pty;
    const int first = Open(pty.SlavePath());
    ASSERT_GE(first, 0);
    // The lock binds another open of the same device, in this process as in any other.
    EXPECT_EQ(Open(pty.SlavePath()), -1);
    const pid_t child = fork();
    if (child == 0) _exit(plat::SerialOpen(pty.SlavePath()) < 0 ? 0 : 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Closing lets the next one in.
    plat::SerialClose(first);
    opened[0] = -1;
    EXPECT_GE(Open(pty.SlavePath()), 0);
}

// errno of a plain open of `path` (0 when it opened), tried by a process without root's rights
// (root passes TIOCEXCL by).
int OpenErrorAsUser(const std::string& path) {
    const pid_t child = fork();
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(255);
        const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        _exit(fd >= 0 ? 0 : errno);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
}

TEST_F(Serial, AnExclusiveLineRefusesLaterOpensEvenWithoutTheLock) {
    testenv::PtyPair pty;
    chmod(pty.SlavePath().c_str(), 0666);
    const int fd = Open(pty.SlavePath());
    ASSERT_GE(fd, 0);
    EXPECT_EQ(OpenErrorAsUser(pty.SlavePath()), 0);
    termios t;
    ASSERT_TRUE(plat::SerialGetState(fd, &t));
    ASSERT_TRUE(plat::SerialSetState(fd, t));
    EXPECT_EQ(OpenErrorAsUser(pty.SlavePath()), EBUSY);
}

// A pseudo-terminal outlives the port's descriptor while its far end is open, and with it any
// exclusive mark: closing must take the mark away, or the next open (the next game's) fails.
TEST_F(Serial, AClosedLineIsNoLongerExclusive) {
    testenv::PtyPair pty;
    chmod(pty.SlavePath().c_str(), 0666);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int fd = plat::SerialOpen(pty.SlavePath());
        ASSERT_GE(fd, 0);
        termios t;
        ASSERT_TRUE(plat::SerialGetState(fd, &t));
        ASSERT_TRUE(plat::SerialSetState(fd, t));
        EXPECT_EQ(OpenErrorAsUser(pty.SlavePath()), EBUSY);
        EXPECT_TRUE(plat::SerialClose(fd));
        EXPECT_EQ(OpenErrorAsUser(pty.SlavePath()), 0);
    }
}

TEST_F(Serial, APlainFileOpensButHasNoLineState) {
    const std::string file = windows + "/plain";
    std::ofstream(file) << "x";
    const int fd = Open(file);
    ASSERT_GE(fd, 0);
    termios t;
    EXPECT_FALSE(plat::SerialGetState(fd, &t));
}

TEST_F(Serial, SettingsOutsideTheTablesAreRefused) {
    termios t{};
    const termios before = t;
    plat::SerialSettings s;
    s.baud = 38400;
    EXPECT_FALSE(plat::SerialApplySettings(&t, s));
    s.baud = 9600;
    s.dataBits = 6;
    EXPECT_FALSE(plat::SerialApplySettings(&t, s));
    EXPECT_EQ(std::memcmp(&t, &before, sizeof t), 0);
}

TEST_F(Serial, ReadsNeverWaitAndTakeOnlyWhatArrived) {
    testenv::PtyPair pty;
    const int fd = Open(pty.SlavePath());
    ASSERT_GE(fd, 0);
    char buf[16];
    EXPECT_EQ(plat::SerialQueued(fd), 0u);
    EXPECT_EQ(plat::SerialRead(fd, buf, sizeof buf), 0u);
    pty.Send("abcde");
    ASSERT_TRUE(pty.WaitQueuedAtSlave(5));
    EXPECT_EQ(plat::SerialQueued(fd), 5u);
    EXPECT_EQ(plat::SerialRead(fd, buf, 2), 2u);
    EXPECT_EQ(std::string(buf, 2), "ab");
    EXPECT_EQ(plat::SerialRead(fd, buf, sizeof buf), 3u);
    EXPECT_EQ(std::string(buf, 3), "cde");
}

// A line held by XOFF takes no byte: the write gives up after its limit instead of hanging, and
// goes through once XON has come.
TEST_F(Serial, AWriteHeldByFlowControlGivesUpAtItsLimit) {
    testenv::PtyPair pty;
    const int fd = Open(pty.SlavePath());
    ASSERT_GE(fd, 0);
    termios t;
    ASSERT_TRUE(plat::SerialGetState(fd, &t));
    plat::SerialSettings s;
    s.xonXoff = true;
    ASSERT_TRUE(plat::SerialApplySettings(&t, s));
    ASSERT_TRUE(plat::SerialSetState(fd, t));

    // XOFF, then a marker: once the marker waits, the line has acted on the XOFF before it.
    pty.Send("\x13m");
    ASSERT_TRUE(pty.WaitQueuedAtSlave(1));
    char marker = 0;
    ASSERT_EQ(plat::SerialRead(fd, &marker, 1), 1u);
    EXPECT_EQ(marker, 'm');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(plat::SerialWrite(fd, "held", 4, 300), plat::SerialWriteResult::Stalled);
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(250));
    EXPECT_EQ(pty.ReceiveAll(20), "");

    pty.Send("\x11");  // XON
    EXPECT_EQ(plat::SerialWrite(fd, "free", 4, 3000), plat::SerialWriteResult::Done);
    EXPECT_EQ(pty.Receive(4), "free");
}

TEST_F(Serial, AWriteToALineWithoutAFarEndFails) {
    testenv::PtyPair pty;
    const int fd = Open(pty.SlavePath());
    ASSERT_GE(fd, 0);
    pty.CloseMaster();
    EXPECT_EQ(plat::SerialWrite(fd, "x", 1, 1000), plat::SerialWriteResult::Failed);
}

TEST_F(Serial, TheRecorderSeesTheStateHandedToTheSystem) {
    testenv::PtyPair pty;
    const int fd = Open(pty.SlavePath());
    ASSERT_GE(fd, 0);
    int calls = 0;
    speed_t seen = 0;
    plat::SetSerialStateRecorder([&](const termios& t) {
        ++calls;
        seen = cfgetospeed(&t);
    });
    termios t;
    ASSERT_TRUE(plat::SerialGetState(fd, &t));
    plat::SerialSettings s;
    s.baud = 1200;
    ASSERT_TRUE(plat::SerialApplySettings(&t, s));
    EXPECT_TRUE(plat::SerialSetState(fd, t));
    plat::SetSerialStateRecorder(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, speed_t(B1200));
}

}  // namespace
