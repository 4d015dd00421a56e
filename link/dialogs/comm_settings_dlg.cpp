/*
 * Builds a fixed-size form of six drop-down lists and one edit, and carries their values to and
 * from the public members. The caller fills the members before DoModal, which loads the controls
 * and runs the dialog. Only OK copies the controls back, so after Cancel the members still hold
 * what the caller put in. The tables of keys, lists and members share one order and are matched by
 * index alone, so a change to one must be made in all of them. Nothing here writes the settings;
 * that is left to the caller.
 */
#include "link/dialogs/comm_settings_dlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/dialogs/center_over_parent.h"
#include "app/dialogs/dialog_units.h"
#include "link/core/link_texts.h"
#include "link/dialogs/typed_text.h"
#include "link/serial_port.h"
#include "platform/profile.h"

// The last number of an entry must equal the count of lines at the same index in kCombos, and the
// default must lie below it: Speed has 6 lines and its default 3 is "4800".
const std::array<CommSettingKey, 6> kCommSettingKeys = {{{"Speed", 3, 6},
                                                         {"Bit", 1, 2},
                                                         {"Xparam", 1, 2},
                                                         {"Parity", 0, 3},
                                                         {"Stopbit", 0, 2},
                                                         {"Port", 0, 4}}};

namespace {

struct ComboSpec {
    int id;
    const char* label;
    std::initializer_list<const char*> lines;
    // The label's corner in dialog units. The list goes 10 units lower and is 12 high, so rows 24
    // apart leave a gap of 2.
    int x, y;
};

const ComboSpec kCombos[6] = {
    {126, "通信速度", {"300", "1200", "2400", "4800", "9600", "19200"}, 10, 10},
    {127, "ビット長", {"7", "8"}, 10, 34},
    {128, "Ｘパラメータ", {"ON", "OFF"}, 10, 58},
    {129, "パリティ", {"なし", "偶数", "奇数"}, 112, 10},
    {130, "ストップビット", {"1", "2"}, 112, 34},
    {131, "ポート設定", {"COM1", "COM2", "COM3", "COM4"}, 112, 58},
};

}  // namespace

CCommSettingsDlg::CCommSettingsDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("CommSettingsDialog"));
    setWindowTitle(QStringLiteral("通信パラメータ設定"));
    setFixedSize(DialogSize(228, 132));

    // Addresses of the fields rather than their values, since the loop below creates the lists and
    // stores each one through its entry.
    QComboBox** combos[6] = {&m_SpeedCombo,  &m_BitCombo,     &m_XparamCombo,
                             &m_ParityCombo, &m_StopbitCombo, &m_PortCombo};
    for (int i = 0; i < 6; ++i) {
        const ComboSpec& c = kCombos[i];
        auto* label = new QLabel(QString::fromUtf8(c.label), this);
        label->setGeometry(DialogRect(c.x, c.y, 96, 10));
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("Control%1").arg(c.id));
        combo->setGeometry(DialogRect(c.x, c.y + 10, 96, 12));
        for (const char* line : c.lines) combo->addItem(QString::fromUtf8(line));
        label->setBuddy(combo);
        *combos[i] = combo;
    }

    auto* initLabel = new QLabel(QStringLiteral("モデム初期化文字列"), this);
    initLabel->setGeometry(DialogRect(10, 84, 200, 10));
    m_InitEdit = new QLineEdit(this);
    m_InitEdit->setObjectName(QStringLiteral("Control150"));
    m_InitEdit->setGeometry(DialogRect(10, 94, 198, 12));
    // The 0 sets no length limit. The edit is the validator's parent and deletes it.
    m_InitEdit->setValidator(new LinkTextValidator(LinkTextValidator::Command, 0, m_InitEdit));
    initLabel->setBuddy(m_InitEdit);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setGeometry(DialogRect(60, 114, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] {
        DoDataExchange(true);
        accept();
    });
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setGeometry(DialogRect(118, 114, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int CCommSettingsDlg::DoModal() {
    OnInitDialog();
    return exec();
}

bool CCommSettingsDlg::OnInitDialog() {
    DoDataExchange(false);
    CenterOverParent(this);
    // The stored setting replaces the text that DoDataExchange has just taken from m_InitString,
    // so a different string set by the caller is not shown.
    m_InitEdit->setText(
        FromSjis(plat::GetProfileString(kCommSection, "InitString", kDefaultInitString)));
    return true;
}

void CCommSettingsDlg::DoDataExchange(bool save) {
    int* values[6] = {&m_Speed, &m_Bit, &m_Xparam, &m_Parity, &m_Stopbit, &m_Port};
    QComboBox* combos[6] = {m_SpeedCombo,  m_BitCombo,     m_XparamCombo,
                            m_ParityCombo, m_StopbitCombo, m_PortCombo};
    for (int i = 0; i < 6; ++i) {
        if (save) {
            *values[i] = combos[i]->currentIndex();
        } else {
            // A value that no line has (a hand-edited file) shows the default's line, so OK
            // never writes it back.
            const int v = *values[i];
            // For Speed, with 6 lines, a value of 6 or -1 shows index 3, while 5 shows its own
            // line.
            combos[i]->setCurrentIndex(
                v >= 0 && v < kCommSettingKeys[i].lines ? v : kCommSettingKeys[i].defaultLine);
        }
    }
    if (save) {
        m_InitString = WithoutCommandBreaks(SjisOf(m_InitEdit->text()));
    } else {
        m_InitEdit->setText(FromSjis(m_InitString));
    }
}
