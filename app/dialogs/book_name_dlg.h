// The new book's dialog (template 113, "定跡の登録"): the user's name of the book in edit 132 and
// its side in combo 133, "先手有利" (a sente book) or "後手有利" (a gote book). The name takes at
// most 12 Shift-JIS bytes: a character that would go past them, or that has no Shift-JIS form,
// is not taken.
#pragma once
#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;

class CBookNameDlg : public QDialog {
public:
    static constexpr int kTemplateId = 113;
    static constexpr int kNameEditId = 132, kSideComboId = 133;

    explicit CBookNameDlg(QWidget* parent = nullptr);

    // 1 after OK (the name and the side then hold the user's), 2 after Cancel.
    int DoModal();
    bool OnInitDialog();
    void OnSelchangeSide();

    // The name in Shift-JIS.
    std::string NameSjis() const;

    QComboBox* m_SideCombo = nullptr;
    QLineEdit* m_NameEdit = nullptr;
    QString m_Name;  // empty at construction
    int m_Side = 0;  // 0 "先手有利", 1 "後手有利"
};
