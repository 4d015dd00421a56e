/*
 * Passes the rules' requests to TheRulesHost, or answers them here while that pointer is null.
 * SearchPumpInterrupted builds on these wrappers, with LastPumpTick spacing out its pumps. A pump
 * result of 0 leads to a question, and only OK abandons the search.
 */
#include "rules/host.h"

#include <chrono>

#include "rules/game_globals.h"

RulesHost* TheRulesHost = nullptr;

void HostPlayVoice(int code) {
    if (TheRulesHost) TheRulesHost->PlayVoice(code);
}

namespace {
int NoHostAnswer(RulesHost::Buttons buttons) {
    switch (buttons) {
        case RulesHost::Buttons::Ok:
            return RulesHost::kOk;
        case RulesHost::Buttons::YesNo:
            // This box has no Cancel button, so No is the refusal.
            return RulesHost::kNo;
        default:
            return RulesHost::kCancel;
    }
}
}  // namespace

int HostShowMessage(std::string_view utf8Text, RulesHost::Buttons buttons) {
    if (TheRulesHost) return TheRulesHost->ShowMessage(utf8Text, buttons);
    return NoHostAnswer(buttons);
}

int HostShowCaptionedMessage(std::string_view utf8Text, std::string_view utf8Caption,
                             RulesHost::Buttons buttons) {
    if (TheRulesHost) return TheRulesHost->ShowCaptionedMessage(utf8Text, utf8Caption, buttons);
    return NoHostAnswer(buttons);
}

namespace {
uint32_t SteadyTicks() {
    using namespace std::chrono;
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

uint32_t RulesHost::TickCount() {
    return SteadyTicks();
}

uint32_t HostTickCount() {
    return TheRulesHost ? TheRulesHost->TickCount() : SteadyTicks();
}

int HostPumpMessages(int mode) {
    return TheRulesHost ? TheRulesHost->PumpMessages(mode) : 1;
}

int HostGetFormationMove(Move* out) {
    return TheRulesHost ? TheRulesHost->GetFormationMove(out) : 0;
}

int SearchPumpInterrupted() {
    // Unsigned subtraction survives the wrap: from 0xFFFFFF00 to 0x00000100 gives 512, so the pump
    // runs.
    if (HostTickCount() - LastPumpTick <= 500) return 0;
    if (HostPumpMessages(1) == 0) {
        ClockHold hold;
        if (HostShowCaptionedMessage("思考を中断します。", "Brisora 将棋",
                                     RulesHost::Buttons::OkCancel) == RulesHost::kOk) {
            // Without this, the destructor would restart the clock on return.
            hold.Release();
            return 1;
        }
    }
    // Read afresh, so time spent at the prompt doesn't count toward the next 500 ms.
    LastPumpTick = HostTickCount();
    return 0;
}
