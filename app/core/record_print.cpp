/*
 * Sends a move list to a page device as numbered lines under a centred two-line heading.
 * PrintRecordText measures the font and the box, cuts the header texts, then opens the document
 * and walks the entries with one index that runs on through columns and pages. Once the document
 * is open, a failed page or document call leads to AbortDoc and a result of 0. The date, name and
 * line-count helpers depend on their arguments alone.
 */
#include "app/core/record_print.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/text_sjis.h"

namespace {

// Shift-JIS texts of the print.
constexpr const char* kTitleLabel = "\x8a\xfb\x95\x88\x96\xbc:";  // 棋譜名:
constexpr const char* kSenteLabel = "\x90\xe6\x8e\xe8:";          // 先手:
constexpr const char* kGoteLabel = "\x8c\xe3\x8e\xe8:";           // 後手:
// "    手数  思考時間    棋譜 "
constexpr const char* kColumnHeading =
    "    \x8e\xe8\x90\x94  \x8e\x76\x8d\x6c\x8e\x9e\x8a\xd4    \x8a\xfb\x95\x88 ";
constexpr const char* kColumnRule = "    ===========================";
constexpr const char* kLineSample = "\x82\x62\x82\x6f\x82\x74";  // ＣＰＵ
constexpr const char* kPlayerNames[5] = {
    "\x82\xd0\x82\xc6",                                          // ひと
    "\x82\x62\x82\x6f\x82\x74\x83\x8c\x83\x78\x83\x8b\x82\x50",  // ＣＰＵレベル１
    "\x82\x62\x82\x6f\x82\x74\x83\x8c\x83\x78\x83\x8b\x82\x51",  // ＣＰＵレベル２
    "\x82\x62\x82\x6f\x82\x74\x83\x8c\x83\x78\x83\x8b\x82\x52",  // ＣＰＵレベル３
    "\x92\xca\x90\x4d",                                          // 通信
};

// At most `maxBytes` bytes of a Shift-JIS text, never half a character.
std::string Cut(std::string_view s, size_t maxBytes) {
    return std::string(s.substr(0, plat::SjisPrefixLength(s, maxBytes)));
}

// A text wider than the box gives a negative x, so it sticks out about equally on both sides.
int Centred(RecordPrintDevice& dev, int width, std::string_view text) {
    return (width - dev.TextWidth(text)) / 2;
}

}  // namespace

std::string PrintPlayerName(int32_t player) {
    return kPlayerNames[player >= 0 && player <= 4 ? player : 0];
}

std::string RecordPrintDate(std::optional<std::time_t> lastWriteUtc) {
    if (!lastWriteUtc) return {};
    std::tm t{};
    if (!gmtime_r(&*lastWriteUtc, &t)) return {};
    const int year = t.tm_year + 1900;
    if (year < 1980 || year > 2107) return {};
    char text[64];
    // tm_year goes out as it is, so 1999 prints as 99 and 2004 as 104; halving and doubling the
    // seconds turns 37 into 36.
    std::snprintf(text, sizeof text, "(%02d/%02d/%02d %d:%02d:%02d)", t.tm_year, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec / 2 * 2);
    return text;
}

// The first move stands on row 9, so of the 12 rows taken off, 9 lie above the moves and 3 below:
// a box 3000 high with lines of 50 has 60 rows and gets 48 moves, on rows 9 to 56.
int RecordPrintLinesPerColumn(int clipHeight, int lineHeight) {
    if (lineHeight <= 0) return 1;
    return std::max(1, clipHeight / lineHeight - 12);
}

int PrintRecordText(RecordPrintDevice& dev, const RecordPrintHeader& header,
                    std::span<const RecordEntry> entries) {
    const int h = dev.TextHeight(kLineSample);
    const int width = dev.ClipWidth();
    const int lines = RecordPrintLinesPerColumn(dev.ClipHeight(), h);
    const std::string title = Cut(header.title, kPrintTextMaxBytes);
    const std::string date = Cut(header.date, kPrintTextMaxBytes);
    const std::string players = std::string(kSenteLabel) + PrintPlayerName(header.sentePlayer) +
                                "        " + kGoteLabel + PrintPlayerName(header.gotePlayer);

    // No document is open when StartDoc fails, so there is nothing to abort.
    if (!dev.StartDoc("KIF-Doc")) return 0;
    auto fail = [&] {
        dev.AbortDoc();
        return 0;
    };
    if (!dev.StartPage()) return fail();
    size_t next = 0;
    for (int page = 1;; ++page) {
        // Page 1 was started before the loop; a later page first has to close the one before it.
        if (page > 1 && (!dev.EndPage() || !dev.StartPage())) return fail();
        const std::string headLine = Cut(std::string(kTitleLabel) + title + " " + date +
                                             "  - Page :" + std::to_string(page) + " -",
                                         kPrintTextMaxBytes);
        dev.TextOut(Centred(dev, width, headLine), 3 * h, headLine);
        dev.TextOut(Centred(dev, width, players), 4 * h, players);
        for (int column = 0; column < 2 && next < entries.size(); ++column) {
            const int x = column == 0 ? width / 8 : width / 2;
            dev.TextOut(x, 6 * h, kColumnHeading);
            dev.TextOut(x, 7 * h, kColumnRule);
            for (int line = 0; line < lines && next < entries.size(); ++line, ++next) {
                const RecordEntry& e = entries[next];
                char text[64];
                // The precision arguments stop both fields at their NUL or their byte limit, so a
                // field without a terminator is not read past that limit.
                std::snprintf(text, sizeof text, "    %03d : %.*s  %.*s", int(next + 1),
                              int(strnlen(e.clock, sizeof e.clock)), e.clock,
                              int(strnlen(e.notation, kNotationMaxBytes)), e.notation);
                dev.TextOut(x, (9 + line) * h, text);
            }
        }
        // Tested after the heading is drawn, so an empty record still yields one page with title
        // and players but no columns.
        if (next >= entries.size()) break;
    }
    if (!dev.EndPage() || !dev.EndDoc()) return fail();
    return 1;
}
