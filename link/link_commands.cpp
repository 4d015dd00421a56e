// The view's link commands: the link settings and the chat window. They are on no menu,
// toolbar or key; the view's map routes them.
#include "app/command_ids.h"
#include "app/command_state.h"
#include "app/view.h"
#include "link/dialogs/comm_settings_dlg.h"
#include "link/link_play.h"
#include "link/link_ui.h"
#include "link/serial_port.h"
#include "platform/profile.h"

void CSumrekaiView::OnLinkSettings() {
    CCommSettingsDlg dlg(window());
    // In the order of kCommSettingKeys, since both loops pair a member with its key by index
    // alone.
    int* values[6] = {&dlg.m_Speed,  &dlg.m_Bit,     &dlg.m_Xparam,
                      &dlg.m_Parity, &dlg.m_Stopbit, &dlg.m_Port};
    for (size_t i = 0; i < kCommSettingKeys.size(); ++i)
        *values[i] = plat::GetProfileInt(kCommSection, kCommSettingKeys[i].key,
                                         kCommSettingKeys[i].defaultLine);
    dlg.m_InitString = plat::GetProfileString(kCommSection, "InitString", kDefaultInitString);
    // Cancel leaves here, so neither the settings nor the port are touched.
    if (dlg.DoModal() != QDialog::Accepted) return;
    for (size_t i = 0; i < kCommSettingKeys.size(); ++i)
        plat::WriteProfileInt(kCommSection, kCommSettingKeys[i].key, *values[i]);
    plat::WriteProfileString(kCommSection, "InitString", dlg.m_InitString);
    // Comes after the writes, so that the settings are already the new ones when the port is
    // opened.
    OpenComm();
}

void CSumrekaiView::OnUpdateLinkSettings(CCmdUI& ui) {
    ui.Enable(LinkSettingsEnabled(CurrentCommandState()));
}

void CSumrekaiView::OnLinkChat() {
    // The pointer itself is the on/off state: it is null while no chat window exists, so the same
    // command opens and closes it.
    if (!ChatWindow) {
        OpenChatWindow();
    } else {
        CloseChatWindow();
    }
}

void CSumrekaiView::OnUpdateLinkChat(CCmdUI& ui) {
    ui.Enable(LinkChatEnabled(CurrentCommandState()));
    // Tests the same pointer as OnLinkChat, so the check mark follows the window even when it was
    // closed by other means.
    ui.SetCheck(ChatWindow != nullptr);
}

// The handlers capture the view by reference, so the view must outlive their use through the map.
void AddLinkCommands(CSumrekaiView& view, CommandMap& map) {
    map.On(ID_LINK_SETTINGS, [&view] { view.OnLinkSettings(); });
    map.OnUpdate(ID_LINK_SETTINGS, [&view](CCmdUI& ui) { view.OnUpdateLinkSettings(ui); });
    map.On(ID_LINK_CHAT, [&view] { view.OnLinkChat(); });
    map.OnUpdate(ID_LINK_CHAT, [&view](CCmdUI& ui) { view.OnUpdateLinkChat(ui); });
}
