// A record file as the document opens it: the whole file checked (both forms), then taken over
// as the record, navigated to its start and back to its end move by move, and saved again.
#include <cstring>
#include <string>
#include <vector>

#include "app/core/record.h"
#include "app/core/record_file.h"
#include "app/core/setups.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/list_screen.h"
#include "rules/game_globals.h"
#include "rules/position.h"

namespace {

bool SamePosition(const GamePos& a, const GamePos& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The record in memory, saved as the document saves it.
std::string Saved(const RecordFileContents& c) {
    return EncodeRecordFile(CollectRecordFile(c.sentePlayer, c.gotePlayer));
}

void CheckAtEnd(const RecordFileContents& c, const fuzz::ListScreen& screen) {
    const int n = int(c.entries.size());
    FUZZ_CHECK(MoveNumber == n && int(screen.lines.size()) == n);
    FUZZ_CHECK(SamePosition(CurrentPos, c.position) && SideToMove == c.side);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static RecordHandleT block = AllocRecord();
    FUZZ_CHECK(block != nullptr);
    RecordPtr = block.get();
    RunningClock = nullptr;
    fuzz::ListScreen screen;
    uint8_t pieceBox[kPieceBoxKinds] = {};
    BuildEvenGame(CurrentPos, pieceBox);
    SideToMove = kSenteToMove;
    ClearRecord(screen);

    RecordFileContents c;
    c.comment[0] = 'x';  // a refused file leaves what the caller held
    const RecordFileFault fault = DecodeRecordFile(fuzz::Bytes(data, size), &c);
    if (fault != RecordFileFault::None) {
        FUZZ_CHECK(c.comment[0] == 'x' && c.entries.empty());
        return 0;
    }
    const int n = int(c.entries.size());
    FUZZ_CHECK(n <= kRecordMaxMoves);
    FUZZ_CHECK(c.comment[kRecordCommentBytes - 1] == 0);
    // What the program writes reads back as the same record.
    const std::string file = EncodeRecordFile(c);
    RecordFileContents again;
    FUZZ_CHECK(DecodeRecordFile(file, &again) == RecordFileFault::None);
    FUZZ_CHECK(EncodeRecordFile(again) == file);

    TakeOverRecordFile(c, pieceBox, screen);
    CheckAtEnd(c, screen);
    FUZZ_CHECK(screen.shown);
    for (int k = 0; k < kPieceBoxKinds; ++k) FUZZ_CHECK(pieceBox[k] <= kFullSet[k]);
    FUZZ_CHECK(Saved(c) == file);

    // To the start and back, at once and move by move (the animated way), and the record stays.
    UndoAllMoves(screen);
    FUZZ_CHECK(MoveNumber == 0 && screen.lines.empty());
    const GamePos start = CurrentPos;
    FUZZ_CHECK(Saved(c) == file);
    RedoAllMoves(screen);
    CheckAtEnd(c, screen);
    for (int i = n; i > 0; --i) FUZZ_CHECK(UndoRecordMove(1, screen) == 1);
    FUZZ_CHECK(UndoRecordMove(1, screen) == 0);
    FUZZ_CHECK(MoveNumber == 0 && SamePosition(CurrentPos, start));
    for (int i = 0; i < n; ++i) FUZZ_CHECK(RedoRecordMove(0, screen) == 1);
    FUZZ_CHECK(RedoRecordMove(0, screen) == 0);
    CheckAtEnd(c, screen);
    FUZZ_CHECK(Saved(c) == file);
    return 0;
}
