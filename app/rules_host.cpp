/*
 * Implements the RulesHost interface by forwarding each call to an application or platform
 * function. The single static host holds no state of its own. Installing it puts its address in
 * TheRulesHost, the pointer through which it is reached until removal.
 */
#include "app/rules_host.h"

#include "app/framework.h"
#include "app/view.h"
#include "app/voice.h"
#include "book/formations.h"
#include "platform/message_box.h"
#include "platform/pump.h"
#include "platform/ticks.h"
#include "rules/host.h"

namespace {

plat::Buttons ToButtons(RulesHost::Buttons b) {
    switch (b) {
        case RulesHost::Buttons::Ok:
            return plat::Buttons::Ok;
        case RulesHost::Buttons::OkCancel:
            return plat::Buttons::OkCancel;
        case RulesHost::Buttons::YesNo:
            return plat::Buttons::YesNo;
        case RulesHost::Buttons::YesNoCancel:
            return plat::Buttons::YesNoCancel;
    }
    // Reached only by a value outside the four enumerators, which would otherwise leave the
    // function without a result.
    return plat::Buttons::Ok;
}

class AppRulesHost : public RulesHost {
public:
    // The leading :: selects the global function; without it the method would call itself
    // endlessly.
    void PlayVoice(int code) override { ::PlayVoice(code); }
    int ShowMessage(std::string_view utf8Text, Buttons buttons) override {
        return AppMessageBox(utf8Text, ToButtons(buttons));
    }
    // A plain box owned by the board window, with a caption of its own (the search's prompt).
    int ShowCaptionedMessage(std::string_view utf8Text, std::string_view utf8Caption,
                             Buttons buttons) override {
        return plat::ShowMessageBox(ViewWindow, utf8Text, utf8Caption, ToButtons(buttons));
    }
    uint32_t TickCount() override { return plat::TickCount(); }
    int PumpMessages(int mode) override { return ::PumpMessages(mode); }
    int GetFormationMove(Move* out) override { return ::GetFormationMove(out); }
};

AppRulesHost g_host;

}  // namespace

void InstallRulesHost() {
    TheRulesHost = &g_host;
}

void RemoveRulesHost() {
    // A different host installed meanwhile stays in place, and a repeated removal changes nothing.
    if (TheRulesHost == &g_host) TheRulesHost = nullptr;
}
