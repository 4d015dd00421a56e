// The view's 10 ms timer, which runs for the view's whole life: the link receiver, the clocks,
// the byoyomi and the mate search's time budget are driven from here.
#include "app/clocks.h"

#include <QCursor>
#include <cstdio>

#include "app/core/clock_count.h"
#include "app/core/clock_text.h"
#include "app/core/command_rules.h"
#include "app/game_state.h"
#include "app/link_hooks.h"
#include "app/view.h"
#include "app/voice.h"
#include "platform/ticks.h"
#include "rules/game_globals.h"
#include "rules/position.h"

namespace {

bool HumanSideToMove() {
    return IsHumanPlayer(SideToMove == kSenteToMove ? SentePlayer : GotePlayer);
}

// The side to move ran out of byoyomi: a piece in the hand goes back, the result is announced
// with the close box grey and no command taken, and the game ends.
void LoseOnTime(CSumrekaiView& view) {
    InputEnabled = 0;
    view.CancelDrag();
    view.EnableCloseBox(0);
    view.AnnounceResult();
    view.SetMode(MODE_IDLE);
    InputEnabled = 1;
}

}  // namespace

int ByoyomiTick() {
    const bool on = (SideToMove == kSenteToMove ? SenteByoyomi : GoteByoyomi) != 0;
    const ByoyomiStep step = StepByoyomi(PlayContext == kPlayContextGame, TakeBackLatch == 0, on,
                                         MoveSeconds, MoveSecondsSeen);
    if (step.showSeconds) {
        char text[32];
        std::snprintf(text, sizeof text, "3%d 秒経過", MoveSeconds);
        ShowStatusText(text);
    }
    if (step.timeOut) return 0;
    if (step.voice >= 0) PlayVoice(step.voice);
    return 1;
}

void CSumrekaiView::OnTimer(int) {
    if (LinkTimerReceiveHook) LinkTimerReceiveHook(*this);

    const uint32_t now = plat::TickCount();
    // The seconds go to the clock that runs, from that clock's base: inside a take-back the
    // side to move changes while the same clock goes on running.
    const int side = RunningClockSide(RunningClock);
    if (side < 0) {
        const uint32_t stood = now - ClockLastTick;
        ClockBase[0] += stood;
        ClockBase[1] += stood;
        ClockLastTick = now;
        return;
    }
    const int seconds = TakeWholeSeconds(ClockBase[side], now);
    for (int i = 0; i < seconds; ++i) {
        AdvanceClockText(RunningClock);
        MoveSeconds = static_cast<int16_t>(MoveSeconds + 1);
    }
    if (seconds > 0) {
        DrawClocks();
        UpdateWindow();
    }

    if (HumanSideToMove() && !ByoyomiTick()) LoseOnTime(*this);

    if (MateInPlay && MateTimeLeft > 0) --MateTimeLeft;
    ClockLastTick = plat::TickCount();
}

void CSumrekaiView::CancelDrag() {
    if (!DragActive) return;
    // The drag hid the cursor over the view and captured the mouse.
    setCursor(ArrowCursor);
    releaseMouse();
    RestoreUnder();
    PutBackLiftedPiece();
    DragActive = 0;
}

void CSumrekaiView::ResetClocks() {
    ResetClockTexts();
    DrawClocks();
}
