/*
 * Checks how the opening book travels between the memory behind BookPtr and the file JSK1.DAT.
 * Most tests build a small known book, take its file bytes from BookFileImage, put them, sometimes
 * damaged, into a fresh temporary folder, and then load or save there. Loading and saving share
 * global state: BookDir names the folder of the next save, BookFileName the name in it, and
 * BookRefusedFile and BookDirty steer the backup copy and the exit question. Tests that change the
 * working folder put it back before their assertions, because it belongs to the whole process.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <vector>

#include "book/book_file.h"
#include "platform/atomic_file.h"
#include "platform/text_sjis.h"
#include "tests/book/book_fixture.h"
#include "tests/support/test_env.h"

namespace {

// Replaces the book in memory on the way, so a caller that still needs that book has to take its
// image first.
std::string EmptyBookFile() {
    MakeEmptyBook();
    return BookFileImage(0);
}

// Overwrites four bytes in place, highest byte first, and never grows the string; at + 3 must lie
// inside it. The word 0x00E0B860 becomes 00 E0 B8 60.
void PutBigEndian(std::string& bytes, size_t at, uint32_t v) {
    bytes[at] = char(v >> 24);
    bytes[at + 1] = char(v >> 16);
    bytes[at + 2] = char(v >> 8);
    bytes[at + 3] = char(v);
}

// The cast to uint8_t comes first because char may be signed: a byte E0 would otherwise widen to
// FFFFFFE0 and flood the higher bytes when the parts are joined.
uint32_t GetBigEndian(const std::string& bytes, size_t at) {
    auto b = [&](size_t i) { return uint32_t(uint8_t(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// A slot takes 4720 bytes and its root link follows 16 bytes into it, so the root of slot 1 lies
// 4736 bytes after the header.
size_t RootAt(int slot) {
    return kBookHeaderBytes + 4720 * size_t(slot) + 16;
}
// The nodes follow the ten slots (10 * 4720 = 47200) and have four words of 4 bytes each. Word 3
// of node 2 is therefore 47200 + 32 + 12 = 47244 bytes after the header.
size_t WordAt(int node, int word) {
    return kBookHeaderBytes + 47200 + 16 * size_t(node) + 4 * word;
}
size_t NameAt(int slot) {
    return kBookHeaderBytes + 4720 * size_t(slot);
}
// A link in the file is the memory link plus a fixed base. For node 0 that gives 0x00E0B860, whose
// low half B860 is 47200, the same distance at which WordAt finds the first node.
uint32_t FileLink(int node) {
    return kBookFileLinkBase + NodeLink(node);
}

// Uses EXPECT because the fatal ASSERT macros work only in functions that return void. After a
// failed read the test goes on with whatever bytes it got.
std::string ReadFile(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(plat::ReadWholeFile(path, &bytes)) << path;
    return bytes;
}

// A failed ASSERT here leaves only this helper; the calling test is marked as failed but runs on.
void WriteFile(const std::string& path, const std::string& bytes) {
    ASSERT_TRUE(plat::WriteFileAtomically(path, bytes)) << path;
}

// Shared by the tests that watch the status line, so each of them clears it before saving.
std::vector<std::string> g_status;
// Stores a copy of the text, since the view need not stay valid after the hook returns.
void RecordStatus(std::string_view text) {
    g_status.emplace_back(text);
}

// Tests reach into the file by node number, as in FileLink(5) for the first node of slot 3. Adding
// or reordering calls in BuildBook shifts those numbers, and they hold only when the book is built
// into an empty pool.
class BookFileTest : public BookTest {
protected:
    // A book with a sente tree in slot 0 and a gote tree in slot 3, names, formations and odd
    // bytes where the file only carries bytes along. Its nodes, in order of creation:
    //   0 own (slot 0 root), 1 opp, 2 own, 3 opp, 4 own      (sente book)
    //   5 opp (slot 3 root list), 6 own, 7 opp, 8 own         (gote book)
    void BuildBook() {
        // The first character gives the side: SlotKindOfName answers 0 for this name and -1 for
        // the one in slot 3.
        SetName(0, plat::Sjis("先矢倉"));
        SetName(3, plat::Sjis("後四間飛車"));
        BookPtr->slots[0].name[12] = 'x';  // after the NUL: carried along
        BookLink r = Own(M(83, 7, 73), kBookNil, kBookNil);
        BookPtr->slots[0].root = r;
        BookLink a1, a2;
        // Each Reply makes two nodes, the opponent's move and the own answer to it. Both calls
        // hang on r, so nodes 1 and 3 form one list of alternatives.
        Reply(r, nullptr, M(33, 23, 43), M(82, 2, 73), &a1);
        Reply(r, nullptr, M(27, 23, 37), M(88, 3, 77), &a2);
        // In a gote book the opponent moves first, so there is no own node to hang the replies on.
        // Reply puts the head of the list into root3 instead, and the slot's root is a list of
        // opponent nodes.
        BookLink root3 = kBookNil;
        BookLink g1;
        Reply(kBookNil, &root3, M(83, 7, 73), M(33, 23, 43), &g1);
        Reply(kBookNil, &root3, M(87, 7, 77), M(27, 23, 37), nullptr);
        BookPtr->slots[3].root = root3;
        FormationEntry& f = BookPtr->slots[0].formations[0];
        f.move = M(83, 7, 73);
        // These values need not be sensible pieces: the file code has to carry them through
        // unchanged.
        for (int i = 0; i < kFormationCells; ++i) f.cells[i] = Piece(i * 7);
        f.spare = 0x5A;
        // A mark far back in the last slot shows whether the slots are carried to their end.
        BookPtr->slots[9].formations[49].spare = 0xA5;
    }
};

TEST_F(BookFileTest, TheBannerAndTheUnregisteredNameAreTheShiftJisTexts) {
    // The length is passed because the banner is compared as counted bytes, with 0x1A as the last
    // of them at offset 35.
    EXPECT_EQ(std::string(kBookBanner, kBookBannerBytes),
              plat::Sjis("Sumrek６８Ｋの定跡ファイルだよーん!") + "\x1a");
    EXPECT_EQ(std::string(kUnregisteredSlotName), plat::Sjis("  未  登  録"));
    EXPECT_EQ(std::string(kSenteSideWord), plat::Sjis("先"));
    EXPECT_EQ(std::string(kGoteSideWord), plat::Sjis("後"));
}

TEST_F(BookFileTest, LinkWordsTurnBetweenTheFileAndTheMemoryForm) {
    // Nil and zero look the same in both forms; only real node links gain or lose the base.
    struct Case {
        uint32_t file, memory;
    } cases[] = {{0x00E0B860, NodeLink(0)},
                 {0x0FFFFFFF, kBookNil},
                 {0, 0},
                 {kBookFileLinkBase + NodeLink(29817), NodeLink(29817)}};
    for (const Case& c : cases) {
        std::string bytes(4, '\0');
        PutBigEndian(bytes, 0, c.file);
        BookLink word;
        // Copying the raw bytes gives the word just as a file read would leave it, so the check
        // holds for either byte order of the machine.
        std::memcpy(&word, bytes.data(), 4);
        BookPtrFromFile(&word);
        EXPECT_EQ(word, c.memory) << std::hex << c.file;
        BookPtrToFile(&word);
        EXPECT_EQ(std::memcmp(&word, bytes.data(), 4), 0) << std::hex << c.file;
    }
    // The node-0 example byte for byte: 00 E0 B8 60.
    BookLink word = NodeLink(0);
    // Checked against literal bytes, so this part does not lean on PutBigEndian being right.
    BookPtrToFile(&word);
    const uint8_t expect[4] = {0x00, 0xE0, 0xB8, 0x60};
    EXPECT_EQ(std::memcmp(&word, expect, 4), 0);
}

TEST_F(BookFileTest, ABookSavedRightAfterLoadingIsTheFileThatWasRead) {
    BuildBook();
    const std::string file = BookFileImage(0);
    ASSERT_EQ(file.size(), kBookFileBytes);
    EXPECT_EQ(GetBigEndian(file, RootAt(0)), FileLink(0));
    EXPECT_EQ(GetBigEndian(file, RootAt(3)), FileLink(5));
    // An empty tree is written as kBookNil itself, without the base added.
    EXPECT_EQ(GetBigEndian(file, RootAt(1)), kBookNil);
    EXPECT_EQ(GetBigEndian(file, WordAt(0, 0)), FileLink(1));  // the first reply
    EXPECT_EQ(GetBigEndian(file, WordAt(9, 0)), 0u);           // a free node

    std::string dir = testenv::MakeTempDir("roundtrip");
    WriteFile(dir + "/JSK1.DAT", file);
    const BookArea before = *BookPtr;
    // Emptying the memory first means that everything compared below must have come from the file.
    MakeEmptyBook();
    BookFileResult r = ReadBookFile(dir);
    ASSERT_EQ(r.result, 1);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_FALSE(r.closeProgram);
    // Links are plain words rather than pointers, so a byte comparison covers names, trees,
    // formations and spare bytes at once.
    EXPECT_EQ(std::memcmp(BookPtr, &before, sizeof before), 0);
    EXPECT_EQ(BookDir, dir + "/");
    EXPECT_EQ(BookFileName, "JSK1.DAT");

    // With the old file gone, the bytes read back can only be those of the new save.
    std::remove((dir + "/JSK1.DAT").c_str());
    ASSERT_EQ(WriteBookFile(0).result, 1);
    EXPECT_EQ(ReadFile(dir + "/JSK1.DAT"), file);
}

// The file needs its links in another form, and BookPtrToFile converts in place. A save must not
// leave converted links behind in the live book, where later lookups would follow them.
TEST_F(BookFileTest, TheBookInMemoryKeepsItsLinksWhileAndAfterSaving) {
    BuildBook();
    const BookArea before = *BookPtr;
    BookDir = testenv::MakeTempDir("links") + "/";
    ASSERT_EQ(WriteBookFile(0).result, 1);
    EXPECT_EQ(std::memcmp(BookPtr, &before, sizeof before), 0);
}

// Extra bytes at the end are tolerated, while a file one byte short is refused.
TEST_F(BookFileTest, ABytePastTheImageIsNotReadAndIsGoneAfterTheNextSave) {
    BuildBook();
    const std::string file = BookFileImage(0);
    std::string dir = testenv::MakeTempDir("extra");
    WriteFile(dir + "/JSK1.DAT", file + "Z");
    ASSERT_EQ(ReadBookFile(dir).result, 1);
    ASSERT_EQ(WriteBookFile(0).result, 1);
    EXPECT_EQ(ReadFile(dir + "/JSK1.DAT"), file);
}

TEST_F(BookFileTest, ARootLinkOfZeroIsTakenAsAnEmptyTree) {
    // A book written after a failed read held zero roots and empty names.
    std::string file = EmptyBookFile();
    for (int n = 0; n < kBookSlots; ++n) {
        PutBigEndian(file, RootAt(n), 0);
        std::memset(file.data() + NameAt(n), 0, kSlotNameBytes);
    }
    // Hands the bytes over directly, with no folder or file involved.
    ASSERT_EQ(TakeOverBookFile(file).result, 1);
    for (int n = 0; n < kBookSlots; ++n) {
        // Zero is forgiven in a slot's root only and becomes kBookNil; a zero link inside a used
        // node gets the file refused.
        EXPECT_EQ(BookPtr->slots[n].root, kBookNil);
        EXPECT_EQ(SlotKindOfName(BookPtr->slots[n].name), 1) << n;
    }
}

// Every refused file leaves the empty book, whatever was in memory before.
class CorruptBookFile : public BookFileTest {
protected:
    // Runs one bad file through a complete read and expects exactly one message, no request to
    // close the program, and an empty book.
    void ExpectRefused(const std::string& bytes, const char* message, const char* what) {
        BuildBook();  // something in memory that must go
        std::string dir = testenv::MakeTempDir("corrupt");
        WriteFile(dir + "/JSK1.DAT", bytes);
        // A folder that does not exist stands in for an earlier successful read, so the check
        // below proves that a refusal clears BookDir.
        BookDir = "/somewhere/";
        BookFileResult r = ReadBookFile(dir);
        EXPECT_EQ(r.result, 0) << what;
        ASSERT_EQ(r.messages.size(), 1u) << what;
        EXPECT_EQ(r.messages[0], message) << what;
        EXPECT_FALSE(r.closeProgram) << what;
        EXPECT_TRUE(BookDir.empty()) << what;
        EXPECT_EQ(BookFileImage(0), EmptyBookFile()) << what;
    }
};

TEST_F(CorruptBookFile, EachIsRefusedWithItsMessageAndTheBookLeftEmpty) {
    BuildBook();
    // Taken once, before the refusals empty the book, and used as the starting point of every
    // case.
    const std::string good = BookFileImage(0);
    struct Case {
        const char* what;
        const char* message;
        std::function<void(std::string&)> spoil;
    };
    // To read the patches: in an own node word 0 links the first reply and word 2 the previous own
    // node. In an opponent node word 0 links back, word 2 leads to the answer and word 3 to the
    // next alternative. So WordAt(3, 3) set to node 1 closes the list 1, 3 into a ring, and
    // WordAt(2, 2) set to nil cuts node 2 off from node 0. The header cases work on 36 banner
    // bytes followed by the flag at offset 36.
    const Case cases[] = {
        {"empty file", kBookMsgCannotRead, [](std::string& f) { f.clear(); }},
        {"short banner", kBookMsgCannotRead, [](std::string& f) { f.resize(35); }},
        {"bad banner", kBookMsgBadContents, [](std::string& f) { f[0] = 's'; }},
        {"banner without 0x1A", kBookMsgBadContents, [](std::string& f) { f[35] = 0; }},
        {"short flag", kBookMsgCannotRead, [](std::string& f) { f.resize(38); }},
        {"header only", kBookMsgCannotRead, [](std::string& f) { f.resize(40); }},
        {"flag set", kBookMsgNeedsMemory, [](std::string& f) { f[36] = 1; }},
        {"image one byte short", kBookMsgCannotRead,
         [](std::string& f) { f.resize(kBookFileBytes - 1); }},
        {"root past the pool", kBookMsgBadContents,
         [](std::string& f) { PutBigEndian(f, RootAt(0), kBookFileLinkBase + kBookAreaSize); }},
        {"root into the slots", kBookMsgBadContents,
         [](std::string& f) { PutBigEndian(f, RootAt(0), kBookFileLinkBase + 16); }},
        {"root into the middle of a node", kBookMsgBadContents,
         [](std::string& f) { PutBigEndian(f, RootAt(0), FileLink(0) + 4); }},
        {"link below the base", kBookMsgBadContents,
         [](std::string& f) { PutBigEndian(f, WordAt(0, 0), NodeLink(1)); }},
        {"link with the top bit set", kBookMsgBadContents,
         [](std::string& f) { PutBigEndian(f, WordAt(2, 2), 0x80000000u); }},
        {"node link into the middle of a node", kBookMsgBadContents,
         [](std::string& f) { PutBigEndian(f, WordAt(1, 2), FileLink(2) + 8); }},
        {"cycle through a list", kBookMsgBadContents,
         [](std::string& f) { PutBigEndian(f, WordAt(3, 3), FileLink(1)); }},
        {"cycle back to the root", kBookMsgBadContents,
         [](std::string& f) {
             // node 4 (an answer) claims the root as its first reply
             PutBigEndian(f, WordAt(4, 0), FileLink(0));
         }},
        {"node shared between two trees", kBookMsgBadContents,
         [](std::string& f) {
             // Slot 1 gets the sente name too, so that its kind fits the tree and the sharing of
             // node 0 is what is wrong.
             std::memcpy(f.data() + NameAt(1), f.data() + NameAt(0), kSlotNameBytes);
             PutBigEndian(f, RootAt(1), FileLink(0));
         }},
        {"link to a free node", kBookMsgBadContents,
         [](std::string& f) { PutBigEndian(f, RootAt(1), FileLink(100)); }},
        {"reply link to a free node", kBookMsgBadContents,
         [](std::string& f) { PutBigEndian(f, WordAt(2, 0), FileLink(100)); }},
        {"wrong back link", kBookMsgBadContents,
         [](std::string& f) { PutBigEndian(f, WordAt(3, 0), FileLink(0)); }},
        {"wrong previous own node", kBookMsgBadContents,
         [](std::string& f) { PutBigEndian(f, WordAt(2, 2), kBookNil); }},
        {"opponent node without a reply", kBookMsgBadContents,
         [](std::string& f) { PutBigEndian(f, WordAt(7, 2), kBookNil); }},
        {"zero link in a used node", kBookMsgBadContents,
         [](std::string& f) { PutBigEndian(f, WordAt(4, 3), 0); }},
        {"free node with a link", kBookMsgBadContents,
         [](std::string& f) { PutBigEndian(f, WordAt(500, 3), kBookNil); }},
        {"sente root that is a list", kBookMsgBadContents,
         [](std::string& f) { PutBigEndian(f, RootAt(0), FileLink(5)); }},
        {"over-long name", kBookMsgBadContents,
         [](std::string& f) { std::memset(f.data() + NameAt(4), 'A', kSlotNameBytes); }},
    };
    for (const Case& c : cases) {
        // Each case damages its own copy, so no damage adds up from one case to the next.
        std::string bytes = good;
        c.spoil(bytes);
        ExpectRefused(bytes, c.message, c.what);
    }
}

TEST_F(BookFileTest, AMissingBookAsksTheProgramToCloseAndLeavesTheEmptyBook) {
    BuildBook();
    std::string dir = testenv::MakeTempDir("missing");
    BookFileResult r = ReadBookFile(dir);
    EXPECT_EQ(r.result, 0);
    ASSERT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(r.messages[0], kBookMsgCannotOpen);
    // Only a book that cannot be opened asks for this; a file that opens but is refused does not.
    EXPECT_TRUE(r.closeProgram);
    EXPECT_TRUE(BookDir.empty());
    EXPECT_EQ(BookFileImage(0), EmptyBookFile());
}

TEST_F(BookFileTest, APipeOrAFolderUnderTheNameIsNoBookAndNothingWaits) {
    std::string dir = testenv::MakeTempDir("pipe");
    // Opening a pipe for reading normally blocks until someone writes to it, so a careless open
    // would hang the test here.
    ASSERT_EQ(mkfifo((dir + "/JSK1.DAT").c_str(), 0600), 0);
    BookFileResult r = ReadBookFile(dir);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.closeProgram);

    std::string dir2 = testenv::MakeTempDir("folder");
    std::filesystem::create_directory(dir2 + "/JSK1.DAT");
    r = ReadBookFile(dir2);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.closeProgram);
}

TEST_F(BookFileTest, ANameInAnotherCaseIsFoundAndSavedUnderThatName) {
    BuildBook();
    const std::string file = BookFileImage(0);
    std::string dir = testenv::MakeTempDir("case");
    WriteFile(dir + "/jsk1.dat", file);
    MakeEmptyBook();
    ASSERT_EQ(ReadBookFile(dir).result, 1);
    EXPECT_EQ(BookFileName, "jsk1.dat");
    // Changing a name after the load makes the saved file differ from the loaded one, so finding
    // the new name proves which file was written.
    SetName(5, plat::Sjis("先新しい"));
    ASSERT_EQ(WriteBookFile(0).result, 1);
    EXPECT_FALSE(std::filesystem::exists(dir + "/JSK1.DAT"));
    EXPECT_EQ(ReadFile(dir + "/jsk1.dat").substr(NameAt(5), SlotName(5).size()), SlotName(5));
}

TEST_F(BookFileTest, TheExactNameWinsOverOtherCases) {
    std::string dir = testenv::MakeTempDir("both");
    // Must come before BuildBook, as it empties the book in memory.
    std::string other = EmptyBookFile();
    BuildBook();
    WriteFile(dir + "/JSK1.DAT", BookFileImage(0));
    WriteFile(dir + "/Jsk1.Dat", other);
    ASSERT_EQ(ReadBookFile(dir).result, 1);
    EXPECT_EQ(BookFileName, "JSK1.DAT");
    // Kind 0 is the sente name from BuildBook; the empty book under the other spelling would give
    // 1.
    EXPECT_EQ(SlotKindOfName(BookPtr->slots[0].name), 0);
}

TEST_F(BookFileTest, TheFolderGetsOneTrailingSlash) {
    std::string dir = testenv::MakeTempDir("slash");
    WriteFile(dir + "/JSK1.DAT", EmptyBookFile());
    ASSERT_EQ(ReadBookFile(dir + "/").result, 1);
    EXPECT_EQ(BookDir, dir + "/");
}

TEST_F(BookFileTest, ALongFolderIsKeptWhole) {
    std::string dir = testenv::MakeTempDir("long");
    // Twelve parts of 41 characters add 492 to the temporary folder's own path. Each single name
    // stays short, so only the whole path is long.
    for (int i = 0; i < 12; ++i) dir += "/" + std::string(40, char('a' + i));
    std::filesystem::create_directories(dir);
    ASSERT_GT(dir.size(), 500u);
    WriteFile(dir + "/JSK1.DAT", EmptyBookFile());
    ASSERT_EQ(ReadBookFile(dir).result, 1);
    EXPECT_EQ(BookDir, dir + "/");
    ASSERT_EQ(WriteBookFile(0).result, 1);
}

TEST_F(BookFileTest, TheViewLoadsFromItsWorkingFolder) {
    std::string dir = testenv::MakeTempDir("cwd");
    BuildBook();
    WriteFile(dir + "/JSK1.DAT", BookFileImage(0));
    MakeEmptyBook();
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    BookFileResult r = LoadBookFromCurrentFolder();
    // Restored before the first ASSERT, which would otherwise leave the later tests in this
    // folder.
    std::filesystem::current_path(old);
    ASSERT_EQ(r.result, 1);
    // The working folder is reported with symbolic links resolved, so the expected path has to be
    // resolved as well.
    EXPECT_EQ(BookDir, std::filesystem::canonical(dir).string() + "/");
    EXPECT_EQ(SlotKindOfName(BookPtr->slots[3].name), -1);
}

TEST_F(BookFileTest, TheExitQuestionNeedsAReadBookThatWasChanged) {
    std::string dir = testenv::MakeTempDir("question");
    WriteFile(dir + "/JSK1.DAT", EmptyBookFile());
    BookDirty = 1;
    EXPECT_FALSE(BookNeedsSaveQuestion());  // nothing read yet
    ASSERT_EQ(ReadBookFile(dir).result, 1);
    // Set by hand, so that only the change mark differs between this check and the next.
    BookDirty = 0;
    EXPECT_FALSE(BookNeedsSaveQuestion());
    BookDirty = 1;
    EXPECT_TRUE(BookNeedsSaveQuestion());
    ASSERT_EQ(SaveBook().result, 1);
    EXPECT_TRUE(BookNeedsSaveQuestion());  // a save does not clear the change mark
    // Too short to hold even the banner, so the read is refused and there is no read book left to
    // ask about.
    WriteFile(dir + "/JSK1.DAT", "broken");
    ReadBookFile(dir);
    EXPECT_FALSE(BookNeedsSaveQuestion());
}

TEST_F(BookFileTest, SavingShowsItsStatusAndTheSaveClearsIt) {
    BookDir = testenv::MakeTempDir("status") + "/";
    g_status.clear();
    BookStatusHook = RecordStatus;
    BookFileResult r = SaveBook();
    EXPECT_EQ(r.result, 1);
    EXPECT_TRUE(r.messages.empty());
    // The whole list is compared: one text when the save begins and one that clears it, in that
    // order.
    EXPECT_EQ(g_status, (std::vector<std::string>{kBookStatusSaving, kBookStatusClear}));
    EXPECT_EQ(ReadFile(BookDir + "JSK1.DAT"), EmptyBookFile());
}

TEST_F(BookFileTest, AFailedSaveSaysSoReturnsZeroAndKeepsTheOldFile) {
    // The folder is gone: nothing can be created there.
    BookDir = testenv::MakeTempDir("gone") + "/nothing/";
    g_status.clear();
    BookStatusHook = RecordStatus;
    BookFileResult r = SaveBook();
    BookStatusHook = nullptr;
    EXPECT_EQ(r.result, 0);
    // The first message comes from the failed write and the second from SaveBook, which is why
    // WriteBookFile alone gives a single message further down.
    EXPECT_EQ(r.messages, (std::vector<std::string>{kBookMsgCannotOpen, kBookMsgSaveFailed}));
    // No status is left saying that it saves.
    ASSERT_FALSE(g_status.empty());
    EXPECT_EQ(g_status.back(), kBookStatusClear);

    // The name is held by a folder that cannot be replaced: the folder and what is in it stay.
    std::string dir = testenv::MakeTempDir("held");
    std::filesystem::create_directories(dir + "/JSK1.DAT");
    // A file inside keeps the folder from being empty, so a rename cannot put the new book in its
    // place.
    WriteFile(dir + "/JSK1.DAT/keep", "keep");
    BookDir = dir + "/";
    r = WriteBookFile(0);
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.messages.size(), 1u);
    EXPECT_EQ(ReadFile(dir + "/JSK1.DAT/keep"), "keep");
    // Counts what lies in the folder: JSK1.DAT itself makes 1, and a leftover temporary file would
    // make it 2.
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) (void)e, ++entries;
    EXPECT_EQ(entries, 1);  // no temporary file left behind
}

TEST_F(BookFileTest, ASymlinkPlantedUnderTheNameIsNotFollowed) {
    std::string dir = testenv::MakeTempDir("symlink");
    WriteFile(dir + "/victim", "precious");
    BuildBook();
    WriteFile(dir + "/JSK1.DAT", BookFileImage(0));
    ASSERT_EQ(ReadBookFile(dir).result, 1);
    std::filesystem::remove(dir + "/JSK1.DAT");
    // The link appears only after the read has set BookDir. The save must put a regular file in
    // the link's place and leave the file it points to as it was.
    ASSERT_EQ(symlink((dir + "/victim").c_str(), (dir + "/JSK1.DAT").c_str()), 0);
    ASSERT_EQ(WriteBookFile(0).result, 1);
    EXPECT_EQ(ReadFile(dir + "/victim"), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(dir + "/JSK1.DAT"));
}

TEST_F(BookFileTest, WithoutAFolderTheSaveGoesToTheCurrentFolder) {
    std::string dir = testenv::MakeTempDir("nodir");
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    // BookDir has not been set by a read here, so the bare file name is resolved against the
    // working folder.
    BookFileResult r = WriteBookFile(0);
    std::filesystem::current_path(old);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(ReadFile(dir + "/JSK1.DAT"), EmptyBookFile());
}

TEST_F(BookFileTest, MkbookWritesTheEmptyBookTheGameLoads) {
    const char* build = std::getenv("SHOGI_BUILD_DIR");
    // Building a string from a null pointer is undefined, so the test stops here when the variable
    // is not set.
    ASSERT_NE(build, nullptr);
    std::string dir = testenv::MakeTempDir("mkbook");
    std::string tool = std::string(build) + "/tools/mkbook";
    std::string path = dir + "/JSK1.DAT";
    ASSERT_EQ(std::system(("'" + tool + "' '" + path + "'").c_str()), 0);
    const std::string made = ReadFile(path);
    EXPECT_EQ(made, EmptyBookFile());
    EXPECT_EQ(made.size(), kBookFileBytes);

    // A full book in memory beforehand shows that the empty slots below were loaded from the
    // tool's file.
    BuildBook();
    ASSERT_EQ(ReadBookFile(dir).result, 1);
    for (int n = 0; n < kBookSlots; ++n) {
        EXPECT_EQ(SlotName(n), plat::Sjis("  未  登  録"));
        EXPECT_EQ(BookPtr->slots[n].root, kBookNil);
        for (const FormationEntry& e : BookPtr->slots[n].formations) EXPECT_EQ(e.move.from, 0);
    }
    EXPECT_EQ(NodesInUse(), 0);

    // An existing book is never replaced.
    WriteFile(path, "mine");
    // The tool has to report the refusal through its exit status; its error text is expected and
    // kept out of the test output.
    EXPECT_NE(std::system(("'" + tool + "' '" + path + "' 2>/dev/null").c_str()), 0);
    EXPECT_EQ(ReadFile(path), "mine");
}

}  // namespace

namespace {

// A refused file is what the user had: the save that would write over it keeps it first.
TEST_F(BookFileTest, ASaveAfterARefusedReadKeepsTheRefusedFileBesideIt) {
    const std::string dir = testenv::MakeTempDir("refused");
    std::string refused = EmptyBookFile();
    refused[5] = 'X';  // a banner that differs
    WriteFile(dir + "/JSK1.DAT", refused);
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    BookFileResult read = LoadBookFromCurrentFolder();
    EXPECT_EQ(read.result, 0);
    EXPECT_EQ(read.messages, std::vector<std::string>{kBookMsgBadContents});
    // With BookDir empty the saves below go to the working folder, which is where the refused file
    // lies.
    ASSERT_TRUE(BookDir.empty());

    BuildBook();
    BookFileResult first = SaveBook();
    const std::string firstImage = BookFileImage(0);
    // Makes the second save differ from the first, so a backup taken again would hold the first
    // save instead of the refused file.
    SetName(5, plat::Sjis("先二度目"));
    BookFileResult second = SaveBook();
    std::filesystem::current_path(old);

    EXPECT_EQ(first.result, 1);
    EXPECT_EQ(second.result, 1);
    EXPECT_EQ(ReadFile(dir + "/JSK1.BAK"), refused);  // the second save did not replace it
    EXPECT_EQ(ReadFile(dir + "/JSK1.DAT"), BookFileImage(0));
    // Guards the test itself: were both images equal, the check of JSK1.DAT could not tell the two
    // saves apart.
    EXPECT_NE(firstImage, BookFileImage(0));
}

TEST_F(BookFileTest, ARefusedFileThatCannotBeKeptIsNotWrittenOver) {
    const std::string dir = testenv::MakeTempDir("unkept");
    WriteFile(dir + "/JSK1.DAT", "short");
    ASSERT_EQ(ReadBookFile(dir).result, 0);
    // The copy's name is held by a folder.
    std::filesystem::create_directories(dir + "/JSK1.BAK");
    WriteFile(dir + "/JSK1.BAK/keep", "keep");
    BookDir = dir + "/";  // the save goes to the refused file's folder
    BookFileResult r = SaveBook();
    EXPECT_EQ(r.result, 0);
    // The save stops before writing when the copy fails, so the refused file stays the only
    // version and is still intact.
    EXPECT_EQ(r.messages,
              (std::vector<std::string>{kBookMsgCannotKeepRefused, kBookMsgSaveFailed}));
    EXPECT_EQ(ReadFile(dir + "/JSK1.DAT"), "short");
}

TEST_F(BookFileTest, AReadBookAndAFileElsewhereNeedNoCopy) {
    const std::string dir = testenv::MakeTempDir("nocopy");
    WriteFile(dir + "/JSK1.DAT", EmptyBookFile());
    ASSERT_EQ(ReadBookFile(dir).result, 1);
    // A successful read leaves no refused file on record, so the save that follows has nothing to
    // back up.
    EXPECT_TRUE(BookRefusedFile.empty());
    ASSERT_EQ(SaveBook().result, 1);

    // Refused in one folder, saved into another: the refused file is not touched.
    const std::string other = testenv::MakeTempDir("other");
    WriteFile(dir + "/JSK1.DAT", "short");
    ASSERT_EQ(ReadBookFile(dir).result, 0);
    // The backup depends on where the save goes: only a save onto the refused file itself needs
    // the copy, so neither folder gets a JSK1.BAK.
    BookDir = other + "/";
    ASSERT_EQ(SaveBook().result, 1);
    EXPECT_EQ(ReadFile(dir + "/JSK1.DAT"), "short");
    EXPECT_FALSE(std::filesystem::exists(dir + "/JSK1.BAK"));
    EXPECT_FALSE(std::filesystem::exists(other + "/JSK1.BAK"));
}

}  // namespace
