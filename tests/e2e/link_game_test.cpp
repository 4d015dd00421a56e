// Two copies of the game play each other over two pseudo-terminal pairs that this test joins,
// as a null-modem cable would: every byte one copy sends reaches the other and is logged. Each
// copy runs under tests/e2e/link_game_driver from a record that names the other as its partner.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/record_file.h"
#include "book/book.h"
#include "book/book_file.h"
#include "fixtures/mate_problems.h"
#include "link/core/wire_codec.h"
#include "platform/atomic_file.h"
#include "tests/support/pty_pair.h"
#include "tests/support/test_env.h"

namespace {

using testenv::PtyPair;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One copy of the game: its folders, record files and process.
struct Copy {
    explicit Copy(std::string n) : name(std::move(n)) {}
    std::string name;
    PtyPair pty;
    std::string dir, record, final, boxes;
    pid_t pid = -1;
    int status = -1;
    std::string sent;  // every byte it sent

    void Prepare(const GamePos& pos, PlayerType sente, PlayerType gote) {
        dir = testenv::MakeTempDir(name);
        const std::string windows = dir + "/windows";
        testenv::LinkComPort(windows, 1, pty.SlavePath());
        // The working folder holds an empty opening book.
        AllocateBookArea();
        MakeEmptyBook();
        ASSERT_TRUE(plat::WriteFileAtomically(dir + "/JSK1.DAT", BookFileImage(0)));
        FreeBookArea();
        RecordFileContents c;
        c.position = pos;
        c.side = kSenteToMove;
        c.sentePlayer = sente;
        c.gotePlayer = gote;
        record = dir + "/start.kif";
        final = dir + "/final.kif";
        boxes = dir + "/boxes.log";
        ASSERT_TRUE(plat::WriteFileAtomically(record, EncodeRecordFile(c)));
    }

    void Start(const std::string& driver) {
        pid = fork();
        if (pid == 0) {
            if (chdir(dir.c_str()) != 0) _exit(126);
            setenv("WINDIR", (dir + "/windows").c_str(), 1);
            setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execl(driver.c_str(), driver.c_str(), record.c_str(), final.c_str(), boxes.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    bool Running() {
        if (pid < 0) return false;
        if (waitpid(pid, &status, WNOHANG) == pid) pid = -1;
        return pid >= 0;
    }
};

// Copies what `from` sent to `to`, logging it; false when nothing was waiting.
bool Relay(Copy& from, Copy& to) {
    char buf[512];
    const ssize_t n = read(from.pty.Master(), buf, sizeof buf);
    if (n <= 0) return false;
    from.sent.append(buf, static_cast<size_t>(n));
    to.pty.Send(std::string_view(buf, static_cast<size_t>(n)));
    return true;
}

// The move lines of a log, in order, and what else it held.
std::vector<std::string> MoveLines(const std::string& log, std::string* rest) {
    std::vector<std::string> lines;
    for (size_t i = 0; i < log.size();) {
        if ((log[i] == '+' || log[i] == '-') && i + 8 <= log.size()) {
            lines.push_back(log.substr(i, 8));
            i += 8;
        } else {
            rest->push_back(log[i++]);
        }
    }
    return lines;
}

TEST(LinkGameBetweenTwoCopies, AComputerOnEachSidePlaysAMateInThreeToTheEnd) {
    const char* buildDir = std::getenv("SHOGI_BUILD_DIR");
    ASSERT_NE(buildDir, nullptr);
    const std::string driver = std::string(buildDir) + "/tests/e2e/link_game_driver";
    ASSERT_TRUE(std::filesystem::exists(driver));

    GamePos pos = matetest::ProblemPosition(matetest::kPromotion);
    pos.board[MakeSquare(9, 9)] = kSenteKing;
    Copy a("sente-side"), b("gote-side");
    a.Prepare(pos, PLAYER_CPU1, PLAYER_LINK);
    b.Prepare(pos, PLAYER_LINK, PLAYER_CPU1);
    a.Start(driver);
    b.Start(driver);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (a.Running() || b.Running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the game did not end";
            for (Copy* c : {&a, &b})
                if (c->pid > 0) kill(c->pid, SIGKILL);
            break;
        }
        pollfd fds[2] = {{a.pty.Master(), POLLIN, 0}, {b.pty.Master(), POLLIN, 0}};
        poll(fds, 2, 50);
        while (Relay(a, b) || Relay(b, a)) {
        }
    }
    while (Relay(a, b) || Relay(b, a)) {
    }
    for (Copy* c : {&a, &b}) {
        SCOPED_TRACE(c->name + " sent: " + c->sent + "; boxes: " + ReadFile(c->boxes));
        ASSERT_TRUE(WIFEXITED(c->status)) << c->status;
        EXPECT_EQ(WEXITSTATUS(c->status), 0);
    }

    // Both records hold the same moves and the same final position.
    RecordFileContents ra, rb;
    ASSERT_EQ(DecodeRecordFile(ReadFile(a.final), &ra), RecordFileFault::None);
    ASSERT_EQ(DecodeRecordFile(ReadFile(b.final), &rb), RecordFileFault::None);
    ASSERT_EQ(ra.entries.size(), 3u);
    ASSERT_EQ(rb.entries.size(), ra.entries.size());
    for (size_t i = 0; i < ra.entries.size(); ++i)
        EXPECT_EQ(ra.entries[i].move, rb.entries[i].move) << "move " << i + 1;
    EXPECT_EQ(ra.position, rb.position);
    EXPECT_EQ(ra.side, rb.side);

    // Each side sent the lines of its own moves, and "%CHUDAN" at the end.
    std::string restA, restB;
    const auto linesA = MoveLines(a.sent, &restA), linesB = MoveLines(b.sent, &restB);
    const auto lineOf = [&](size_t i) {
        const MoveLine l = EncodeMoveLine(ra.entries[i].move, i % 2 == 0);
        return std::string(l.begin(), l.end());
    };
    EXPECT_EQ(linesA, (std::vector<std::string>{lineOf(0), lineOf(2)}));
    EXPECT_EQ(linesB, std::vector<std::string>{lineOf(1)});
    EXPECT_EQ(restA, "%CHUDAN\n");
    EXPECT_EQ(restB, "%CHUDAN\n");

    // The gote computer resigned when mated; its partner heard of the game's end. Closing then
    // asks about the changed record (answered No).
    const auto saveQuestion = [](const Copy& c) { return c.record + " への変更を保存しますか?\n"; };
    EXPECT_EQ(ReadFile(b.boxes), "3手にて先手の勝ち\n" + saveQuestion(b));
    EXPECT_EQ(ReadFile(a.boxes), "中断コマンドを受信しました。\n" + saveQuestion(a));
}

}  // namespace
