#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "tests/support/test_env.h"

using plat::IniFile;

namespace {

const char* kFile =
    "; settings\n"
    "[OPTION]\n"
    "HandSpeed=3\n"
    "  Sound = 1  \n"
    "FontFace=\"MS Mincho\"\n"
    "Empty=\n"
    "NoValue\n"
    "\n"
    "[font]\n"
    "Point=12\n"
    "[Option]\n"
    "HandSpeed=9\n";

}  // namespace

TEST(Ini, ReadsSectionsKeysAndValuesByTheFormatsRules) {
    IniFile ini;
    ini.Parse(kFile);
    struct Case {
        const char *section, *key;
        std::optional<std::string> value;
    } cases[] = {
        {"OPTION", "HandSpeed", "3"},         // the first of two same-named sections wins
        {"option", "handspeed", "3"},         // names without regard to case
        {"OPTION", "Sound", "1"},             // blanks around key and value
        {"OPTION", "FontFace", "MS Mincho"},  // one pair of quotes removed
        {"OPTION", "Empty", ""},
        {"OPTION", "NoValue", ""},
        {"FONT", "Point", "12"},
        {"OPTION", "Point", std::nullopt},     // keys belong to their section
        {"OPTION", "settings", std::nullopt},  // comments are no keys
        {"COMM", "Port", std::nullopt},
    };
    for (auto& c : cases)
        EXPECT_EQ(ini.Get(c.section, c.key), c.value) << c.section << "/" << c.key;
}

TEST(Ini, IntegersReadTheLeadingNumberAndIgnoreTheRest) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"12", 12},
                 {"-3", -3},
                 {" 7 ", 7},
                 {"abc", 0},
                 {"12abc", 12},
                 {"", 0},
                 {"99999999999", 2147483647},
                 {"-99999999999", -2147483647 - 1},
                 {"+5", 5}};
    for (auto& c : cases) EXPECT_EQ(plat::ParseProfileInt(c.text), c.value) << c.text;
}

TEST(Ini, WritesChangeOnlyTheirKeyAndKeepEveryOtherLine) {
    IniFile ini;
    ini.Parse(kFile);
    ini.Set("option", "HANDSPEED", "5");  // in place, with the file's spelling of the key
    ini.Set("OPTION", "NewKey", "x");     // after the section's last line, before the blank
    ini.Set("COMM", "Port", "2");         // a new section at the end
    EXPECT_EQ(ini.Text(),
              "; settings\n"
              "[OPTION]\n"
              "HandSpeed=5\n"
              "  Sound = 1  \n"
              "FontFace=\"MS Mincho\"\n"
              "Empty=\n"
              "NoValue\n"
              "NewKey=x\n"
              "\n"
              "[font]\n"
              "Point=12\n"
              "[Option]\n"
              "HandSpeed=9\n"
              "\n"
              "[COMM]\n"
              "Port=2\n");
}

TEST(Ini, KeepsCrLfLineEndsAndAValueStaysOneLine) {
    IniFile ini;
    ini.Parse("[A]\r\nk=1\r\n");
    ini.Set("A", "k", "2\r\n[B]\r\nevil=1");
    EXPECT_EQ(ini.Text(), "[A]\r\nk=2\r\n");
    ini.RemoveKey("a", "K");
    EXPECT_EQ(ini.Text(), "[A]\r\n");
}

// Found by the settings file's fuzz target: "[Set\r\r" was written back as "[Set\r\n", a CR LF
// in a file of bare line feeds, and the next save turned every line end.
// Case is ignored in ASCII letters only: the trail byte of a Shift-JIS character in a key is no
// letter. 0x95 0x62 (秒, trail byte 'b') and 0x95 0x42 ('B') are two characters.
TEST(Ini, TheSecondByteOfAShiftJisCharacterKeepsItsCase) {
    const std::string byoyomi = "\x95\x62\x93\xC7\x82\xDD\x90\xE6\x8E\xE8";  // 秒読み先手
    std::string other = byoyomi;
    other[1] = 'B';
    IniFile ini;
    ini.Parse("[OPTION]\n" + other + "=1\n\x83\x41=2\n");
    EXPECT_EQ(ini.Get("OPTION", byoyomi), std::nullopt);
    EXPECT_EQ(ini.Get("option", other), "1");
    EXPECT_EQ(ini.Get("OPTION", "\x83\x61"), std::nullopt);
    EXPECT_EQ(ini.Get("OPTION", "\x83\x41"), "2");
    ini.Set("OPTION", byoyomi, "0");
    EXPECT_EQ(ini.Get("OPTION", other), "1");
    EXPECT_EQ(ini.Get("OPTION", byoyomi), "0");
}

TEST(Ini, StrayCarriageReturnsDoNotChangeTheFilesLineEnds) {
    for (const char* text : {"[Set\r\r", "[A]\nk=1\r\r\r\nj=2\n", "k=1\r\r\n", "\r"}) {
        IniFile ini;
        ini.Parse(text);
        const std::string once = ini.Text();
        ini.Parse(once);
        EXPECT_EQ(ini.Text(), once) << text;
    }
    IniFile ini;
    ini.Parse("[Set\r\r");
    EXPECT_EQ(ini.Text(), "[Set\n");
}

TEST(Profile, TheProgramsFileLiesInTheWindowsFolderUnderItsName) {
    EXPECT_EQ(plat::ProfilePath(), plat::WindowsDir() + "/" + plat::ExecutableName() + ".INI");
    EXPECT_EQ(plat::WindowsDir(), testenv::TempRoot() + "/windows");
}

TEST(Profile, MissingFileGivesDefaultsAndWritesKeepOtherSettings) {
    plat::SetProfilePath(testenv::MakeTempDir("profile") + "/SHOGI.INI");
    EXPECT_EQ(plat::GetProfileInt("OPTION", "HandSpeed", 2), 2);
    EXPECT_EQ(plat::GetProfileString("FONT", "Face", "def"), "def");

    // A key without a value reads as missing.
    ASSERT_TRUE(plat::WriteProfileString("OPTION", "Sound", ""));
    EXPECT_EQ(plat::GetProfileInt("OPTION", "Sound", 1), 1);
    EXPECT_EQ(plat::GetProfileString("OPTION", "Sound", "x"), "");

    ASSERT_TRUE(plat::WriteProfileInt("OPTION", "HandSpeed", -4));
    ASSERT_TRUE(plat::WriteProfileString("FONT", "Face", "\x82\x6C\x82\x72"));  // Shift-JIS bytes
    ASSERT_TRUE(plat::WriteProfileInt("option", "Sound", 0));
    EXPECT_EQ(plat::GetProfileInt("Option", "handspeed", 2), -4);
    EXPECT_EQ(plat::GetProfileInt("OPTION", "Sound", 1), 0);
    EXPECT_EQ(plat::GetProfileString("font", "FACE", ""), "\x82\x6C\x82\x72");

    std::string text;
    ASSERT_TRUE(plat::ReadWholeFile(plat::ProfilePath(), &text));
    EXPECT_EQ(text, "[OPTION]\nSound=0\nHandSpeed=-4\n\n[FONT]\nFace=\x82\x6C\x82\x72\n");
    plat::SetProfilePath("");
}
