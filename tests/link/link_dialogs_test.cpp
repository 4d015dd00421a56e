/*
 * Drives the communication settings, connection and dial dialogs the way a user would, then checks
 * what each leaves behind: the return value, the [COMM] keys of the profile, the open port.
 * WhenShown queues a body on a zero timer, and the menu command or function called next opens the
 * modal dialog, whose event loop runs that body. The body therefore has to be queued before the
 * call and has to close the dialog, or the call does not return. Because the call outlasts the
 * body, the body can capture the test's locals by reference.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/command_ids.h"
#include "app/framework.h"
#include "link/dialogs/comm_settings_dlg.h"
#include "link/dialogs/connect_dlg.h"
#include "link/dialogs/dial_dlg.h"
#include "link/link_ui.h"
#include "platform/profile.h"
#include "tests/link/link_app_fixture.h"

namespace {

using linktest::LinkAppTest;
using testenv::Boxes;
using testenv::PtyPair;

// Finds the button by its Qt object name, not by its caption; an unknown name is reported as a
// failure that quotes it.
QPushButton* Button(QWidget* dlg, const char* name) {
    auto* b = dlg->findChild<QPushButton*>(QString::fromUtf8(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

// The order here fixes the order of every expected list below: speed, data bits, Xparam, parity,
// stop bits, port.
std::vector<std::string> ComboTexts(const CCommSettingsDlg* d) {
    std::vector<std::string> out;
    for (QComboBox* c : {d->m_SpeedCombo, d->m_BitCombo, d->m_XparamCombo, d->m_ParityCombo,
                         d->m_StopbitCombo, d->m_PortCombo})
        out.push_back(c->currentText().toStdString());
    return out;
}

class LinkSettingsDialog : public LinkAppTest {};

TEST_F(LinkSettingsDialog, ShowsTheSettingsAndOkWritesThemAndOpensThePort) {
    PtyPair pty;
    UsePty(pty);
    fixtures::WriteProfile(
        "[COMM]\nSpeed=5\nBit=0\nXparam=0\nParity=2\nStopbit=1\nPort=0\nInitString=AT&F\n");
    Start();
    bool shown = false;
    WhenShown<CCommSettingsDlg>([&](CCommSettingsDlg* d) {
        shown = true;
        EXPECT_EQ(d->windowTitle(), "通信パラメータ設定");
        // The profile holds list indexes, not the values themselves: Speed=5 shows as 19200, Bit=0
        // as 7 and Parity=2 as 奇数.
        EXPECT_EQ(ComboTexts(d),
                  (std::vector<std::string>{"19200", "7", "ON", "奇数", "2", "COM1"}));
        EXPECT_EQ(d->m_InitEdit->text(), "AT&F");
        // Only the speed and the modem string are changed, so the other five keys must come back
        // from OK exactly as they were read.
        d->m_SpeedCombo->setCurrentIndex(1);
        d->m_InitEdit->setText("ATZ1");
        Button(d, "OkButton")->click();
    });
    EXPECT_TRUE(Frame()->OnCommand(ID_LINK_SETTINGS));
    ASSERT_TRUE(shown);
    const std::pair<const char*, int> expected[] = {{"Speed", 1},  {"Bit", 0},     {"Xparam", 0},
                                                    {"Parity", 2}, {"Stopbit", 1}, {"Port", 0}};
    // No list has an index -9, so as the fallback it tells a key that was never written from a
    // stored 0.
    for (const auto& [key, value] : expected)
        EXPECT_EQ(plat::GetProfileInt("COMM", key, -9), value) << key;
    EXPECT_EQ(plat::GetProfileString("COMM", "InitString", ""), "ATZ1");
    // The configured port is open at 1200 baud.
    ASSERT_TRUE(CommPortIsOpen());
    // Line settings belong to the terminal device, not to one descriptor, so the speed set through
    // the application's handle can be read back on the pair's slave side.
    termios t;
    ASSERT_EQ(tcgetattr(pty.Slave(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), speed_t(B1200));
    EXPECT_EQ(WriteCommBlock("x", 1), 1);
    EXPECT_EQ(pty.Receive(1), "x");
}

TEST_F(LinkSettingsDialog, DefaultsAndCancelWritesNothing) {
    Start();
    bool shown = false;
    WhenShown<CCommSettingsDlg>([&](CCommSettingsDlg* d) {
        shown = true;
        EXPECT_EQ(ComboTexts(d),
                  (std::vector<std::string>{"4800", "8", "OFF", "なし", "1", "COM1"}));
        EXPECT_EQ(d->m_InitEdit->text(), "ATB0E1F1Q0V1X4&D2");
        // Gives Cancel a changed field to discard; without it, a dialog that saved its edits on
        // Cancel could go unnoticed.
        d->m_PortCombo->setCurrentIndex(2);
        Button(d, "CancelButton")->click();
    });
    EXPECT_TRUE(Frame()->OnCommand(ID_LINK_SETTINGS));
    ASSERT_TRUE(shown);
    // Looks in the file itself, because reading keys with a fallback could not show that the whole
    // section is absent.
    plat::IniFile ini;
    ASSERT_TRUE(ini.Load(plat::ProfilePath()));
    EXPECT_FALSE(ini.HasSection("COMM"));
    EXPECT_FALSE(CommPortIsOpen());
}

// Covers both sides of the range: -1 lies below a list, the other numbers past its end. The result
// is the default, not the nearest entry: Speed=9 gives index 3 (4800) although index 5 exists, and
// Bit=-1 gives 1, not 0.
TEST_F(LinkSettingsDialog, ASettingOutsideItsListShowsTheDefaultAndOkWritesThat) {
    PtyPair pty;
    UsePty(pty);
    fixtures::WriteProfile(
        "[COMM]\nSpeed=9\nBit=-1\nXparam=2\nParity=-1\nStopbit=5\nPort=7\n"
        "InitString=AT\tE0\n");
    Start();
    WhenShown<CCommSettingsDlg>([&](CCommSettingsDlg* d) {
        EXPECT_EQ(ComboTexts(d),
                  (std::vector<std::string>{"4800", "8", "OFF", "なし", "1", "COM1"}));
        Button(d, "OkButton")->click();
    });
    EXPECT_TRUE(Frame()->OnCommand(ID_LINK_SETTINGS));
    const std::pair<const char*, int> expected[] = {{"Speed", 3},  {"Bit", 1},     {"Xparam", 1},
                                                    {"Parity", 0}, {"Stopbit", 0}, {"Port", 0}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(plat::GetProfileInt("COMM", key, -9), value) << key;
    // A tab would split the modem command: it is not written back.
    EXPECT_EQ(plat::GetProfileString("COMM", "InitString", ""), "ATE0");
    EXPECT_TRUE(CommPortIsOpen());
}

TEST_F(LinkSettingsDialog, TheInitialisationStringTakesNoLineBreak) {
    Start();
    WhenShown<CCommSettingsDlg>([&](CCommSettingsDlg* d) {
        d->m_InitEdit->clear();
        QApplication::clipboard()->setText("AT&F\r\nATDT117");
        d->m_InitEdit->paste();
        // Both CR and LF are dropped, so the two pasted commands join into a single line.
        EXPECT_EQ(d->m_InitEdit->text(), "AT&FATDT117");
        Button(d, "CancelButton")->click();
    });
    EXPECT_TRUE(Frame()->OnCommand(ID_LINK_SETTINGS));
}

class ConnectDialog : public LinkAppTest {};

TEST_F(ConnectDialog, EachButtonGivesItsNumber) {
    Start();
    const std::pair<const char*, int> buttons[] = {{"Control139", kConnectDial},
                                                   {"Control140", kConnectWaitCall},
                                                   {"Control149", kConnectCrossCable},
                                                   {"Control2", kConnectCancel}};
    for (const auto& [name, result] : buttons) {
        // Before C++20 a lambda cannot portably capture a structured binding, so the init-capture
        // copies the pointer. The body is queued anew on each pass because the timer fires once.
        WhenShown<CConnectDlg>([name = name](CConnectDlg* d) {
            EXPECT_EQ(d->windowTitle(), "回線接続");
            Button(d, name)->click();
        });
        EXPECT_EQ(ChooseConnection(), result) << name;
    }
    // Esc ends it as Cancel does; Cancel is the default button.
    WhenShown<CConnectDlg>([](CConnectDlg* d) {
        EXPECT_TRUE(Button(d, "Control2")->isDefault());
        QTest::keyClick(d, Qt::Key_Escape);
    });
    EXPECT_EQ(ChooseConnection(), kConnectCancel);
}

class DialDialog : public LinkAppTest {};

TEST_F(DialDialog, OffersTheRecentNumbersAndPutsTheDialledOneOnTop) {
    fixtures::WriteProfile("[COMM]\nDialList1=111\nDialList3=333\nDialList4=444\n");
    Start();
    WhenShown<CDialDlg>([](CDialDlg* d) {
        EXPECT_EQ(d->windowTitle(), "ダイヤル");
        // The missing DialList2 leaves no blank row: 111, 333 and 444 take rows 0 to 2.
        ASSERT_EQ(d->m_NumberCombo->count(), 3);
        EXPECT_EQ(d->m_NumberCombo->itemText(1), "333");
        EXPECT_EQ(d->m_NumberCombo->currentText(), "111");
        // A pasted line break (and a character without a Shift-JIS form) does not get in.
        QLineEdit* edit = d->m_NumberCombo->lineEdit();
        edit->clear();
        QApplication::clipboard()->setText("03\r\n1234\t5\U0001F600");
        edit->paste();
        EXPECT_EQ(edit->text(), "0312345");
        Button(d, "OkButton")->click();
    });
    std::string number;
    EXPECT_EQ(AskDialNumber(&number), 1);
    EXPECT_EQ(number, "0312345");
    // Entry 2 was empty: the entries above it moved down; writing stops at the first empty one.
    EXPECT_EQ(plat::GetProfileString("COMM", "DialList1", ""), "0312345");
    EXPECT_EQ(plat::GetProfileString("COMM", "DialList2", ""), "111");
    EXPECT_EQ(plat::GetProfileString("COMM", "DialList3", ""), "333");
    EXPECT_EQ(plat::GetProfileString("COMM", "DialList4", ""), "444");
}

// The limit is 127 characters, so the stored number of 128 is one too many.
TEST_F(DialDialog, ANumberOverTheLimitIsRefusedAndNotStored) {
    const std::string longNumber(128, '7');
    fixtures::WriteProfile("[COMM]\nDialList1=" + longNumber + "\nDialList2=222\n");
    Start();
    WhenShown<CDialDlg>([&](CDialDlg* d) {
        QLineEdit* edit = d->m_NumberCombo->lineEdit();
        EXPECT_EQ(edit->text().size(), 128);  // from the file, past the typing limit
        // The answer is queued before the click because OK raises the message box, which has to be
        // answered before click() returns.
        Boxes().Answer(plat::kOk);
        Button(d, "OkButton")->click();
        EXPECT_TRUE(d->isVisible());
        // Typing cannot make a number over the limit.
        edit->setText(QString(127, '1'));
        edit->insert("2");
        EXPECT_EQ(edit->text(), QString(127, '1'));
        Button(d, "CancelButton")->click();
    });
    // A preset value shows that Cancel leaves the caller's string alone as well as returning 0.
    std::string number = "unchanged";
    EXPECT_EQ(AskDialNumber(&number), 0);
    EXPECT_EQ(number, "unchanged");
    EXPECT_EQ(Boxes().Texts(), std::vector<std::string>{kMsgTooManyCharacters127});
    // The refused OK must not touch the list either: both entries keep their text and their
    // places.
    EXPECT_EQ(plat::GetProfileString("COMM", "DialList1", ""), longNumber);
    EXPECT_EQ(plat::GetProfileString("COMM", "DialList2", ""), "222");
}

}  // namespace
