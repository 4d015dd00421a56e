/*
 * Lets the user pick a book for each side, with the combos as a view of model_. Slots and
 * selection must be set before DoModal, because OnInitDialog turns them into the combo lines. Each
 * pick goes through the model, which answers with the line to show, and the choices are read back
 * from the model afterwards.
 */
#include "app/dialogs/book_select_dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "app/dialogs/book_dialog_layout.h"
#include "app/dialogs/center_over_parent.h"
#include "app/dialogs/dialog_units.h"

CBookSelectDlg::CBookSelectDlg(QWidget* parent) : QDialog(parent, bookdlg::kFrameFlags) {
    setObjectName(QStringLiteral("BookSelectDialog"));
    setWindowTitle(QStringLiteral("定跡の選択"));
    setFixedSize(DialogSize(189, 66));

    m_OkButton =
        bookdlg::MakeButton(this, QStringLiteral("設定"), DialogRect(127, 17, 50, 14), true);
    QPushButton* cancel =
        bookdlg::MakeButton(this, QStringLiteral("ｷｬﾝｾﾙ"), DialogRect(127, 34, 50, 14));
    connect(m_OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    bookdlg::MakeLabel(this, QStringLiteral("先手の定跡"), DialogRect(38, 6, 41, 8), false);
    m_SenteCombo = bookdlg::MakeCombo(this, kSenteComboId, DialogRect(12, 17, 93, 100));
    bookdlg::MakeLabel(this, QStringLiteral("後手の定跡"), DialogRect(38, 36, 41, 8), false);
    m_GoteCombo = bookdlg::MakeCombo(this, kGoteComboId, DialogRect(12, 47, 93, 100));
    connect(m_SenteCombo, &QComboBox::activated, this, [this] { OnSelchangeSente(); });
    connect(m_GoteCombo, &QComboBox::activated, this, [this] { OnSelchangeGote(); });
}

void CBookSelectDlg::SetSlot(std::string_view displayName, int n, int kind) {
    model_.slots.SetSlot(displayName, n, kind);
}

void CBookSelectDlg::SetSelection(int sente, int gote) {
    model_.SetSelection(sente, gote);
}

bool CBookSelectDlg::OnInitDialog() {
    CenterOverParent(this);
    // Clearing first keeps a second showing from doubling the lines. Both combos list the same
    // lines; whether a book suits the side is settled only when it is picked.
    for (QComboBox* combo : {m_SenteCombo, m_GoteCombo}) {
        combo->clear();
        for (int line = 0; line < BookSelectModel::kLines; ++line)
            combo->addItem(bookdlg::Text(model_.Line(line)));
    }
    // The model keeps slot numbers with -1 for the program's choice, so LineOf has to translate
    // them into combo lines.
    m_SenteCombo->setCurrentIndex(BookSelectModel::LineOf(model_.senteChoice));
    m_GoteCombo->setCurrentIndex(BookSelectModel::LineOf(model_.goteChoice));
    return true;
}

// Neither button copies or restores the choices, so they count as the user's answer only when this
// returns 1.
int CBookSelectDlg::DoModal() {
    OnInitDialog();
    return exec() == QDialog::Accepted ? 1 : 2;
}

// The combo already shows the picked line, and the model's answer overrides it where the two
// differ. The slot hangs on `activated`, which setCurrentIndex does not emit, so this correction
// does not call it again.
void CBookSelectDlg::OnSelchangeSente() {
    m_SenteCombo->setCurrentIndex(model_.SelectSente(m_SenteCombo->currentIndex()));
    m_OkButton->setFocus();
}

void CBookSelectDlg::OnSelchangeGote() {
    m_GoteCombo->setCurrentIndex(model_.SelectGote(m_GoteCombo->currentIndex()));
    m_OkButton->setFocus();
}
