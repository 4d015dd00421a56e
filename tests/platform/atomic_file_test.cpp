#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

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
