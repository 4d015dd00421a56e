/*
 * Holds one slot-choosing dialog and three thin variants of it for deleting, registering and
 * editing books. The variants differ only in object name, caption, button text and the
 * `registeredOnly` flag, which goes straight to the model. Callers fill the slots before DoModal;
 * the model then decides which line is shown at the start and after each pick.
 */
#include "app/dialogs/book_slot_dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "app/dialogs/book_dialog_layout.h"
#include "app/dialogs/center_over_parent.h"
#include "app/dialogs/dialog_units.h"

// The three texts are read as UTF-8, so a new variant has to pass its strings in that encoding.
CBookSlotDlg::CBookSlotDlg(QWidget* parent, const char* objectName, const char* caption,
                           const char* okText, bool registeredOnly)
    : QDialog(parent, bookdlg::kFrameFlags), model_(registeredOnly) {
    setObjectName(QString::fromUtf8(objectName));
    setWindowTitle(QString::fromUtf8(caption));
    setFixedSize(DialogSize(183, 57));

    m_OkButton =
        bookdlg::MakeButton(this, QString::fromUtf8(okText), DialogRect(124, 12, 50, 14), true);
    QPushButton* cancel =
        bookdlg::MakeButton(this, QStringLiteral("ｷｬﾝｾﾙ"), DialogRect(124, 29, 50, 14));
    connect(m_OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_SlotCombo = bookdlg::MakeCombo(this, kSlotComboId, DialogRect(12, 25, 93, 100));
    bookdlg::MakeLabel(this, QStringLiteral("定跡名"), DialogRect(46, 14, 25, 8), true);
    connect(m_SlotCombo, &QComboBox::activated, this, [this] { OnSelchangeSlot(); });
}

void CBookSlotDlg::SetSlot(std::string_view displayName, int n, int kind) {
    model_.slots.SetSlot(displayName, n, kind);
}

bool CBookSlotDlg::OnInitDialog() {
    CenterOverParent(this);
    // The model is initialised after the slots were set and before ShownLine is asked for the
    // starting line.
    model_.Init();
    m_SlotCombo->clear();
    for (int n = 0; n < kBookDialogSlots; ++n)
        m_SlotCombo->addItem(bookdlg::Text(model_.slots.Line(n)));
    m_SlotCombo->setCurrentIndex(model_.ShownLine());
    return true;
}

int CBookSlotDlg::DoModal() {
    OnInitDialog();
    return exec() == QDialog::Accepted ? 1 : 2;
}

void CBookSlotDlg::OnSelchangeSlot() {
    // The model has the last word on the pick, so the combo is set to the line it returns. Focus
    // then moves to the OK button, ready for confirming.
    m_SlotCombo->setCurrentIndex(model_.Select(m_SlotCombo->currentIndex()));
    m_OkButton->setFocus();
}

// The one variant that passes true for `registeredOnly`; registering and editing pass false.
CBookDeleteDlg::CBookDeleteDlg(QWidget* parent)
    : CBookSlotDlg(parent, "BookDeleteDialog", "定跡の消去", "消去", true) {}

CBookRegisterDlg::CBookRegisterDlg(QWidget* parent)
    : CBookSlotDlg(parent, "BookRegisterDialog", "定跡の登録", "OK", false) {}

CBookEditDlg::CBookEditDlg(QWidget* parent)
    : CBookSlotDlg(parent, "BookEditDialog", "定跡の編集", "OK", false) {}
