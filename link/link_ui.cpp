#include "link/link_ui.h"

#include <utility>

namespace {

std::function<int()>& ConnectionAnswer() {
    static std::function<int()> f;
    return f;
}
std::function<int(std::string*)>& DialNumberAnswer() {
    static std::function<int(std::string*)> f;
    return f;
}

}  // namespace

// Until the link dialogs exist the cable is the only connection and no number is dialled.
int ChooseConnection() {
    if (ConnectionAnswer()) return ConnectionAnswer()();
    return kConnectCrossCable;
}

int AskDialNumber(std::string* number) {
    if (DialNumberAnswer()) return DialNumberAnswer()(number);
    return 0;
}

void OpenChatWindow() {}
void DeliverChatText(const std::string&) {}
void CloseChatWindow() {}

void SetConnectionAnswer(std::function<int()> answer) {
    ConnectionAnswer() = std::move(answer);
}
void SetDialNumberAnswer(std::function<int(std::string*)> answer) {
    DialNumberAnswer() = std::move(answer);
}
