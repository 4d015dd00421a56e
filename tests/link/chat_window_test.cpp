/*
 * Drives the chat window and the link commands over a pseudo terminal: the application opens one
 * end as its port, and the test plays the partner at the other. A typed line goes from the window
 * through the view to the port; incoming bytes wait until a timer step hands a finished message to
 * the view, which opens the window if there is none. The tests share the view's ChatWindow
 * pointer, null while no window is open, and the global GameMode. Each test that uses the port
 * calls UsePty, then Start, then OpenComm.
 */
#include "link/chat_window.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <optional>

#include "app/command_ids.h"
#include "app/game_state.h"
#include "link/link_ui.h"
#include "tests/link/link_app_fixture.h"

namespace {

using namespace std::string_literals;
using linktest::LinkAppTest;
using testenv::PtyPair;

const std::string kHelloSjis = "\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd";  // こんにちは

class ChatWindow : public LinkAppTest {
protected:
    void SetUp() override {
        LinkAppTest::SetUp();
        UsePty(pty);
        Start();
        Frame()->show();
        ASSERT_EQ(OpenComm(), 1);
    }
    CChatDlg* Chat() { return static_cast<CChatDlg*>(View()->ChatWindow); }
    std::vector<std::string> Lines(QListWidget* list) {
        std::vector<std::string> out;
        for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
        return out;
    }
    // What the partner sends arrives, and the view's timer runs its receiver step once.
    void PartnerSends(const std::string& bytes) {
        pty.Send(bytes);
        // Waiting until the bytes are queued at the application's end keeps the single timer step
        // from running before they have arrived.
        ASSERT_TRUE(pty.WaitQueuedAtSlave(bytes.size()));
        LinkTimerStep(*View());
    }

    PtyPair pty;
};

TEST_F(ChatWindow, EnterSendsTheLineAndLeavesItSelected) {
    View()->OnLinkChat();
    CChatDlg* chat = Chat();
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->isVisible());
    EXPECT_EQ(chat->windowTitle(), "通信メッセージ");
    chat->activateWindow();
    chat->m_Input->setFocus();
    QTest::keyClicks(chat->m_Input, "hello");
    QTest::keyClick(chat->m_Input, Qt::Key_Return);
    // A message on the line is an ampersand, the text and a zero byte, here 1 + 5 + 1 = 7 bytes.
    // The Japanese line below has ten Shift-JIS bytes for its five characters, hence 12.
    EXPECT_EQ(pty.Receive(7), "&hello\0"s);
    EXPECT_EQ(Lines(chat->m_OwnList), std::vector<std::string>{"hello"});
    EXPECT_EQ(chat->m_Input->text(), "hello");
    EXPECT_EQ(chat->m_Input->selectedText(), "hello");
    EXPECT_EQ(chat->focusWidget(), chat->m_Input);

    // A Japanese line goes in Shift-JIS; the send button does what Enter does.
    chat->m_Input->setText(QString::fromUtf8("こんにちは"));
    chat->findChild<QPushButton*>("Control1")->click();
    EXPECT_EQ(pty.Receive(12), "&" + kHelloSjis + "\0"s);
    EXPECT_EQ(chat->m_Input->selectedText(), QString::fromUtf8("こんにちは"));
}

// A line break left in the text would put %CHUDAN at the start of a line of its own, and that is
// what the application sends when it ends a session. The input field drops the breaks on pasting;
// the view's sender drops them again, together with zero bytes, which would end the message early.
TEST_F(ChatWindow, APastedTwoLineTextGoesAsOneLine) {
    OpenChatWindow();
    CChatDlg* chat = Chat();
    ASSERT_NE(chat, nullptr);
    QApplication::clipboard()->setText("first\r\nsecond\n%CHUDAN");
    chat->m_Input->paste();
    EXPECT_EQ(chat->m_Input->text(), "firstsecond%CHUDAN");
    chat->OnOK();
    EXPECT_EQ(pty.Receive(20), "&firstsecond%CHUDAN\0"s);
    // And whatever reaches the view's sender loses its line breaks there too.
    View()->OnChatText("a\nb\0c\r"s);
    EXPECT_EQ(pty.Receive(5), "&abc\0"s);
}

TEST_F(ChatWindow, AnIncomingTextOpensTheWindowAndShowsAsPlainText) {
    ASSERT_EQ(View()->ChatWindow, nullptr);
    PartnerSends("&" + kHelloSjis + "\0"s);
    CChatDlg* chat = Chat();
    ASSERT_NE(chat, nullptr);
    EXPECT_TRUE(chat->isVisible());
    EXPECT_EQ(Lines(chat->m_PartnerList), std::vector<std::string>{"こんにちは"});
    EXPECT_EQ(LinkLineCount, 0);  // the line is emptied for the next message
    // Markup stays text; a broken Shift-JIS byte is replaced.
    PartnerSends("&<b>bold</b>\0&bad\x82\0"s);
    // The send before carried two messages, and its timer step handled the first; this empty send
    // supplies the step for the second.
    PartnerSends("");
    EXPECT_EQ(Lines(chat->m_PartnerList),
              (std::vector<std::string>{"こんにちは", "<b>bold</b>", "bad\xEF\xBF\xBD"}));
    EXPECT_EQ(chat->m_PartnerList->item(1)->data(Qt::DisplayRole).toString(), "<b>bold</b>");
}

TEST_F(ChatWindow, AListOneLineHighShowsOnlyTheNewestLine) {
    OpenChatWindow();
    CChatDlg* chat = Chat();
    ASSERT_NE(chat, nullptr);
    QListWidget* list = chat->m_PartnerList;
    list->addItem("probe");
    const int row = list->sizeHintForRow(0);
    delete list->takeItem(0);
    // The list's height decides how many lines it keeps. The probe gives the height of one row,
    // and the frame is added above and below it, so that exactly one row fits.
    list->setFixedHeight(row + 2 * list->frameWidth());
    for (const char* text : {"one", "two", "three"}) chat->OnChatText(text);
    EXPECT_EQ(Lines(list), std::vector<std::string>{"three"});
    // A list three lines high keeps three.
    QListWidget* own = chat->m_OwnList;
    own->setFixedHeight(3 * row + 2 * own->frameWidth());
    for (const char* text : {"a", "b", "c", "d", "e"}) {
        chat->m_Input->setText(text);
        chat->OnOK();
    }
    EXPECT_EQ(Lines(own), (std::vector<std::string>{"c", "d", "e"}));
}

TEST_F(ChatWindow, ClosingItClearsTheViewsPointer) {
    View()->OnLinkChat();
    ASSERT_NE(View()->ChatWindow, nullptr);
    // Closing clears the view's pointer at once but deletes the window later. The QPointer turns
    // null when the object is gone, and the pending DeferredDelete event is delivered by hand
    // below to bring that about.
    QPointer<CChatDlg> chat = Chat();
    QTest::keyClick(chat, Qt::Key_Escape);
    EXPECT_EQ(View()->ChatWindow, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(chat.isNull());
    // A text arriving now opens a new window rather than feeding the old one.
    PartnerSends("&again\0"s);
    ASSERT_NE(Chat(), nullptr);
    EXPECT_EQ(Lines(Chat()->m_PartnerList), std::vector<std::string>{"again"});
    // The command closes it again.
    View()->OnLinkChat();
    EXPECT_EQ(View()->ChatWindow, nullptr);
}

TEST_F(ChatWindow, StaysOnTheScreensAvailableArea) {
    OpenChatWindow();
    CChatDlg* chat = Chat();
    ASSERT_NE(chat, nullptr);
    const QRect area = chat->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(chat->frameGeometry().topLeft()));
    EXPECT_LE(chat->frameGeometry().right(), area.right());
    EXPECT_LE(chat->frameGeometry().bottom(), area.bottom());
}

TEST(ChatWindowPlace, BelowTheMainWindowMovedOntoTheScreen) {
    const QRect area(0, 0, 1024, 768);
    const QSize chat(472, 224);
    struct Case {
        const char* what;
        QRect owner;
        QPoint place;
    };
    // The window goes below the owner, at its left edge, and is then moved inside the area. The
    // largest left position is 1024 - 472 = 552 and the largest top 768 - 224 = 544, so an owner
    // ending at 300 + 400 = 700 gives 544. An owner ending at -900 + 400 = -500 gives 0.
    const Case cases[] = {
        {"room below", QRect(100, 100, 606, 400), QPoint(100, 500)},
        {"too low: moved up", QRect(100, 300, 606, 400), QPoint(100, 544)},
        {"too far right: moved left", QRect(700, 100, 606, 400), QPoint(552, 500)},
        {"partly off the left edge", QRect(-80, 100, 606, 400), QPoint(0, 500)},
        {"above the top edge", QRect(10, -900, 606, 400), QPoint(10, 0)},
        {"a small screen", QRect(0, 0, 606, 400), QPoint(0, 400)},
    };
    for (const Case& c : cases) EXPECT_EQ(ChatWindowPlace(c.owner, chat, area), c.place) << c.what;
    // A screen smaller than the window: its top-left corner stays on the screen.
    EXPECT_EQ(ChatWindowPlace(QRect(0, 0, 606, 400), chat, QRect(0, 0, 400, 200)), QPoint(0, 0));
}

class LinkCommands : public LinkAppTest {};

TEST_F(LinkCommands, TheChatCommandNeedsAGameAndAnOpenPort) {
    PtyPair pty;
    UsePty(pty);
    Start();
    const auto state = [&](int id) {
        CCmdUI ui(id);
        Frame()->UpdateCommand(ui);
        return ui;
    };
    // The closed port is tried first because OpenComm leaves it open for the round after.
    for (const bool portOpen : {false, true}) {
        if (portOpen) {
            ASSERT_EQ(OpenComm(), 1);
        }
        for (int m = MODE_IDLE; m <= MODE_AUTOREPLAY; ++m) {
            SCOPED_TRACE("mode " + std::to_string(m) + (portOpen ? ", port open" : ""));
            GameMode = GameModeValue(m);
            const CCmdUI chat = state(ID_LINK_CHAT);
            EXPECT_EQ(chat.Enabled(), portOpen && m == MODE_GAME);
            EXPECT_EQ(chat.Checked(), std::optional<bool>(false));
            EXPECT_EQ(state(ID_LINK_SETTINGS).Enabled(), m != MODE_BUSY && m != MODE_AUTOREPLAY);
        }
    }
    GameMode = MODE_GAME;
    EXPECT_TRUE(Frame()->OnCommand(ID_LINK_CHAT));
    EXPECT_NE(View()->ChatWindow, nullptr);
    EXPECT_EQ(state(ID_LINK_CHAT).Checked(), std::optional<bool>(true));
    EXPECT_TRUE(Frame()->OnCommand(ID_LINK_CHAT));
    EXPECT_EQ(View()->ChatWindow, nullptr);
    // GameMode is global and was set directly here, so it is put back by hand before the test
    // ends.
    GameMode = MODE_IDLE;
}

TEST_F(LinkCommands, TheGameModeOpensTheChatWindowAndLeavingItEndsTheSession) {
    PtyPair pty;
    UsePty(pty);
    Start();
    // Without a port the game mode is a local game.
    View()->SetMode(MODE_GAME);
    EXPECT_EQ(View()->ChatWindow, nullptr);
    View()->SetMode(MODE_IDLE);
    EXPECT_EQ(pty.ReceiveAll(20), "");

    ASSERT_EQ(OpenComm(), 1);
    View()->SetMode(MODE_GAME);
    ASSERT_NE(View()->ChatWindow, nullptr);
    View()->SetMode(MODE_IDLE);
    // Leaving the game mode with an open port sends %CHUDAN and a line end, 7 + 1 = 8 bytes, then
    // the port and the chat window are found closed.
    EXPECT_EQ(pty.Receive(8), "%CHUDAN\n");
    EXPECT_FALSE(CommPortIsOpen());
    EXPECT_EQ(View()->ChatWindow, nullptr);
    // Once: the port is closed now.
    View()->SetMode(MODE_GAME);
    View()->SetMode(MODE_IDLE);
    EXPECT_EQ(pty.ReceiveAll(20), "");
}

// Stop is called with the port still open. The empty second read shows that the closing message
// goes out once and nothing follows it.
TEST_F(LinkCommands, TheViewsDestructionEndsTheSession) {
    PtyPair pty;
    UsePty(pty);
    Start();
    ASSERT_EQ(OpenComm(), 1);
    Stop();
    EXPECT_EQ(pty.Receive(8), "%CHUDAN\n");
    EXPECT_EQ(pty.ReceiveAll(20), "");
}

}  // namespace
