// The install script: the line classifier and its fields, the field splitter, and the searches
// and counts over blocks.
#include <gtest/gtest.h>

#include "install/common/install_error.h"
#include "install/common/install_fakes.h"
#include "install/common/text_paths.h"
#include "install/setup/install_engine.h"
#include "platform/registry.h"
#include "platform/text_sjis.h"

namespace {

using plat::Sjis;

// One row of the table below: a script line and what every field of the command must hold after
// it. p1 to p4 are compared with FParam1 to FParam4 and number with FNumber. The expected texts
// are converted to Shift-JIS as well, so the comparison is made on bytes.
struct LineCase {
    const char* line;  // UTF-8, converted to Shift-JIS
    int kind;
    const char* p1;
    const char* p2;
    const char* p3;
    const char* p4;
    int number;
};

// Blanks before the text go and those after it stay: "APP_TITLE:   将棋 " gives "将棋 ". Where the
// bars fall decides the fields: in "INST_DATA:a.dat||x" the second bar is the first byte of its
// field and so data, which gives "a.dat" and "|x". A tab between the bars, as in "a.dat|\t|x", is
// how a script writes an empty field.
TEST(ScriptLineTest, ClassifiesLinesAndFillsTheirFields) {
    // A number must fill its whole field: "12 " and "1,234,567" read as 0, and so does
    // 99999999999, which is too large for 32 bits. "$10" is hexadecimal and gives 16.
    const LineCase cases[] = {
        {"", kCmdComment, "", "", "", "", 0},
        {"   \t", kCmdComment, "", "", "", "", 0},
        {"   # a note", kCmdComment, "", "", "", " a note", 0},
        {";x:y", kCmdComment, "", "", "", "x:y", 0},
        {"[EOF]", kCmdSection, "", "", "", "EOF", 0},
        {"[EOF] and more", kCmdSection, "", "", "", "EOF", 0},
        {"[ EOF ]", kCmdSection, "", "", "", " EOF ", 0},
        {"[]", kCmdSection, "", "", "", "]", 0},
        {"[", kCmdSection, "", "", "", "", 0},
        {"(SHOGI)", kCmdLabel, "", "", "", "SHOGI", 0},
        {"(SHOGI", kCmdLabel, "", "", "", "SHOGI", 0},
        {"(SHOGI]", kCmdLabel, "", "", "", "SHOGI", 0},
        // Second bytes with the values of ']' and '|' and '\' neither end nor split.
        {"[ゾーン]", kCmdSection, "", "", "", "ゾーン", 0},
        {"(ポ表ソ)", kCmdLabel, "", "", "", "ポ表ソ", 0},
        {"(ゾ", kCmdLabel, "", "", "", "ゾ", 0},
        {"APP_TITLE:   将棋 ", kCmdAppTitle, "", "", "", "将棋 ", 0},
        {"APP_GROUP:ゲーム", kCmdAppGroup, "", "", "", "ゲーム", 0},
        {"inst_exec:a|b", kCmdNone, "", "", "", "", 0},
        {"INST EXEC:a|b", kCmdNone, "", "", "", "", 0},
        {"INST_EXEC :a|b|c|d", kCmdInstExec, "a", "b", "c", "d", 0},
        {"  INST_EXEC:\tshogi|\t|SHOGI|将棋", kCmdInstExec, "shogi", "", "SHOGI", "将棋", 0},
        {"INST_DATA:a.dat||x", kCmdInstData, "a.dat", "|x", "", "", 0},
        {"INST_DATA:a.dat|\t|x", kCmdInstData, "a.dat", "", "x", "", 0},
        {"INST_DATA:ポ|表|ソ", kCmdInstData, "ポ", "表", "ソ", "", 0},
        {"CREATE_REG:HKEY_CURRENT_USER|Dir|\\Software\\Test|?0data", kCmdCreateReg, "Dir",
         "\\Software\\Test", "?0data", "HKEY_CURRENT_USER", 0},
        {"MAKE_FOLDER:sub|x", kCmdMakeFolder, "", "sub|x", "", "", 0},
        {"SOURCE_FOLDER:SHOGI", kCmdSourceFolder, "", "SHOGI", "", "", 0},
        {"MAKE_WINFOLDER:w", kCmdMakeWinFolder, "", "w", "", "", 0},
        {"UNINST:x.log", kCmdUninst, "x.log", "", "", "", 0},
        {"INST_WINFOLDER:f|s", kCmdInstWinFolder, "f", "s", "", "", 0},
        {"INST_SCUT:f|s|k|c", kCmdInstScut, "f", "s", "k", "c", 0},
        {"NES_SIZE:1234567", kCmdNesSize, "", "", "", "", 1234567},
        {"NES_SIZE:1,234,567", kCmdNesSize, "", "", "", "", 0},
        {"NES_SIZE:-5", kCmdNesSize, "", "", "", "", -5},
        {"NES_SIZE:$10", kCmdNesSize, "", "", "", "", 16},
        {"NES_SIZE:12 ", kCmdNesSize, "", "", "", "", 0},
        {"NES_SIZE:99999999999", kCmdNesSize, "", "", "", "", 0},
        {"FULL_SIZE:77", kCmdFullSize, "", "", "", "", 77},
        {"COMMENT:hello", kCmdNone, "", "", "", "", 0},
        {"no colon here", kCmdNone, "", "", "", "no colon here", 0},
        {":APP_TITLE:x", kCmdNone, "", "", "", "", 0},
        {"APP_TITLE", kCmdNone, "", "", "", "APP_TITLE", 0},
    };
    for (const auto& c : cases) {
        // Each row needs a new command, because a number outlives the next parse and would show up
        // in the rows that expect 0.
        TInstallCmdClass cmd;
        ParseScriptLine(Sjis(c.line), &cmd);
        SCOPED_TRACE(c.line);
        EXPECT_EQ(cmd.FKind, c.kind);
        EXPECT_EQ(cmd.FParam1, Sjis(c.p1));
        EXPECT_EQ(cmd.FParam2, Sjis(c.p2));
        EXPECT_EQ(cmd.FParam3, Sjis(c.p3));
        EXPECT_EQ(cmd.FParam4, Sjis(c.p4));
        EXPECT_EQ(cmd.FNumber, c.number);
    }
}

// A line without a number leaves FNumber as it was, and Clear resets the kind and the texts but
// not the number. Code that reads FNumber must therefore look at FKind first.
TEST(ScriptLineTest, ALineKeepsTheLastNumberParsed) {
    TInstallCmdClass cmd;
    ParseScriptLine("NES_SIZE:42", &cmd);
    ParseScriptLine("APP_TITLE:x", &cmd);
    EXPECT_EQ(cmd.FKind, kCmdAppTitle);
    EXPECT_EQ(cmd.FNumber, 42);
    cmd.Clear();
    EXPECT_EQ(cmd.FKind, kCmdNone);
    EXPECT_EQ(cmd.FParam4, "");
    EXPECT_EQ(cmd.FNumber, 42);
}

// count is the value SplitFields returns, and f holds all four outputs, with "" for those the text
// does not reach.
struct SplitCase {
    const char* text;
    int count;
    const char* f[4];
};

// For "a||b" the first bar ends "a", the second is taken as the first byte of the next field, and
// the result is 2 fields, "a" and "|b". A bar at the very end opens no further field, so "a|"
// counts 1. Tabs are dropped from the fields, and whatever follows the fourth field is lost:
// "a|b|c|d|e" counts 4 and ends with "d".
TEST(SplitFieldsTest, SplitsAtBarsTakingEachFieldsFirstByteAsData) {
    const SplitCase cases[] = {
        {"a|b", 2, {"a", "b", "", ""}},       {"a||b", 2, {"a", "|b", "", ""}},
        {"a|\t|b", 3, {"a", "", "b", ""}},    {"a|b|c|d|e", 4, {"a", "b", "c", "d"}},
        {"a|", 1, {"a", "", "", ""}},         {"|a", 1, {"|a", "", "", ""}},
        {"\ta\tb|c", 2, {"ab", "c", "", ""}}, {"ポ|表", 2, {"ポ", "表", "", ""}},
        {"ポポ", 1, {"ポポ", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The outputs start with old text to prove that fields the text does not reach are emptied
        // and not just left alone.
        std::string f[4] = {"old", "old", "old", "old"};
        EXPECT_EQ(SplitFields(Sjis(c.text), &f[0], &f[1], &f[2], &f[3]), c.count);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(f[i], Sjis(c.f[i])) << i;
    }
    std::string f[4] = {"kept", "kept", "kept", "kept"};
    // An empty text is the exception: it returns -1 and touches no output, so a caller must not
    // take the fields as results then.
    EXPECT_EQ(SplitFields("", &f[0], &f[1], &f[2], &f[3]), -1);
    for (const auto& s : f) EXPECT_EQ(s, "kept");
}

// The root stays "/" when its separator is removed, since "" would no longer be a path. The added
// separator is a slash even after "C:" or a share name written with backslashes, and only paths
// that begin with "/" have a drive, which is "/".
TEST(TextPathsTest, SeparatorAndDriveRoutines) {
    struct Case {
        const char* path;
        const char* added;
        const char* removed;
        const char* drive;
    };
    const Case cases[] = {
        {"", "", "", ""},
        {"/", "/", "/", "/"},
        {"/a", "/a/", "/a", "/"},
        {"/a/", "/a/", "/a", "/"},
        {"a/b", "a/b/", "a/b", ""},
        {"C:", "C:/", "C:", ""},
        {"\\\\server\\share", "\\\\server\\share/", "\\\\server\\share", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(AddBackslash(c.path), c.added);
        EXPECT_EQ(RemoveBackslash(c.path), c.removed);
        EXPECT_EQ(DriveOf(c.path), c.drive);
    }
    EXPECT_EQ(TrimLeftBlanks(" \t x \t"), "x \t");
}

// An engine over a script held in memory.
class ScriptEngineTest : public testing::Test {
protected:
    // The script goes to one fixed path, so a second Load in a test replaces the file of the
    // first. The engine opens it in its constructor, which is why the file is added before.
    std::unique_ptr<TInstallClass> Load(const std::string& utf8Script) {
        fs.AddFile("/disc/SHOGI.INS", Sjis(utf8Script));
        return std::make_unique<TInstallClass>(host, "/disc/SHOGI.INS");
    }

    MemoryFileSystem fs;
    plat::MemoryRegistryStore registry;
    ScriptedInstallUi ui;
    RecordingProgress progress;
    // Built from the four members above, which must stay declared before it, because members are
    // initialised in the order of their declaration.
    InstallHost host{fs, registry, ui, progress, "/win", "/apps", "/autostart"};
};

// The title stands inside a block and the group before any label, and both are found. Only the
// first line of a kind counts, so "second" is ignored.
TEST_F(ScriptEngineTest, TitleAndGroupComeFromTheirFirstLinesAnywhere) {
    auto e = Load("APP_GROUP:ゲーム\n(X)\nAPP_TITLE:  将棋 \nAPP_TITLE:second\n[EOF]\n");
    EXPECT_EQ(e->FAppTitle, Sjis("将棋 "));
    EXPECT_EQ(e->FAppGroup, Sjis("ゲーム"));
    EXPECT_EQ(e->FWinDir, "/win");
    EXPECT_TRUE(e->FMakeShortcuts);
    EXPECT_TRUE(e->FShowProgress);
    EXPECT_FALSE(e->FAborted);
    EXPECT_EQ(e->FCompanyKey, "");

    // An empty first title still ends the search: the default name is used and not "later". A
    // missing group has no default and stays empty.
    auto untitled = Load("APP_TITLE:\nAPP_TITLE:later\n");
    EXPECT_EQ(untitled->FAppTitle, Sjis("アプリケーション"));
    EXPECT_EQ(untitled->FAppGroup, "");
}

// The break at the very end of the text adds no empty fifth line.
TEST_F(ScriptEngineTest, LineBreaksOfEveryKindSplitTheScript) {
    fs.AddFile("/disc/SHOGI.INS", "a\r\nb\nc\rd\n");
    TInstallClass e(host, "/disc/SHOGI.INS");
    EXPECT_EQ(e.FLines, (std::vector<std::string>{"a", "b", "c", "d"}));
    // ReadCommand counts lines from 0, so 4 is the first index past these four lines.
    EXPECT_THROW(e.ReadCommand(4), InstallError);
    EXPECT_THROW(e.ReadCommand(-1), InstallError);
}

TEST_F(ScriptEngineTest, AMissingOrBinaryScriptIsAnError) {
    EXPECT_THROW(TInstallClass(host, "/disc/NONE.INS"), InstallError);
    // The length is given because a string made from the literal alone would stop at the zero byte
    // and hold a valid title line. The 11 bytes of "APP_TITLE:a", the zero and the "b" make 13.
    fs.AddFile("/disc/BIN.INS", std::string("APP_TITLE:a\0b", 13));
    EXPECT_THROW(TInstallClass(host, "/disc/BIN.INS"), InstallError);
}

TEST_F(ScriptEngineTest, SearchesAndCountsFollowBlocksAndStopAtTheEndOfTheScript) {
    auto e = Load(
        "NES_SIZE:1\n"     // 0: outside every block
        "(SHOGI)\n"        // 1
        "INST_DATA:a\n"    // 2
        "(SHOGI)\n"        // 3: the same name is a line of the block
        "INST_DATA:b\n"    // 4
        "[EOF]\n"          // 5: the end line
        "NES_SIZE:500\n"   // 6: after the end line
        "(OTHER)\n"        // 7
        "INST_DATA:c\n"    // 8
        "(THIRD)\n"        // 9: another label ends OTHER
        "INST_DATA:d\n");  // 10: THIRD has no end line
    // A hit is returned as the line's index plus 1. The end line at index 5 does not stop this
    // search, so NES_SIZE at index 6 is found for SHOGI and gives 7. The line found is left parsed
    // in FCmd.
    EXPECT_EQ(e->FindCommand(kCmdNesSize, "SHOGI", 0), 7);
    EXPECT_EQ(e->FCmd.FNumber, 500);
    // An empty label starts the search at the top of the script, outside every block.
    EXPECT_EQ(e->FindCommand(kCmdNesSize, "", 0), 1);
    EXPECT_EQ(e->FCmd.FNumber, 1);
    EXPECT_EQ(e->FindCommand(kCmdInstData, "SHOGI", 0), 3);
    // The skip counts lines from the first one after the label: 2 passes indexes 2 and 3, and the
    // search starts at index 4, which is "b".
    EXPECT_EQ(e->FindCommand(kCmdInstData, "SHOGI", 2), 5);
    EXPECT_EQ(e->FCmd.FParam1, "b");
    // With kCmdNone the label itself is looked for. Its index plus 1, here 8, is also the index of
    // the first line of its block.
    EXPECT_EQ(e->FindCommand(kCmdNone, "OTHER", 0), 8);
    EXPECT_EQ(e->FindCommand(kCmdNone, "", 0), -1);
    EXPECT_EQ(e->FindCommand(kCmdInstData, "NONE", 0), -1);
    EXPECT_EQ(e->FindCommand(kCmdUninst, "SHOGI", 0), -1);
    // A failed search leaves no earlier hit in FCmd that could be taken for a result.
    EXPECT_EQ(e->FCmd.FKind, kCmdNone);
    EXPECT_EQ(e->FindCommand(kCmdInstData, "THIRD", 5), -1) << "a skip past the end";

    // The line that ends a block is counted with it. SHOGI has indexes 2 to 5, the end line
    // included, which makes 4; OTHER has its data line and the label THIRD, which makes 2; THIRD
    // runs to the end of the script and has 1. For the empty name, labels do not end the count, so
    // indexes 0 to 5 give 6.
    EXPECT_EQ(e->CountBlockLines("SHOGI"), 4);
    EXPECT_EQ(e->CountBlockLines("OTHER"), 2);
    EXPECT_EQ(e->CountBlockLines("THIRD"), 1);
    EXPECT_EQ(e->CountBlockLines(""), 6);
    EXPECT_EQ(e->CountBlockLines("NONE"), -1);
}

TEST_F(ScriptEngineTest, EmptyScriptsAndALabelOnTheLastLineRaiseNoIndexError) {
    auto empty = Load("");
    EXPECT_EQ(empty->LineCount(), 0);
    EXPECT_EQ(empty->FAppTitle, Sjis("アプリケーション"));
    EXPECT_EQ(empty->FindCommand(kCmdNesSize, "", 0), -1);
    // The empty name always has a place to start, so no lines give 0, while a label that is not
    // there gives -1.
    EXPECT_EQ(empty->CountBlockLines(""), 0);
    EXPECT_EQ(empty->CountBlockLines("SHOGI"), -1);

    auto last = Load("APP_TITLE:t\n(SHOGI)");
    // The block would begin at index 2 of a script with two lines. The search has to report -1
    // there and not let ReadCommand throw for the index.
    EXPECT_EQ(last->FindCommand(kCmdNesSize, "SHOGI", 0), -1);
    EXPECT_EQ(last->FindCommand(kCmdNone, "SHOGI", 0), 2);
    EXPECT_EQ(last->CountBlockLines("SHOGI"), 0);
    fs.AddFolder("/win");
    // A block without lines is a run with nothing to do, and that counts as success.
    EXPECT_TRUE(last->Execute("/disc", "/win", "SHOGI", "", "SHOGI/VOSCLEAN", "P", false));
}

}  // namespace
