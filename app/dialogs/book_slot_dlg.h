// The slot dialogs of the book commands: the slot to delete (template 107, "定跡の消去"), to
// register into (112, "定跡の登録") and to edit (121, "定跡の編集"). Each shows the ten slots in
// one combo under "定跡名"; the delete dialog takes only a registered slot.
#pragma once
#include <QDialog>
#include <string_view>

#include "app/core/book_dialogs.h"

class QComboBox;
class QPushButton;

class CBookSlotDlg : public QDialog {
public:
    static constexpr int kSlotComboId = 123;

    // Slot n's display name (Shift-JIS) and kind (-1 unregistered, 0 sente, 1 gote book).
    void SetSlot(std::string_view displayName, int n, int kind);
    // 1 after OK (Choice then holds the slot chosen, -1 for none), 2 after Cancel.
    int DoModal();
    bool OnInitDialog();
    void OnSelchangeSlot();

    int Choice() const { return model_.choice; }

    QPushButton* m_OkButton = nullptr;
    QComboBox* m_SlotCombo = nullptr;

protected:
    CBookSlotDlg(QWidget* parent, const char* objectName, const char* caption, const char* okText,
                 bool registeredOnly);

private:
    BookSlotPickModel model_;
};

class CBookDeleteDlg : public CBookSlotDlg {
public:
    static constexpr int kTemplateId = 107;
    explicit CBookDeleteDlg(QWidget* parent = nullptr);
};

class CBookRegisterDlg : public CBookSlotDlg {
public:
    static constexpr int kTemplateId = 112;
    explicit CBookRegisterDlg(QWidget* parent = nullptr);
};

class CBookEditDlg : public CBookSlotDlg {
public:
    static constexpr int kTemplateId = 121;
    explicit CBookEditDlg(QWidget* parent = nullptr);
};
