// Questions and messages of the install programs. Texts are UTF-8; the window side shows them in
// message boxes, a test answers them from a script (install_fakes.h).
#pragma once
#include <string_view>

enum class UiButtons { Ok, OkCancel, YesNo };

// Answers, numbered as the system's message boxes number them.
enum UiAnswer : int { kUiOk = 1, kUiCancel = 2, kUiYes = 6, kUiNo = 7 };

class InstallUi {
public:
    virtual ~InstallUi() = default;
    virtual int Message(std::string_view text, std::string_view caption, UiButtons buttons) = 0;
};
