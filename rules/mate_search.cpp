// The mate solver's state and its make and take-back: ApplyMove and UndoMove behind the
// search's pump, interrupt prompt and time budget.
#include "rules/game_globals.h"
#include "rules/host.h"
#include "rules/mate_state.h"
#include "rules/position.h"

int32_t MateMaxDepth = 0;
uint8_t MateDepth = 0;
uint8_t MatePly = 0;
Square SenteKingSq = 0;
MateMove* PlyCursor[kMatePlies] = {};
MatePlyList* PlyLists = nullptr;
MateLine* SolTable = nullptr;
MateLine* SolTableGote = nullptr;
int32_t SolCapacity = kMateTableLines;
int32_t SolutionCount = 0;
int32_t RecheckMode = 0;

namespace {

bool gUntimedTrials = false;

}  // namespace

UntimedMateTrials::UntimedMateTrials() : previous_(gUntimedTrials) {
    gUntimedTrials = true;
}
UntimedMateTrials::~UntimedMateTrials() {
    gUntimedTrials = previous_;
}

void ApplyMateTrial(const MateMove* m) {
    if (gUntimedTrials)
        ApplyMove(&m->move);
    else
        ApplyMoveTimed(m);
}

void MateCheckpoint() {
    if (SearchPumpInterrupted()) throw MateAbandon{kMateInterrupted};
    if (PlayContext == kPlayContextGame && MateTimeLeft == 0) throw MateAbandon{kMateOutOfTime};
}

void ApplyMoveTimed(const MateMove* m) {
    MateCheckpoint();
    ApplyMove(&m->move);
}

void UndoMoveSolver(const MateMove* m) {
    UndoMove(&m->move);
}
