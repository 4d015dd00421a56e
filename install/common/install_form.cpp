/*
 * Shows a run's progress and its questions in Qt windows. The run drives the form through the
 * InstallProgress calls: the maximum and the step belong before StepIt, which advances the bar by
 * that step, and ProcessEvents lets a waiting click reach CancelBtnClick. The click only sets
 * FCancel, so a cancel takes effect when the run next reads the flag. BoxInstallUi works apart
 * from the form: it turns each question into a platform message box and hands the answer back
 * unchanged.
 */
#include "install/common/install_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "platform/message_box.h"

TInstallForm* InstallForm = nullptr;

namespace {

// The view need not end in a NUL, so its length goes along with the pointer.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QLabel* MakeLabel(QWidget* parent, const char* text, int x, int y, bool red) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    if (red) l->setStyleSheet(QStringLiteral("color: red"));
    l->move(x, y);
    l->adjustSize();
    return l;
}

}  // namespace

TInstallForm::TInstallForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("InstallForm"));
    // A single border without the border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("インストール"));
    QFont font(QString::fromUtf8(kProportionalGothic));
    font.setPixelSize(12);
    setFont(font);
    setFixedSize(392, 173);

    Label2 = MakeLabel(this, "Command:", 8, 16, true);
    Label1 = MakeLabel(this, "Progress:", 8, 56, true);
    CmdNameLabel = new QLabel(QStringLiteral("Command Name"), this);
    CmdNameLabel->setObjectName(QStringLiteral("CmdNameLabel"));
    CmdNameLabel->setGeometry(16, 32, 360, 16);
    CmdProgressBar = new QProgressBar(this);
    CmdProgressBar->setObjectName(QStringLiteral("CmdProgressBar"));
    CmdProgressBar->setGeometry(16, 72, 360, 25);
    CmdProgressBar->setRange(0, 100);
    CmdProgressBar->setValue(0);
    CmdProgressBar->setTextVisible(false);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(147, 128, 89, 33);
    // Buttons in a QDialog are auto-default; without this the Enter key could press Cancel.
    CancelBtn->setAutoDefault(false);
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });

    // With no screen to measure, the form's position is left to the window system.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TInstallForm::CancelBtnClick() {
    FCancel = true;
}

void TInstallForm::SetCaption(std::string_view text) {
    setWindowTitle(Q(text));
}

void TInstallForm::SetAction(std::string_view text) {
    CmdNameLabel->setText(Q(text));
}

void TInstallForm::SetMaximum(int maximum) {
    // A negative maximum counts as 0. The minimum is 0 too, and Qt then draws a busy indicator
    // instead of a share done.
    CmdProgressBar->setMaximum(maximum > 0 ? maximum : 0);
}

void TInstallForm::SetPosition(int position) {
    CmdProgressBar->setValue(position);
}

void TInstallForm::SetStep(int step) {
    step_ = step;
}

void TInstallForm::StepIt() {
    int v = CmdProgressBar->value() + step_;
    // QProgressBar ignores a value above its maximum, so the sum is clamped: at 90 of 100 with a
    // step of 20 the bar goes to 100, where a plain 110 would leave it at 90.
    CmdProgressBar->setValue(v > CmdProgressBar->maximum() ? CmdProgressBar->maximum() : v);
    // repaint draws at once, so the bar moves even while the run keeps the event loop waiting.
    CmdProgressBar->repaint();
    repaint();
}

void TInstallForm::Show() {
    show();
    raise();
}

void TInstallForm::Hide() {
    hide();
}

void TInstallForm::ProcessEvents() {
    // Handlers run inside this call, so FCancel may have changed by the time it returns.
    QCoreApplication::processEvents();
}

void TInstallForm::closeEvent(QCloseEvent* event) {
    event->ignore();
}

int BoxInstallUi::Message(std::string_view text, std::string_view caption, UiButtons buttons) {
    plat::Buttons b = plat::Buttons::Ok;
    switch (buttons) {
        case UiButtons::Ok:
            b = plat::Buttons::Ok;
            break;
        case UiButtons::OkCancel:
            b = plat::Buttons::OkCancel;
            break;
        case UiButtons::YesNo:
            b = plat::Buttons::YesNo;
            break;
    }
    return plat::ShowMessageBox(owner_, text, caption, b);
}
