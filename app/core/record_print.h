// The printed game record: a header with the record's name, its file's date and the players,
// then the moves in two columns a page, as many pages as they need.
//
// Texts are Shift-JIS throughout; the page device draws and measures them in the print font.
// Coordinates are the device's pixels with (0, 0) at the top left of the printable box, a text
// placed by the top of its line.
#pragma once
#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/core/record.h"

// What the record print asks of a printer. Every call but the text ones reports whether it
// worked; a print stops at the first that did not.
class RecordPrintDevice {
public:
    virtual ~RecordPrintDevice() = default;
    virtual bool StartDoc(std::string_view name) = 0;
    virtual bool StartPage() = 0;
    virtual bool EndPage() = 0;
    virtual bool EndDoc() = 0;
    // Gives the document up after a failure: nothing more is printed.
    virtual void AbortDoc() = 0;
    // The printable box's width and height.
    virtual int ClipWidth() = 0;
    virtual int ClipHeight() = 0;
    // The width and the height of a text's line in the print font.
    virtual int TextWidth(std::string_view sjis) = 0;
    virtual int TextHeight(std::string_view sjis) = 0;
    virtual void TextOut(int x, int y, std::string_view sjis) = 0;
};

// The header fields, Shift-JIS.
struct RecordPrintHeader {
    std::string title;  // the document's title
    std::string date;   // RecordPrintDate of its file, or empty
    int32_t sentePlayer = 0;
    int32_t gotePlayer = 0;
};

// The longest title, date text and header line: 127 bytes, cut on a character boundary.
inline constexpr size_t kPrintTextMaxBytes = 127;

// A player type's name (Shift-JIS): "ひと", "ＣＰＵレベル１" to "ＣＰＵレベル３", "通信"; a
// number outside 0 to 4 is a person.
std::string PrintPlayerName(int32_t player);

// "(yy/mm/dd h:mm:ss)" of a file's last write time as a file's date and time keep it: the time
// of day in UTC, even seconds, the year counted from 1900; empty for no file or a time the date
// and time fields cannot hold (before 1980 or after 2107).
std::string RecordPrintDate(std::optional<std::time_t> lastWriteUtc);

// Move lines a column on a page of `clipHeight` with lines `lineHeight` high: the page less 12
// lines of header and margins, at least 1 so that every page prints a move.
int RecordPrintLinesPerColumn(int clipHeight, int lineHeight);

// Prints `entries` (moves 1, 2, ...) as "KIF-Doc". 1 when printed, 0 when the device failed (the
// document is then given up).
int PrintRecordText(RecordPrintDevice& dev, const RecordPrintHeader& header,
                    std::span<const RecordEntry> entries);
