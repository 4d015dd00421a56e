// The progress form that setup and the uninstall program share, and the message boxes of both
// programs over the platform's boxes.
#pragma once
#include <QDialog>

#include "install/common/install_progress.h"
#include "install/common/install_ui.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TInstallForm : public QDialog, public InstallProgress {
public:
    explicit TInstallForm(QWidget* parent = nullptr);

    void SetCaption(std::string_view text) override;
    void SetAction(std::string_view text) override;
    void SetMaximum(int maximum) override;
    void SetPosition(int position) override;
    void SetStep(int step) override;
    void StepIt() override;
    void Show() override;
    void Hide() override;
    void ProcessEvents() override;

    void CancelBtnClick();

    QLabel* Label2;
    QLabel* Label1;
    QLabel* CmdNameLabel;
    QProgressBar* CmdProgressBar;
    QPushButton* CancelBtn;

protected:
    // The window manager's close goes nowhere: a run ends by its end or by Cancel.
    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    int step_ = 1;
};

// The program's one progress form, made by the program block after its main form.
extern TInstallForm* InstallForm;

// The Japanese Gothic faces of the forms, proportional and fixed-width.
inline constexpr char kProportionalGothic[] = "IPAPGothic";
inline constexpr char kFixedGothic[] = "IPAGothic";

// Questions and messages in modal boxes owned by `owner` (or the active window).
class BoxInstallUi : public InstallUi {
public:
    explicit BoxInstallUi(QWidget* owner = nullptr) : owner_(owner) {}
    void SetOwner(QWidget* owner) { owner_ = owner; }
    int Message(std::string_view text, std::string_view caption, UiButtons buttons) override;

private:
    QWidget* owner_;
};
