/*
 * Asks for a new book's name and side. The validator checks the name while it is typed, the combo
 * writes its choice to m_Side at once, and m_Name is taken from the edit only after OK. Callers
 * should therefore read the results only when DoModal has returned 1.
 */
#include "app/dialogs/book_name_dlg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

#include "app/dialogs/book_dialog_layout.h"
#include "app/dialogs/center_over_parent.h"
#include "app/dialogs/dialog_units.h"
#include "book/book.h"
#include "platform/text_sjis.h"

namespace {

// Refuses every edit that leaves a name the slot cannot hold.
class SlotNameValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The text is checked as UTF-8. Invalid makes the line edit undo the keystroke or paste, so an
    // unfit name is stopped while editing and not at OK.
    State validate(QString& input, int& /*pos*/) const override {
        return SlotUserNameFits(input.toStdString()) ? Acceptable : Invalid;
    }
};

}  // namespace

CBookNameDlg::CBookNameDlg(QWidget* parent) : QDialog(parent, bookdlg::kFrameFlags) {
    setObjectName(QStringLiteral("BookNameDialog"));
    setWindowTitle(QStringLiteral("定跡の登録"));
    setFixedSize(DialogSize(183, 61));

    // Qt's tab order follows the order of creation: the edit, OK, Cancel, then the combo.
    m_NameEdit = new QLineEdit(this);
    m_NameEdit->setObjectName(QStringLiteral("Control%1").arg(kNameEditId));
    m_NameEdit->setGeometry(DialogRect(12, 21, 97, 13));
    m_NameEdit->setValidator(new SlotNameValidator(m_NameEdit));

    QPushButton* ok =
        bookdlg::MakeButton(this, QStringLiteral("OK"), DialogRect(124, 15, 50, 14), true);
    QPushButton* cancel =
        bookdlg::MakeButton(this, QStringLiteral("ｷｬﾝｾﾙ"), DialogRect(124, 32, 50, 14));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    bookdlg::MakeLabel(this, QStringLiteral("定跡名"), DialogRect(46, 10, 25, 8), true);
    m_SideCombo = bookdlg::MakeCombo(this, kSideComboId, DialogRect(12, 40, 97, 30));
    m_SideCombo->addItem(QStringLiteral("先手有利"));
    m_SideCombo->addItem(QStringLiteral("後手有利"));
    connect(m_SideCombo, &QComboBox::activated, this, [this] { OnSelchangeSide(); });
}

bool CBookNameDlg::OnInitDialog() {
    m_NameEdit->setText(m_Name);
    CenterOverParent(this);
    // A repeated showing starts again with the first side but keeps the last accepted name.
    // Setting the index from code does not emit `activated`, so m_Side has to be reset by hand.
    m_Side = 0;
    m_SideCombo->setCurrentIndex(0);
    m_NameEdit->setFocus();
    return true;
}

int CBookNameDlg::DoModal() {
    OnInitDialog();
    if (exec() != QDialog::Accepted) return 2;
    m_Name = m_NameEdit->text();
    return 1;
}

void CBookNameDlg::OnSelchangeSide() {
    m_Side = m_SideCombo->currentIndex();
}

// Converts m_Name and not the text in the edit, so it gives the last accepted name.
std::string CBookNameDlg::NameSjis() const {
    std::string sjis;
    plat::Utf8ToSjis(m_Name.toStdString(), &sjis);
    return sjis;
}
