// The game record: every move made since the start position, each with the mover's clock text
// and its notation, and the navigation along it (appending, taking back, playing again).
//
// Shared state held here:
// - RecordPtr: the record block of kRecordEntries entries; the view allocates it when it is
//   created (AllocRecord) and frees it when it is destroyed. Entry 0 stands for the start
//   position (its move all zero, its clock "00:00:00"); entries 1, 2, ... hold the moves. The
//   first entry whose `from` is 0 ends the record; the entries after MoveNumber up to that end
//   are moves that were taken back and can be played again.
// - MoveNumber: the number of moves made on the board, the index of the last made move's entry.
//   Changed by the navigation below, by loading a record file and by the mate-problem command.
// - MateShownFrom: -1, or the move number from which the record list draws the computer's
//   mating moves in red. Set by the computer's move choice, reset by every change of mode and
//   by a take-back before the line's start.
// - RecordComment: the record file's comment, at most 80 characters and a NUL; cleared with the
//   record, set by the comment dialog and by loading.
//
// The navigation keeps the record list, SideToMove, the clocks and the side panels in step:
// every routine that changes MoveNumber ends with the list holding the lines of moves 1 to
// MoveNumber, the last one selected, and draws the last-move panel while SideToMove names the
// side that made the last move. What it draws goes through RecordScreen, which the view
// implements, so that all of this runs without a window.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "app/core/clock_text.h"
#include "app/core/notation.h"
#include "rules/types.h"

// One recorded move, as it lies in memory and in record files.
struct RecordEntry {
    Move move;                           // from, piece, to, captured
    char clock[kClockTextBytes];         // the mover's clock text right after the move
    char notation[kNotationFieldBytes];  // the notation, at most 14 bytes, then a NUL
};
static_assert(sizeof(RecordEntry) == 29 && std::is_standard_layout_v<RecordEntry> &&
              std::is_trivially_copyable_v<RecordEntry>);
static_assert(offsetof(RecordEntry, move) == 0 && offsetof(RecordEntry, clock) == 4 &&
              offsetof(RecordEntry, notation) == 14);

inline constexpr int kRecordEntries = 1001;
// A record holds at most this many moves; entry 1000 only ever holds the end mark.
inline constexpr int kRecordMaxMoves = 999;

extern RecordEntry* RecordPtr;
extern int32_t MoveNumber;
extern int32_t MateShownFrom;
inline constexpr int kRecordCommentBytes = 81;
extern char RecordComment[kRecordCommentBytes];

// The record block: kRecordEntries zero-filled entries, entry 0's clock "00:00:00". The view
// keeps the handle for its life and points RecordPtr at it; null when the memory cannot be had.
using RecordHandleT = std::unique_ptr<RecordEntry[]>;
RecordHandleT AllocRecord();

// What the record's navigation asks of the window. The view implements it; the drawing members
// are those of the side panels, the board cells and the animations.
class RecordScreen {
public:
    virtual ~RecordScreen() = default;

    // The document holds a changed record (its save question at close).
    virtual void MarkModified() = 0;

    // The record list: adds a line (Shift-JIS, `text` without its NUL) as the new last line and
    // selects it.
    virtual void AddListLine(std::string_view text) = 0;
    // Deletes the last line; when the top visible line is not the first, scrolls up one line;
    // selects the new last line.
    virtual void DeleteLastListLine() = 0;
    virtual void ClearList() = 0;
    // Whether the list is shown now.
    virtual bool ListShown() const = 0;
    virtual void HideList() = 0;
    // Shows the list again without activating it.
    virtual void ShowList() = 0;

    // The side panels: the last move (drawn in the half of the side SideToMove names), the turn
    // glyphs, both clock texts, the lower left panel.
    virtual void DrawLastMovePanel() = 0;
    virtual void DrawTurnIndicator() = 0;
    virtual void DrawClocks() = 0;
    // Both clock texts back to 00:00:00 (ResetClockTexts) and redrawn.
    virtual void ResetClocks() = 0;
    virtual void ClearLeftPanel() = 0;

    // The board: one square (21-109) or hand slot (0xE0 + kind sente's, 0xF0 + kind gote's);
    // every square and hand slot.
    virtual void RedrawCell(int code) = 0;
    virtual void RedrawAllCells() = 0;
    // The animated forms of ApplyMove (mover SideToMove) and UndoMove, redrawing as they go.
    virtual void AnimateRedoMove(const Move* m) = 0;
    virtual void AnimateUndoMove(const Move* m) = 0;
};

// The cells a move changes, redrawn: where the piece left or comes back to (a square, or for a
// drop the hand slot of the dropping side and the kind), the destination, and for a capture the
// capturer's hand slot of the captured kind.
void RedrawMoveCells(const Move& m, RecordScreen& screen);

// The notation of the move in entry MoveNumber, just applied to CurrentPos while SideToMove
// still names its mover (the entry before holds the previous move), into the 15-byte `out`.
void BuildRecordNotation(char* out);
// The same, and the text added to the record list as its selected last line.
void AppendMoveNotation(char* out, RecordScreen& screen);

// Appends a move just applied to CurrentPos while SideToMove names its mover: stores it with the
// mover's clock text and notation, drops the moves kept for replay, draws, turns SideToMove.
// Returns 0 when the record is full after this move (it was the 999th), or was full already
// (then nothing at all changes), else 1.
int AppendRecordMove(const Move* m, RecordScreen& screen);
// Empties the record (and the comment), the list and the clocks.
void ClearRecord(RecordScreen& screen);
// Takes the last made move back (animated when `animate` is 1); 0 when no move was made.
int UndoRecordMove(int animate, RecordScreen& screen);
// Makes the next recorded move again (animated when `animate` is 1); 0 at the end.
int RedoRecordMove(int animate, RecordScreen& screen);
// Plays every remaining recorded move, without animation.
void RedoAllMoves(RecordScreen& screen);
// Takes every made move back to the start position, without animation.
void UndoAllMoves(RecordScreen& screen);
