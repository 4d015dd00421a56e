/*
 * Takes a telephone number, typed or picked, and keeps the recent ones in the settings. Opening
 * fills the drop-down from the stored list. OK reads that list again, puts the number on top and
 * writes it back before the dialog ends, with the number left in m_Number for the caller. Cancel
 * stores nothing. Numbers are Shift-JIS in the settings and Qt text in the controls, so they are
 * converted on each crossing.
 */
#include "link/dialogs/dial_dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <string>

#include "app/dialogs/center_over_parent.h"
#include "app/dialogs/dialog_units.h"
#include "app/framework.h"
#include "link/core/link_texts.h"
#include "link/dialogs/typed_text.h"
#include "link/serial_port.h"
#include "platform/profile.h"

namespace {

// Keys count from 1 and the array from 0, so callers pass the index plus one: index 9 gives
// "DialList10".
std::string DialKey(int number) {
    return "DialList" + std::to_string(number);
}

DialList ReadDialList() {
    DialList list;
    for (int i = 0; i < kDialListSize; ++i)
        list[i] = plat::GetProfileString(kCommSection, DialKey(i + 1), "");
    return list;
}

}  // namespace

CDialDlg::CDialDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("DialDialog"));
    setWindowTitle(QStringLiteral("ダイヤル"));
    setFixedSize(DialogSize(186, 46));

    auto* label = new QLabel(QStringLiteral("相手先の電話番号"), this);
    label->setGeometry(DialogRect(10, 10, 110, 10));
    m_NumberCombo = new QComboBox(this);
    m_NumberCombo->setObjectName(QStringLiteral("Control133"));
    m_NumberCombo->setEditable(true);
    // Otherwise Enter in the edit would add the typed text to the drop-down; the recent numbers
    // change only through OnOK.
    m_NumberCombo->setInsertPolicy(QComboBox::NoInsert);
    m_NumberCombo->setGeometry(DialogRect(10, 22, 110, 12));
    m_NumberCombo->lineEdit()->setValidator(new LinkTextValidator(
        LinkTextValidator::Command, kDialNumberMaxBytes, m_NumberCombo->lineEdit()));
    label->setBuddy(m_NumberCombo);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setGeometry(DialogRect(128, 8, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CDialDlg::OnOK);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setGeometry(DialogRect(128, 26, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CDialDlg::DoModal() {
    OnInitDialog();
    return exec();
}

bool CDialDlg::OnInitDialog() {
    CenterOverParent(this);
    for (const std::string& number : ReadDialList())
        if (!number.empty()) m_NumberCombo->addItem(FromSjis(number));
    m_NumberCombo->setCurrentIndex(0);
    return true;
}

void CDialDlg::OnOK() {
    // A recent number from a hand-edited file may hold what a typed one cannot.
    const std::string number = WithoutCommandBreaks(SjisOf(m_NumberCombo->currentText()));
    DialList list = ReadDialList();
    // The length is checked before any write, so a refused number leaves the settings as they were
    // and the dialog open for correction.
    if (!UpdateDialList(list, number)) {
        AppMessageBox(kMsgTooManyCharacters127);
        m_NumberCombo->setFocus();
        return;
    }
    // An empty number lands on top as an empty entry, which makes n 0: no key is written, and the
    // dialog still ends as accepted.
    const int n = DialListEntriesToWrite(list);
    for (int i = 0; i < n; ++i) plat::WriteProfileString(kCommSection, DialKey(i + 1), list[i]);
    m_Number = number;
    accept();
}
