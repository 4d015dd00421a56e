#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/atomic_file.h"
#include "tests/support/test_env.h"

TEST(AtomicFile, ReplacesTheFileAndLeavesNoTemporaryBehind) {
    std::string dir = testenv::MakeTempDir("atomic");
    std::string path = dir + "/data.bin";
    ASSERT_TRUE(plat::WriteFileAtomically(path, std::string("one\0two", 7)));
    ASSERT_TRUE(plat::WriteFileAtomically(path, "three"));
    std::string back;
    ASSERT_TRUE(plat::ReadWholeFile(path, &back));
    EXPECT_EQ(back, "three");
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) (void)e, ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(AtomicFile, ASymlinkPlantedAtThePathIsReplacedNotFollowed) {
    std::string dir = testenv::MakeTempDir("atomic");
    std::string victim = dir + "/victim";
    ASSERT_TRUE(plat::WriteFileAtomically(victim, "precious"));
    ASSERT_EQ(symlink(victim.c_str(), (dir + "/book").c_str()), 0);
    ASSERT_TRUE(plat::WriteFileAtomically(dir + "/book", "new"));
    std::string back;
    ASSERT_TRUE(plat::ReadWholeFile(victim, &back));
    EXPECT_EQ(back, "precious");
    struct stat st;
    ASSERT_EQ(lstat((dir + "/book").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

TEST(AtomicFile, AFailedWriteKeepsTheOldFileAndSaysWhy) {
    std::string dir = testenv::MakeTempDir("atomic");
    std::string err;
    EXPECT_FALSE(plat::WriteFileAtomically(dir + "/missing-folder/x", "data", &err));
    EXPECT_FALSE(err.empty());
    std::string bytes;
    EXPECT_FALSE(plat::ReadWholeFile(dir + "/nothing", &bytes, &err));
    EXPECT_FALSE(plat::ReadWholeFile(dir, &bytes));  // a folder is not a file
    // Nor is a pipe: reading one must not wait for a writer that never comes.
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
    EXPECT_FALSE(plat::ReadWholeFile(dir + "/fifo", &bytes, &err));
}

TEST(AtomicFile, AFilesHeadIsReadUpToItsLimit) {
    std::string dir = testenv::MakeTempDir("atomic");
    std::string path = dir + "/big";
    std::string content(70000, 'a');
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>('a' + i % 26);
    ASSERT_TRUE(plat::WriteFileAtomically(path, content));
    for (size_t limit : {size_t{0}, size_t{1}, size_t{65537}, content.size(), content.size() + 1}) {
        std::string head = "stale";
        ASSERT_TRUE(plat::ReadFileHead(path, limit, &head));
        EXPECT_EQ(content.substr(0, limit), head) << limit;
    }
    std::string bytes;
    EXPECT_FALSE(plat::ReadFileHead(dir, 10, &bytes));
}

TEST(AtomicFile, AFailureSaysAtWhichStep) {
    std::string dir = testenv::MakeTempDir("atomic");
    plat::AtomicWriteStep step = plat::AtomicWriteStep::Write;
    EXPECT_FALSE(plat::WriteFileAtomically(dir + "/missing-folder/x", "data", nullptr, &step));
    EXPECT_EQ(step, plat::AtomicWriteStep::Create);
    // A folder under the name cannot be replaced by a file.
    std::filesystem::create_directories(dir + "/held/inside");
    step = plat::AtomicWriteStep::Write;
    EXPECT_FALSE(plat::WriteFileAtomically(dir + "/held", "data", nullptr, &step));
    EXPECT_EQ(step, plat::AtomicWriteStep::Replace);
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/held/inside"));
}

// What a stopped save left is removed by the next save of the same file; a temporary that a
// running save holds locked, and anything else that only looks like one, stays.
TEST(AtomicFile, TheNextSaveRemovesOnlyTheLeftoversOfStoppedSaves) {
    std::string dir = testenv::MakeTempDir("atomic");
    std::string path = dir + "/JSK1.DAT";
    auto put = [&](const std::string& name) {
        int fd = open((dir + "/" + name).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        EXPECT_GE(fd, 0) << name;
        EXPECT_EQ(write(fd, "part", 4), 4);
        return fd;
    };
    close(put(".JSK1.DAT.tmp-a1B2c3"));  // stopped saves
    close(put(".JSK1.DAT.tmp-zzzzzz"));
    const int running = put(".JSK1.DAT.tmp-RUNNIN");
    ASSERT_EQ(flock(running, LOCK_EX), 0);
    const std::vector<std::string> kept = {
        ".JSK1.DAT.tmp-RUNNIN",   // a save in progress
        ".JSK1.DAT.tmp-abc",      // not a name the writer makes
        ".JSK1.DAT.tmp-folder",   // a folder
        ".JSK1.DAT.tmp-linkto",   // a symbolic link
        ".shogi.INI.tmp-a1B2c3",  // another file's
        "JSK1.DAT.backup",        // the user's
    };
    close(put(".JSK1.DAT.tmp-abc"));
    close(put(".shogi.INI.tmp-a1B2c3"));
    close(put("JSK1.DAT.backup"));
    ASSERT_EQ(mkdir((dir + "/.JSK1.DAT.tmp-folder").c_str(), 0700), 0);
    ASSERT_EQ(symlink("JSK1.DAT.backup", (dir + "/.JSK1.DAT.tmp-linkto").c_str()), 0);

    ASSERT_TRUE(plat::WriteFileAtomically(path, "book"));
    std::vector<std::string> left;
    for (auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename() != "JSK1.DAT") left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);

    // Once that save has ended, its temporary is a leftover like any other.
    close(running);
    ASSERT_TRUE(plat::WriteFileAtomically(path, "book"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/.JSK1.DAT.tmp-RUNNIN"));
    std::string back;
    ASSERT_TRUE(plat::ReadWholeFile(path, &back));
    EXPECT_EQ(back, "book");
}
