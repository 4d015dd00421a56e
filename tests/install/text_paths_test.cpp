// The install unit's path rules, file routines, shortcuts and WININIT.INI.
#include "install/common/text_paths.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "install/common/install_error.h"
#include "install/common/install_fakes.h"
#include "install/common/install_paths.h"
#include "install/common/posix_fs.h"
#include "platform/atomic_file.h"
#include "platform/text_sjis.h"
#include "tests/support/test_env.h"

namespace {

using plat::Sjis;
namespace fsys = std::filesystem;

// A failed read marks the test as failed but lets it go on with whatever was read.
std::string Read(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(plat::ReadWholeFile(path, &bytes)) << path;
    return bytes;
}

// An existing file is overwritten. The stream is a temporary and closes at the end of the
// statement, so the bytes are in the file before the next line of a test runs.
void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Both slashes separate names, and no name may be empty, "." or "..": that is why "a//b", "a/" and
// "/etc" are refused. A drive prefix, control characters and the bar, which separates the fields
// of a log entry, are refused too. NamesOrEmpty also takes an empty field, and OneName takes no
// separator.
TEST(PathRulesTest, RelativeFieldsAreNamesThatStayBelowTheirBase) {
    struct Case {
        const char* field;
        PathRule rule;
        bool ok;
    };
    // The literal with \x01 is in two pieces because "\x01b" would be read as one longer
    // hexadecimal escape.
    const Case cases[] = {
        {"a", PathRule::Names, true},
        {"a/b\\c", PathRule::Names, true},
        {"", PathRule::Names, false},
        {"", PathRule::NamesOrEmpty, true},
        {"..", PathRule::Names, false},
        {"a/../b", PathRule::Names, false},
        {".", PathRule::NamesOrEmpty, false},
        {"a//b", PathRule::Names, false},
        {"a/", PathRule::Names, false},
        {"/etc", PathRule::Names, false},
        {"\\etc", PathRule::Names, false},
        {"C:\\x", PathRule::Names, false},
        {"c:x", PathRule::Names, false},
        {"a\x01"
         "b",
         PathRule::Names, false},
        {"a\x7f", PathRule::Names, false},
        {"a|b", PathRule::Names, false},
        {"a b", PathRule::OneName, true},
        {"a/b", PathRule::OneName, false},
        {"a\\b", PathRule::OneName, false},
        // Trail bytes with the value of '\' and '|' are no separators.
        {"表ソポ", PathRule::OneName, true},
        {"将棋/表", PathRule::Names, true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        EXPECT_EQ(SplitRelativePath(Sjis(c.field), c.rule, &names), c.ok) << c.field;
    }
    std::vector<std::string> names;
    // 0x83 begins a character of two bytes, and the second is missing.
    EXPECT_FALSE(SplitRelativePath("\x83", PathRule::Names, &names)) << "a cut character";
    // The second byte of 表 has the value of a backslash. A split by bytes would cut the character
    // in half, so only the separator between the two may count.
    ASSERT_TRUE(SplitRelativePath(Sjis("表\\ソ"), PathRule::Names, &names));
    EXPECT_EQ(names, (std::vector<std::string>{Sjis("表"), Sjis("ソ")}));
}

TEST(PathRulesTest, NormalPathsFolderAndNameParts) {
    // The doubled slash, the "." and the slash at the end vanish, and ".." takes "c" away again,
    // which leaves a, b and d. At the root ".." has nothing to take away and stays there.
    EXPECT_EQ(NormalPath("/a//b/./c/../d/"), "/a/b/d");
    EXPECT_EQ(NormalPath("/../.."), "/");
    EXPECT_EQ(FolderPart("/a/b"), "/a");
    EXPECT_EQ(FolderPart("/a"), "/");
    // A bare name has no folder and gives "", which keeps it apart from a file in the root, whose
    // folder is "/".
    EXPECT_EQ(FolderPart("a"), "");
    EXPECT_EQ(FileNamePart("/a/b"), "b");
    EXPECT_EQ(FileNamePart(Sjis("/x/表")), Sjis("表"));
    EXPECT_EQ(FolderPart(Sjis("/表/ソ")), Sjis("/表"));
    EXPECT_EQ(ToSlashes(Sjis("a\\表\\ソ")), Sjis("a/表/ソ"));
    EXPECT_TRUE(IsSameOrBelow("/a", "/a/b"));
    EXPECT_TRUE(IsSameOrBelow("/a", "/a"));
    // Whole names are compared, not just the beginning of the text, or "/ab" would pass as lying
    // below "/a".
    EXPECT_FALSE(IsSameOrBelow("/a", "/ab"));
    EXPECT_TRUE(IsSameOrBelow("/", "/ab"));
}

TEST(PathRulesTest, NoPartBelowTheBaseMayBeALink) {
    MemoryFileSystem fs;
    fs.AddFolder("/base/real");
    fs.AddFolder("/outside");
    fs.AddLink("/base/link", "/outside");
    fs.AddLink("/above", "/base");
    std::string out;
    // The last part need not exist yet, since the path may be one that is still to be made.
    EXPECT_TRUE(ConfinedPath(fs, "/base", "real/new", PathRule::Names, &out));
    EXPECT_EQ(out, "/base/real/new");
    EXPECT_FALSE(ConfinedPath(fs, "/base", "link/x", PathRule::Names, &out));
    // A link is refused as the last part as well as on the way, since writing to it would end up
    // outside the base.
    EXPECT_FALSE(ConfinedPath(fs, "/base", "link", PathRule::Names, &out));
    EXPECT_TRUE(ConfinedPath(fs, "/above", "x", PathRule::Names, &out)) << "the base may be one";
    // The base itself has to be absolute.
    EXPECT_FALSE(ConfinedPath(fs, "relative", "x", PathRule::Names, &out));
}

class PosixFilesTest : public testing::Test {
protected:
    // Each test gets a new object of this class and asks for its folder anew.
    std::string dir = testenv::MakeTempDir("files");
    PosixFileSystem fs;
};

TEST_F(PosixFilesTest, CopyKeepsTheDateAndThePermissionBits) {
    Write(dir + "/src", "program");
    ::chmod((dir + "/src").c_str(), 0751);
    // The first time is that of the last access, the second that of the last change. The odd
    // nanoseconds show whether the copy keeps more than whole seconds.
    struct timespec times[2] = {{1000000, 5}, {900000000, 123456789}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir + "/src").c_str(), times, 0), 0);

    CopyFileKeepDate(fs, dir + "/src", dir + "/dst", true);
    struct stat st;
    ASSERT_EQ(::stat((dir + "/dst").c_str(), &st), 0);
    // 0751 is not a mode a new file gets by default, so it must have been taken from the source.
    EXPECT_EQ(st.st_mode & 0777, 0751u);
    EXPECT_EQ(st.st_mtim.tv_sec, 900000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 123456789);
    EXPECT_EQ(Read(dir + "/dst"), "program");
    EXPECT_FALSE(IsNewerFile(fs, dir + "/dst", dir + "/src")) << "the same date is not newer";
    EXPECT_FALSE(IsNewerFile(fs, dir + "/src", dir + "/dst"));

    // With false the copy has the time of its making, which is later than the source's date of
    // 900000000 seconds.
    CopyFileKeepDate(fs, dir + "/src", dir + "/fresh", false);
    EXPECT_TRUE(IsNewerFile(fs, dir + "/fresh", dir + "/src"));
    // Only the copy's own file is left in the folder.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& e : fsys::directory_iterator(dir)) ++entries;
    // These are src, dst and fresh. A fourth entry would be a working file the copy left behind.
    EXPECT_EQ(entries, 3u);
}

TEST_F(PosixFilesTest, CopyOntoAFolderPutsTheFileIntoIt) {
    Write(dir + "/JSK1.DAT", "book");
    fsys::create_directory(dir + "/into");
    CopyFileKeepDate(fs, dir + "/JSK1.DAT", dir + "/into", true);
    EXPECT_EQ(Read(dir + "/into/JSK1.DAT"), "book");
}

// The copy may not write into what is there under the target's name. It has to put a new file in
// its place, so that the file behind a link and the contents of an open file stay as they were.
TEST_F(PosixFilesTest, CopyReplacesALinkAndARunningProgramsFileInsteadOfWritingThroughThem) {
    Write(dir + "/new", "new");
    Write(dir + "/victim", "victim");
    fsys::create_symlink(dir + "/victim", dir + "/target");
    CopyFileKeepDate(fs, dir + "/new", dir + "/target", true);
    EXPECT_EQ(Read(dir + "/victim"), "victim");
    EXPECT_FALSE(fsys::is_symlink(dir + "/target"));
    EXPECT_EQ(Read(dir + "/target"), "new");

    // A program that runs holds its old file open; the copy gives the name a new file.
    Write(dir + "/running", "old image");
    int fd = ::open((dir + "/running").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    CopyFileKeepDate(fs, dir + "/new", dir + "/running", true);
    char buf[16] = {};
    // The open descriptor still reads the 9 bytes of the old file, although the name already leads
    // to the new one.
    EXPECT_EQ(::pread(fd, buf, sizeof buf, 0), 9);
    EXPECT_EQ(std::string(buf), "old image");
    ::close(fd);
    EXPECT_EQ(Read(dir + "/running"), "new");
}

// The message has to tell which of the two files failed. rfind with position 0 tests only the
// beginning, as the system's own reason may follow.
TEST_F(PosixFilesTest, CopyFailuresNameTheirSide) {
    try {
        CopyFileKeepDate(fs, dir + "/none", dir + "/x", true);
        FAIL();
    } catch (const InstallError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"" + dir + "/none\"", 0), 0u)
            << e.what();
    }
    Write(dir + "/src", "x");
    try {
        CopyFileKeepDate(fs, dir + "/src", dir + "/no/such/folder/x", true);
        FAIL();
    } catch (const InstallError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Cannot create file", 0), 0u) << e.what();
    }
}

TEST_F(PosixFilesTest, DiskSpaceMeasuresTheNearestExistingFolder) {
    long double total = 0, free = 0;
    // An install folder usually does not exist before the install, so the nearest folder above it
    // is measured.
    ASSERT_TRUE(GetDiskSpace(fs, dir + "/not/made/yet", &total, &free));
    EXPECT_GT(total, 0);
    EXPECT_GE(free, 0);
    EXPECT_LE(free, total);
    EXPECT_FALSE(GetDiskSpace(fs, "relative/path", &total, &free));
    // A failed measure sets both values to -1, so the numbers of the call before cannot be taken
    // for new ones.
    EXPECT_EQ(total, -1);
    EXPECT_EQ(free, -1);
    EXPECT_TRUE(fs.IsMountPoint("/"));
    EXPECT_FALSE(fs.IsMountPoint(dir));
}

TEST_F(PosixFilesTest, AttributesAndShortPaths) {
    Write(dir + "/file", "");
    EXPECT_TRUE(HasFileAttr(fs, dir, kAttrDirectory));
    EXPECT_FALSE(HasFileAttr(fs, dir + "/file", kAttrDirectory));
    // With no attribute asked for, the call only tells whether the file exists.
    EXPECT_TRUE(HasFileAttr(fs, dir + "/file", 0));
    EXPECT_FALSE(HasFileAttr(fs, dir + "/none", 0));

    EXPECT_EQ(ShortPathOf(fs, dir + "/file"), dir + "/file");
    EXPECT_EQ(ShortDirOf(fs, dir), dir);
    EXPECT_EQ(ShortDirOf(fs, "/"), "/");
    // A path that is not absolute, like a file that is not there, gives an empty text and no
    // error.
    EXPECT_EQ(ShortDirOf(fs, "relative"), "");
    EXPECT_EQ(ShortNameOf(fs, dir + "/none", 63), "");
}

// The Exec value is escaped twice, once for the quotes and once as a text of the file. A quotation
// mark becomes \" and then \\", and a single backslash ends up as four. A percent sign is doubled,
// because a single one would start a field code. In the name, a leading blank is written as \s and
// a line break as \n, so neither gets lost or starts a new line.
TEST(DesktopEntryTest, ValuesAreQuotedAndEscapedSoNoPathAddsArgumentsOrLines) {
    struct Case {
        const char* target;
        const char* description;
        const char* work;
        const char* exec;
        const char* name;
    };
    const Case cases[] = {
        {"/opt/Program Files/将棋/shogi", "将棋", "/opt/Program Files/将棋",
         R"("/opt/Program Files/将棋/shogi")", "将棋"},
        {R"(/x/a"b$c`d\e)", " lead", "/x", R"("/x/a\\"b\\$c\\`d\\\\e")", R"(\slead)"},
        {"/x/100%", "a\nb", "", R"("/x/100%%")", R"(a\nb)"},
        {"/x/a;b --evil", "t\tx", "/w", R"("/x/a;b --evil")", R"(t\tx)"},
    };
    for (const auto& c : cases) {
        std::string text;
        ASSERT_TRUE(DesktopEntryText(Sjis(c.target), Sjis(c.description), Sjis(c.work), &text));
        std::string expected = "[Desktop Entry]\nType=Application\nName=" + std::string(c.name) +
                               "\nComment=" + c.name + "\nExec=" + c.exec + "\n";
        // Without a working folder the whole line is left out, not written with an empty value.
        if (*c.work) expected += "Path=" + std::string(c.work) + "\n";
        EXPECT_EQ(text, expected);
    }
    std::string text;
    EXPECT_FALSE(DesktopEntryText("/x/\x83", "a", "", &text)) << "no valid Shift-JIS";
}

TEST(DesktopEntryTest, AShortcutIsWrittenAsItsEntry) {
    MemoryFileSystem fs;
    fs.AddFolder("/apps/g");
    ASSERT_TRUE(CreateShortcut(fs, "/i/shogi", "/apps/g/s.desktop", "s", "/i"));
    std::string expected;
    ASSERT_TRUE(DesktopEntryText("/i/shogi", "s", "/i", &expected));
    EXPECT_EQ(fs.Find("/apps/g/s.desktop")->bytes, expected);
    // The folder for the entry has to exist. The call does not make it, but returns false.
    EXPECT_FALSE(CreateShortcut(fs, "/i/shogi", "/none/s.desktop", "s", "/i"));
}

TEST(WininitTest, DeletionsGoIntoTheRenameSectionInAnyCase) {
    MemoryFileSystem fs;
    fs.AddFolder("/win");
    // The file does not exist yet and is made together with its section.
    AddWininitDelete(fs, "/win", "/win/VOSCLEAN");
    EXPECT_EQ(fs.Find("/win/WININIT.INI")->bytes, "[rename]\nNUL=/win/VOSCLEAN\n");

    fs.AddFile("/win/WININIT.INI", "[other]\r\nx=1\r\n[RENAME]\r\nNUL=/a\r\n");
    // The new line goes directly below the section's name, before the older entry. The section is
    // found in capitals too, and the line takes over the file's CR LF breaks.
    AddWininitDelete(fs, "/win", "/b");
    EXPECT_EQ(fs.Find("/win/WININIT.INI")->bytes,
              "[other]\r\nx=1\r\n[RENAME]\r\nNUL=/b\r\nNUL=/a\r\n");
}

// Lines are compared exactly, so "nul=" in small letters stays although its path is the same. Both
// equal lines go, also when another line stands between them.
TEST(WininitTest, RemovalTakesEveryEqualLineAndKeepsTheRestInOrder) {
    MemoryFileSystem fs;
    fs.AddFolder("/win");
    RemoveWininitLine(fs, "/win", "NUL=/win/VOSCLEAN");
    EXPECT_EQ(fs.Find("/win/WININIT.INI"), nullptr) << "no file is made";

    fs.AddFile("/win/WININIT.INI",
               "[rename]\nNUL=/a\nNUL=/win/VOSCLEAN\nnul=/win/VOSCLEAN\nNUL=/win/VOSCLEAN\n"
               "NUL=/b\n");
    RemoveWininitLine(fs, "/win", "NUL=/win/VOSCLEAN");
    EXPECT_EQ(fs.Find("/win/WININIT.INI")->bytes, "[rename]\nNUL=/a\nnul=/win/VOSCLEAN\nNUL=/b\n");

    // When the only line goes, the file stays and is empty; it is not deleted.
    fs.AddFile("/win/WININIT.INI", "NUL=/x\n");
    RemoveWininitLine(fs, "/win", "NUL=/x");
    EXPECT_EQ(fs.Find("/win/WININIT.INI")->bytes, "") << "a removed last line is gone too";
}

}  // namespace
