// Install runs on a temporary tree: what is copied, made, registered and logged.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <filesystem>

#include "install/common/install_error.h"
#include "install/common/text_paths.h"
#include "install/setup/uninstall_log_writer.h"
#include "platform/text_sjis.h"
#include "tests/install/install_fixture.h"

namespace {

using namespace installtest;
using plat::RegRoot;
namespace fsys = std::filesystem;

constexpr char kScript[] =
    "; Brisora shogi\n"
    "APP_TITLE:Brisora 将棋\n"
    "APP_GROUP:Brisora\n"
    "(SHOGI)\n"
    "NES_SIZE:1000\n"
    "SOURCE_FOLDER:SHOGI\n"
    "INST_EXEC:shogi|\t|SHOGI|将棋\n"
    "INST_DATA:JSK1.DAT\n"
    "MAKE_FOLDER:doc\n"
    "INST_SCUT:shogi.html|doc|\t|説明書\n"
    "CREATE_REG:HKEY_CURRENT_USER|Records|\\Software\\Olvenia Inc.\\将棋\\Settings|?0records\n"
    "UNINST:shogi.INI\n"
    "[EOF]\n"
    "INST_DATA:after.dat\n";

const std::string kAppPaths = "\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\shogi";
// The last part is the product name that InstallTree::Install passes to Execute, so the two must
// stay the same.
const std::string kUninstall =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + S("Brisora(将棋)");
// Its "Count" value is 0 after a first install and goes up by one with a further one.
const std::string kShared = "\\Software\\Vostrane\\VOSTRANE_UNINST";

// Gives each test a disc holding kScript and the files it names, plus the uninstaller. Tests that
// need other commands overwrite the script before they run the engine.
class InstallRunTest : public InstallTree {
protected:
    InstallRunTest() {
        WriteScript(kScript);
        WriteFile("disc/SHOGI/shogi", "game", 0755);
        WriteFile("disc/SHOGI/JSK1.DAT", "book");
        WriteFile("disc/SHOGI/shogi.html", "<html>help</html>");
        WriteFile("disc/SHOGI/VOSCLEAN", "uninstaller", 0755);
        WriteFile("disc/SHOGI/after.dat", "outside the block");
        // The space and the Japanese name put quoting and Shift-JIS conversion to the test. The
        // folder is not made here, so a run asks about it unless the test creates it first.
        dest = root + "/Program Files/将棋";
        sdest = S(dest);
    }

    std::string dest, sdest;
};

TEST_F(InstallRunTest, AFinishedRunCopiesRegistersLinksAndLogsTheProduct) {
    auto e = Engine();
    // The answer is queued beforehand because the question comes up inside Execute.
    ui.Answer(kUiOk);  // make the install folder
    ASSERT_TRUE(Install(*e, dest, kUninstallLogName));
    EXPECT_EQ(ui.Texts(),
              std::vector<std::string>{dest + " は存在しません、作成してもよろしいですか？"});
    EXPECT_EQ(ui.Boxes()[0].caption, "インストール");
    EXPECT_EQ(ui.Boxes()[0].buttons, UiButtons::OkCancel);

    // The files, with their permission bits; nothing after the block's end line.
    EXPECT_EQ(ReadFile("Program Files/将棋/shogi"), "game");
    EXPECT_EQ(fsys::status(dest + "/shogi").permissions() & fsys::perms::owner_exec,
              fsys::perms::owner_exec);
    EXPECT_EQ(ReadFile("Program Files/将棋/JSK1.DAT"), "book");
    EXPECT_EQ(ReadFile("Program Files/将棋/doc/shogi.html"), "<html>help</html>");
    EXPECT_FALSE(Exists("Program Files/将棋/after.dat"));
    EXPECT_EQ(ReadFile("windows/VOSCLEAN"), "uninstaller");

    // The start-menu group with a desktop entry per caption, starting in the program's folder.
    std::string entry = ReadFile("data/applications/Brisora/将棋.desktop");
    // Exec is quoted because the path contains a space; the Path line below carries the same
    // folder without quotes.
    EXPECT_NE(entry.find("Exec=\"" + dest + "/shogi\"\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Path=" + dest + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Name=将棋\n"), std::string::npos) << entry;
    EXPECT_TRUE(Exists("data/applications/Brisora/説明書.desktop"));

    // The registry.
    EXPECT_EQ(Text(RegRoot::LocalMachine, kAppPaths, ""), sdest + "/shogi");
    EXPECT_EQ(Text(RegRoot::LocalMachine, kAppPaths, "Path"), sdest);
    EXPECT_EQ(Text(RegRoot::LocalMachine, S("\\Software\\Olvenia Inc.\\将棋\\SHOGI"), "InstallDir"),
              sdest);
    EXPECT_EQ(Text(RegRoot::CurrentUser, S("\\Software\\Olvenia Inc.\\将棋"), "InstallDir"), sdest);
    EXPECT_EQ(Text(RegRoot::CurrentUser, S("\\Software\\Olvenia Inc.\\将棋\\Settings"), "Records"),
              sdest + "/records");
    // The first install stores 0, so the value counts the installs beyond the first.
    EXPECT_EQ(Integer(RegRoot::CurrentUser, kShared, "Count"), 0);
    EXPECT_EQ(Text(RegRoot::LocalMachine, kUninstall, "DisplayName"), S("Brisora(将棋)"));
    // The command is the uninstaller's copy in the Windows folder followed by the path of the log
    // it is to work from.
    EXPECT_EQ(Text(RegRoot::LocalMachine, kUninstall, "UninstallString"),
              S(win) + "/VOSCLEAN " + sdest + "/BRSRASGI.INU");

    // The log: every entry whole with its 0 byte, files in order, folders reversed, registry
    // entries in order.
    const std::string apps_ = S(apps);
    // Folders are listed in reverse order of making so that doc comes before the install folder
    // that holds it; a folder can be removed only once it is empty. The log lists itself among the
    // files for the same reason. The part after the last bar of a registry entry is a value name,
    // as with Records, and is empty where no named value is meant.
    const std::vector<std::string> expected = {
        S("APP_TITLE|Brisora 将棋"),
        "DEL_FILE|" + sdest + "/shogi",
        "DEL_FILE|" + sdest + "/JSK1.DAT",
        "DEL_FILE|" + sdest + "/doc/shogi.html",
        "DEL_FILE|" + sdest + "/shogi.INI",
        "DEL_FILE|" + apps_ + S("/Brisora/将棋.desktop"),
        "DEL_FILE|" + apps_ + S("/Brisora/説明書.desktop"),
        "DEL_FILE|" + sdest + "/BRSRASGI.INU",
        "DEL_FOLDER|" + apps_ + "/Brisora",
        "DEL_FOLDER|" + sdest + "/doc",
        "DEL_FOLDER|" + sdest,
        "DEL_REGISTRY|HKEY_LOCAL_MACHINE|" + kAppPaths + "|",
        S("DEL_REGISTRY|HKEY_LOCAL_MACHINE|\\Software\\Olvenia Inc.\\将棋\\SHOGI|"),
        S("DEL_REGISTRY|HKEY_CURRENT_USER|\\Software\\Olvenia Inc.\\将棋\\Settings|Records"),
        S("DEL_REGISTRY|HKEY_CURRENT_USER|\\Software\\Olvenia Inc.\\将棋|"),
        "DEL_REGISTRY|HKEY_LOCAL_MACHINE|" + kUninstall + "|",
    };
    std::string log = ReadFile("Program Files/将棋/BRSRASGI.INU");
    EXPECT_EQ(LogEntries(log), expected);
    EXPECT_EQ(log.back(), '\0');

    // The progress form: one step per line of the block, shown and hidden again.
    EXPECT_EQ(progress.maximum, 9);
    EXPECT_EQ(progress.position, 9);
    EXPECT_FALSE(progress.visible);
    EXPECT_EQ(progress.calls.front(), "max 9");
    EXPECT_NE(std::find(progress.calls.begin(), progress.calls.end(), "caption インストール"),
              progress.calls.end());
    EXPECT_NE(std::find(progress.calls.begin(), progress.calls.end(), "action shogi をコピー中"),
              progress.calls.end());
    EXPECT_EQ(progress.calls.back(), "hide");

    // A second install adds one to the shared count.
    auto again = Engine();
    // No answer is queued this time, since the folder exists from the first run. The new engine
    // works on the same host and so finds the count that run stored.
    ASSERT_TRUE(Install(*again, dest, kUninstallLogName));
    EXPECT_EQ(Integer(RegRoot::CurrentUser, kShared, "Count"), 1);
}

TEST_F(InstallRunTest, ANewerTargetStaysAndGetsNoShortcutOrKeysButIsStillLogged) {
    WriteFile("Program Files/将棋/shogi", "newer game", 0755);
    // These seconds fall in the year 2096, well after the disc file written a moment ago, so the
    // target counts as newer.
    struct utimbuf later = {4000000000, 4000000000};
    ASSERT_EQ(::utime((dest + "/shogi").c_str(), &later), 0);
    auto e = Engine();
    ASSERT_TRUE(Install(*e, dest, kUninstallLogName));
    // WriteFile has already made the install folder, so there is no question to answer.
    EXPECT_TRUE(ui.Texts().empty());
    EXPECT_EQ(ReadFile("Program Files/将棋/shogi"), "newer game");
    EXPECT_FALSE(KeyExists(RegRoot::LocalMachine, kAppPaths));
    EXPECT_FALSE(KeyExists(RegRoot::LocalMachine, S("\\Software\\Olvenia Inc.\\将棋\\SHOGI")));
    EXPECT_FALSE(Exists("data/applications/Brisora/将棋.desktop"));
    // The help page's shortcut depends on its own file, which was copied, and not on the program
    // that was kept.
    EXPECT_TRUE(Exists("data/applications/Brisora/説明書.desktop"));
    auto log = LogEntries(ReadFile("Program Files/将棋/BRSRASGI.INU"));
    // Index 0 holds the title entry; the first file follows it. The kept program is logged
    // although this run did not write it.
    EXPECT_EQ(log[1], "DEL_FILE|" + sdest + "/shogi");
}

// The missing file costs one message box, but Install still succeeds, the next file is copied, and
// both names are logged in script order.
TEST_F(InstallRunTest, AMissingSourceIsReportedAndTheRunGoesOn) {
    WriteScript("(SHOGI)\nSOURCE_FOLDER:SHOGI\nINST_DATA:GONE.DAT\nINST_DATA:JSK1.DAT\n[EOF]\n");
    fsys::create_directories(dest);
    auto e = Engine();
    ASSERT_TRUE(Install(*e, dest, kUninstallLogName));
    // Stops the test here on a wrong count, because the lines below index the first box.
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].text, "転送元ファイル " + disc + "/SHOGI/GONE.DATがありません！");
    EXPECT_EQ(ui.Boxes()[0].caption, "インストールエラー");
    EXPECT_TRUE(Exists("Program Files/将棋/JSK1.DAT"));
    auto log = LogEntries(ReadFile("Program Files/将棋/BRSRASGI.INU"));
    EXPECT_EQ(log[1], "DEL_FILE|" + sdest + "/GONE.DAT");
    EXPECT_EQ(log[2], "DEL_FILE|" + sdest + "/JSK1.DAT");
}

TEST_F(InstallRunTest, CancelAfterTheFirstLineWritesNoLogAndLeavesTheCountAlone) {
    {
        // The scope ends this Registry object before the engine works on the same store.
        plat::Registry reg(*registry);
        reg.SetRoot(RegRoot::CurrentUser);
        reg.OpenKey(kShared, true);
        // A starting value of 4 makes a change visible: a counted install would leave 5.
        reg.WriteInteger("Count", 4);
    }
    WriteScript(
        "(SHOGI)\nSOURCE_FOLDER:SHOGI\nINST_DATA:JSK1.DAT\nINST_EXEC:shogi|\t|K|将棋\n"
        "[EOF]\n");
    fsys::create_directories(dest);
    progress.onEvents = [&](int n) {
        if (n == 2) progress.FCancel = true;  // a click on Cancel while the first copy ran
    };
    auto e = Engine();
    EXPECT_FALSE(Install(*e, dest, kUninstallLogName));
    EXPECT_TRUE(e->FAborted);
    // The count stays at the event that set the cancel, which shows that the run stopped there
    // instead of going on to the next copy.
    EXPECT_EQ(progress.events, 2);
    EXPECT_TRUE(Exists("Program Files/将棋/JSK1.DAT")) << "what was copied stays";
    EXPECT_FALSE(Exists("Program Files/将棋/shogi"));
    EXPECT_FALSE(Exists("Program Files/将棋/BRSRASGI.INU"));
    EXPECT_FALSE(Exists("windows/VOSCLEAN"));
    EXPECT_EQ(Integer(RegRoot::CurrentUser, kShared, "Count"), 4);
    EXPECT_FALSE(KeyExists(RegRoot::LocalMachine, kUninstall));
    EXPECT_FALSE(progress.visible);
}

TEST_F(InstallRunTest, ADeclinedFolderMakesNothing) {
    // Taken after the constructor has filled the disc. Since a listing holds contents and
    // permission bits, an empty difference also rules out a touched registry file, not just new
    // folders.
    const auto before = ListTree(root);
    auto e = Engine();
    ui.Answer(kUiCancel);
    EXPECT_FALSE(Install(*e, dest, kUninstallLogName));
    EXPECT_TRUE(e->FAborted);
    EXPECT_EQ(Changed(before, ListTree(root)), std::vector<std::string>{});
}

// An empty log name switches off the log, the uninstaller's copy, its Uninstall key and the shared
// count together. Shortcuts and the per-user InstallDir do not depend on it.
TEST_F(InstallRunTest, WithoutALogNameNothingIsRecordedButShortcutsAndTheUsersFolderAreMade) {
    fsys::create_directories(dest);
    auto e = Engine();
    ASSERT_TRUE(Install(*e, dest, ""));
    EXPECT_FALSE(Exists("Program Files/将棋/BRSRASGI.INU"));
    EXPECT_FALSE(Exists("windows/VOSCLEAN"));
    EXPECT_FALSE(KeyExists(RegRoot::LocalMachine, kUninstall));
    EXPECT_FALSE(KeyExists(RegRoot::CurrentUser, kShared));
    EXPECT_TRUE(Exists("data/applications/Brisora/将棋.desktop"));
    EXPECT_EQ(Text(RegRoot::CurrentUser, S("\\Software\\Olvenia Inc.\\将棋"), "InstallDir"), sdest);
}

TEST_F(InstallRunTest, IntoTheWindowsFolderItselfNoFolderIsRecordedForIt) {
    WriteScript("(SHOGI)\nSOURCE_FOLDER:SHOGI\nINST_DATA:JSK1.DAT\n[EOF]\n");
    auto e = Engine();
    // The "/./" spells the Windows folder differently from the host's own path, so a plain string
    // comparison would not match. The log entry checked below has the path without it.
    ASSERT_TRUE(Install(*e, win + "/./", kUninstallLogName));
    EXPECT_TRUE(ui.Texts().empty());
    auto log = LogEntries(ReadFile("windows/BRSRASGI.INU"));
    // rfind with position 0 looks at the start of the string alone, so the result is 0 exactly
    // when the entry begins with the prefix.
    for (const auto& entry : log) EXPECT_NE(entry.rfind("DEL_FOLDER|", 0), 0u) << entry;
    EXPECT_EQ(log[1], "DEL_FILE|" + S(win) + "/JSK1.DAT");
}

// The registry and the file commands come in pairs: one target is there beforehand and must stay
// out of the log, the other is new and must be in it. Without the new ones, a log that recorded
// nothing would pass as well.
TEST_F(InstallRunTest, SharedThingsThatWereThereBeforeAreNotLogged) {
    // A default value of a key that existed before, a Windows-folder file that existed before,
    // and a shared count without its value.
    WriteScript(
        "(SHOGI)\nSOURCE_FOLDER:SHOGI\n"
        "CREATE_REG:HKEY_CURRENT_USER|\t|\\Software\\Shared|x\n"
        "CREATE_REG:HKEY_CURRENT_USER|\t|\\Software\\Mine|y\n"
        "INST_WINFOLDER:JSK1.DAT\n"
        "INST_WINFOLDER:shogi.html\n"
        "[EOF]\n");
    WriteFile("windows/JSK1.DAT", "theirs");
    {
        plat::Registry reg(*registry);
        reg.SetRoot(RegRoot::CurrentUser);
        reg.OpenKey("\\Software\\Shared", true);
        // A key without the value is treated like no earlier install, so the count checked at the
        // end is 0 and not 1.
        reg.OpenKey(kShared, true);  // the key without "Count"
    }
    fsys::create_directories(dest);
    auto e = Engine();
    ASSERT_TRUE(Install(*e, dest, kUninstallLogName));
    auto log = LogEntries(ReadFile("Program Files/将棋/BRSRASGI.INU"));
    auto has = [&](const std::string& entry) {
        return std::find(log.begin(), log.end(), entry) != log.end();
    };
    EXPECT_FALSE(has("DEL_REGISTRY|HKEY_CURRENT_USER|\\Software\\Shared|"));
    EXPECT_TRUE(has("DEL_REGISTRY|HKEY_CURRENT_USER|\\Software\\Mine|"));
    EXPECT_FALSE(has("DEL_FILE|" + S(win) + "/JSK1.DAT"));
    EXPECT_TRUE(has("DEL_FILE|" + S(win) + "/shogi.html"));
    // Being there before keeps the key out of the log but does not stop the write: its default
    // value is now x.
    EXPECT_EQ(Text(RegRoot::CurrentUser, "\\Software\\Shared", ""), "x");
    EXPECT_EQ(Integer(RegRoot::CurrentUser, kShared, "Count"), 0);
}

// Without an APP_GROUP line the desktop entry lands directly in the applications folder. That
// folder must not be logged for removal, as it is not a group of this product.
TEST_F(InstallRunTest, AnEmptyGroupPutsTheEntriesIntoTheApplicationsFolderWithoutLoggingIt) {
    WriteScript(
        "APP_TITLE:t\n(SHOGI)\nSOURCE_FOLDER:SHOGI\nINST_EXEC:shogi|\t|\t|将棋\n"
        "INST_SCUT:JSK1.DAT\n[EOF]\n");
    fsys::create_directories(dest);
    auto e = Engine();
    ASSERT_TRUE(Install(*e, dest, kUninstallLogName));
    EXPECT_TRUE(Exists("data/applications/将棋.desktop"));
    auto log = LogEntries(ReadFile("Program Files/将棋/BRSRASGI.INU"));
    // The search text has no closing bar or slash, so it would also catch an entry for a folder
    // below the applications folder.
    for (const auto& entry : log) EXPECT_EQ(entry.find("DEL_FOLDER|" + S(apps)), std::string::npos);
    // No caption, no entry.
    EXPECT_EQ(fsys::directory_entry(apps).exists(), true);
    // INST_EXEC has a caption and INST_SCUT has none, so exactly one entry is expected.
    size_t entries = 0;
    for ([[maybe_unused]] const auto& x : fsys::directory_iterator(apps)) ++entries;
    EXPECT_EQ(entries, 1u);
}

TEST_F(InstallRunTest, AnInstallCancelsTheUninstallersScheduledDeletion) {
    // A NUL= line under [rename] has Windows delete the named file at the next start, which would
    // take away the uninstaller just installed. Its line stands on both sides of an unrelated one,
    // so removing just the first match, or the whole section, would fail the test.
    WriteFile("windows/WININIT.INI",
              "[rename]\nNUL=" + win + "/VOSCLEAN\nNUL=/other\nNUL=" + win + "/VOSCLEAN\n");
    fsys::create_directories(dest);
    auto e = Engine();
    ASSERT_TRUE(Install(*e, dest, kUninstallLogName));
    EXPECT_EQ(ReadFile("windows/WININIT.INI"), "[rename]\nNUL=/other\n");
}

TEST_F(InstallRunTest, LongPathsAreLoggedWhole) {
    WriteScript("(SHOGI)\nSOURCE_FOLDER:SHOGI\nINST_DATA:JSK1.DAT\n[EOF]\n");
    // Two names of 150 characters each stay below the usual 255-byte limit for a single name,
    // while the whole path passes 300.
    std::string deep = root + "/" + std::string(150, 'a') + "/" + std::string(150, 'b');
    fsys::create_directories(deep);
    auto e = Engine();
    ASSERT_TRUE(Install(*e, deep, kUninstallLogName));
    // ReadFile takes a path below the root, so the root and the slash after it are cut off; the +
    // 1 is that slash.
    auto log = LogEntries(ReadFile(deep.substr(root.size() + 1) + "/" + kUninstallLogName));
    ASSERT_GT(log.size(), 2u);
    EXPECT_EQ(log[1], "DEL_FILE|" + deep + "/JSK1.DAT");
    EXPECT_GT(log[1].size(), 300u);
}

TEST_F(InstallRunTest, AnErrorEndsTheRunWithTheFormHiddenAndNoLog) {
    // The source is a folder: the copy cannot read it.
    WriteScript("(SHOGI)\nSOURCE_FOLDER:SHOGI\nINST_DATA:sub\n[EOF]\n");
    // The name exists, so this is not the missing-source case, which shows a box and goes on. Here
    // the copy itself fails and the error leaves Execute as an exception.
    fsys::create_directories(disc + "/SHOGI/sub");
    fsys::create_directories(dest);
    auto e = Engine();
    EXPECT_THROW(Install(*e, dest, kUninstallLogName), InstallError);
    // Hiding must happen on the way out of the exception too, or the form would stay on screen
    // after a failed run.
    EXPECT_FALSE(progress.visible);
    EXPECT_EQ(progress.calls.back(), "hide");
    EXPECT_FALSE(Exists("Program Files/将棋/BRSRASGI.INU"));
    EXPECT_FALSE(KeyExists(RegRoot::LocalMachine, kUninstall));
}

// Three refusals on one engine: an empty source folder, a block name the script lacks, and a
// relative install folder. FAborted stays false after the first two, which tells a refusal from
// the user's cancel.
TEST_F(InstallRunTest, ARunNeedsItsFolderAndBlock) {
    auto e = Engine();
    EXPECT_FALSE(e->Execute("", sdest, "SHOGI", kUninstallLogName, "SHOGI/VOSCLEAN", "P", false));
    EXPECT_FALSE(e->FAborted);
    EXPECT_FALSE(
        e->Execute(S(disc), sdest, "NONE", kUninstallLogName, "SHOGI/VOSCLEAN", "P", false));
    EXPECT_FALSE(e->FAborted);
    EXPECT_EQ(e->FCmd.FKind, kCmdNone);
    EXPECT_FALSE(e->Execute(S(disc), "relative/place", "SHOGI", kUninstallLogName, "SHOGI/VOSCLEAN",
                            "P", false));
    // The list holds the third call's message alone, so the first two refusals were silent.
    EXPECT_EQ(ui.Texts(), std::vector<std::string>{"パスの指定が不正です：relative/place"});
    EXPECT_TRUE(ui.unexpected.empty());
}

// The "?" token of CREATE_REG data: "?1" the Windows folder, "?" and any other character the
// install folder, both with a trailing '/'; only the first "?" counts.
TEST(InstallTokenTest, TheTokenNamesTheWindowsOrTheInstallFolder) {
    struct Case {
        const char* data;
        const char* value;
    };
    // "X?0Y" loses the two characters "?0" and gains "/i/", giving "X/i/Y". In "a?" nothing
    // follows the mark, and the install folder is still used. "?1?0" shows that a second mark
    // stays as text. In "?表z" the character after the mark takes two bytes in Shift-JIS, the
    // second equal to a backslash; both must be consumed, or a stray byte would stand before the
    // z.
    const Case cases[] = {
        {"?0", "/i/"},      {"?1SYSTEM", "/w/SYSTEM"},
        {"X?0Y", "X/i/Y"},  {"?0a", "/i/a"},
        {"?2", "/i/"},      {"?x", "/i/"},
        {"a?", "a/i/"},     {"?1?0", "/w/?0"},
        {"plain", "plain"}, {"?表z", "/i/z"},
    };
    for (const auto& c : cases) {
        // Each case gets a new file system and registry, so a value left by an earlier case cannot
        // satisfy a later one.
        MemoryFileSystem fs;
        fs.AddFolder("/w");
        fs.AddFolder("/i");
        fs.AddFile("/d/SHOGI.INS", S("(B)\nCREATE_REG:HKEY_CURRENT_USER|v|\\K|" +
                                     std::string(c.data) + "\n[EOF]\n"));
        plat::MemoryRegistryStore registry;
        ScriptedInstallUi ui;
        RecordingProgress progress;
        InstallHost host{fs, registry, ui, progress, "/w", "/apps", "/auto"};
        TInstallClass e(host, "/d/SHOGI.INS");
        // The empty log name keeps the log and the uninstaller out of the run, so the tree needs
        // no file for "V".
        ASSERT_TRUE(e.Execute("/d", "/i", "B", "", "V", "P", false));
        // The script writes the key as "\K", but the lookup in the tree goes without the leading
        // backslash.
        const plat::RegValue* v = registry.Tree().FindValue(RegRoot::CurrentUser, "K", "v");
        ASSERT_NE(v, nullptr) << c.data;
        EXPECT_EQ(v->text, S(c.value)) << c.data;
    }
}

}  // namespace
