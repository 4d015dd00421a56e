/*
 * Lets the user pick a player type for each side, using a radio's position in its table as both
 * its button id and the choice value. DoModal puts the two choices into the radio groups, runs the
 * dialog and reads them back only after OK, so Cancel leaves the members unchanged. A click on one
 * side also enables or disables the link radio of the other side.
 */
#include "app/dialogs/players_dlg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "app/dialogs/center_over_parent.h"
#include "app/dialogs/dialog_units.h"

namespace {

// The id serves only to build the object name, such as "Control101"; the place is in dialog units.
struct RadioSpec {
    int id;
    const char* text;
    int x, y;
};

// Each side's radios in the order of their player types; the link partner's last.
constexpr RadioSpec kSenteRadios[5] = {{101, "ひと", 20, 25},
                                       {102, "ＣＰＵレベル１", 20, 40},
                                       {103, "ＣＰＵレベル２", 20, 55},
                                       {104, "ＣＰＵレベル３", 20, 70},
                                       {105, "通信", 20, 80}};
// The ids jump from 108 to 124, so a choice can't be computed from an id; the position in the
// table decides.
constexpr RadioSpec kGoteRadios[5] = {{106, "ひと", 113, 25},
                                      {107, "ＣＰＵレベル１", 113, 40},
                                      {108, "ＣＰＵレベル２", 113, 55},
                                      {124, "ＣＰＵレベル３", 113, 70},
                                      {125, "通信", 113, 80}};
// Also the highest valid choice in ShowChoice, so the link entry has to stay last in both tables.
constexpr int kLinkIndex = 4;

// Radio buttons with the same parent exclude each other by default. All ten belong to the dialog,
// so each side needs its own group; without it, choosing for one side would clear the other.
QButtonGroup* MakeSide(QDialog* dlg, const RadioSpec (&specs)[5]) {
    auto* group = new QButtonGroup(dlg);
    group->setExclusive(true);
    for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(specs[i].text), dlg);
        r->setObjectName(QStringLiteral("Control%1").arg(specs[i].id));
        r->setGeometry(DialogRect(specs[i].x, specs[i].y, 67, 10));
        group->addButton(r, i);
    }
    return group;
}

// The radio-group exchange into the controls: the radio of `choice` selected, every other one
// cleared. A choice that names no player type selects the person.
void ShowChoice(QButtonGroup* group, int choice) {
    // The initial member value -1 lands here and becomes 0; without the check, button() would
    // return null for it.
    if (choice < 0 || choice > kLinkIndex) choice = 0;
    group->button(choice)->setChecked(true);
}

}  // namespace

CPlayersDlg::CPlayersDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("PlayersDialog"));
    setWindowTitle(QStringLiteral("対局者を設定してください"));
    setFixedSize(DialogSize(273, 115));

    // The boxes are siblings of the radios, not their parents, so the radios are placed in dialog
    // coordinates. Being created first, the boxes lie beneath them.
    auto* senteBox = new QGroupBox(QStringLiteral("先手"), this);
    senteBox->setGeometry(DialogRect(12, 12, 82, 80));
    auto* goteBox = new QGroupBox(QStringLiteral("後手"), this);
    goteBox->setGeometry(DialogRect(105, 12, 82, 80));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setGeometry(DialogRect(207, 18, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setGeometry(DialogRect(207, 36, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    sente_ = MakeSide(this, kSenteRadios);
    gote_ = MakeSide(this, kGoteRadios);
    // The link radios exist but are never shown; the game start's record decides whether a
    // side is the link partner.
    for (QButtonGroup* g : {sente_, gote_}) {
        // A hidden, disabled radio can still be checked from code. A choice of 4 therefore shows
        // no visible selection, and comes back as 4 after OK unless the user picks another player
        // on that side.
        g->button(kLinkIndex)->setVisible(false);
        g->button(kLinkIndex)->setEnabled(false);
    }
    m_SenteLinkRadio = SenteRadio(kLinkIndex);
    m_GoteLinkRadio = GoteRadio(kLinkIndex);
    // idClicked fires for clicks but not for setChecked, which is why OnInitDialog has to set the
    // link radios' state itself.
    connect(sente_, &QButtonGroup::idClicked, this,
            [this](int i) { i == kLinkIndex ? OnSenteLink() : OnSenteLocalPlayer(); });
    connect(gote_, &QButtonGroup::idClicked, this,
            [this](int i) { i == kLinkIndex ? OnGoteLink() : OnGoteLocalPlayer(); });
    ok->setFocus();
}

QRadioButton* CPlayersDlg::SenteRadio(int index) const {
    // The cast holds because MakeSide adds nothing but radio buttons; an index outside 0 to 4
    // gives null.
    return static_cast<QRadioButton*>(sente_->button(index));
}

QRadioButton* CPlayersDlg::GoteRadio(int index) const {
    return static_cast<QRadioButton*>(gote_->button(index));
}

void CPlayersDlg::DoDataExchange(bool save) {
    m_SenteLinkRadio = SenteRadio(kLinkIndex);
    m_GoteLinkRadio = GoteRadio(kLinkIndex);
    if (save) {
        m_GoteChoice = gote_->checkedId();
        m_SenteChoice = sente_->checkedId();
    } else {
        ShowChoice(gote_, m_GoteChoice);
        ShowChoice(sente_, m_SenteChoice);
    }
}

bool CPlayersDlg::OnInitDialog() {
    DoDataExchange(false);
    CenterOverParent(this);
    // Tests the members, not the radios: with m_SenteChoice at 4, the other side's link radio is
    // disabled.
    if (m_SenteChoice == kLinkIndex) m_GoteLinkRadio->setEnabled(false);
    if (m_GoteChoice == kLinkIndex) m_SenteLinkRadio->setEnabled(false);
    return true;
}

int CPlayersDlg::DoModal() {
    OnInitDialog();
    const int result = exec();
    // The radios keep their state after the dialog closes, so they can still be read here.
    if (result == QDialog::Accepted) DoDataExchange(true);
    return result;
}

void CPlayersDlg::OnSenteLink() {
    m_GoteLinkRadio->setEnabled(false);
}

void CPlayersDlg::OnGoteLink() {
    m_SenteLinkRadio->setEnabled(false);
}

// Once this side is a person or a level, the link is free for the other side; its radio is enabled
// but stays hidden.
void CPlayersDlg::OnSenteLocalPlayer() {
    m_GoteLinkRadio->setEnabled(true);
}

void CPlayersDlg::OnGoteLocalPlayer() {
    m_SenteLinkRadio->setEnabled(true);
}
