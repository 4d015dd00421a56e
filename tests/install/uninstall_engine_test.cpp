// The uninstall engine: the log read into entries, the removal in the log's order, the shared
// count, and logs that name what no install made.
#include "install/uninstall/uninstall_engine.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "install/common/install_error.h"
#include "install/common/install_fakes.h"
#include "install/common/posix_fs.h"
#include "platform/registry.h"
#include "tests/install/install_fixture.h"

namespace {

using namespace installtest;
using plat::RegRoot;
namespace fsys = std::filesystem;

// Builds the bytes of a log: a zero byte follows each entry, so {"a", "b"} gives the four bytes a,
// 0, b, 0. The zero is added as a char because the string literal "\0" would add nothing. A test
// that wants an unended entry appends it to the result.
std::string Log(const std::vector<std::string>& entries) {
    std::string bytes;
    for (const auto& e : entries) bytes += e + '\0';
    return bytes;
}

TEST(TrimLeftQuotesTest, DropsLeadingBlanksTabsAndQuotesOnly) {
    EXPECT_EQ(TrimLeftQuotes(" \t\"\"/a b/log\""), "/a b/log\"");
    EXPECT_EQ(TrimLeftQuotes("/x"), "/x");
    EXPECT_EQ(TrimLeftQuotes(" \" "), "");
}

class UninstallLogTest : public testing::Test {
protected:
    std::unique_ptr<TUninstallClass> Read(const std::string& bytes) {
        fs.AddFile("/i/BRSRASGI.INU", bytes);
        return std::make_unique<TUninstallClass>(host, "/i/BRSRASGI.INU");
    }
    MemoryFileSystem fs;
    plat::MemoryRegistryStore registry;
    ScriptedInstallUi ui;
    RecordingProgress progress;
    UninstallHost host{fs, registry, ui, progress, "/w", "/apps", "/home/u", "/w/VOSCLEAN"};
};

// The input holds eight ended entries and a ninth without its zero byte, which is not counted. The
// empty entry and the lower-case keyword count as entries but read as no command, so indexes stay
// in step with the log. Blanks before a keyword are skipped, as the second entry shows.
TEST_F(UninstallLogTest, EntriesEndAtTheirZeroBytesAndFillTheirFields) {
    auto u = Read(Log({"APP_TITLE|" + S("将棋"), "  DEL_FILE|/i/a", "DEL_FOLDER|/i/d",
                       "DEL_ALLFOLDER|/i/all", "DEL_REGISTRY|HKEY_CURRENT_USER|\\K\\L|v", "",
                       "del_file|/i/x", "DEL_REGISTRY|HKEY_LOCAL_MACHINE|\\K|"}) +
                  "DEL_FILE|/i/unended");
    EXPECT_EQ(u->FCount, 8);
    EXPECT_EQ(u->FSize, static_cast<int32_t>(u->FBuffer.size()));
    EXPECT_TRUE(u->IsInstallLog());
    struct Want {
        int kind;
        std::string p1, p2, p4;
    };
    const Want want[] = {
        {kLogAppTitle, "", "", S("将棋")},
        {kLogDelFile, "/i/a", "", ""},
        {kLogDelFolder, "", "/i/d", ""},
        {kLogDelAllFolder, "", "/i/all", ""},
        {kLogDelRegistry, "v", "\\K\\L", "HKEY_CURRENT_USER"},
        {kCmdNone, "", "", ""},
        {kCmdNone, "", "", ""},
        {kLogDelRegistry, "", "\\K", "HKEY_LOCAL_MACHINE"},
    };
    // ReadCommand fills the same FCmd on each call, so the empty strings in the table matter as
    // well: after entry 4 has set all three parameters, entry 5 must show none of them left over.
    for (int i = 0; i < 8; ++i) {
        u->ReadCommand(i);
        EXPECT_EQ(u->FCmd.FKind, want[i].kind) << i;
        EXPECT_EQ(u->FCmd.FParam1, want[i].p1) << i;
        EXPECT_EQ(u->FCmd.FParam2, want[i].p2) << i;
        EXPECT_EQ(u->FCmd.FParam4, want[i].p4) << i;
    }
    EXPECT_THROW(u->ReadCommand(8), InstallError);
}

// A title and 3000 files make 3001 entries, and the table must have at least one slot more. The
// title sits at index 0, so index 2999 holds the file numbered 2998.
TEST_F(UninstallLogTest, TheOffsetTableGrowsPastItsFirstSlots) {
    std::vector<std::string> entries = {"APP_TITLE|t"};
    for (int i = 0; i < 3000; ++i) entries.push_back("DEL_FILE|/i/f" + std::to_string(i));
    auto u = Read(Log(entries));
    EXPECT_EQ(u->FCount, 3001);
    EXPECT_GE(u->FCapacity, 3002);
    u->ReadCommand(2999);
    EXPECT_EQ(u->FCmd.FParam1, "/i/f2998");
}

// A log that can be read but does not start with an ended title entry still constructs, and
// IsInstallLog answers false. A file that is not there throws from the constructor instead.
TEST_F(UninstallLogTest, OnlyALogThatBeginsWithItsTitleIsTaken) {
    EXPECT_FALSE(Read("")->IsInstallLog());
    EXPECT_FALSE(Read(Log({"DEL_FILE|/i/a", "APP_TITLE|t"}))->IsInstallLog());
    EXPECT_FALSE(Read("APP_TITLE|t")->IsInstallLog()) << "an entry without its 0 byte is none";
    EXPECT_THROW(TUninstallClass(host, "/i/none"), InstallError);
}

// KeyMayGo decides on a key and a value name. An empty value name means that the whole key would
// go; a given one asks for that value alone, so \Software is refused by itself but accepted with a
// value.
TEST_F(UninstallLogTest, ProtectedKeysAreNeverRemovedWhole) {
    struct Case {
        const char* key;
        const char* value;
        bool ok;
    };
    // Keys below a protected one may go: App Paths\shogi passes while App Paths does not. Letter
    // case makes no difference, as the mixed-case row shows. An empty key is refused even with a
    // value name, and so is a key with an empty part between two backslashes.
    const Case cases[] = {
        {"\\Software\\Olvenia Inc.\\X", "", true},
        {"\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\shogi", "", true},
        {"\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\P", "", true},
        {"\\Software\\Vostrane\\Other", "", true},
        {"\\Software", "", false},
        {"\\Software\\Vostrane", "", false},
        {"\\Software\\Microsoft", "", false},
        {"\\Software\\Microsoft\\Windows", "", false},
        {"\\SOFTWARE\\microsoft\\WINDOWS\\currentversion", "", false},
        {"\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths", "", false},
        {"\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", "", false},
        {"\\Software\\Vostrane\\VOSTRANE_UNINST", "", false},
        {"\\Software\\Vostrane\\VOSTRANE_UNINST", "Count", true},
        {"\\Software", "value", true},
        {"", "value", false},
        {"\\A\\\\B\\C", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(TUninstallClass::KeyMayGo(c.key, c.value), c.ok) << c.key;
}

// Removals on a temporary tree: an install's log and logs that reach elsewhere.
class UninstallRunTest : public InstallTree {
protected:
    UninstallRunTest() {
        dest = root + "/Program Files/将棋";
        home = root + "/home/user";
        fsys::create_directories(home);
        fsys::create_directories(root + "/outside/folder");
        WriteFile("outside/victim", "victim");
        uhost.reset(new UninstallHost{fs, *registry, ui, progress, S(win), S(apps), S(home),
                                      S(win + "/VOSCLEAN")});
    }

    // Takes an absolute log path below root. WriteFile wants a path relative to root, so dest +
    // "/BRSRASGI.INU" becomes "Program Files/将棋/BRSRASGI.INU". The log's folder is created first,
    // which also brings dest into being for tests that have put nothing there.
    std::unique_ptr<TUninstallClass> Load(const std::string& logPath,
                                          const std::vector<std::string>& entries) {
        fsys::create_directories(fsys::path(logPath).parent_path());
        WriteFile(fsys::path(logPath).lexically_relative(root).string(), Log(entries));
        return std::make_unique<TUninstallClass>(*uhost, S(logPath));
    }

    // The shared count belongs to the current user, so the root is chosen before the key is
    // opened; a registry object without a chosen root works on the local machine's keys.
    void SetCount(int32_t count) {
        plat::Registry reg(*registry);
        reg.SetRoot(RegRoot::CurrentUser);
        reg.OpenKey("\\Software\\Vostrane\\VOSTRANE_UNINST", true);
        reg.WriteInteger("Count", count);
    }

    std::string dest, home;
    std::unique_ptr<UninstallHost> uhost;
};

// Files come before the folders that hold them. The log names itself in the seventh entry, yet the
// seven entries after it are still carried out, since they come from the buffer filled when the
// log was loaded.
TEST_F(UninstallRunTest, AnInstallIsRemovedInTheLogsOrderAndTheCountGoesDown) {
    WriteFile("Program Files/将棋/shogi", "game");
    WriteFile("Program Files/将棋/doc/manual", "m");
    WriteFile("data/applications/G/e.desktop", "entry");
    {
        plat::Registry reg(*registry);
        reg.OpenKey("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\P", true);
        reg.WriteString("DisplayName", "P");
        reg.OpenKey("\\Software\\Olvenia Inc.\\X", true);
        reg.WriteString("InstallDir", "/i");
        reg.WriteString("Keep", "k");
        reg.OpenKey("\\Software\\Olvenia Inc.\\X\\Sub", true);
    }
    // With two products counted, one remains after this run, so the program must not schedule its
    // own deletion; the foreign line put into WININIT.INI has to come through unchanged.
    SetCount(2);
    WriteFile("windows/WININIT.INI", "[rename]\nNUL=/else\n");
    const std::string log = dest + "/BRSRASGI.INU";
    auto u = Load(log, {"APP_TITLE|" + S("将棋"), "DEL_FILE|" + S(dest + "/shogi"),
                        "DEL_FILE|" + S(dest + "/doc/manual"), "DEL_FILE|" + S(dest + "/gone"),
                        "UNKNOWN|x", "DEL_FILE|" + S(apps + "/G/e.desktop"), "DEL_FILE|" + S(log),
                        "DEL_FOLDER|" + S(apps + "/G"), "DEL_FOLDER|" + S(dest + "/doc"),
                        "DEL_ALLFOLDER|" + S(dest), "DEL_FOLDER|" + S(dest),
                        "DEL_REGISTRY|HKEY_LOCAL_MACHINE|\\Software\\Olvenia Inc.\\X|Keep",
                        "DEL_REGISTRY|HKEY_LOCAL_MACHINE|\\Software\\Olvenia Inc.\\X\\Sub|",
                        "DEL_REGISTRY|HKEY_LOCAL_MACHINE|\\Software\\Microsoft\\Windows\\"
                        "CurrentVersion\\Uninstall\\P|"});
    ASSERT_TRUE(u->IsInstallLog());
    ui.Answer(kUiOk);
    ASSERT_TRUE(u->Execute());
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"「将棋」 を削除します、よろしいですか？"});
    EXPECT_EQ(ui.Boxes()[0].caption, "アンインストール");
    EXPECT_FALSE(Exists("Program Files/将棋"));
    EXPECT_FALSE(Exists("data/applications/G"));
    EXPECT_TRUE(Exists("data/applications"));
    EXPECT_FALSE(KeyExists(RegRoot::LocalMachine,
                           "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\P"));
    // An empty value name removes the key Sub whole, while the entry naming Keep removes just that
    // value and leaves its key with InstallDir in place.
    EXPECT_FALSE(KeyExists(RegRoot::LocalMachine, "\\Software\\Olvenia Inc.\\X\\Sub"));
    EXPECT_FALSE(Text(RegRoot::LocalMachine, "\\Software\\Olvenia Inc.\\X", "Keep"));
    EXPECT_EQ(Text(RegRoot::LocalMachine, "\\Software\\Olvenia Inc.\\X", "InstallDir"), "/i");
    EXPECT_EQ(Integer(RegRoot::CurrentUser, "\\Software\\Vostrane\\VOSTRANE_UNINST", "Count"), 1);
    EXPECT_EQ(ReadFile("windows/WININIT.INI"), "[rename]\nNUL=/else\n");

    // Progress counts log entries, not removals: 14 entries give 14 steps, including the title,
    // the missing file and the unknown keyword.
    EXPECT_EQ(progress.maximum, 14);
    EXPECT_EQ(progress.position, 14);
    EXPECT_NE(
        std::find(progress.calls.begin(), progress.calls.end(), "caption 将棋 アンインストール"),
        progress.calls.end());
    EXPECT_NE(std::find(progress.calls.begin(), progress.calls.end(), "action shogi を削除中"),
              progress.calls.end());
    EXPECT_NE(
        std::find(progress.calls.begin(), progress.calls.end(), "action " + dest + " 内を削除中"),
        progress.calls.end());
    EXPECT_EQ(progress.calls.back(), "hide");
}

// Three starting states stand for the last product: a count of 0, a key without a count, and no
// key. In each, Execute does not delete the program but writes a NUL= line for it into
// WININIT.INI; RunOwnScheduledDeletion later acts on that line.
TEST_F(UninstallRunTest, TheLastProductSchedulesTheProgramsOwnDeletion) {
    WriteFile("windows/VOSCLEAN", "uninstaller", 0755);
    for (const char* before : {"count 0", "no count", "no key"}) {
        SCOPED_TRACE(before);
        if (std::string(before) == "count 0") SetCount(0);
        // Deleting and reopening the key leaves it present but empty, which also clears the -1
        // written by the round before.
        if (std::string(before) == "no count") {
            plat::Registry reg(*registry);
            reg.SetRoot(RegRoot::CurrentUser);
            reg.DeleteKey("\\Software\\Vostrane\\VOSTRANE_UNINST");
            reg.OpenKey("\\Software\\Vostrane\\VOSTRANE_UNINST", true);
        }
        if (std::string(before) == "no key") {
            plat::Registry reg(*registry);
            reg.SetRoot(RegRoot::CurrentUser);
            reg.DeleteKey("\\Software\\Vostrane\\VOSTRANE_UNINST");
        }
        fsys::remove(win + "/WININIT.INI");
        auto u = Load(dest + "/BRSRASGI.INU", {"APP_TITLE|t"});
        ui.Answer(kUiOk);
        ASSERT_TRUE(u->Execute());
        EXPECT_EQ(ReadFile("windows/WININIT.INI"), "[rename]\nNUL=" + win + "/VOSCLEAN\n");
        // A stored 0 goes down to -1, while a missing count stays missing: none is created just to
        // be counted down.
        EXPECT_EQ(Integer(RegRoot::CurrentUser, "\\Software\\Vostrane\\VOSTRANE_UNINST", "Count"),
                  std::string(before) == "count 0" ? std::optional<int32_t>(-1) : std::nullopt);
        // This log holds nothing but its title, so its file is removed by Execute itself and not
        // by an entry.
        EXPECT_FALSE(Exists("Program Files/将棋/BRSRASGI.INU"));
    }
    // At its end the program carries out its own line, and only that one.
    WriteFile("windows/WININIT.INI", "[rename]\nNUL=/other\nNUL=" + win + "/VOSCLEAN\n");
    RunOwnScheduledDeletion(fs, S(win), S(win + "/VOSCLEAN"));
    EXPECT_EQ(ReadFile("windows/WININIT.INI"), "[rename]\nNUL=/other\n");
    EXPECT_FALSE(Exists("windows/VOSCLEAN"));
    WriteFile("windows/VOSCLEAN", "again", 0755);
    RunOwnScheduledDeletion(fs, S(win), S(win + "/VOSCLEAN"));
    EXPECT_TRUE(Exists("windows/VOSCLEAN")) << "no line, no deletion";
}

// The question comes before the first removal and before the progress window is shown. After a
// cancel the files, the log and the count of 3 are as before, so the uninstall can be started
// again.
TEST_F(UninstallRunTest, CancelAtTheQuestionRemovesNothing) {
    WriteFile("Program Files/将棋/shogi", "game");
    SetCount(3);
    auto u = Load(dest + "/BRSRASGI.INU",
                  {"APP_TITLE|t", "DEL_FILE|" + S(dest + "/shogi"), "DEL_FOLDER|" + S(dest)});
    ui.Answer(kUiCancel);
    EXPECT_FALSE(u->Execute());
    EXPECT_TRUE(u->FAborted);
    EXPECT_TRUE(Exists("Program Files/将棋/shogi"));
    EXPECT_TRUE(Exists("Program Files/将棋/BRSRASGI.INU"));
    EXPECT_EQ(Integer(RegRoot::CurrentUser, "\\Software\\Vostrane\\VOSTRANE_UNINST", "Count"), 3);
    EXPECT_EQ(progress.events, 1);
    EXPECT_EQ(std::find(progress.calls.begin(), progress.calls.end(), "show"),
              progress.calls.end());
}

// Refused entries do not stop the run: Execute still returns true, the two link entries at the end
// are carried out and the count goes from 5 to 4. The whole tree is compared, so a removal
// anywhere below root shows up.
TEST_F(UninstallRunTest, HostileEntriesTouchNothing) {
    // Things a log must not reach: outside every base, the Windows folder's own files, the
    // folders themselves, and the way through a link.
    WriteFile("windows/REGISTRY.REG.keep", "");
    WriteFile("windows/WININIT.INI", "[rename]\n");
    WriteFile("windows/shogi.INI", "[OPTION]\n");
    WriteFile("windows/setup.ini", "x");
    fsys::create_directories(dest);
    // The path dest/link/victim begins like a path inside the log's folder but leads to
    // outside/victim, so comparing the text of paths is not enough to refuse it.
    fsys::create_symlink(root + "/outside", dest + "/link");
    fsys::create_symlink(root + "/outside/victim", dest + "/named-link");
    fsys::create_directories(win + "/empty");
    fsys::create_symlink(root + "/outside/folder", win + "/folder-link");
    {
        plat::Registry reg(*registry);
        reg.OpenKey("\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\other", true);
        reg.WriteString("", "/x");
        reg.SetRoot(RegRoot::CurrentUser);
        reg.OpenKey("\\Software\\Vostrane\\VOSTRANE_UNINST", true);
        reg.WriteInteger("Count", 5);
    }
    const std::string s = S(root);
    // The log lies in dest, so dest is a place it may remove from. The entry with two .. steps
    // climbs from "Program Files/将棋" back to root and then enters outside.
    const std::vector<std::string> hostile = {
        "DEL_FILE|" + s + "/outside/victim",
        "DEL_FILE|" + S(dest) + "/../../outside/victim",
        "DEL_FILE|" + S(dest) + "/link/victim",
        "DEL_FILE|outside/victim",
        "DEL_FILE|" + S(win) + "/REGISTRY.REG",
        "DEL_FILE|" + S(win) + "/REGISTRY.REG.lock",
        "DEL_FILE|" + S(win) + "/WININIT.INI",
        "DEL_FILE|" + S(win) + "/shogi.INI",
        "DEL_FILE|" + S(win) + "/setup.ini",
        "DEL_FOLDER|" + s + "/outside/folder",
        "DEL_FOLDER|" + S(win),
        "DEL_FOLDER|" + S(apps),
        "DEL_FOLDER|/",
        "DEL_FOLDER|" + S(home),
        "DEL_FOLDER|" + S(root + "/home"),
        "DEL_FOLDER|" + S(dest) + "/link/folder",
        "DEL_REGISTRY|HKEY_LOCAL_MACHINE|\\Software\\Microsoft\\Windows\\CurrentVersion\\App "
        "Paths|",
        "DEL_REGISTRY|HKEY_CURRENT_USER|\\Software\\Vostrane\\VOSTRANE_UNINST|",
        "DEL_REGISTRY|HKEY_LOCAL_MACHINE|\\Software|",
        "DEL_REGISTRY|HKEY_LOCAL_MACHINE||",
    };
    // Taken before the log is written; the log is deleted again before Execute, so it does not
    // count as a change.
    const Listing before = ListTree(root);
    std::string registryBefore = ReadFile("windows/REGISTRY.REG");
    std::vector<std::string> entries = {"APP_TITLE|t"};
    entries.insert(entries.end(), hostile.begin(), hostile.end());
    // A link the log names goes as a link; its target stays.
    entries.push_back("DEL_FILE|" + S(dest) + "/named-link");
    entries.push_back("DEL_FOLDER|" + S(win) + "/folder-link");
    auto u = Load(dest + "/BRSRASGI.INU", entries);
    fsys::remove(dest + "/BRSRASGI.INU");  // the log itself is read; its removal is no concern here
    ui.Answer(kUiOk);
    ASSERT_TRUE(u->Execute());
    std::vector<std::string> changed = Changed(before, ListTree(root));
    // Sorting gives byte order, capitals first, as in the expected list: windows/REGISTRY.REG
    // comes before windows/folder-link. The registry file changes because the count is stored
    // there.
    std::sort(changed.begin(), changed.end());
    const std::vector<std::string> expected = {"Program Files/将棋/named-link",
                                               "windows/REGISTRY.REG", "windows/folder-link"};
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(ReadFile("outside/victim"), "victim");
    EXPECT_TRUE(KeyExists(RegRoot::LocalMachine,
                          "\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\other"));
    EXPECT_EQ(Integer(RegRoot::CurrentUser, "\\Software\\Vostrane\\VOSTRANE_UNINST", "Count"), 4);
}

// A log in the Windows folder makes that folder the log's own, where product files may go, as the
// last part shows with JSK1.DAT. The registry file, WININIT.INI and shogi.INI are kept even then.
TEST_F(UninstallRunTest, TheWindowsFolderKeepsItsOwnFilesAndFoldersWhereverTheLogLies) {
    // An install into the Windows folder puts its log there; a log can also lie in a folder that
    // holds the Windows and the applications folder.
    WriteFile("windows/WININIT.INI", "[rename]\n");
    WriteFile("windows/shogi.INI", "[OPTION]\n");
    WriteFile("windows/JSK1.DAT", "book");
    // Each of the two rounds takes one off, so 5 ends at 3. A count that stays above zero also
    // means no deletion line in WININIT.INI, which would be reported as a change.
    SetCount(5);
    fsys::create_directories(apps);
    for (const std::string& logFolder : {win, root + "/data"}) {
        SCOPED_TRACE(logFolder);
        const Listing before = ListTree(root);
        auto u = Load(
            logFolder + "/BRSRASGI.INU",
            {"APP_TITLE|t", "DEL_FILE|" + S(win + "/REGISTRY.REG"),
             "DEL_FILE|" + S(win + "/REGISTRY.REG.lock"), "DEL_FILE|" + S(win + "/WININIT.INI"),
             "DEL_FILE|" + S(win + "/shogi.INI"), "DEL_FOLDER|" + S(apps), "DEL_FOLDER|" + S(win)});
        fsys::remove(logFolder + "/BRSRASGI.INU");
        ui.Answer(kUiOk);
        ASSERT_TRUE(u->Execute());
        // An empty list of changes would pass this loop; the count checked after the rounds covers
        // that case.
        for (const auto& path : Changed(before, ListTree(root)))
            EXPECT_EQ(path, "windows/REGISTRY.REG") << "only the count changes";
    }
    EXPECT_EQ(ReadFile("windows/shogi.INI"), "[OPTION]\n");
    EXPECT_TRUE(Exists("data/applications"));
    EXPECT_EQ(Integer(RegRoot::CurrentUser, "\\Software\\Vostrane\\VOSTRANE_UNINST", "Count"), 3);

    // Files of the product that the install put into the Windows folder still go.
    auto u = Load(win + "/BRSRASGI.INU", {"APP_TITLE|t", "DEL_FILE|" + S(win + "/JSK1.DAT")});
    ui.Answer(kUiOk);
    ASSERT_TRUE(u->Execute());
    EXPECT_FALSE(Exists("windows/JSK1.DAT"));
}

// A log's own folder is otherwise a place to remove from, but the home folder is excepted: Execute
// succeeds, and the file and the folder named in the log stay.
TEST_F(UninstallRunTest, ALogInTheHomeFolderRemovesNothingBelowIt) {
    WriteFile("home/user/mine", "mine");
    fsys::create_directories(home + "/sub");
    auto u =
        Load(home + "/BRSRASGI.INU", {"APP_TITLE|t", "DEL_FILE|" + S(home + "/mine"),
                                      "DEL_FOLDER|" + S(home + "/sub"), "DEL_FOLDER|" + S(home)});
    ui.Answer(kUiOk);
    ASSERT_TRUE(u->Execute());
    EXPECT_TRUE(Exists("home/user/mine"));
    EXPECT_TRUE(Exists("home/user/sub"));
}

}  // namespace
