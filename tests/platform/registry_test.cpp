/*
 * Checks a registry kept as text, from the bare tree up to the file on disk. RegistryTree holds
 * keys and values and turns them into REGEDIT4 text and back; a store keeps one tree, in a file or
 * in memory; Registry works on a store through a current root and an open key. The tree reports a
 * refusal by returning false, while Registry throws RegistryError for a bad read or write. The
 * file tests go through all these layers and then look at the bytes that reached the disk.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/atomic_file.h"
#include "platform/text_sjis.h"
#include "tests/support/test_env.h"

using plat::FileRegistryStore;
using plat::MemoryRegistryStore;
using plat::Registry;
using plat::RegistryError;
using plat::RegistryTree;
using plat::RegRoot;
using plat::RegValue;

namespace {

constexpr RegRoot kLM = RegRoot::LocalMachine;
constexpr RegRoot kCU = RegRoot::CurrentUser;

// ASSERT_TRUE cannot be used in a function that returns a value, so a failed read is only recorded
// and the caller goes on with what was read.
std::string ReadText(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(plat::ReadWholeFile(path, &bytes));
    return bytes;
}

TEST(RegistryTreeTest, KeysCompareWithoutCaseKeepTheirCaseAndIgnoreALeadingSeparator) {
    RegistryTree t;
    bool created = false;
    ASSERT_TRUE(t.CreateKey(kLM, "\\Software\\Olvenia Inc.", &created));
    EXPECT_TRUE(created);
    // Creating a key that exists succeeds as well; only the flag tells the two cases apart, and it
    // is set to false here, not left as it was.
    ASSERT_TRUE(t.CreateKey(kLM, "SOFTWARE\\olvenia inc.", &created));
    EXPECT_FALSE(created);
    EXPECT_TRUE(t.KeyExists(kLM, "software\\OLVENIA INC."));
    EXPECT_FALSE(t.KeyExists(kCU, "Software"));
    // An empty path names the root itself. The spelling listed is that of the first creation.
    EXPECT_EQ(t.SubKeyNames(kLM, ""), std::vector<std::string>{"Software"});
    EXPECT_EQ(t.SubKeyNames(kLM, "software"), std::vector<std::string>{"Olvenia Inc."});

    ASSERT_TRUE(t.SetValue(kLM, "Software\\Olvenia Inc.", "InstallDir", RegValue::Text("/a")));
    // A name differing only in case hits the same value: the data becomes /b, the name stays
    // InstallDir.
    ASSERT_TRUE(t.SetValue(kLM, "Software\\Olvenia Inc.", "INSTALLDIR", RegValue::Text("/b")));
    EXPECT_EQ(t.ValueNames(kLM, "Software\\Olvenia Inc."), std::vector<std::string>{"InstallDir"});
    EXPECT_EQ(t.FindValue(kLM, "Software\\Olvenia Inc.", "installdir")->text, "/b");
}

TEST(RegistryTreeTest, TrailBytesOfDoubleByteNamesNeitherSplitNorFold) {
    // 表 ends with the byte of '\', ア with the byte of 'A' and ャ with the byte of 'a'.
    const std::string hyo = plat::Sjis("表示"), a = plat::Sjis("ア"), ya = plat::Sjis("ャ");
    RegistryTree t;
    ASSERT_TRUE(t.CreateKey(kCU, "Software\\" + hyo));
    // Splitting at each backslash byte would cut the name after the first byte of 表 and make a
    // second key of the rest.
    EXPECT_EQ(t.SubKeyNames(kCU, "Software"), std::vector<std::string>{hyo});
    ASSERT_TRUE(t.CreateKey(kCU, "Software\\" + a));
    bool created = false;
    ASSERT_TRUE(t.CreateKey(kCU, "Software\\" + ya, &created));
    // ア is 0x83 0x41 and ャ is 0x83 0x61, so folding byte by byte would find the key made just
    // before and leave the flag false.
    EXPECT_TRUE(created) << "two katakana must not fold into one name";

    RegistryTree back;
    std::string error;
    ASSERT_TRUE(back.Parse(t.Text(), &error)) << error;
    // The order of creation survives the round trip too.
    EXPECT_EQ(back.SubKeyNames(kCU, "Software"), (std::vector<std::string>{hyo, a, ya}));
}

TEST(RegistryTreeTest, TextRoundTripsTextsDwordsDefaultsAndEscapes) {
    RegistryTree t;
    const std::string key = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\shogi";
    ASSERT_TRUE(t.CreateKey(kLM, key));
    // 表 ends in a backslash byte and a real backslash and a quote follow it. The writer must
    // escape those two but not the trail byte, or the text would not come back the same.
    const std::string sjisPath = plat::Sjis("/home/u/Program Files/将棋/表\\\"q\"");
    // An empty value name stands for the key's default value, which the text writes as @.
    ASSERT_TRUE(t.SetValue(kLM, key, "", RegValue::Text(sjisPath)));
    ASSERT_TRUE(t.SetValue(kLM, key, "Path", RegValue::Text("C:\\x")));
    ASSERT_TRUE(t.CreateKey(kCU, "Software\\Vostrane\\VOSTRANE_UNINST"));
    ASSERT_TRUE(t.SetValue(kCU, "Software\\Vostrane\\VOSTRANE_UNINST", "Count",
                           RegValue::Dword(0xFFFFFFFFu)));

    std::string text = t.Text();
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("REGEDIT4\n", 0), 0u);
    EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\Vostrane\\VOSTRANE_UNINST]\n"
                        "\"Count\"=dword:ffffffff\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"Path\"=\"C:\\\\x\"\n"), std::string::npos) << text;
    // Parents are written as keys of their own.
    EXPECT_NE(text.find("[HKEY_LOCAL_MACHINE\\Software\\Microsoft]\n"), std::string::npos);

    RegistryTree back;
    std::string error;
    ASSERT_TRUE(back.Parse(text, &error)) << error;
    EXPECT_EQ(back.FindValue(kLM, key, "")->text, sjisPath);
    EXPECT_EQ(back.FindValue(kLM, key, "path")->text, "C:\\x");
    const RegValue* count = back.FindValue(kCU, "Software\\Vostrane\\VOSTRANE_UNINST", "Count");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->type, RegValue::Type::Dword);
    EXPECT_EQ(count->dword, 0xFFFFFFFFu);
    // Writing the parsed tree again must give the same bytes, so that a load and save without a
    // change does not alter the file.
    EXPECT_EQ(back.Text(), text);
}

TEST(RegistryTreeTest, LineBreaksAndEmptyNamesAreRefused) {
    RegistryTree t;
    ASSERT_TRUE(t.CreateKey(kLM, "Software"));
    // The text gives each value one line, so a line break in a name or in its data would end that
    // line early and spoil the file for the parser.
    EXPECT_FALSE(t.SetValue(kLM, "Software", "a", RegValue::Text("x\ny")));
    EXPECT_FALSE(t.SetValue(kLM, "Software", "a\r", RegValue::Text("x")));
    // The length is given because the string would otherwise end at the zero byte and be a plain
    // "x".
    EXPECT_FALSE(t.SetValue(kLM, "Software", "a", RegValue::Text(std::string("x\0y", 3))));
    EXPECT_FALSE(t.CreateKey(kLM, "Software\\a\nb"));
    // A leading separator is ignored, but an empty name in the middle or at the end of a path is
    // refused.
    EXPECT_FALSE(t.CreateKey(kLM, "Software\\\\b"));
    EXPECT_FALSE(t.CreateKey(kLM, "Software\\b\\"));
    EXPECT_TRUE(t.ValueNames(kLM, "Software").empty());
    // A refused path leaves no part of itself behind: "Software\\b\\" must not leave b.
    EXPECT_EQ(t.SubKeyNames(kLM, "Software").size(), 0u);
}

// Found by the install script's fuzz target: a value ending in the first byte of a double-byte
// character was written as "...\x82" and read back with the closing quote as its second byte,
// so the whole file no longer parsed and every later install and removal failed on it.
TEST(RegistryTreeTest, ATextCutInsideADoubleByteCharacterIsRefused) {
    RegistryTree t;
    ASSERT_TRUE(t.CreateKey(kLM, "Software"));
    EXPECT_FALSE(t.SetValue(kLM, "Software", "a", RegValue::Text(":Brisora\x82")));
    EXPECT_FALSE(t.SetValue(kLM, "Software", "\x82", RegValue::Text("x")));
    EXPECT_FALSE(t.CreateKey(kLM, "Software\\\x82"));
    // Whole characters are stored, their second byte a quote or a backslash included.
    for (const std::string text : {"\x82\xa0", "\x82\"", "a\x95\\", "\x82\x82\x82\xa0"}) {
        // The second byte of a pair is written as it is, even as a quote or backslash. In the last
        // sample the pairs are 82 82 and 82 A0, which can be told only by counting from the start
        // of the text.
        ASSERT_TRUE(t.SetValue(kLM, "Software", "v", RegValue::Text(text))) << text;
        RegistryTree back;
        std::string error;
        ASSERT_TRUE(back.Parse(t.Text(), &error)) << error;
        ASSERT_NE(back.FindValue(kLM, "Software", "v"), nullptr);
        EXPECT_EQ(back.FindValue(kLM, "Software", "v")->text, text);
    }
}

TEST(RegistryTreeTest, DeletingAKeyTakesItsSubkeysAndDeletingAValueKeepsTheKey) {
    RegistryTree t;
    ASSERT_TRUE(t.CreateKey(kLM, "Software\\A\\B\\C"));
    // A2 begins with the same letters as A, so a deletion that compared only the start of the path
    // would take it along.
    ASSERT_TRUE(t.CreateKey(kLM, "Software\\A2"));
    ASSERT_TRUE(t.SetValue(kLM, "Software\\A", "v", RegValue::Text("1")));
    ASSERT_TRUE(t.SetValue(kLM, "Software\\A", "w", RegValue::Text("2")));

    EXPECT_TRUE(t.DeleteValue(kLM, "Software\\A", "V"));
    EXPECT_FALSE(t.DeleteValue(kLM, "Software\\A", "v"));
    EXPECT_EQ(t.ValueNames(kLM, "Software\\A"), std::vector<std::string>{"w"});

    EXPECT_TRUE(t.DeleteKey(kLM, "\\software\\a"));
    EXPECT_FALSE(t.KeyExists(kLM, "Software\\A\\B\\C"));
    EXPECT_TRUE(t.KeyExists(kLM, "Software\\A2"));
    EXPECT_FALSE(t.DeleteKey(kLM, "Software\\A"));
    // The root itself cannot be deleted.
    EXPECT_FALSE(t.DeleteKey(kLM, ""));
}

TEST(RegistryTreeTest, ParseRefusesWhatIsNoRegistryText) {
    // Apart from the first two, each text has a good header, so the refusal comes from the line
    // after it. The last has nine hex digits, one more than a 32-bit value can take.
    const std::vector<std::string> bad = {
        "",
        "REGEDIT5\n",
        "REGEDIT4\n\"a\"=\"b\"\n",                              // a value outside every key
        "REGEDIT4\n[HKEY_USERS\\x]\n",                          // an unknown root
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x\n",                   // no closing bracket
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=hex:00\n",    // a type it does not know
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=\"b\n",       // an open quote
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=\"b\\q\"\n",  // an unknown escape
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=dword:123456789\n",
    };
    for (const auto& text : bad) {
        RegistryTree t;
        std::string error;
        EXPECT_FALSE(t.Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty());
        // Several of the texts hold a good line for key x before the bad one. A failed parse must
        // not leave that key in the tree.
        EXPECT_FALSE(t.KeyExists(kLM, "x"));
    }
    RegistryTree t;
    std::string error;
    EXPECT_TRUE(
        t.Parse("REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE]\r\n[HKEY_LOCAL_MACHINE\\x]\r\n"
                "@=\"d\"\r\n",
                &error))
        << error;
    EXPECT_EQ(t.FindValue(kLM, "x", "")->text, "d");
}

TEST(RegistryFileTest, ChangesAreStoredAndReadBackUnderTheirLock) {
    std::string dir = testenv::MakeTempDir("registry");
    std::string path = dir + "/REGISTRY.REG";
    {
        // This scope ends the first store and registry, so the second pair below can take its
        // values only from the file.
        FileRegistryStore store(path);
        Registry reg(store);
        reg.SetRoot(kCU);
        EXPECT_FALSE(reg.OpenKey("\\Software\\Vostrane\\VOSTRANE_UNINST", false));
        EXPECT_FALSE(std::filesystem::exists(path)) << "a look makes no file";
        bool created = false;
        ASSERT_TRUE(reg.OpenKey("\\Software\\Vostrane\\VOSTRANE_UNINST", true, &created));
        EXPECT_TRUE(created);
        // Find gives an empty result for a missing value where Read throws. Read also throws when
        // the value is of the other type, as for Name below.
        EXPECT_FALSE(reg.FindInteger("Count").has_value());
        EXPECT_THROW(reg.ReadInteger("Count"), RegistryError);
        // The number is stored as its 32 bits: -1 is written as ffffffff and read back as -1.
        reg.WriteInteger("Count", -1);
        reg.WriteString("Name", plat::Sjis("将棋"));
        EXPECT_THROW(reg.WriteString("Bad", "a\nb"), RegistryError);
        EXPECT_THROW(reg.ReadInteger("Name"), RegistryError);
        reg.CloseKey();
        // Without an open key there is nowhere to write, so the call throws and the stored name
        // stays.
        EXPECT_THROW(reg.WriteString("Name", "x"), RegistryError);
    }
    EXPECT_TRUE(std::filesystem::exists(path + ".lock"));
    std::string text = ReadText(path);
    EXPECT_NE(text.find("\"Count\"=dword:ffffffff"), std::string::npos) << text;
    EXPECT_NE(text.find("\"Name\"=\"" + plat::Sjis("将棋") + "\""), std::string::npos);
    EXPECT_EQ(text.find("Bad"), std::string::npos);

    FileRegistryStore again(path);
    Registry reg(again);
    reg.SetRoot(kCU);
    ASSERT_TRUE(reg.OpenKey("software\\vostrane\\vostrane_uninst", false));
    EXPECT_EQ(reg.ReadInteger("count"), -1);
    EXPECT_EQ(reg.FindString("NAME"), plat::Sjis("将棋"));
    EXPECT_TRUE(reg.DeleteValue("Name"));
    EXPECT_FALSE(reg.ValueExists("Name"));
    reg.CloseKey();
    // The subkey goes with its key, while the parent Software stays.
    EXPECT_TRUE(reg.DeleteKey("\\Software\\Vostrane"));
    EXPECT_FALSE(reg.KeyExists("\\Software\\Vostrane\\VOSTRANE_UNINST"));
    EXPECT_TRUE(reg.KeyExists("\\Software"));
}

TEST(RegistryFileTest, ADamagedFileIsReportedAndNeverOverwritten) {
    std::string dir = testenv::MakeTempDir("registry");
    std::string path = dir + "/REGISTRY.REG";
    // The value on the third line is neither quoted nor a dword, and the error must name that
    // line.
    const std::string damaged = "REGEDIT4\n[HKEY_LOCAL_MACHINE\\x]\n\"a\"=what\n";
    { std::ofstream(path) << damaged; }
    FileRegistryStore store(path);
    Registry reg(store);
    try {
        // Opening with the create flag is a change, so the file has to be read first. The failed
        // read must end the call before anything is written.
        reg.OpenKey("\\Software\\New", true);
        FAIL() << "a damaged registry was taken";
    } catch (const RegistryError& e) {
        EXPECT_NE(std::string(e.what()).find("line 3"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadText(path), damaged);
}

TEST(RegistryMemoryTest, AChangeThatFailsHalfwayStoresNothing) {
    MemoryRegistryStore store;
    std::string error;
    // Update still returns true here: a callback that returns false declines the change, which is
    // no error, and the key it made is dropped.
    ASSERT_TRUE(store.Update(
        [](RegistryTree& t) {
            t.CreateKey(kLM, "Software\\Kept");
            return false;  // nothing to store
        },
        &error));
    EXPECT_FALSE(store.Tree().KeyExists(kLM, "Software\\Kept"));
    Registry reg(store);
    // No root was set, and the key turns up under LocalMachine, so that is where a new Registry
    // starts.
    ASSERT_TRUE(reg.OpenKey("Software\\Kept", true));
    EXPECT_TRUE(store.Tree().KeyExists(kLM, "Software\\Kept"));
}

}  // namespace
