/*
 * Builds a small modal box of fixed size from a three-column grid: the icon, four lines of text
 * and the OK button. The constructor makes the widgets children of the dialog, so Qt deletes them
 * together with it. DoModal positions the window just before showing it and returns once it is
 * closed.
 */
#include "app/dialogs/about_dlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "app/dialogs/center_over_parent.h"
#include "app/resource_ids.h"
#include "platform/resources.h"

namespace {

// The template is 189 x 55 dialog units in a font whose dialog unit is 2 x 2 pixels.
constexpr int kWidth = 189 * 2;
constexpr int kHeight = 55 * 2;

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(QStringLiteral("将棋のバージョン情報"));
    setFixedSize(kWidth, kHeight);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(14, 10, 14, 10);
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(0);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    if (auto bytes = plat::LoadResource(kResIcon, res::kProgramIcon)) {
        QPixmap pm;
        if (pm.loadFromData(*bytes))
            icon->setPixmap(pm.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    // The size is set whether or not an image was loaded, so a missing or unreadable icon leaves a
    // blank square and the text keeps its place.
    icon->setFixedSize(32, 32);
    grid->addWidget(icon, 0, 0, 4, 1, Qt::AlignTop);

    const char* lines[] = {"Brisora", "将棋", "Version 1.0.1", "Copyright (C) Vostrane"};
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(QString::fromUtf8(lines[i]), this);
        l->setObjectName(QStringLiteral("AboutLine%1").arg(i + 1));
        grid->addWidget(l, i, 1);
    }
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(ok, 0, 2, 2, 1, Qt::AlignTop);
    // Spare width goes to the text column, which holds the button at the right edge.
    grid->setColumnStretch(1, 1);
}

// Gives QDialog::Accepted after OK and QDialog::Rejected when the box is closed another way.
int CAboutDlg::DoModal() {
    OnInitDialog();
    return exec();
}

void CAboutDlg::OnInitDialog() {
    CenterOverParent(this);
}
