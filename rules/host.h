// What the rules and the computer player need from the program around them: the voice, message
// boxes (the questions and the OK messages). The application implements RulesHost and sets
// TheRulesHost once its view exists; tests install a recording fake.
//
// Texts are handed over as UTF-8: every text the rules show is only shown, never stored or
// counted, so the host converts nothing but its own display strings.
//
// New members are added with a default body, so that hosts written earlier keep building.
#pragma once
#include <string_view>

class RulesHost {
public:
    // Button sets and answers, with the values of the system's message boxes.
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum Answer : int { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

    virtual ~RulesHost() = default;

    // Plays voice code `code` (clip code + 101); plays nothing while the voice is off.
    virtual void PlayVoice(int code) = 0;
    // Shows a modal message box over the game window and returns the answer.
    virtual int ShowMessage(std::string_view utf8Text, Buttons buttons) = 0;
};

// The host the rules talk to; null until the application sets it. With no host, voices are
// silent, OK messages are not shown and every question is answered Cancel (the safe answer:
// the move is taken back).
extern RulesHost* TheRulesHost;

// The calls the rules make, safe with no host.
void HostPlayVoice(int code);
int HostShowMessage(std::string_view utf8Text, RulesHost::Buttons buttons);
