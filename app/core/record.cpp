// The game record and its navigation.
#include "app/core/record.h"

#include <cstring>
#include <new>

#include "rules/position.h"

RecordEntry* RecordPtr = nullptr;
int32_t MoveNumber = 0;
int32_t MateShownFrom = -1;
char RecordComment[kRecordCommentBytes] = {};

namespace {

// The clock of the side that SideToMove names.
char* MoverClock() {
    return SideToMove == kSenteToMove ? SenteClock : GoteClock;
}

// Copies the six digits of a recorded clock text into a clock; its colons stay.
void CopyClockDigits(char* clock, const char* recorded) {
    for (int i : {0, 1, 3, 4, 6, 7}) clock[i] = recorded[i];
}

// A recorded notation as a list line: at most 14 bytes, up to its NUL.
std::string_view NotationLine(const RecordEntry& e) {
    return std::string_view(e.notation, strnlen(e.notation, kNotationMaxBytes));
}

// The last-move panel for the position as it stands, drawn while SideToMove names the side
// that made the last move, then SideToMove put back.
void DrawLastMovePanelAfterTurn(RecordScreen& screen) {
    SideToMove = SideWord(~SideToMove);
    screen.DrawLastMovePanel();
    SideToMove = SideWord(~SideToMove);
}

// The cell a move's piece left or comes back to: its square, or for a drop the hand slot of
// the dropping side and the dropped kind.
int OriginCell(const Move& m) {
    if (!IsDropCode(m.from)) return m.from;
    return DropCode(BaseKind(m.piece), IsGoteDropCode(m.from));
}

// The hand slot that a captured piece goes into: the capturer's, the opposite of its side.
int CaptureCell(const Move& m) {
    return DropCode(BaseKind(m.captured), !IsGotePiece(m.captured));
}

}  // namespace

void RedrawMoveCells(const Move& m, RecordScreen& screen) {
    screen.RedrawCell(OriginCell(m));
    screen.RedrawCell(m.to);
    if (m.captured != kNoCapture) screen.RedrawCell(CaptureCell(m));
}

RecordHandleT AllocRecord() {
    RecordHandleT block(new (std::nothrow) RecordEntry[kRecordEntries]());
    // Entry 0 stands for the start position from the first: its clock is the clocks' start.
    if (block) std::memcpy(block[0].clock, "00:00:00", 9);
    return block;
}

void BuildRecordNotation(char* out) {
    const RecordEntry& e = RecordPtr[MoveNumber];
    const Move* previous = MoveNumber >= 2 ? &RecordPtr[MoveNumber - 1].move : nullptr;
    FormatMoveNotation(e.move, previous, SideToMove, out);
}

void AppendMoveNotation(char* out, RecordScreen& screen) {
    BuildRecordNotation(out);
    screen.AddListLine(std::string_view(out, strnlen(out, kNotationMaxBytes)));
}

int AppendRecordMove(const Move* m, RecordScreen& screen) {
    if (MoveNumber >= kRecordMaxMoves) return 0;
    screen.MarkModified();
    ++MoveNumber;
    RecordEntry& e = RecordPtr[MoveNumber];
    e.move = *m;
    RecordPtr[MoveNumber + 1].move.from = 0;
    std::memcpy(e.clock, MoverClock(), kClockTextBytes);
    AppendMoveNotation(e.notation, screen);
    screen.DrawLastMovePanel();
    SideToMove = SideWord(~SideToMove);
    screen.DrawTurnIndicator();
    return MoveNumber == kRecordMaxMoves ? 0 : 1;
}

void ClearRecord(RecordScreen& screen) {
    MoveNumber = 0;
    RecordPtr[0].move.from = 0;
    std::memcpy(RecordPtr[0].clock, "00:00:00", 9);
    RecordPtr[1].move.from = 0;
    screen.ClearList();
    screen.ClearLeftPanel();
    screen.DrawLastMovePanel();
    screen.ResetClocks();
    std::memset(RecordComment, 0, sizeof RecordComment);
}

int UndoRecordMove(int animate, RecordScreen& screen) {
    if (MoveNumber == 0) {
        screen.DrawLastMovePanel();
        screen.DrawTurnIndicator();
        return 0;
    }
    const Move m = RecordPtr[MoveNumber].move;
    if (animate == 1) {
        screen.AnimateUndoMove(&m);
    } else {
        UndoMove(&m);
        RedrawMoveCells(m, screen);
    }
    --MoveNumber;
    screen.DrawLastMovePanel();

    // SideToMove still names the side to move after the undone move, so the undone move's
    // mover is the other side; its previous move is two entries back (entry 0 at the start).
    if (MoveNumber == 0) {
        screen.ResetClocks();
    } else {
        char* clock = SideToMove == kSenteToMove ? GoteClock : SenteClock;
        CopyClockDigits(clock, RecordPtr[MoveNumber - 1].clock);
        screen.DrawClocks();
    }

    screen.DeleteLastListLine();
    SideToMove = SideWord(~SideToMove);
    screen.DrawTurnIndicator();
    return 1;
}

int RedoRecordMove(int animate, RecordScreen& screen) {
    if (MoveNumber >= kRecordMaxMoves || RecordPtr[MoveNumber + 1].move.from == 0) return 0;
    ++MoveNumber;
    const RecordEntry& e = RecordPtr[MoveNumber];
    const Move m = e.move;
    if (animate == 1) {
        screen.AnimateRedoMove(&m);
    } else {
        ApplyMove(&m);
        RedrawMoveCells(m, screen);
    }
    CopyClockDigits(MoverClock(), e.clock);
    screen.DrawClocks();
    screen.AddListLine(NotationLine(e));
    screen.DrawLastMovePanel();
    SideToMove = SideWord(~SideToMove);
    screen.DrawTurnIndicator();
    return 1;
}

void RedoAllMoves(RecordScreen& screen) {
    if (MoveNumber >= kRecordMaxMoves || RecordPtr[MoveNumber + 1].move.from == 0) return;
    screen.HideList();
    while (MoveNumber < kRecordMaxMoves && RecordPtr[MoveNumber + 1].move.from != 0) {
        ++MoveNumber;
        const RecordEntry& e = RecordPtr[MoveNumber];
        ApplyMove(&e.move);
        // The text as recorded, closed after its eight characters.
        char* clock = MoverClock();
        std::memcpy(clock, e.clock, 8);
        clock[8] = 0;
        SideToMove = SideWord(~SideToMove);
        screen.AddListLine(NotationLine(e));
    }
    screen.ShowList();
    screen.DrawClocks();
    screen.ClearLeftPanel();
    screen.RedrawAllCells();
    screen.DrawTurnIndicator();
    DrawLastMovePanelAfterTurn(screen);
}

void UndoAllMoves(RecordScreen& screen) {
    if (MoveNumber == 0) return;
    while (MoveNumber != 0) {
        UndoMove(&RecordPtr[MoveNumber].move);
        --MoveNumber;
        SideToMove = SideWord(~SideToMove);
    }
    screen.ResetClocks();
    screen.ClearList();
    screen.ClearLeftPanel();
    screen.RedrawAllCells();
    screen.DrawTurnIndicator();
    DrawLastMovePanelAfterTurn(screen);
}
