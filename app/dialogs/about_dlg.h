// The about box: "将棋のバージョン情報".
#pragma once
#include <QDialog>

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent);

    int DoModal();
    // The base initialisation, then centred over the parent.
    void OnInitDialog();
};
