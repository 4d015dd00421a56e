// The player dialog: who plays each side before a game starts, a person or the computer at
// level 1, 2 or 3. Each side also has a link-partner radio that is never shown: a side is the
// link partner only when it already was so as the dialog opened, and the dialog keeps the two
// sides from both being the partner by disabling the other side's link radio.
#pragma once
#include <QDialog>

class QButtonGroup;
class QRadioButton;

class CPlayersDlg : public QDialog {
public:
    explicit CPlayersDlg(QWidget* parent = nullptr);

    // Runs the dialog modally: QDialog::Accepted after OK (the choices then hold the player
    // types picked), QDialog::Rejected after Cancel.
    int DoModal();

    // The framework's data exchange: with `save` false the radios show the two choices (a
    // choice that names no player shows the person), with `save` true the choices take the
    // index of each side's selected radio (-1 for none).
    void DoDataExchange(bool save);
    // The data exchange into the radios, centred over the parent, and the link radio of a side
    // disabled while the other side is the link partner.
    bool OnInitDialog();

    void OnSenteLink();
    void OnGoteLink();
    void OnSenteLocalPlayer();
    void OnGoteLocalPlayer();

    // The radio of a side's choice: index 0 person, 1 to 3 the levels, 4 the link partner.
    QRadioButton* SenteRadio(int index) const;
    QRadioButton* GoteRadio(int index) const;

    QRadioButton* m_SenteLinkRadio = nullptr;
    QRadioButton* m_GoteLinkRadio = nullptr;
    int m_GoteChoice = -1;
    int m_SenteChoice = -1;

private:
    QButtonGroup* sente_ = nullptr;
    QButtonGroup* gote_ = nullptr;
};
