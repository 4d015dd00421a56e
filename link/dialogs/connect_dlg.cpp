/*
 * Shows four buttons in a row and turns the one chosen into the dialog's result. Each button ends
 * the modal loop through done() with its control number, and DoModal hands that number to the
 * caller. No connection is made here.
 */
#include "link/dialogs/connect_dlg.h"

#include <QPushButton>

#include "app/dialogs/center_over_parent.h"
#include "app/dialogs/dialog_units.h"
#include "link/link_ui.h"

CConnectDlg::CConnectDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("ConnectDialog"));
    setWindowTitle(QStringLiteral("回線接続"));
    setFixedSize(DialogSize(176, 44));

    struct ButtonSpec {
        int id;
        const char* text;
        void (CConnectDlg::*handler)();
    };
    // A null handler marks the cancel button, which takes the other branch of the loop below.
    const ButtonSpec buttons[4] = {{kConnectDial, "ダイヤル", &CConnectDlg::OnDial},
                                   {kConnectWaitCall, "着信待機", &CConnectDlg::OnWaitCall},
                                   {kConnectCrossCable, "ｸﾛｽｹｰﾌﾞﾙ", &CConnectDlg::OnCrossCable},
                                   {kConnectCancel, "ｷｬﾝｾﾙ", nullptr}};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(buttons[i].text), this);
        b->setObjectName(QStringLiteral("Control%1").arg(buttons[i].id));
        // Buttons 37 wide in steps of 41 start at 8, 49, 90 and 131; the last ends at 168, which
        // leaves the same margin of 8 in the width of 176.
        b->setGeometry(DialogRect(8 + 41 * i, 15, 37, 14));
        if (buttons[i].handler) {
            connect(b, &QPushButton::clicked, this, buttons[i].handler);
        } else {
            // With the default and the focus here, Enter pressed right after opening cancels
            // instead of choosing a way to connect.
            b->setDefault(true);
            b->setFocus();
            connect(b, &QPushButton::clicked, this, [this] { done(kConnectCancel); });
        }
    }
}

int CConnectDlg::DoModal() {
    OnInitDialog();
    const int r = exec();
    // Esc and the close box end the dialog as Cancel does.
    return r == QDialog::Rejected ? kConnectCancel : r;
}

bool CConnectDlg::OnInitDialog() {
    CenterOverParent(this);
    return true;
}

void CConnectDlg::OnDial() {
    done(kConnectDial);
}
void CConnectDlg::OnWaitCall() {
    done(kConnectWaitCall);
}
void CConnectDlg::OnCrossCable() {
    done(kConnectCrossCable);
}
