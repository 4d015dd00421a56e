// The button panel at the right of the picture in the replay and the book modes. In replay the
// buttons step through the record one move at a time, run through it (animated or fast) until
// its end or the stop button, or jump to its start or end; in the book modes the first row steps
// back and forward.
//
// While a button's action runs, PanelIdle is 0 and only the press that set it gives it back: the
// animations and the fast run pump messages, and a press that comes through them may stop a run
// but starts nothing of its own.
#include "app/panel_buttons.h"

#include "app/core/board_canvas.h"
#include "app/game_state.h"
#include "app/mouse_hooks.h"
#include "app/view.h"
#include "platform/pump.h"

std::function<void()> ReplayPumpHook;

namespace {

enum ReplayButton : int {
    kBackOne = 0,
    kForwardOne = 1,
    kRunBack = 2,
    kRunForward = 3,
    kFastBack = 4,
    kFastForward = 5,
    kToStart = 6,
    kToEnd = 7,
    kStopLeft = 8,  // 8 and 9: the one wide stop button
};

void PumpBetweenSteps() {
    if (ReplayPumpHook)
        ReplayPumpHook();
    else
        PumpMessages(0);
}

// The button's picture pressed (1) or raised (0), painted at once.
void ShowButton(CSumrekaiView& view, int b, int pressed) {
    view.DrawPanelButton(b % 2, b / 2, pressed);
    view.UpdateWindow();
}

// A run through the record in the automatic replay mode, with the close box grey, until the
// record's end or the stop button. A fast run steps without animation and pumps between steps.
void RunThroughRecord(CSumrekaiView& view, bool back, bool animated) {
    view.EnableCloseBox(0);
    view.SetMode(MODE_AUTOREPLAY);
    auto step = [&] {
        const int animate = animated ? 1 : 0;
        return back ? view.UndoRecordMove(animate) : view.RedoRecordMove(animate);
    };
    while (AutoReplayGo == 1 && step() != 0) {
        if (animated) continue;
        view.UpdateWindow();
        if (AutoReplayGo == 0) break;
        PumpBetweenSteps();
    }
    view.SetMode(MODE_REPLAY);
    view.EnableCloseBox(1);
}

void RunReplayAction(CSumrekaiView& view, int b) {
    switch (b) {
        case kBackOne:
            view.UndoRecordMove(1);
            break;
        case kForwardOne:
            view.RedoRecordMove(1);
            break;
        case kRunBack:
        case kRunForward:
            RunThroughRecord(view, b == kRunBack, true);
            break;
        case kFastBack:
        case kFastForward:
            RunThroughRecord(view, b == kFastBack, false);
            break;
        case kToStart:
            view.UndoAllMoves();
            break;
        case kToEnd:
            view.RedoAllMoves();
            break;
        default:  // the stop button has no action of its own
            break;
    }
}

int PressReplayButton(CSumrekaiView& view, int b) {
    const bool stop = b >= kStopLeft;
    if (stop) {
        // Stops a run at its next step; when none runs the button only flashes.
        if (view.PanelIdle == 0) AutoReplayGo = 0;
    } else {
        if (view.PanelIdle == 0) return 0;  // another action runs
        view.PanelIdle = 0;
        AutoReplayGo = 1;
    }
    ShowButton(view, b, 1);
    RunReplayAction(view, b);
    ShowButton(view, b, 0);
    if (!stop) view.PanelIdle = 1;
    return 1;
}

int PressBookButton(CSumrekaiView& view, int b) {
    if (view.PanelIdle == 0) return 0;
    // Only the first row acts; a press lower down may start a drag.
    if (b >= 2) return 0;
    view.PanelIdle = 0;
    ShowButton(view, b, 1);
    auto hook = b == 0 ? BookStepBackHook : BookStepForwardHook;
    if (hook) hook(view);
    ShowButton(view, b, 0);
    view.PanelIdle = 1;
    return 1;
}

}  // namespace

int CSumrekaiView::PressPanelButton(int x, int y) {
    const int b = draw::PanelButtonAt(x, y);
    if (b < 0) return 0;
    switch (GameMode) {
        case MODE_BOOK_REGISTER:
        case MODE_BOOK_EDIT:
            return PressBookButton(*this, b);
        case MODE_REPLAY:
        case MODE_AUTOREPLAY:
            return PressReplayButton(*this, b);
        default:
            return 0;
    }
}
