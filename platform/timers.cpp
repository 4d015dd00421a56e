#include "platform/timers.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/pump_internal.h"
#include "platform/ticks.h"

namespace plat {
namespace {

struct Timer {
    int id;
    uint32_t period;
    uint32_t due;
    std::shared_ptr<TimerHandler> handler;
};

std::vector<Timer>& Timers() {
    static std::vector<Timer> timers;
    return timers;
}
int g_nextId = 1;

Timer* Find(int id) {
    for (auto& t : Timers())
        if (t.id == id) return &t;
    return nullptr;
}

// A reusable single-shot Qt timer. Qt does not fire a timer again while its own handler is on
// the stack, so a wake-up whose handler is running is never re-armed; another one is used.
struct Wake {
    QTimer timer;
    bool running = false;
};
std::vector<std::unique_ptr<Wake>>& Wakes() {
    static std::vector<std::unique_ptr<Wake>> wakes;
    return wakes;
}
Wake* g_armed = nullptr;
uint32_t g_armedDue = 0;

void OnWake(Wake* w) {
    if (g_armed == w) g_armed = nullptr;
    w->running = true;
    DispatchDueTimers();
    w->running = false;
}

Wake* FreeWake() {
    for (auto& w : Wakes())
        if (!w->running && w.get() != g_armed) return w.get();
    auto w = std::make_unique<Wake>();
    Wake* raw = w.get();
    raw->timer.setSingleShot(true);
    raw->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&raw->timer, &QTimer::timeout, [raw] { OnWake(raw); });
    Wakes().push_back(std::move(w));
    return raw;
}

bool Earlier(const Timer& a, const Timer& b) {
    int32_t d = static_cast<int32_t>(a.due - b.due);
    return d < 0 || (d == 0 && a.id < b.id);
}

}  // namespace

namespace detail {

std::vector<PumpFrame*>& PumpStack() {
    static std::vector<PumpFrame*> stack;
    return stack;
}

PumpFrame* ActivePumpFrame() {
    auto& stack = PumpStack();
    if (stack.empty()) return nullptr;
    PumpFrame* f = stack.back();
    int level = QThread::currentThread()->loopLevel();
    return f->loopLevel == level ? f : nullptr;
}

bool AnyTimerDue() {
    uint32_t now = TickCount();
    for (auto& t : Timers())
        if (TickReached(now, t.due)) return true;
    return false;
}

int MsUntilNextDue() {
    if (Timers().empty()) return -1;
    uint32_t now = TickCount();
    int best = -1;
    for (auto& t : Timers()) {
        int32_t d = static_cast<int32_t>(t.due - now);
        int ms = d < 0 ? 0 : d;
        if (best < 0 || ms < best) best = ms;
    }
    return best;
}

void ArmWake() {
    if (!QCoreApplication::instance()) return;
    int ms = MsUntilNextDue();
    if (ms < 0) {
        if (g_armed) g_armed->timer.stop();
        g_armed = nullptr;
        return;
    }
    uint32_t due = TickCount() + static_cast<uint32_t>(ms);
    if (g_armed && g_armed->timer.isActive() && g_armedDue == due) return;
    Wake* w = g_armed && !g_armed->running ? g_armed : FreeWake();
    if (g_armed && g_armed != w) g_armed->timer.stop();
    g_armed = w;
    g_armedDue = due;
    w->timer.start(ms);
}

}  // namespace detail

int SetTimer(uint32_t periodMs, TimerHandler handler) {
    if (periodMs == 0) periodMs = 1;
    int id = g_nextId++;
    if (g_nextId <= 0) g_nextId = 1;
    Timers().push_back(
        {id, periodMs, TickCount() + periodMs, std::make_shared<TimerHandler>(std::move(handler))});
    detail::ArmWake();
    return id;
}

void KillTimer(int id) {
    auto& timers = Timers();
    timers.erase(std::remove_if(timers.begin(), timers.end(), [id](auto& t) { return t.id == id; }),
                 timers.end());
    detail::ArmWake();
}

bool TimerExists(int id) {
    return Find(id) != nullptr;
}

bool TimerIsDue(int id) {
    Timer* t = Find(id);
    return t && TickReached(TickCount(), t->due);
}

void DispatchDueTimers() {
    detail::PumpFrame* frame = detail::ActivePumpFrame();
    // In a pump's final wait a due timer ends the wait; it runs in the next call.
    if (frame && frame->waiting) return;

    uint32_t now = TickCount();
    std::vector<Timer> due;
    for (auto& t : Timers())
        if (TickReached(now, t.due)) due.push_back(t);
    std::sort(due.begin(), due.end(), Earlier);

    // Reschedule (one timer message at most per timer, however late) before any handler runs,
    // so that a handler that waits or opens a modal box gets the next wake-up.
    for (auto& d : due)
        if (Timer* t = Find(d.id)) t->due = now + t->period;
    detail::ArmWake();

    for (auto& d : due) {
        if (!Find(d.id)) continue;  // killed by an earlier handler
        if (frame && frame->filtered) {
            if (frame->timerRun) continue;  // dropped: not the first timer run of this call
            frame->timerRun = true;
        }
        auto handler = d.handler;  // keeps the handler alive if it kills its own timer
        (*handler)();
        if (frame && frame->stopped) break;
    }
}

}  // namespace plat
