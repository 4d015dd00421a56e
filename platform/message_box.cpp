/*
 * Shows a modal question and turns the button pressed back into its numbered answer.
 * ShowMessageBox packs its arguments into a request and hands it to the backend in g_backend,
 * which is the Qt one until SetMessageBoxBackend installs another. The scripted backend takes its
 * answers from the front of a queue and keeps the requests it was shown. Both backends fall back
 * on EscapeAnswer when no choice is available.
 */
#include "platform/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace plat {
namespace {

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

class RealBackend : public MessageBoxBackend {
public:
    int Show(const MessageBoxRequest& r) override {
        QMessageBox box(r.owner ? r.owner : QApplication::activeWindow());
        box.setWindowTitle(Q(r.caption));
        box.setTextFormat(Qt::PlainText);  // a file name may hold markup; show it as it is
        box.setText(Q(r.text));
        switch (r.icon) {
            case Icon::None:
                box.setIcon(QMessageBox::NoIcon);
                break;
            case Icon::Stop:
                box.setIcon(QMessageBox::Critical);
                break;
            case Icon::Question:
                box.setIcon(QMessageBox::Question);
                break;
            case Icon::Exclamation:
                box.setIcon(QMessageBox::Warning);
                break;
            case Icon::Information:
                box.setIcon(QMessageBox::Information);
                break;
        }
        // Ties a button's label and role to the answer it stands for; the order in `set` is the
        // order in which the buttons are added.
        struct B {
            int answer;
            const char* label;
            QMessageBox::ButtonRole role;
        };
        std::vector<B> set;
        switch (r.buttons) {
            case Buttons::Ok:
                set = {{kOk, "OK", QMessageBox::AcceptRole}};
                break;
            case Buttons::OkCancel:
                set = {{kOk, "OK", QMessageBox::AcceptRole},
                       {kCancel, "キャンセル", QMessageBox::RejectRole}};
                break;
            case Buttons::YesNo:
                set = {{kYes, "はい(&Y)", QMessageBox::YesRole},
                       {kNo, "いいえ(&N)", QMessageBox::NoRole}};
                break;
            case Buttons::YesNoCancel:
                set = {{kYes, "はい(&Y)", QMessageBox::YesRole},
                       {kNo, "いいえ(&N)", QMessageBox::NoRole},
                       {kCancel, "キャンセル", QMessageBox::RejectRole}};
                break;
        }
        // QMessageBox reports the clicked button as a pointer, so each pointer is kept with its
        // answer for the lookup after exec().
        std::vector<std::pair<QPushButton*, int>> buttons;
        for (auto& b : set) {
            QPushButton* pb = box.addButton(QString::fromUtf8(b.label), b.role);
            buttons.emplace_back(pb, b.answer);
            if (r.defaultAnswer == b.answer) box.setDefaultButton(pb);
        }
        // Only 0 selects the first button; a nonzero answer that is not in the set leaves the
        // choice of default to Qt.
        if (!r.defaultAnswer && !buttons.empty()) box.setDefaultButton(buttons.front().first);
        // Escape must press the button whose answer EscapeAnswer names: in a Yes/No box that is
        // No.
        for (auto& [pb, answer] : buttons)
            if (answer == EscapeAnswer(r.buttons)) box.setEscapeButton(pb);
        box.exec();
        for (auto& [pb, answer] : buttons)
            if (box.clickedButton() == pb) return answer;
        // Reached when the box ended without one of its own buttons being clicked.
        return EscapeAnswer(r.buttons);
    }
};

RealBackend g_real;
// Not owned and never null: SetMessageBoxBackend puts &g_real in place of null. An installed
// backend must stay alive until it is replaced.
MessageBoxBackend* g_backend = &g_real;

}  // namespace

int EscapeAnswer(Buttons buttons) {
    switch (buttons) {
        case Buttons::Ok:
            return kOk;
        case Buttons::OkCancel:
            return kCancel;
        case Buttons::YesNo:
            return kNo;
        case Buttons::YesNoCancel:
            return kCancel;
    }
    return kCancel;
}

int ShowMessageBox(QWidget* owner, std::string_view text, std::string_view caption, Buttons buttons,
                   Icon icon, int defaultAnswer) {
    MessageBoxRequest r;
    r.owner = owner;
    r.text = std::string(text);
    r.caption = std::string(caption);
    r.buttons = buttons;
    r.icon = icon;
    r.defaultAnswer = defaultAnswer;
    return g_backend->Show(r);
}

MessageBoxBackend* SetMessageBoxBackend(MessageBoxBackend* backend) {
    // The real backend is reported as null, so passing the result back to this function restores
    // whatever was there before.
    MessageBoxBackend* old = g_backend == &g_real ? nullptr : g_backend;
    g_backend = backend ? backend : &g_real;
    return old;
}

void ScriptedMessageBoxes::Answer(int answer) {
    answers_.push_back([answer](const MessageBoxRequest&) { return answer; });
}

void ScriptedMessageBoxes::AnswerWith(Responder responder) {
    answers_.push_back(std::move(responder));
}

int ScriptedMessageBoxes::Show(const MessageBoxRequest& request) {
    // Recorded before it is answered, so a responder that looks at Shown() finds its own box
    // there.
    shown_.push_back(request);
    if (answers_.empty()) {
        if (onUnexpected) onUnexpected(request.text);
        return EscapeAnswer(request.buttons);
    }
    // The responder leaves the queue before it runs. It may therefore queue further answers or
    // open a box itself, and that inner box takes the next answer, not this one again.
    Responder r = std::move(answers_.front());
    answers_.pop_front();
    return r(request);
}

std::vector<std::string> ScriptedMessageBoxes::Texts() const {
    std::vector<std::string> out;
    for (auto& r : shown_) out.push_back(r.text);
    return out;
}

// Drops unused answers as well as the record; onUnexpected stays set.
void ScriptedMessageBoxes::Clear() {
    answers_.clear();
    shown_.clear();
}

}  // namespace plat
