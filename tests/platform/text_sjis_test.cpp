/*
 * Tests conversion between UTF-8 and Shift-JIS in both directions, with replacement of what cannot
 * be converted, and the cutting of Shift-JIS text to a byte limit.
 */
#include <gtest/gtest.h>

#include "platform/text_sjis.h"

using plat::SjisToUtf8;
using plat::Utf8ToSjis;

TEST(Sjis, RoundTripOfTheGamesTexts) {
    struct Case {
        const char* utf8;
        const char* sjis;
    } cases[] = {
        {"将棋", "\x8F\xAB\x8A\xFB"},
        {"成りますか？", "\x90\xAC\x82\xE8\x82\xDC\x82\xB7\x82\xA9\x81\x48"},
        {"７六歩", "\x82\x56\x98\x5A\x95\xE0"},
        {"JSK1.DATがオープンできません。",
         "JSK1."
         "DAT\x82\xAA\x83\x49\x81\x5B\x83\x76\x83\x93\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x81"
         "\x42"},
        {"ｱｲｳ", "\xB1\xB2\xB3"},  // half-width kana are single bytes
        {"", ""},
    };
    for (auto& c : cases) {
        std::string sjis;
        EXPECT_TRUE(Utf8ToSjis(c.utf8, &sjis)) << c.utf8;
        EXPECT_EQ(sjis, c.sjis) << c.utf8;
        // Starts true, so the check below also proves that a clean conversion writes false.
        bool bad = true;
        EXPECT_EQ(SjisToUtf8(c.sjis, &bad), c.utf8);
        EXPECT_FALSE(bad) << c.utf8;
    }
}

TEST(Sjis, InvalidBytesAreReplacedOnTheWayToTheScreen) {
    bool bad = false;
    // The literal is split because \xFFB would be read as one hexadecimal escape.
    EXPECT_EQ(SjisToUtf8("A\xFF"
                         "B",
                         &bad),
              "A\xEF\xBF\xBD"
              "B");
    EXPECT_TRUE(bad);
    bad = false;
    EXPECT_EQ(SjisToUtf8("\x8F\xAB\x8A", &bad), "将\xEF\xBF\xBD");  // cut inside a character
    EXPECT_TRUE(bad);
}

TEST(Sjis, UnconvertibleTextIsReportedOnTheWayToAFile) {
    std::string out;
    // The euro sign takes three bytes in UTF-8 but leaves a single question mark; the text around
    // it is still converted.
    EXPECT_FALSE(Utf8ToSjis("a€b", &out));
    EXPECT_EQ(out, "a?b");
    EXPECT_FALSE(Utf8ToSjis("x\xC3", &out));  // broken UTF-8 at the end
    EXPECT_EQ(out, "x?");
}

TEST(Sjis, PrefixNeverEndsInsideADoubleByteCharacter) {
    std::string s = plat::Sjis("将棋a");  // 2 + 2 + 1 bytes
    EXPECT_EQ(plat::SjisPrefixLength(s, 0), 0u);
    EXPECT_EQ(plat::SjisPrefixLength(s, 1), 0u);
    EXPECT_EQ(plat::SjisPrefixLength(s, 2), 2u);
    // Three bytes would cut 棋 in half, so the length falls back to 2; a limit past the end gives
    // the whole 5.
    EXPECT_EQ(plat::SjisPrefixLength(s, 3), 2u);
    EXPECT_EQ(plat::SjisPrefixLength(s, 5), 5u);
    EXPECT_EQ(plat::SjisPrefixLength(s, 50), 5u);
    EXPECT_EQ(plat::SjisPrefixLength("ab\x8F", 3), 2u);  // a lead byte without its trail byte
}
