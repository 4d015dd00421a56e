#include <gtest/gtest.h>

#include <filesystem>

#include "book/book_file.h"
#include "platform/atomic_file.h"
#include "platform/text_sjis.h"
#include "tests/book/book_fixture.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/test_env.h"

namespace {

std::string Read(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(plat::ReadWholeFile(path, &bytes)) << path;
    return bytes;
}

// The book's save killed at every step of its write and at moments in between: the file is the
// whole old or the whole new book, the game's load never takes a leftover temporary for the book,
// and the next save removes the leftover.
TEST_F(BookTest, AKilledSaveLeavesAWholeBookAndTheNextSaveClearsUp) {
    const std::string dir = testenv::MakeTempDir("kill-book");
    const std::string path = dir + "/" + kBookDefaultFileName;
    BookDir = dir + "/";
    ASSERT_EQ(WriteBookFile(0).result, 1);
    const std::string old = Read(path);
    const BookArea oldBook = *BookPtr;

    // The changed book: a registered slot with a first move.
    ASSERT_TRUE(SetSlotName(2, 0, plat::Sjis("新しい本")));
    BookPtr->slots[2].root = Own(M(83, 7, 73), kBookNil, kBookNil);
    const BookArea newBook = *BookPtr;
    const std::string changed = BookFileImage(0);
    ASSERT_NE(changed, old);

    int leftovers = 0;
    auto check = [&](int step) {
        const std::string now = Read(path);
        EXPECT_TRUE(now == old || now == changed) << "step " << step;
        if (step == 0) {
            EXPECT_EQ(now, changed);
        }
        leftovers += !killsweep::OtherEntries(dir, kBookDefaultFileName).empty();
        // The load reads the book, not the leftover beside it.
        ASSERT_EQ(ReadBookFile(dir).result, 1) << "step " << step;
        EXPECT_EQ(BookFileImage(0), now);
        EXPECT_EQ(BookFileName, kBookDefaultFileName);
        // The next save writes its whole file and leaves nothing else behind.
        *BookPtr = oldBook;
        ASSERT_EQ(WriteBookFile(0).result, 1);
        EXPECT_EQ(Read(path), old);
        EXPECT_TRUE(killsweep::OtherEntries(dir, kBookDefaultFileName).empty()) << "step " << step;
        *BookPtr = newBook;
    };
    auto save = [] { WriteBookFile(0); };
    // The image goes out in pieces: every piece is a step at which the save can stop.
    EXPECT_GE(killsweep::KillAtEveryStep(save, check), int(kBookFileBytes / 32768));
    EXPECT_GT(leftovers, 0);

    killsweep::KillAcrossASave(
        save, [&] { ASSERT_TRUE(plat::WriteFileAtomically(path, old)); }, [&] { check(-1); });
}

// The first save after a refused read keeps the refused file as JSK1.BAK before it writes the
// book over it. Killed at every step of both writes and at moments in between: the book's file is
// the whole refused file or the whole new book, the copy is absent or the whole refused file, the
// refused file is never lost, and after the next start the next save leaves both files whole and
// nothing else.
TEST_F(BookTest, AKilledSaveAfterARefusedReadNeverLosesTheRefusedFile) {
    const std::string dir = testenv::MakeTempDir("kill-refused");
    const std::string path = dir + "/" + kBookDefaultFileName;
    const std::string copy = dir + "/" + kBookRefusedCopyName;
    BookDir = dir + "/";
    ASSERT_EQ(WriteBookFile(0).result, 1);
    std::string refused = Read(path);
    refused[5] = 'X';  // a banner that differs
    ASSERT_TRUE(SetSlotName(4, 0, plat::Sjis("新しい本")));
    const BookArea newBook = *BookPtr;
    const std::string changed = BookFileImage(0);

    // A start of the program: the book read (refused or not), then the new book to be saved.
    auto start = [&] {
        ReadBookFile(dir);
        *BookPtr = newBook;
        BookDir = dir + "/";
    };
    // The refused file in place and no copy yet.
    auto refuse = [&] {
        ASSERT_TRUE(plat::WriteFileAtomically(path, refused));
        std::filesystem::remove(copy);
        start();
        ASSERT_FALSE(BookRefusedFile.empty());
    };
    refuse();
    auto others = [&] {
        auto list = killsweep::OtherEntries(dir, kBookDefaultFileName);
        std::erase(list, std::string(kBookRefusedCopyName));
        return list;
    };
    int leftovers = 0;
    auto check = [&](int step) {
        const std::string now = Read(path);
        EXPECT_TRUE(now == refused || now == changed) << "step " << step;
        if (std::filesystem::exists(copy))
            EXPECT_TRUE(Read(copy) == refused) << "step " << step;
        else
            EXPECT_TRUE(now == refused) << "step " << step << ": the refused file is lost";
        if (step == 0) {
            EXPECT_TRUE(now == changed);
        }
        leftovers += !others().empty();
        // The next start's save keeps the copy, writes the book whole and leaves nothing else.
        start();
        ASSERT_EQ(WriteBookFile(0).result, 1) << "step " << step;
        EXPECT_TRUE(Read(path) == changed) << "step " << step;
        EXPECT_TRUE(Read(copy) == refused) << "step " << step;
        EXPECT_TRUE(others().empty()) << "step " << step;
        refuse();
    };
    auto save = [] { WriteBookFile(0); };
    // The copy's pieces, then the book's.
    EXPECT_GE(killsweep::KillAtEveryStep(save, check), int(kBookFileBytes / 32768) * 2);
    EXPECT_GT(leftovers, 0);
    killsweep::KillAcrossASave(save, refuse, [&] { check(-1); });
}

}  // namespace
