// Shared between the timers and the pumps: the stack of running pump calls.
#pragma once
#include <QPointer>
#include <utility>
#include <vector>

class QEvent;

namespace plat::detail {

struct PumpFrame {
    int mode = 0;           // 1: a right-button press stops the call
    bool filtered = false;  // only the first timer run of the call happens
    int loopLevel = 0;      // Qt loop level the call runs at; deeper levels are modal loops
    bool timerRun = false;  // the call's one timer run has happened
    bool waiting = false;   // the call is in its final wait: due timers stay pending
    bool stopped = false;   // a right-button press ended the call
    // Input that arrived behind the stopping press, held back in order and posted again when
    // the call returns, as messages still waiting in the queue.
    std::vector<std::pair<QPointer<QObject>, QEvent*>> deferred;
};

std::vector<PumpFrame*>& PumpStack();

// The innermost pump frame when no modal loop runs above it, else null.
PumpFrame* ActivePumpFrame();

// Arms the Qt wake-up for the earliest due timer (no-op without timers or without a Qt app).
void ArmWake();
// True when some timer is due now.
bool AnyTimerDue();
// Milliseconds until the earliest timer falls due, or -1 without timers.
int MsUntilNextDue();

}  // namespace plat::detail
