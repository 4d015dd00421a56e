/*
 * Exercises the message box call against a scripted backend, which takes its answers from a queue,
 * and against the real Qt box. ShowMessageBox goes to the backend last given to
 * SetMessageBoxBackend, where a null pointer selects the real box. That setting outlives a test,
 * so a test that swaps it keeps the returned old backend and puts it back at its end. A real box
 * blocks its caller, so the click is queued as a zero timer beforehand and runs inside the box's
 * own event loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/message_box.h"
#include "tests/support/gui_test_support.h"

using namespace plat;
using testenv::Boxes;

class MessageBoxes : public testenv::GuiTest {};

TEST_F(MessageBoxes, ScriptedAnswersComeInOrderAndEveryBoxIsRecorded) {
    // Answers are used up in this order, one for each box. The second is worked out from the
    // request, so the kYes below also shows that the button set reached the backend.
    Boxes().Answer(kCancel);
    Boxes().AnswerWith(
        [](const MessageBoxRequest& r) { return r.buttons == Buttons::YesNo ? kYes : kNo; });
    EXPECT_EQ(ShowMessageBox(nullptr, "思考を中断します。", "Brisora 将棋", Buttons::OkCancel),
              kCancel);
    EXPECT_EQ(ShowMessageBox(nullptr, "定跡データをセーブしますか？", "", Buttons::YesNo), kYes);
    ASSERT_EQ(Boxes().Shown().size(), 2u);
    EXPECT_EQ(Boxes().Shown()[0].caption, "Brisora 将棋");
    EXPECT_EQ(Boxes().Texts(),
              (std::vector<std::string>{"思考を中断します。", "定跡データをセーブしますか？"}));
}

TEST_F(MessageBoxes, AnUnexpectedBoxIsReportedAndGetsItsEscapeAnswer) {
    ScriptedMessageBoxes local;
    std::vector<std::string> unexpected;
    // No answer is queued in this local script, so each box lands here and the call falls back to
    // the escape answer: No for YesNo, Cancel where there is one, Ok when it stands alone.
    local.onUnexpected = [&](const std::string& t) { unexpected.push_back(t); };
    MessageBoxBackend* old = SetMessageBoxBackend(&local);
    EXPECT_EQ(ShowMessageBox(nullptr, "a", "", Buttons::Ok), kOk);
    EXPECT_EQ(ShowMessageBox(nullptr, "b", "", Buttons::OkCancel), kCancel);
    EXPECT_EQ(ShowMessageBox(nullptr, "c", "", Buttons::YesNo), kNo);
    EXPECT_EQ(ShowMessageBox(nullptr, "d", "", Buttons::YesNoCancel), kCancel);
    SetMessageBoxBackend(old);
    EXPECT_EQ(unexpected, (std::vector<std::string>{"a", "b", "c", "d"}));
}

// The real backend: a box with Japanese labels whose buttons give the numbered answers.
TEST_F(MessageBoxes, TheRealBoxShowsJapaneseButtonsAndReturnsTheClickedAnswer) {
    MessageBoxBackend* old = SetMessageBoxBackend(nullptr);
    struct Case {
        Buttons buttons;
        std::vector<std::string> labels;
        const char* click;
        int answer;
    } cases[] = {
        {Buttons::Ok, {"OK"}, "OK", kOk},
        {Buttons::OkCancel, {"OK", "キャンセル"}, "キャンセル", kCancel},
        {Buttons::YesNo, {"はい(&Y)", "いいえ(&N)"}, "いいえ(&N)", kNo},
        {Buttons::YesNoCancel, {"はい(&Y)", "いいえ(&N)", "キャンセル"}, "はい(&Y)", kYes},
    };
    for (auto& c : cases) {
        std::vector<std::string> seen;
        QString title;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            title = box->windowTitle();
            QPushButton* target = nullptr;
            for (auto* b : box->buttons()) {
                seen.push_back(b->text().toStdString());
                if (b->text() == QString::fromStdString(c.click))
                    target = qobject_cast<QPushButton*>(b);
            }
            // When no label matches, the box must still be closed, or the call below would not
            // return.
            if (target)
                target->click();
            else
                box->reject();
        });
        int answer = ShowMessageBox(nullptr, "質問", "Brisora 将棋", c.buttons, Icon::Question);
        EXPECT_EQ(answer, c.answer) << c.click;
        // Only the set of labels counts, not the order in which the box lists its buttons.
        std::sort(seen.begin(), seen.end());
        auto labels = c.labels;
        std::sort(labels.begin(), labels.end());
        EXPECT_EQ(seen, labels);
        EXPECT_EQ(title.toStdString(), "Brisora 将棋");
    }
    SetMessageBoxBackend(old);
}

TEST_F(MessageBoxes, EscapeOnTheRealBoxGivesTheEscapeAnswer) {
    MessageBoxBackend* old = SetMessageBoxBackend(nullptr);
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->reject();
    });
    EXPECT_EQ(ShowMessageBox(nullptr, "中断します。", "", Buttons::OkCancel), kCancel);
    SetMessageBoxBackend(old);
}
