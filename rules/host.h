// What the rules and the computer player need from the program around them: the voice, message
// boxes (the questions and the OK messages), and for the long searches the tick count and the
// message pump that keeps the window alive. The application implements RulesHost and sets
// TheRulesHost once its view exists; tests install a recording fake.
//
// Texts are handed over as UTF-8: every text the rules show is only shown, never stored or
// counted, so the host converts nothing but its own display strings.
//
// New members are added with a default body, so that hosts written earlier keep building.
#pragma once
#include <cstdint>
#include <string_view>

struct Move;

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
    // The same with a caption of its own in place of the program's title.
    virtual int ShowCaptionedMessage(std::string_view utf8Text, std::string_view /*utf8Caption*/,
                                     Buttons buttons) {
        return ShowMessage(utf8Text, buttons);
    }

    // The program's tick count: unsigned 32-bit milliseconds, wrapping; compare by difference.
    virtual uint32_t TickCount();
    // Dispatches waiting messages (the view's timer among them) and returns 1. With mode 1 a
    // right-button press ends the call at once with 0 and is not delivered.
    virtual int PumpMessages(int /*mode*/) { return 1; }

    // The opening book's formation move for CurrentPos, asked by the normal search at its root
    // while CurrentPos stands in the engine's frame (the computer gote on it): 1 with the move
    // written in that frame (see GetFormationMove in the book), 0 when the book has none.
    virtual int GetFormationMove(Move* /*out*/) { return 0; }
};

// The host the rules talk to; null until the application sets it. With no host, voices are
// silent, OK messages are not shown and every question is answered Cancel (the safe answer:
// the move is taken back).
extern RulesHost* TheRulesHost;

// The calls the rules make, safe with no host.
void HostPlayVoice(int code);
int HostShowMessage(std::string_view utf8Text, RulesHost::Buttons buttons);
int HostShowCaptionedMessage(std::string_view utf8Text, std::string_view utf8Caption,
                             RulesHost::Buttons buttons);
// With no host: a steady clock in milliseconds, and a pump that has nothing to do (1).
uint32_t HostTickCount();
int HostPumpMessages(int mode);
// With no host there is no book: 0.
int HostGetFormationMove(Move* out);

// The pump of a long search, called at every move it makes: when more than 500 ms have passed
// since LastPumpTick, the messages are pumped with the right-button stop; a right-button press
// holds the clock and asks "思考を中断します。" (OK, Cancel; captioned "Brisora 将棋"). Returns 1
// when the user chose OK: the search is to be abandoned and the clock stays stopped. Otherwise the
// clock runs on, LastPumpTick is set to the tick count after the pump, and the result is 0.
int SearchPumpInterrupted();
