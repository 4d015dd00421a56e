// What link play asks of its windows: the connection kind (CConnectDlg), the number to dial
// (CDialDlg), and the chat window (CChatDlg: opened, fed with a received text, closed). Tests may
// answer the two questions themselves.
#pragma once
#include <functional>
#include <string>

class CSumrekaiView;

// The game's view (of the main frame), or null.
CSumrekaiView* LinkView();

// Results of ChooseConnection: its buttons' control numbers.
inline constexpr int kConnectDial = 139;
inline constexpr int kConnectWaitCall = 140;
inline constexpr int kConnectCrossCable = 149;
inline constexpr int kConnectCancel = 2;

// How the partner is reached: kConnectDial, kConnectWaitCall, kConnectCrossCable or
// kConnectCancel.
int ChooseConnection();
// The number to dial (Shift-JIS) into *number: 1, or 0 when the user cancelled.
int AskDialNumber(std::string* number);

// The chat window: made (and shown) when it does not exist; a received text (Shift-JIS) shown
// in it; closed when it exists.
void OpenChatWindow();
void DeliverChatText(const std::string& sjisText);
void CloseChatWindow();

// Answers that replace the questions' own (null gives them back).
void SetConnectionAnswer(std::function<int()> answer);
void SetDialNumberAnswer(std::function<int(std::string*)> answer);
