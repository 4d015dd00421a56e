#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include "platform/pump.h"
#include "platform/ticks.h"
#include "platform/timers.h"
#include "tests/support/gui_test_support.h"

namespace {

constexpr QEvent::Type kMarkEvent = static_cast<QEvent::Type>(QEvent::User + 7);

class Recorder : public QWidget {
public:
    int rightPresses = 0;
    int leftPresses = 0;
    int marks = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        (e->button() == Qt::RightButton ? rightPresses : leftPresses)++;
    }
    bool event(QEvent* e) override {
        if (e->type() == kMarkEvent) {
            ++marks;
            return true;
        }
        return QWidget::event(e);
    }
};

void PostPress(QWidget* w, Qt::MouseButton button) {
    QPointF p(5, 5);
    QCoreApplication::postEvent(w, new QMouseEvent(QEvent::MouseButtonPress, p, w->mapToGlobal(p),
                                                   button, button, Qt::NoModifier));
}

void PostMark(QWidget* w) {
    QCoreApplication::postEvent(w, new QEvent(kMarkEvent));
}

// Kills the timers a test made, whatever happens.
struct Timers {
    std::vector<int> ids;
    int Add(uint32_t ms, plat::TimerHandler h) {
        return ids.emplace_back(plat::SetTimer(ms, std::move(h)));
    }
    ~Timers() {
        for (int id : ids) plat::KillTimer(id);
    }
};

class Pump : public testenv::GuiTest {
protected:
    void SetUp() override { QCoreApplication::processEvents(); }
};

}  // namespace

TEST_F(Pump, ACallOnAnEmptyQueueWaitsForTheNextTimerAndReturnsOne) {
    Timers t;
    int runs = 0;
    int id = t.Add(40, [&] { ++runs; });
    int calls = 0;
    while (!plat::TimerIsDue(id) && calls < 20) {
        EXPECT_EQ(PumpMessages(0), 1);
        ++calls;
    }
    // Without the wait, twenty calls would pass long before the timer falls due.
    EXPECT_TRUE(plat::TimerIsDue(id));
    EXPECT_LE(calls, 5);
    EXPECT_EQ(runs, 0);  // the wait ends with the timer message; the next call dispatches it
    EXPECT_EQ(PumpMessages(0), 1);
    EXPECT_EQ(runs, 1);
}

TEST_F(Pump, OnlyTheFirstTimerOfACallRunsTheOthersAreDropped) {
    plat::ManualTicks clock(1000);
    Timers t;
    std::vector<char> order;
    t.Add(10, [&] { order.push_back('a'); });
    t.Add(10, [&] { order.push_back('b'); });
    clock.Advance(25);  // both due, each more than once over: still one message each
    EXPECT_EQ(PumpMessages(0), 1);
    EXPECT_EQ(order, std::vector<char>{'a'});
    // The dropped timer is due again one period later, not at once.
    EXPECT_EQ(PumpMessages(0), 1);
    EXPECT_EQ(order, std::vector<char>{'a'});

    clock.Advance(10);
    order.clear();
    EXPECT_EQ(PumpMessagesNoTimerFilter(0), 1);
    EXPECT_EQ(order, (std::vector<char>{'a', 'b'}));
}

// The game's view timer always runs; without any timer a pump on an empty queue waits for ever.
TEST_F(Pump, ARightPressInModeOneEndsTheCallUndelivered) {
    Timers t;
    t.Add(10, [] {});
    Recorder w;
    w.resize(50, 50);
    w.show();
    PostMark(&w);
    PostPress(&w, Qt::RightButton);
    EXPECT_EQ(PumpMessages(1), 0);
    EXPECT_EQ(w.marks, 1);  // what came before it was dispatched
    EXPECT_EQ(w.rightPresses, 0);

    PostPress(&w, Qt::LeftButton);  // other buttons are delivered and do not stop the call
    EXPECT_EQ(PumpMessages(1), 1);
    EXPECT_EQ(w.leftPresses, 1);

    // Input behind the stopping press stays waiting for the next call.
    PostPress(&w, Qt::RightButton);
    PostPress(&w, Qt::LeftButton);
    EXPECT_EQ(PumpMessages(1), 0);
    EXPECT_EQ(w.leftPresses, 1);
    EXPECT_EQ(PumpMessages(0), 1);
    EXPECT_EQ(w.leftPresses, 2);
    EXPECT_EQ(w.rightPresses, 0);

    PostPress(&w, Qt::RightButton);  // the pump without timer filter stops the same way
    EXPECT_EQ(PumpMessagesNoTimerFilter(1), 0);
    EXPECT_EQ(w.rightPresses, 0);
}

TEST_F(Pump, ARightPressInModeZeroIsDeliveredAndTheCallReturnsOne) {
    Timers t;
    t.Add(10, [] {});
    Recorder w;
    w.resize(50, 50);
    w.show();
    PostPress(&w, Qt::RightButton);
    EXPECT_EQ(PumpMessages(0), 1);
    EXPECT_EQ(w.rightPresses, 1);
}

TEST_F(Pump, AWaitInsideATimerHandlerStillGetsTicks) {
    Timers t;
    int ticks = 0;
    bool waited = false;
    int id = t.Add(10, [&] {
        ++ticks;
        if (waited) return;
        waited = true;
        // The game's timer handler waiting, as for the end of a voice clip.
        int start = ticks;
        for (int i = 0; i < 200 && ticks < start + 3; ++i) PumpMessages(0);
    });
    QEventLoop loop;
    bool timedOut = false;
    QTimer::singleShot(3000, &loop, [&] {  // a safety net only
        timedOut = true;
        loop.quit();
    });
    int watch = t.Add(5, [&] {
        if (ticks >= 4) loop.quit();
    });
    loop.exec();
    plat::KillTimer(watch);
    plat::KillTimer(id);
    EXPECT_TRUE(waited);
    EXPECT_GE(ticks, 4);
    // After the handler's wait, Qt's own loop must get the next ticks too.
    EXPECT_FALSE(timedOut);
}

TEST_F(Pump, AModalBoxOpenedInsideATimerHandlerGetsEveryTimerUnfiltered) {
    Timers t;
    int aTicks = 0, bTicks = 0, aInBox = 0, bInBox = 0;
    bool boxOpen = false, opened = false, timedOut = false;
    t.Add(10, [&] {
        ++aTicks;
        if (boxOpen) {
            ++aInBox;
            if (aInBox >= 3 && bInBox >= 3)
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->done(0);
            return;
        }
        if (opened) return;
        opened = true;
        QMessageBox box;
        box.setText("tick test");
        QTimer::singleShot(3000, &box, [&] {
            timedOut = true;
            box.done(0);
        });
        boxOpen = true;
        box.exec();
        boxOpen = false;
    });
    t.Add(10, [&] {
        ++bTicks;
        if (boxOpen) ++bInBox;
    });
    // The handler is reached through a filtered pump: inside the box that filter must not hold.
    for (int i = 0; i < 100 && !opened; ++i) PumpMessages(1);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(timedOut);
    EXPECT_GE(aInBox, 3);
    EXPECT_GE(bInBox, 3);
}

TEST_F(Pump, AHandlerMayKillItsOwnTimer) {
    plat::ManualTicks clock(0);
    int runs = 0;
    int id = 0;
    id = plat::SetTimer(10, [&] {
        ++runs;
        plat::KillTimer(id);
    });
    clock.Advance(10);
    plat::DispatchDueTimers();
    clock.Advance(10);
    plat::DispatchDueTimers();
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(plat::TimerExists(id));
}
