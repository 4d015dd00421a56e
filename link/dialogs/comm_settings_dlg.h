// The link settings dialog "通信パラメータ設定": the port's speed, byte size, flow control,
// parity, stop bits and port, and the modem's initialisation string.
#pragma once
#include <QDialog>
#include <array>
#include <string>

class QComboBox;
class QLineEdit;

class CCommSettingsDlg : public QDialog {
public:
    explicit CCommSettingsDlg(QWidget* parent);

    // OnInitDialog, then the dialog modally; QDialog::Accepted on OK (the members then hold the
    // chosen lines and the string), QDialog::Rejected on Cancel.
    int DoModal();
    // Centred over the parent; each list shows the line of its member (the default's line for a
    // value outside the list), the edit the InitString setting.
    bool OnInitDialog();
    // save false: members into the controls; true: the controls into the members.
    void DoDataExchange(bool save);

    // The chosen line of each list, -1 after construction.
    int m_Speed = -1;
    int m_Bit = -1;
    int m_Xparam = -1;
    int m_Parity = -1;
    int m_Stopbit = -1;
    int m_Port = -1;
    // The initialisation string, Shift-JIS.
    std::string m_InitString;

    QComboBox* m_SpeedCombo = nullptr;    // 126
    QComboBox* m_BitCombo = nullptr;      // 127
    QComboBox* m_XparamCombo = nullptr;   // 128
    QComboBox* m_ParityCombo = nullptr;   // 129
    QComboBox* m_StopbitCombo = nullptr;  // 130
    QComboBox* m_PortCombo = nullptr;     // 131
    QLineEdit* m_InitEdit = nullptr;      // 150
};

// The settings as the dialog's members take and give them, in the order Speed, Bit, Xparam,
// Parity, Stopbit, Port: the key, its default line and the number of lines.
struct CommSettingKey {
    const char* key;
    int defaultLine;
    int lines;
};
extern const std::array<CommSettingKey, 6> kCommSettingKeys;
