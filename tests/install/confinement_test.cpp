// Script lines that would reach outside their folder are refused with their message, and a run
// with them makes, changes and records nothing outside the folders it installs into.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "install/common/install_paths.h"
#include "install/setup/uninstall_log_writer.h"
#include "tests/install/install_fixture.h"

namespace {

using namespace installtest;
namespace fsys = std::filesystem;

// One script line that must be refused, with the text expected in the message and an optional trap
// laid in the target folder beforehand.
struct Hostile {
    const char* lines;  // the block's lines after SOURCE_FOLDER:SHOGI
    const char* shown;  // the field the message names
    // Called with the target folder and the folder outside it, once the target exists; null when
    // the line needs no preparation.
    std::function<void(const std::string& dest, const std::string& outside)> plant;
};

// The outside folder lies under the same root as the targets, so a listing of the root also
// reveals anything written there.
class ConfinementTest : public InstallTree {
protected:
    ConfinementTest() {
        WriteFile("disc/SHOGI/shogi", "game", 0755);
        WriteFile("disc/SHOGI/JSK1.DAT", "book");
        WriteFile("disc/SHOGI/VOSCLEAN", "uninstaller", 0755);
        WriteFile("outside/victim", "victim");
        outside = root + "/outside";
    }
    std::string outside;
};

TEST_F(ConfinementTest, HostileLinesAreRefusedAndTouchNothingOutsideTheirBases) {
    auto linkAt = [](const char* name) {
        return [name](const std::string& dest, const std::string& out) {
            fsys::create_symlink(out, dest + "/" + name);
        };
    };
    // Rows cover climbing with either slash, absolute paths, control characters, empty fields and
    // links. In sub\..\.. the first .. only cancels sub and the second leaves the target. The
    // control character row splits its literal because a hex escape would otherwise take the b as
    // another digit. When a link is the trap, the message names the joined path, such as
    // link/JSK1.DAT.
    const Hostile cases[] = {
        {"INST_DATA:../evil.dat", "../evil.dat", nullptr},
        {"INST_DATA:JSK1.DAT|..", "..", nullptr},
        {"INST_DATA:JSK1.DAT|../outside", "../outside", nullptr},
        {"INST_DATA:JSK1.DAT|sub\\..\\..", "sub\\..\\..", nullptr},
        {"INST_DATA:/etc/passwd", "/etc/passwd", nullptr},
        {"INST_DATA:C:\\evil", "C:\\evil", nullptr},
        {"INST_DATA:a\x01"
         "b",
         "a\x01"
         "b",
         nullptr},
        {"INST_DATA:", "", nullptr},
        {"INST_DATA:\t|sub", "|sub", nullptr},
        {"INST_EXEC:shogi|\t|\t|a/b", "a/b", nullptr},
        {"INST_EXEC:shogi|\t|\t|..", "..", nullptr},
        {"INST_EXEC:shogi|\t|A\\B|cap", "A\\B", nullptr},
        {"MAKE_FOLDER:../made", "../made", nullptr},
        {"MAKE_FOLDER:", "", nullptr},
        {"MAKE_WINFOLDER:../made", "../made", nullptr},
        {"SOURCE_FOLDER:../../", "../../", nullptr},
        {"UNINST:../x", "../x", nullptr},
        {"INST_WINFOLDER:JSK1.DAT|..", "..", nullptr},
        {"CREATE_REG:HKEY_CURRENT_USER|v|\t|d", "", nullptr},
        // Links planted in the target: as a subfolder, deeper, and as the file itself.
        {"INST_DATA:JSK1.DAT|link", "link/JSK1.DAT", linkAt("link")},
        {"INST_DATA:JSK1.DAT|sub/deeper", "sub/deeper/JSK1.DAT", linkAt("sub")},
        {"MAKE_FOLDER:sub/x", "sub/x", linkAt("sub")},
        {"INST_DATA:JSK1.DAT", "JSK1.DAT",
         [](const std::string& dest, const std::string& out) {
             // The destination file itself is the link here, so copying through it would overwrite
             // the victim.
             fsys::create_symlink(out + "/victim", dest + "/JSK1.DAT");
         }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        // A new folder for each row, so nothing an earlier row planted or installed can affect the
        // next.
        std::string dest = root + "/target-" + std::to_string(++n);
        fsys::create_directories(dest);
        if (c.plant) c.plant(dest, outside);
        WriteScript("APP_TITLE:t\n(SHOGI)\nSOURCE_FOLDER:SHOGI\n" + std::string(c.lines) +
                    "\n[EOF]\n");
        // Taken after the script is written and the trap is laid; otherwise both would count as
        // changes made by the install.
        const Listing before = ListTree(root);
        auto e = Engine();
        ui = ScriptedInstallUi();
        // Install still succeeds: a refused line costs one message and does not end the run.
        ASSERT_TRUE(Install(*e, dest, kUninstallLogName));

        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_EQ(ui.Boxes()[0].text, "パスの指定が不正です：" + std::string(c.shown));
        EXPECT_EQ(ui.Boxes()[0].caption, "インストールエラー");
        EXPECT_EQ(ui.Boxes()[0].buttons, UiButtons::Ok);

        // Only the install folder, the registry and the shared uninstall program changed.
        const std::string target = "target-" + std::to_string(n);
        for (const auto& path : Changed(before, ListTree(root))) {
            // Paths are relative to the root, and rfind with position 0 is a prefix test. Inside
            // the target only the log is allowed, so a refused line may not leave a file or folder
            // there either.
            bool allowed = path == target + "/" + kUninstallLogName ||
                           path.rfind("windows/REGISTRY.REG", 0) == 0 || path == "windows/VOSCLEAN";
            EXPECT_TRUE(allowed) << path;
        }
        // The log records the install folder, its log and the product's two keys only.
        auto log = LogEntries(ReadFile(target + "/" + kUninstallLogName));
        // An exact count, so a refused line cannot slip in an extra entry that an uninstall would
        // later act on.
        ASSERT_EQ(log.size(), 5u);
        EXPECT_EQ(log[1], "DEL_FILE|" + dest + "/" + kUninstallLogName);
        EXPECT_EQ(log[2], "DEL_FOLDER|" + dest);
        EXPECT_EQ(log[3], "DEL_REGISTRY|HKEY_CURRENT_USER|" + S("\\Software\\Olvenia Inc.\\将棋|"));
        EXPECT_EQ(log[4].rfind("DEL_REGISTRY|HKEY_LOCAL_MACHINE|", 0), 0u);
    }
    // Checked after all rows, because a write through a planted link would change the contents and
    // not the name.
    EXPECT_EQ(ReadFile("outside/victim"), "victim");
}

TEST_F(ConfinementTest, AHostileGroupMakesNoShortcutsAndTheRunGoesOn) {
    // One path climbs at once, one is absolute, and a/../../b goes down one level and up two,
    // ending one above its start.
    for (const char* group : {"../../evil", "/abs", "a/../../b"}) {
        SCOPED_TRACE(group);
        WriteScript("APP_GROUP:" + std::string(group) +
                    "\n(SHOGI)\nSOURCE_FOLDER:SHOGI\nINST_SCUT:JSK1.DAT|\t|\t|cap\n[EOF]\n");
        std::string dest = root + "/group-target";
        fsys::create_directories(dest);
        const Listing before = ListTree(root);
        auto e = Engine();
        ui = ScriptedInstallUi();
        ASSERT_TRUE(Install(*e, dest, kUninstallLogName));
        EXPECT_EQ(ui.Texts(),
                  std::vector<std::string>{"パスの指定が不正です：" + std::string(group)});
        for (const auto& path : Changed(before, ListTree(root)))
            EXPECT_TRUE(path.rfind("group-target/", 0) == 0 || path.rfind("windows/", 0) == 0)
                << path;
        auto log = LogEntries(ReadFile("group-target/" + std::string(kUninstallLogName)));
        for (const auto& entry : log) {
            // Only these two kinds of entry carry a path, which starts after the first bar: in
            // DEL_FILE| the bar is at index 8, so the path begins at 9.
            if (entry.rfind("DEL_FILE|", 0) == 0 || entry.rfind("DEL_FOLDER|", 0) == 0) {
                EXPECT_TRUE(IsSameOrBelow(dest, entry.substr(entry.find('|') + 1))) << entry;
            }
        }
    }
}

// The log separates its fields with a bar, so a target path containing one could not be read back.
// Such a target, like one with a tab or an empty one, makes Install return false, unlike a single
// bad line.
TEST_F(ConfinementTest, BasesThatCannotStandInTheLogAreRefused) {
    WriteScript("(SHOGI)\n[EOF]\n");
    // One engine serves all three targets, so a refusal must leave it able to start again.
    auto e = Engine();
    for (const std::string& dest : {root + "/a|b", root + "/tab\there", std::string("")}) {
        ui = ScriptedInstallUi();
        EXPECT_FALSE(Install(*e, dest, kUninstallLogName)) << dest;
        EXPECT_EQ(ui.Texts(), std::vector<std::string>{"パスの指定が不正です：" + dest});
        // A refused target is not recorded as an abort, so a caller has to go by the return value.
        EXPECT_FALSE(e->FAborted);
    }
    EXPECT_FALSE(fsys::exists(root + "/a|b"));
}

}  // namespace
