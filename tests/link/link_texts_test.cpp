/*
 * Checks the text rules of a link session: the list of dialled numbers, how many chat lines fit a
 * height, and which characters are stripped from typed text. One helper fills a list from literals
 * and the other cuts it to the entries that would be written out, so a case can compare it with a
 * plain vector.
 */
#include "link/core/link_texts.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// Entries beyond the given ones stay default-constructed. Nothing here checks the count, so pass
// no more texts than the list holds.
DialList List(std::initializer_list<const char*> entries) {
    DialList l;
    int i = 0;
    for (const char* e : entries) l[i++] = e;
    return l;
}

std::vector<std::string> Written(const DialList& l) {
    return std::vector<std::string>(l.begin(), l.begin() + DialListEntriesToWrite(l));
}

TEST(DialList, ANumberGoesOnTopWithoutADuplicate) {
    struct Case {
        const char* what;
        DialList before;
        std::string number;
        std::vector<std::string> written;
    };
    const DialList ten = List({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
    const Case cases[] = {
        {"a number used again moves up", List({"111", "222", "333"}), "333", {"333", "111", "222"}},
        {"a new number", List({"111", "222", "333"}), "444", {"444", "111", "222", "333"}},
        {"the top number again", List({"111", "222", "333"}), "111", {"111", "222", "333"}},
        {"into an empty list", DialList{}, "0120", {"0120"}},
        {"all ten used: a new number drops the tenth",
         ten,
         "new",
         {"new", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"all ten used: the tenth again comes to the top",
         ten,
         "10",
         {"10", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"all ten used: the ninth again",
         ten,
         "9",
         {"9", "1", "2", "3", "4", "5", "6", "7", "8", "10"}},
        {"an empty text writes nothing", List({"111", "222", "333"}), "", {}},
    };
    for (const auto& c : cases) {
        DialList l = c.before;
        EXPECT_TRUE(UpdateDialList(l, c.number)) << c.what;
        // After the empty text the count to write is 0, so the top entry must itself be empty,
        // although UpdateDialList returned true.
        EXPECT_EQ(Written(l), c.written) << c.what;
    }
}

TEST(DialList, ANumberTooLongIsRefusedAndNotStored) {
    DialList l = List({"111", "222"});
    // 127 bytes is the longest number taken; at 128 the call returns false and must leave the list
    // as it was.
    EXPECT_FALSE(UpdateDialList(l, std::string(128, '5')));
    EXPECT_EQ(l, List({"111", "222"}));
    EXPECT_TRUE(UpdateDialList(l, std::string(127, '5')));
    EXPECT_EQ(l[0], std::string(127, '5'));
}

TEST(DialList, WritingStopsAtTheFirstEmptyEntry) {
    EXPECT_EQ(DialListEntriesToWrite(List({"a", "b", "", "d"})), 2);
    EXPECT_EQ(DialListEntriesToWrite(DialList{}), 0);
    EXPECT_EQ(DialListEntriesToWrite(List({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"})),
              10);
}

TEST(ChatList, HoldsItsHeightOverItsLineHeight) {
    // Only whole lines count: 100 / 16 is 6.25, which gives 6.
    EXPECT_EQ(ChatListCapacity(100, 16), 6);
    EXPECT_EQ(ChatListCapacity(16, 16), 1);
    EXPECT_EQ(ChatListCapacity(20, 16), 1);
    // A list lower than one line still shows the newest line.
    EXPECT_EQ(ChatListCapacity(10, 16), 1);
    EXPECT_EQ(ChatListCapacity(0, 16), 1);
    // A line height of 0 must be caught before any division.
    EXPECT_EQ(ChatListCapacity(100, 0), 1);
}

TEST(TypedTexts, LineBreaksAndNulsGo) {
    using namespace std::string_literals;
    // The s suffix keeps what follows the embedded 0, where a plain literal would end. A command
    // loses its tab too; a chat text keeps it.
    EXPECT_EQ(WithoutCommandBreaks("03-1234\r\nATH\0\t5"s), "03-1234ATH5");
    EXPECT_EQ(WithoutCommandBreaks("AT&F E1"), "AT&F E1");
    EXPECT_EQ(WithoutChatBreaks("line one\r\nline two\0%CHUDAN\n"s), "line oneline two%CHUDAN");
    EXPECT_EQ(WithoutChatBreaks("tab\tstays"), "tab\tstays");
    const std::string sjis = "\x82\xa0\x8a\xbf";  // あ漢: no byte of theirs is removed
    EXPECT_EQ(WithoutChatBreaks(sjis), sjis);
    EXPECT_EQ(WithoutCommandBreaks(sjis), sjis);
}

}  // namespace
