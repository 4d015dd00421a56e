#include "app/core/move_choice.h"

#include "rules/engine_copy.h"
#include "rules/game_globals.h"
#include "rules/position.h"
#include "rules/search.h"

CpuMoveResult CpuMove{};
int32_t MateFoundSente = 0;
int32_t MateFoundGote = 0;
int32_t MateStartSente = 0;
int32_t MateStartGote = 0;
int32_t MateLinesSente = 0;
int32_t MateLinesGote = 0;

namespace {

// The move slots of a stored line: slot 0 stands before the first move.
constexpr int kLineSlots = kMateLongestLine + 2;

// The lines a search can store for the side to move: a sente computer's run from the table's
// start on into the second half, a gote computer's fill the second half.
int32_t RoomOfSideToMove() {
    const int32_t all = MateTableLines();
    return SideToMove == kSenteToMove ? all : all - all / 2;
}

struct SideLines {
    const MateLine* table;
    int32_t start;
    int32_t count;
};

SideLines LinesOfSideToMove() {
    if (SideToMove == kSenteToMove) return {SolTable, MateStartSente, MateLinesSente};
    return {SolTableGote, MateStartGote, MateLinesGote};
}

int32_t& FoundFlagOfSideToMove() {
    return SideToMove == kSenteToMove ? MateFoundSente : MateFoundGote;
}

// The mate phase on CurrentPos, turned when gote is to move: the stored lines' next move, or a
// fresh search's first. At most one fresh search per call: lines that give no move after a
// fresh search count as no mate, so the phase always ends.
void MatePhase(int32_t level) {
    int32_t& found = FoundFlagOfSideToMove();
    CpuMove.move.from = 0;
    bool searched = false;
    for (;;) {
        if (found != 1) {
            if (searched) break;
            found = SearchMateForComputer(level);
            searched = true;
            if (found != 1) break;
        }
        if (MateShownFrom < 0) MateShownFrom = MoveNumber;
        NextMateSequenceMove(&CpuMove);
        if (CpuMove.move.from != 0) break;
        found = 0;
    }
    if (found == -1) CpuMove.move.from = kCpuInterrupted;
}

}  // namespace

MateMove FollowMateLines(const MateLine* lines, int32_t count, int32_t capacity, int32_t start,
                         const RecordEntry* record, int32_t moveNumber) {
    if (!lines || !record) return {};
    if (count > capacity) count = capacity;
    if (moveNumber == start - 1) return count >= 1 ? lines[0].slot[1] : MateMove{};
    if (moveNumber <= start || count < 1) return {};
    // Line slot k + 1 holds the move of record entry start + k; the answer is the slot after
    // the last recorded entry.
    const int32_t next = moveNumber - start + 2;
    if (next >= kLineSlots) return {};
    for (int32_t i = 0; i < count; ++i) {
        const MateLine& line = lines[i];
        bool same = true;
        for (int32_t k = 0; k <= moveNumber - start && same; ++k)
            same = line.slot[k + 1].move == record[start + k].move;
        if (same) return line.slot[next].move.from != 0 ? line.slot[next] : MateMove{};
    }
    return {};
}

void TurnMateLinesBack(MateLine* lines, int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
        for (int k = 1; k < kLineSlots; ++k) {
            Move& m = lines[i].slot[k].move;
            if (m.from == 0) break;
            const bool drop = IsDropCode(m.from);
            m.from = RotateSquare(m.from);
            m.to = RotateSquare(m.to);
            if (!drop) m.piece = uint8_t(m.piece ^ kGoteBit);
            if (m.captured != kNoCapture) m.captured = uint8_t(m.captured ^ kGoteBit);
        }
    }
}

int SearchMateForComputer(int32_t level) {
    if (level >= 1 && level <= 3) {
        MateTimeLeft = kMateLevels[level - 1].timeLeft;
        MateMaxDepth = kMateLevels[level - 1].maxDepth;
    }
    MateInPlay = 1;
    const int result = SearchMate();
    MateInPlay = 0;
    if (result != 1) return result;
    const int32_t lines = SolutionCount < RoomOfSideToMove() ? SolutionCount : RoomOfSideToMove();
    if (SideToMove == kSenteToMove) {
        MateStartSente = MoveNumber + 1;
        MateLinesSente = SolutionCount;
    } else {
        MateStartGote = MoveNumber + 1;
        MateLinesGote = SolutionCount;
        TurnMateLinesBack(SolTableGote, lines);
    }
    return 1;
}

void NextMateSequenceMove(CpuMoveResult* out) {
    const SideLines s = LinesOfSideToMove();
    const MateMove m =
        FollowMateLines(s.table, s.count, RoomOfSideToMove(), s.start, RecordPtr, MoveNumber);
    out->move = m.move;
    out->extra = m.checkSq;
}

const CpuMoveResult* ChooseComputerMove(int32_t level, MoveChoiceHost& host) {
    CpuMove = {};
    if (host.BookTreeMove(&CpuMove.move) == 1) {
        host.WaitForVoiceEnd();
        return &CpuMove;
    }

    const bool gote = SideToMove == kGoteToMove;
    if (gote) RotatePosition();
    MatePhase(level);
    if (gote) RotatePosition();
    if (CpuMove.move.from != 0) {
        // A mating move is learned like a searched one: the book's place must keep up with the
        // game, or the next pair would hang from the wrong node.
        if (CpuMove.move.from != kCpuInterrupted) host.LearnBookMove(&CpuMove.move);
        host.WaitForVoiceEnd();
        return &CpuMove;
    }

    if (!gote) MateFoundSente = 0;
    if (ThinkComputerMove(&CpuMove) == kThinkMoveFound) host.LearnBookMove(&CpuMove.move);
    host.WaitForVoiceEnd();
    return &CpuMove;
}
