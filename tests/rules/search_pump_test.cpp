/*
 * Checks how SearchPumpInterrupted polls the host, with the time, the pump answers and the user's
 * button all scripted. The fixture installs the host in TheRulesHost and resets LastPumpTick and
 * RunningClock, globals that the call uses and changes, so its tests start from tick 0 with a
 * running clock. A pump answer of 0 leads to the OK/Cancel prompt, whose button decides between 0
 * (go on) and 1 (stop).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/game_globals.h"
#include "rules/host.h"

namespace {

// A host whose clock moves only when told and whose pump answers from a script.
class ScriptedHost : public RulesHost {
public:
    uint32_t now = 0;
    std::vector<int> pumpAnswers;  // consumed front to back; 1 once empty
    int answer = kCancel;
    int pumps = 0;
    std::vector<std::string> shown;
    // Starts as a non-null dummy, never dereferenced, so a nullptr seen later proves that the
    // prompt was reached with the clock detached.
    char* clockSeenAtPrompt = reinterpret_cast<char*>(1);

    void PlayVoice(int) override {}
    int ShowMessage(std::string_view text, Buttons) override {
        shown.emplace_back(text);
        return answer;
    }
    int ShowCaptionedMessage(std::string_view text, std::string_view caption, Buttons b) override {
        clockSeenAtPrompt = RunningClock;
        EXPECT_EQ(caption, "Brisora 将棋");
        EXPECT_EQ(b, Buttons::OkCancel);
        return ShowMessage(text, b);
    }
    uint32_t TickCount() override { return now; }
    int PumpMessages(int mode) override {
        EXPECT_EQ(mode, 1);
        ++pumps;
        if (pumpAnswers.empty()) return 1;
        const int a = pumpAnswers.front();
        pumpAnswers.erase(pumpAnswers.begin());
        return a;
    }
};

class SearchPump : public testing::Test {
protected:
    void SetUp() override {
        TheRulesHost = &host;
        LastPumpTick = 0;
        // Points at the last digit of the text; Cancel must bring back exactly this pointer.
        RunningClock = clock + 7;
    }
    void TearDown() override {
        TheRulesHost = nullptr;
        RunningClock = nullptr;
    }
    ScriptedHost host;
    char clock[10] = "00:00:00";
};

TEST_F(SearchPump, PumpsOnlyAfterMoreThan500Ms) {
    host.now = 500;
    EXPECT_EQ(0, SearchPumpInterrupted());
    EXPECT_EQ(0, host.pumps);
    host.now = 501;
    EXPECT_EQ(0, SearchPumpInterrupted());
    EXPECT_EQ(1, host.pumps);
    EXPECT_EQ(501u, LastPumpTick);
    // Only 399 ms after the pump at 501, so the count stays at 1.
    host.now = 900;
    EXPECT_EQ(0, SearchPumpInterrupted());
    EXPECT_EQ(1, host.pumps);
}

TEST_F(SearchPump, WorksAcrossTheTickWrap) {
    // In unsigned arithmetic 0x100 - 0xFFFFFF00 is 0x200, although the new tick is the smaller
    // number.
    LastPumpTick = 0xFFFFFF00u;
    host.now = 0x100;  // 512 ms later
    EXPECT_EQ(0, SearchPumpInterrupted());
    EXPECT_EQ(1, host.pumps);
}

TEST_F(SearchPump, RightButtonThenCancelGoesOnWithTheClock) {
    host.now = 1000;
    host.pumpAnswers = {0};
    host.answer = RulesHost::kCancel;
    EXPECT_EQ(0, SearchPumpInterrupted());
    ASSERT_EQ(1u, host.shown.size());
    EXPECT_EQ("思考を中断します。", host.shown[0]);
    EXPECT_EQ(nullptr, host.clockSeenAtPrompt);  // the clock stands while the prompt is up
    EXPECT_EQ(clock + 7, RunningClock);
    EXPECT_EQ(1000u, LastPumpTick);
}

TEST_F(SearchPump, RightButtonThenOkStopsWithTheClockStopped) {
    host.now = 1000;
    host.pumpAnswers = {0};
    host.answer = RulesHost::kOk;
    EXPECT_EQ(1, SearchPumpInterrupted());
    EXPECT_EQ(nullptr, RunningClock);
}

TEST(SearchPumpNoHost, NeverInterrupts) {
    TheRulesHost = nullptr;
    // Puts the last pump 10000 ticks back, so the 500 ms wait cannot be the reason for the 0.
    LastPumpTick = HostTickCount() - 10000;
    EXPECT_EQ(0, SearchPumpInterrupted());
}

}  // namespace
