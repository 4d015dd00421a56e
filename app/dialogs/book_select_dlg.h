// The book choice dialog (template 104, "定跡の選択"): one combo per side, each offering "お  ま か
// せ" (the program chooses) and the ten slots; a side's combo takes only a book of that side.
#pragma once
#include <QDialog>
#include <string_view>

#include "app/core/book_dialogs.h"

class QComboBox;
class QPushButton;

class CBookSelectDlg : public QDialog {
public:
    static constexpr int kTemplateId = 104;
    static constexpr int kSenteComboId = 120, kGoteComboId = 121;

    explicit CBookSelectDlg(QWidget* parent = nullptr);

    // Slot n's display name (Shift-JIS) and kind (-1 unregistered, 0 sente, 1 gote book).
    void SetSlot(std::string_view displayName, int n, int kind);
    // The choices shown at the start: slot numbers, -1 for "お  ま  か  せ".
    void SetSelection(int sente, int gote);
    // 1 after "設定" (the choices then hold the user's), 2 after Cancel.
    int DoModal();
    bool OnInitDialog();
    void OnSelchangeSente();
    void OnSelchangeGote();

    int SenteChoice() const { return model_.senteChoice; }
    int GoteChoice() const { return model_.goteChoice; }

    QPushButton* m_OkButton = nullptr;
    QComboBox* m_SenteCombo = nullptr;
    QComboBox* m_GoteCombo = nullptr;

private:
    BookSelectModel model_;
};
