// Message boxes with four button sets (OK, OK/Cancel, Yes/No, Yes/No/Cancel) and numbered
// answers, over QMessageBox.
//
// A test installs a ScriptedMessageBoxes backend: it answers from a queue and records every
// caption and text shown; a box that no answer was queued for is reported as unexpected.
#pragma once
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace plat {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Stop, Question, Exclamation, Information };

// Results. The values are fixed: the rules and the dialogs compare answers by them.
enum Answer : int { kOk = 1, kCancel = 2, kYes = 6, kNo = 7 };

struct MessageBoxRequest {
    QWidget* owner = nullptr;
    std::string text;     // UTF-8
    std::string caption;  // UTF-8
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    int defaultAnswer = 0;  // 0: the first button
};

// The answer given when a box is closed without choosing (Escape, the close box).
int EscapeAnswer(Buttons buttons);

class MessageBoxBackend {
public:
    virtual ~MessageBoxBackend() = default;
    virtual int Show(const MessageBoxRequest& request) = 0;
};

// Shows a modal box owned by `owner` (or the active window) and returns the answer.
int ShowMessageBox(QWidget* owner, std::string_view text, std::string_view caption,
                   Buttons buttons = Buttons::Ok, Icon icon = Icon::None, int defaultAnswer = 0);

// Replaces the backend (null restores the real one); returns the previous one.
MessageBoxBackend* SetMessageBoxBackend(MessageBoxBackend* backend);

class ScriptedMessageBoxes : public MessageBoxBackend {
public:
    using Responder = std::function<int(const MessageBoxRequest&)>;

    void Answer(int answer);
    // Answers by a function, which may also act while the box "is open" (move a clock, pump).
    void AnswerWith(Responder responder);

    int Show(const MessageBoxRequest& request) override;

    const std::vector<MessageBoxRequest>& Shown() const { return shown_; }
    std::vector<std::string> Texts() const;
    size_t Pending() const { return answers_.size(); }
    void Clear();

    // Called with the text of a box for which no answer was queued; the box then gets its
    // escape answer. Tests point it at a test failure.
    std::function<void(const std::string&)> onUnexpected;

private:
    std::deque<Responder> answers_;
    std::vector<MessageBoxRequest> shown_;
};

}  // namespace plat
