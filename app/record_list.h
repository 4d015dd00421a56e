// The record list: the list box left of the board that shows one line per made move, the
// notation of move i + 1 on line i. Its lines are drawn by the list itself (owner-drawn, one
// fixed height): the text at the line's top left in the list's font and colours, the
// computer's announced mating moves in red, and a selected line looking like any other.
//
// The lines keep their Shift-JIS text; the record's navigation adds, deletes and selects them
// (RecordScreen, app/core/record.h).
#pragma once
#include <QListWidget>
#include <QPainter>
#include <string>
#include <string_view>

class CRecordListBox : public QListWidget {
public:
    explicit CRecordListBox(QWidget* parent);

    // The owner-draw operations.
    // The height of every line: the list font's point setting when it is not 0, else the
    // character height of the font the list has.
    int MeasureItem() const;
    // Draws line `index` whole into `rect`: its text at the top left, red when it is one of the
    // computer's mating moves (IsMateLine), else in the list's text colour.
    void DrawItem(QPainter& painter, const QRect& rect, int index) const;
    // Lines are never sorted.
    int CompareItem(int, int) const { return 0; }

    // Whether line `index` shows a move of the computer's announced mate: MateShownFrom is 0 or
    // more and the line is at or after it, with the same parity.
    static bool IsMateLine(int index);

    // The record's list operations.
    // Adds a line (Shift-JIS) as the new last line and selects it.
    void AddLine(std::string_view sjis);
    // Deletes the last line; when the top visible line is not the first, scrolls up one line;
    // selects the new last line.
    void DeleteLastLine();
    // The Shift-JIS text of a line.
    std::string LineText(int index) const;
    // The line at the top of the visible part.
    int TopIndex() const;
};
