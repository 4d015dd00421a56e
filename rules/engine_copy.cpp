// The game position into the engine's frame and the engine's answer back.
#include "rules/engine_copy.h"

#include "rules/engine_board.h"
#include "rules/game_globals.h"
#include "rules/position.h"
#include "rules/search.h"

int ThinkComputerMove(CpuMoveResult* out) {
    *out = CpuMoveResult{};
    // Kept in a local so that both turns and the conversion of the answer take the same branch.
    const bool computerIsSente = SideToMove == kSenteToMove;
    if (computerIsSente) RotatePosition();
    CopyPositionToEngine(CurrentPos);
    const int result = ThinkBestMove();
    if (computerIsSente) RotatePosition();

    if (result == kThinkAbandoned) {
        out->move.from = kCpuInterrupted;
    } else if (result == kThinkNoMove) {
        if (!computerIsSente) RunningClock = nullptr;
    } else {
        // A copy, so BestMove stays in the engine's frame.
        Move m = BestMove;
        if (computerIsSente) {
            m.from = RotateSquare(m.from);
            m.to = RotateSquare(m.to);
            // Clears just the side bit: 0x95 becomes 0x85.
            m.piece = uint8_t(m.piece & ~kGoteBit);
            // Setting the bit on 8 would give 0x18, which no longer compares equal to kNoCapture.
            if (m.captured != kNoCapture) m.captured = uint8_t(m.captured | kGoteBit);
        } else if (IsDropCode(m.from)) {
            m.piece = uint8_t(BaseKind(m.piece));
        }
        out->move = m;
    }
    return result;
}
