#include "rules/host.h"

RulesHost* TheRulesHost = nullptr;

void HostPlayVoice(int code) {
    if (TheRulesHost) TheRulesHost->PlayVoice(code);
}

int HostShowMessage(std::string_view utf8Text, RulesHost::Buttons buttons) {
    if (TheRulesHost) return TheRulesHost->ShowMessage(utf8Text, buttons);
    switch (buttons) {
        case RulesHost::Buttons::Ok: return RulesHost::kOk;
        case RulesHost::Buttons::YesNo: return RulesHost::kNo;
        default: return RulesHost::kCancel;
    }
}
