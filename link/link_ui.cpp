/*
 * Puts link play's questions and chat texts to the user in windows that get the main frame as
 * parent. Each question first looks for an installed answer and shows its dialog only without one.
 * The view's ChatWindow pointer tells whether the chat window exists, so without an application,
 * frame or view the chat calls do nothing.
 */
#include "link/link_ui.h"

#include <utility>

#include "app/app.h"
#include "app/main_frame.h"
#include "app/view.h"
#include "link/chat_window.h"
#include "link/dialogs/connect_dlg.h"
#include "link/dialogs/dial_dlg.h"

namespace {

std::function<int()>& ConnectionAnswer() {
    static std::function<int()> f;
    return f;
}
std::function<int(std::string*)>& DialNumberAnswer() {
    static std::function<int(std::string*)> f;
    return f;
}

CMainFrame* Frame() {
    CSumrekaiApp* app = TheApp();
    return app ? app->MainFrame() : nullptr;
}

CChatDlg* ChatDialog() {
    CSumrekaiView* view = LinkView();
    return view ? static_cast<CChatDlg*>(view->ChatWindow) : nullptr;
}

}  // namespace

CSumrekaiView* LinkView() {
    CMainFrame* frame = Frame();
    return frame ? frame->View() : nullptr;
}

int ChooseConnection() {
    if (ConnectionAnswer()) return ConnectionAnswer()();
    CConnectDlg dlg(Frame());
    return dlg.DoModal();
}

int AskDialNumber(std::string* number) {
    if (DialNumberAnswer()) return DialNumberAnswer()(number);
    CDialDlg dlg(Frame());
    // On cancel *number keeps what the caller had in it.
    if (dlg.DoModal() != QDialog::Accepted) return 0;
    *number = dlg.m_Number;
    return 1;
}

void OpenChatWindow() {
    CSumrekaiView* view = LinkView();
    if (!view || view->ChatWindow) return;
    auto* chat = new CChatDlg(Frame(), view);
    // Set before OnInitDialog, so that an OpenChatWindow call made during it returns at the check
    // above instead of making a second window.
    view->ChatWindow = chat;
    chat->OnInitDialog();
}

void DeliverChatText(const std::string& sjisText) {
    if (CChatDlg* chat = ChatDialog()) chat->OnChatText(sjisText);
}

void CloseChatWindow() {
    if (CChatDlg* chat = ChatDialog()) chat->OnCancel();
}

void SetConnectionAnswer(std::function<int()> answer) {
    ConnectionAnswer() = std::move(answer);
}
void SetDialNumberAnswer(std::function<int(std::string*)> answer) {
    DialNumberAnswer() = std::move(answer);
}
