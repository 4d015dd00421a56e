// The book dialogs as windows: their templates' captions, buttons and lines, the name that can be
// typed, the focus after a choice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "app/dialogs/book_name_dlg.h"
#include "app/dialogs/book_select_dlg.h"
#include "app/dialogs/book_slot_dlg.h"
#include "platform/text_sjis.h"

namespace {

// Drives the book dialogs without a user and reads back what their widgets hold. The slots are
// filled before OnInitDialog, and the tests then compare the combo lines with them. Typing goes in
// as one key click per character, so the edit judges every character by itself. A choice in a
// combo is made in two steps, setting the index and then emitting activated, after which the
// dialog's result is read.
void Type(QWidget* edit, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A template because the slot dialogs and the select dialog are both filled through SetSlot. All
// ten slots are emptied first with side -1; then side 0 goes with the ▲ names and side 1 with the
// △ name.
template <typename Dialog>
void FillSlots(Dialog& d) {
    for (int n = 0; n < 10; ++n) d.SetSlot("", n, -1);
    d.SetSlot(plat::Sjis("▲矢倉"), 1, 0);
    d.SetSlot(plat::Sjis("△四間飛車"), 2, 1);
    d.SetSlot(plat::Sjis("▲123456789012"), 5, 0);
}

QStringList Lines(QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

QString ButtonTexts(QWidget* d) {
    return d->findChild<QPushButton*>(QStringLiteral("OkButton"))->text() + "|" +
           d->findChild<QPushButton*>(QStringLiteral("CancelButton"))->text();
}

// The limit counts encoded bytes, not characters: a kanji takes two and a half-width kana one, so
// six kanji or twelve kana fill the field.
TEST(BookNameDialog, TheNameTakesTwelveShiftJisBytes) {
    struct Case {
        QString typed;
        QString kept;
    } cases[] = {
        {QStringLiteral("abcdefghijklm"), QStringLiteral("abcdefghijkl")},   // 12 of 13
        {QStringLiteral("一二三四五六七"), QStringLiteral("一二三四五六")},  // 6 of 7
        {QStringLiteral("一二三四五abc"), QStringLiteral("一二三四五ab")},   // 10 + 2
        {QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽ"), QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼ")},   // half-width kana
        {QStringLiteral("a€b"), QStringLiteral("ab")},                       // no Shift-JIS form
    };
    for (const Case& c : cases) {
        CBookNameDlg d;
        d.OnInitDialog();
        // A refused key leaves the earlier text alone and does not stop later keys: in "a€b" only
        // the middle character is lost.
        Type(d.m_NameEdit, c.typed);
        EXPECT_EQ(d.m_NameEdit->text(), c.kept) << c.typed.toStdString();
        // A paste that would go past the limit is refused whole.
        d.m_NameEdit->clear();
        d.m_NameEdit->insert(c.typed);
        // toStdString gives UTF-8, where a kanji takes three bytes, so the text is converted
        // before its size is measured.
        EXPECT_LE(plat::Sjis(d.m_NameEdit->text().toStdString()).size(), 12u);
    }
}

TEST(BookNameDialog, OkGivesTheNameAndTheSide) {
    CBookNameDlg d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("定跡の登録"));
    EXPECT_EQ(ButtonTexts(&d), QStringLiteral("OK|ｷｬﾝｾﾙ"));
    EXPECT_EQ(Lines(d.m_SideCombo),
              (QStringList{QStringLiteral("先手有利"), QStringLiteral("後手有利")}));
    // DoModal blocks until the dialog closes, so this work is queued first and runs inside its
    // event loop.
    QTimer::singleShot(0, &d, [&] {
        EXPECT_EQ(d.m_SideCombo->currentIndex(), 0);
        Type(d.m_NameEdit, QStringLiteral("棒銀"));
        d.m_SideCombo->setCurrentIndex(1);
        // Qt emits activated only for a user's choice, not for setCurrentIndex, so the signal is
        // sent by hand.
        Q_EMIT d.m_SideCombo->activated(1);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton);
    });
    ASSERT_EQ(d.DoModal(), 1);
    EXPECT_EQ(d.m_Side, 1);
    EXPECT_EQ(d.NameSjis(), plat::Sjis("棒銀"));
}

TEST(BookSlotDialogs, TemplatesAndLines) {
    CBookDeleteDlg del;
    CBookRegisterDlg reg;
    CBookEditDlg edit;
    const struct {
        CBookSlotDlg* d;
        const char* caption;
        const char* buttons;
        int opensOn;
    } cases[] = {{&del, "定跡の消去", "消去|ｷｬﾝｾﾙ", 1},
                 {&reg, "定跡の登録", "OK|ｷｬﾝｾﾙ", 0},
                 {&edit, "定跡の編集", "OK|ｷｬﾝｾﾙ", 0}};
    for (const auto& c : cases) {
        FillSlots(*c.d);
        c.d->OnInitDialog();
        EXPECT_EQ(c.d->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(ButtonTexts(c.d).toStdString(), c.buttons);
        EXPECT_EQ(c.d->size(), QSize(366, 114));
        EXPECT_EQ(c.d->m_SlotCombo->objectName(), QStringLiteral("Control123"));
        const QStringList lines = Lines(c.d->m_SlotCombo);
        ASSERT_EQ(lines.size(), 10);
        EXPECT_EQ(lines[0], QStringLiteral("0: 未  登  録"));
        EXPECT_EQ(lines[1], QStringLiteral("1:▲矢倉"));
        EXPECT_EQ(lines[2], QStringLiteral("2:△四間飛車"));
        // The side mark adds two bytes to a full twelve-byte name, and all 14 must be shown uncut.
        EXPECT_EQ(lines[5], QStringLiteral("5:▲123456789012"));
        EXPECT_EQ(c.d->m_SlotCombo->currentIndex(), c.opensOn) << c.caption;
        bool labelled = false;
        for (QLabel* l : c.d->findChildren<QLabel*>())
            labelled |= l->text() == QStringLiteral("定跡名");
        EXPECT_TRUE(labelled);
    }
}

TEST(BookSlotDialogs, AChoiceSendsTheFocusToOk) {
    CBookRegisterDlg d;
    FillSlots(d);
    // A widget gets the focus only in a shown, active window, so the dialog is shown and events
    // are processed before the choice.
    d.show();
    d.OnInitDialog();
    d.m_SlotCombo->setFocus();
    QApplication::processEvents();
    d.m_SlotCombo->setCurrentIndex(3);
    Q_EMIT d.m_SlotCombo->activated(3);
    QApplication::processEvents();
    EXPECT_EQ(d.Choice(), 3);
    EXPECT_EQ(QApplication::focusWidget(), d.m_OkButton);
}

TEST(BookSelectDialog, BothCombosOfferTheProgramsChoiceFirst) {
    CBookSelectDlg d;
    FillSlots(d);
    d.SetSelection(5, -1);
    d.OnInitDialog();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("定跡の選択"));
    EXPECT_EQ(ButtonTexts(&d), QStringLiteral("設定|ｷｬﾝｾﾙ"));
    for (QComboBox* combo : {d.m_SenteCombo, d.m_GoteCombo}) {
        const QStringList lines = Lines(combo);
        ASSERT_EQ(lines.size(), 11);
        EXPECT_EQ(lines[0], QStringLiteral("お  ま  か  せ"));
        EXPECT_EQ(lines[2], QStringLiteral("1:▲矢倉"));
    }
    EXPECT_EQ(d.m_SenteCombo->currentIndex(), 6);
    EXPECT_EQ(d.m_GoteCombo->currentIndex(), 0);
    // A gote book in the sente combo: the line before comes back.
    d.m_SenteCombo->setCurrentIndex(3);
    Q_EMIT d.m_SenteCombo->activated(3);
    EXPECT_EQ(d.m_SenteCombo->currentIndex(), 6);
    EXPECT_EQ(d.SenteChoice(), 5);
    d.m_GoteCombo->setCurrentIndex(3);
    Q_EMIT d.m_GoteCombo->activated(3);
    EXPECT_EQ(d.GoteChoice(), 2);
}

}  // namespace
