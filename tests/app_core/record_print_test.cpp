// The printed record through a device that records every call: the lines and their places, the
// columns and pages, a page too short for the header, long titles, dates and failures.
#include "app/core/record_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/text_sjis.h"

namespace {

// Texts are 10 pixels a byte and 50 high; the page is 2000 wide and `height` high.
class Recorder : public RecordPrintDevice {
public:
    explicit Recorder(int height) : height_(height) {}

    // One entry per device call in call order, so a test can compare both the drawn content and
    // the sequence of page and document calls.
    std::vector<std::string> calls;
    std::string failAt;  // the call that reports a failure

    bool StartDoc(std::string_view name) override { return Note("doc " + std::string(name)); }
    bool StartPage() override { return Note("page"); }
    bool EndPage() override { return Note("end page"); }
    bool EndDoc() override { return Note("end doc"); }
    // Logged without Note because it returns nothing and so cannot report a failure.
    void AbortDoc() override { calls.push_back("abort"); }
    int ClipWidth() override { return 2000; }
    int ClipHeight() override { return height_; }
    // Width counts Shift-JIS bytes, so a full-width character is 20 pixels and an ASCII one 10.
    int TextWidth(std::string_view sjis) override { return 10 * int(sjis.size()); }
    int TextHeight(std::string_view) override { return 50; }
    void TextOut(int x, int y, std::string_view sjis) override {
        // An entry reads "x,y text". The text is turned back into UTF-8 so that expectations can
        // be written as plain literals.
        calls.push_back(std::to_string(x) + "," + std::to_string(y) + " " + plat::SjisToUtf8(sjis));
    }

    // The calls that drew text, without their places.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        // Only text entries start with a digit; the others start with a letter. Everything after
        // the first space is the text, including its own leading spaces.
        for (const auto& c : calls)
            if (c[0] >= '0' && c[0] <= '9') out.push_back(c.substr(c.find(' ') + 1));
        return out;
    }

private:
    // The call is logged before its result is decided, so a failing call still appears in the log.
    // The match is on the whole entry, which is why a failing StartDoc has to be named with its
    // document name.
    bool Note(std::string call) {
        calls.push_back(call);
        return call != failAt;
    }
    int height_;
};

// Entry i carries a clock of i seconds, and sente's and gote's texts alternate from sente at i =
// 0. The move field is not set here, so these entries suit only code that reads the clock and
// notation.
std::vector<RecordEntry> Moves(int n) {
    std::vector<RecordEntry> out(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        char clock[32];
        std::snprintf(clock, sizeof clock, "00:%02d:%02d", i / 60 % 60, i % 60);
        // Nine bytes are the eight characters of the clock and its NUL.
        std::memcpy(out[size_t(i)].clock, clock, 9);
        const std::string text = plat::Sjis(i % 2 ? "△３四歩" : "▲７六歩");
        std::memcpy(out[size_t(i)].notation, text.c_str(), text.size() + 1);
    }
    return out;
}

// Player codes 2 and 0 print as ＣＰＵレベル２ and ひと in the expected header line.
RecordPrintHeader Header() {
    RecordPrintHeader h;
    h.title = plat::Sjis("対局.kif");
    h.date = "(124/05/06 7:08:10)";
    h.sentePlayer = 2;
    h.gotePlayer = 0;
    return h;
}

// The width must come from the Shift-JIS bytes that the recorder measures, not from the longer
// UTF-8 text. Ten such bytes are 100 pixels wide and start at x = (2000 - 100) / 2 = 950.
std::string Centred(const std::string& utf8, int y) {
    const int width = 10 * int(plat::Sjis(utf8).size());
    return std::to_string((2000 - width) / 2) + "," + std::to_string(y) + " " + utf8;
}

TEST(RecordPrint, OneMoveIsOnePageWithOneColumn) {
    Recorder dev(50 * 40);
    ASSERT_EQ(1, PrintRecordText(dev, Header(), Moves(1)));
    const std::vector<std::string> expected = {
        "doc KIF-Doc",
        "page",
        Centred("棋譜名:対局.kif (124/05/06 7:08:10)  - Page :1 -", 150),
        Centred("先手:ＣＰＵレベル２        後手:ひと", 200),
        "250,300     手数  思考時間    棋譜 ",
        "250,350     ===========================",
        "250,450     001 : 00:00:00  ▲７六歩",
        "end page",
        "end doc",
    };
    // Comparing the entire log also catches an extra, missing or reordered call.
    EXPECT_EQ(expected, dev.calls);
}

TEST(RecordPrint, MovesFillTheSecondColumnThenTheNextPage) {
    // 15 lines of 50 leave 3 move lines a column.
    ASSERT_EQ(3, RecordPrintLinesPerColumn(750, 50));
    const std::string page1 = "棋譜名:対局.kif (124/05/06 7:08:10)  - Page :1 -";
    const std::string page2 = "棋譜名:対局.kif (124/05/06 7:08:10)  - Page :2 -";
    struct Case {
        int moves;
        int pages;
        std::vector<std::string> outline;  // pages, headers and where each move line stands
    };
    // With 3 lines a column and two columns, a page takes 6 moves. Four moves are the fewest that
    // reach the second column, and seven the fewest that reach a second page.
    const Case cases[] = {
        {4,
         1,
         {"page", page1, "250,450 001", "250,500 002", "250,550 003", "1000,450 004", "end page"}},
        {7,
         2,
         {"page", page1, "250,450 001", "250,500 002", "250,550 003", "1000,450 004",
          "1000,500 005", "1000,550 006", "end page", "page", page2, "250,450 007", "end page"}},
    };
    for (const Case& c : cases) {
        Recorder dev(750);
        ASSERT_EQ(1, PrintRecordText(dev, Header(), Moves(c.moves)));
        std::vector<std::string> outline;
        for (const std::string& call : dev.calls) {
            const size_t space = call.find(' ');
            if (call == "page" || call == "end page") {
                outline.push_back(call);
            } else if (call.find("Page :") != std::string::npos) {
                // The header's place is dropped here because the one-move test already checks its
                // centring.
                outline.push_back(call.substr(space + 1));
            } else if (const size_t colon = call.find(" : "); colon != std::string::npos) {
                // `colon` is the space before the colon, so the three characters ahead of it are
                // the move number. Headings, the players' line and document calls have no " : "
                // and are left out.
                outline.push_back(call.substr(0, space) + " " + call.substr(colon - 3, 3));
            }
        }
        EXPECT_EQ(c.outline, outline) << c.moves << " moves";
        // A column's heading stands above each column that holds moves, and only there: the
        // second column is filled on page 1 alone.
        EXPECT_EQ(1, std::count(dev.calls.begin(), dev.calls.end(),
                                "1000,300     手数  思考時間    棋譜 "));
        EXPECT_EQ(c.pages, std::count(dev.calls.begin(), dev.calls.end(),
                                      "250,300     手数  思考時間    棋譜 "));
    }
}

TEST(RecordPrint, APageTooShortForTheHeaderStillPrintsAMoveAPageAndEnds) {
    // Only two text lines fit, fewer than the header needs. Each column still gets one move, so
    // five moves go two to a page: 2 + 2 + 1 makes three pages.
    Recorder dev(100);
    ASSERT_EQ(1, PrintRecordText(dev, Header(), Moves(5)));
    EXPECT_EQ(3, std::count(dev.calls.begin(), dev.calls.end(), "page"));
    EXPECT_EQ("end doc", dev.calls.back());
    EXPECT_EQ(1, RecordPrintLinesPerColumn(100, 50));
    // A zero line height must also give 1.
    EXPECT_EQ(1, RecordPrintLinesPerColumn(0, 0));
}

TEST(RecordPrint, ALongTitleIsCutOnACharacterBoundary) {
    RecordPrintHeader h = Header();
    std::string longTitle;
    for (int i = 0; i < 100; ++i) longTitle += plat::Sjis("棋");
    h.title = "a" + longTitle;  // odd: a cut at 127 bytes would split a character
    Recorder dev(50 * 40);
    ASSERT_EQ(1, PrintRecordText(dev, h, Moves(1)));
    // The recorder stored UTF-8, so the line is converted back to count the bytes that were
    // printed.
    const std::string head = plat::Sjis(dev.Texts().at(0));
    EXPECT_LE(head.size(), kPrintTextMaxBytes);
    // The label takes 7 bytes and "a" one more, leaving 119 of 127. That holds 59 two-byte
    // characters, 118 bytes, and the last byte stays unused.
    EXPECT_EQ(plat::Sjis("棋譜名:a") + longTitle.substr(0, 2 * 59), head)
        << "the header line, cut at 127 bytes, holds 59 whole characters of the title";
}

TEST(RecordPrint, TheDateOfAFileTimeAndThePlayersNames) {
    struct Date {
        std::optional<std::time_t> utc;
        const char* text;
    };
    // Years count from 1900, so 2000 prints as 100, and the hour has no leading zero. Odd seconds
    // round down to even ones. A time before 1980 or no time at all gives an empty text.
    const Date dates[] = {
        {946782245, "(100/01/02 3:04:04)"},  // 2000-01-02 03:04:05 UTC: even seconds
        {946684799, "(99/12/31 23:59:58)"},  // 1999-12-31 23:59:59
        {315532800, "(80/01/01 0:00:00)"},   // the first day a file's date can hold
        {315532799, ""},                     // 1979
        {std::nullopt, ""},                  // no file
    };
    for (const Date& d : dates) EXPECT_EQ(d.text, RecordPrintDate(d.utc)) << d.text;

    // Codes outside 0 to 4, on either side, fall back to the name of code 0.
    const std::pair<int32_t, const char*> names[] = {
        {0, "ひと"}, {1, "ＣＰＵレベル１"}, {2, "ＣＰＵレベル２"}, {3, "ＣＰＵレベル３"},
        {4, "通信"}, {5, "ひと"},           {-1, "ひと"},
    };
    for (const auto& [player, name] : names)
        EXPECT_EQ(plat::Sjis(name), PrintPlayerName(player)) << player;
}

TEST(RecordPrint, AFailingDeviceEndsThePrint) {
    for (const char* failing : {"doc KIF-Doc", "page", "end page", "end doc"}) {
        // Seven moves need two pages, so a failure at "page" or "end page" strikes on the first
        // page with more still to print.
        Recorder dev(750);
        dev.failAt = failing;
        EXPECT_EQ(0, PrintRecordText(dev, Header(), Moves(7))) << failing;
        // A failed StartDoc is the last call made. After a later failure one more call follows, so
        // the failing one is second from the end.
        EXPECT_EQ(failing,
                  std::string(failing) == "doc KIF-Doc" ? dev.calls.back() : dev.calls.end()[-2]);
        // AbortDoc is expected only once the document has started, and that includes a failing
        // EndDoc.
        EXPECT_EQ(std::string(failing) != "doc KIF-Doc", dev.calls.back() == "abort") << failing;
    }
}

}  // namespace
