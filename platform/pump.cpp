#include "platform/pump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QThread>
#include <chrono>
#include <thread>

#include "platform/pump_internal.h"
#include "platform/timers.h"

namespace plat {
namespace {

bool IsInput(QEvent::Type t) {
    switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Wheel:
            return true;
        default:
            return false;
    }
}

// Swallows the right-button press that stops a mode-1 pump, and holds back the input queued
// behind it for the caller's next wait. Installed on the application once.
class RightButtonStop : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        detail::PumpFrame* active = detail::ActivePumpFrame();
        if (active && active->stopped && IsInput(event->type())) {
            active->deferred.emplace_back(watched, event->clone());
            return true;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() == Qt::RightButton) {
                detail::PumpFrame* f = detail::ActivePumpFrame();
                if (f && f->mode == 1) {
                    f->stopped = true;
                    if (auto* d = QAbstractEventDispatcher::instance()) d->interrupt();
                    return true;
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

void EnsureFilter() {
    static RightButtonStop* filter = nullptr;
    if (filter || !QCoreApplication::instance()) return;
    filter = new RightButtonStop;
    filter->moveToThread(QCoreApplication::instance()->thread());
    QCoreApplication::instance()->installEventFilter(filter);
    // The filter lives as long as the application.
    QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] {
        delete filter;
        filter = nullptr;
    });
}

struct FrameGuard {
    detail::PumpFrame& frame;
    explicit FrameGuard(detail::PumpFrame& f) : frame(f) { detail::PumpStack().push_back(&f); }
    ~FrameGuard() {
        detail::PumpStack().pop_back();
        for (auto& [receiver, event] : frame.deferred) {
            if (receiver)
                QCoreApplication::postEvent(receiver, event);
            else
                delete event;
        }
    }
};

int Pump(int mode, bool filtered) {
    detail::PumpFrame frame;
    frame.mode = mode;
    frame.filtered = filtered;
    frame.loopLevel = QThread::currentThread()->loopLevel();
    FrameGuard guard(frame);

    if (!QCoreApplication::instance()) {
        // No event loop at all: only timers can arrive.
        DispatchDueTimers();
        int ms = detail::MsUntilNextDue();
        frame.waiting = true;
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return 1;
    }
    EnsureFilter();

    // Everything waiting, with the due timers as the timer messages of this call; then once more
    // for what the handlers posted.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (frame.stopped) return 0;
    DispatchDueTimers();
    if (frame.stopped) return 0;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (frame.stopped) return 0;

    // The final wait: until the next event, at the latest until the next timer falls due.
    frame.waiting = true;
    if (!detail::AnyTimerDue()) {
        detail::ArmWake();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    frame.waiting = false;
    // A wake-up that ended the wait ran nothing; the next one must come for the timers still due,
    // whether the caller pumps again or returns to Qt's loop.
    detail::ArmWake();
    return frame.stopped ? 0 : 1;
}

}  // namespace
}  // namespace plat

int PumpMessages(int mode) {
    return plat::Pump(mode, true);
}
int PumpMessagesNoTimerFilter(int mode) {
    return plat::Pump(mode, false);
}
