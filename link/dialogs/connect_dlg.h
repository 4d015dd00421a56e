// The connection dialog "回線接続": dial the partner, wait for the partner's call, or a direct
// cable. Its result is the control number of the button chosen (link/link_ui.h).
#pragma once
#include <QDialog>

class CConnectDlg : public QDialog {
public:
    explicit CConnectDlg(QWidget* parent);

    // kConnectDial, kConnectWaitCall, kConnectCrossCable, or kConnectCancel ("ｷｬﾝｾﾙ", Esc, the
    // close box).
    int DoModal();
    bool OnInitDialog();
    void OnDial();
    void OnWaitCall();
    void OnCrossCable();
};
