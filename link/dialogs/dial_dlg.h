// The dial dialog "ダイヤル": the partner's telephone number, typed or chosen among the ten
// recent numbers ("DialList1" to "DialList10" of "COMM", newest first).
#pragma once
#include <QDialog>
#include <string>

class QComboBox;

class CDialDlg : public QDialog {
public:
    explicit CDialDlg(QWidget* parent);

    // QDialog::Accepted with the number in m_Number, or QDialog::Rejected.
    int DoModal();
    // Centred over the parent; the recent numbers as the list's lines, line 0 selected.
    bool OnInitDialog();
    // A number of at most 127 Shift-JIS bytes goes to the top of the recent numbers and ends the
    // dialog; a longer one is refused with the framework's message and nothing is stored.
    void OnOK();

    QComboBox* m_NumberCombo = nullptr;  // 133
    std::string m_Number;                // Shift-JIS
};
