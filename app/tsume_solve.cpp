// The mate-problem command: the mate solver works on the position on the board with sente
// attacking; the line it chooses is written into the record, to be replayed with the panel.
#include "app/core/mate_solution.h"
#include "app/framework.h"
#include "app/game_state.h"
#include "app/view.h"
#include "app/voice.h"
#include "platform/ticks.h"
#include "rules/game_globals.h"
#include "rules/mate_state.h"
#include "rules/move_rules.h"
#include "rules/position.h"

namespace {

constexpr int kVoiceSolved = 63;
constexpr int kSolveCapacity = 484;
constexpr int kSolveLongestLine = 25;

}  // namespace

void CSumrekaiView::OnTsumeSolve() {
    if (SideToMove != kSenteToMove) {
        AppMessageBox("手番が間違ってます。");
        return;
    }
    if (ValidatePosition() != 1) return;
    if (!AskAndClearRecord()) return;

    PlayContext = kPlayContextMateProblem;
    SetMode(MODE_BUSY);
    ClearLeftPanel();
    ShowStatusText("0現在考慮中です");
    ResetClocks();
    ClockBase[0] = plat::TickCount();
    RunningClock = SenteClock + 7;

    SolCapacity = kSolveCapacity;
    MateInPlay = 0;
    MateMaxDepth = kSolveLongestLine;
    EnableCloseBox(0);
    const int found = SearchMate();
    EnableCloseBox(1);

    int plies = 0;
    if (found == 1) {
        const int line = ChooseMateLine();
        if (line >= 0 && line < MateTableLines()) {
            PlayVoice(kVoiceSolved);
            RunningClock = nullptr;
            plies = RecordMateLine(SolTable[line], RecordScreenOfView());
            AppMessageBox(MateSolvedText(plies));
        } else if (line != kMateInterrupted) {
            RunningClock = nullptr;
            AppMessageBox("解けませんでした。");
        }
    } else if (found == 0) {
        RunningClock = nullptr;
        AppMessageBox("解けませんでした。");
    }

    RunningClock = nullptr;
    ShowStatusText("0 ");
    PlayContext = kPlayContextNone;
    if (plies > 0) {
        SetMode(MODE_REPLAY);
    } else {
        SetMode(MODE_EDIT);
        // The lower left panel was restored for the search: the box lies there again.
        DrawPieceBox();
    }
}
