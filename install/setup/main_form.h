// Setup's main window: the install folder with the needed and the free space, browse, install and
// exit; and the program block.
#pragma once
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "install/common/install_fs.h"
#include "install/common/install_progress.h"
#include "install/common/install_ui.h"
#include "install/setup/install_engine.h"
#include "platform/registry.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace setup {

inline constexpr char kSetupTitle[] = "Brisora 「将棋」 インストール";

// What the window works on. Paths are Shift-JIS.
struct SetupEnv {
    InstallFileSystem& fs;
    plat::RegistryStore& registry;
    InstallUi& ui;
    InstallProgress& progress;
    InstallPlaces places;
    std::string setupDir;  // the folder of the setup program
};

// Asks for a folder: the owner, the dialog's title and the folder it opens at (UTF-8); the
// chosen folder (UTF-8) or nothing. Tests replace it; null restores the folder dialog.
using FolderChooser =
    std::function<std::optional<std::string>(QWidget*, const std::string&, const std::string&)>;
void SetFolderChooser(FolderChooser chooser);

// The folder that holds the Windows folder, with "/Program Files/将棋" (Shift-JIS).
std::string DefaultInstallFolder(const std::string& winDir);
// A byte count as "%12.0n Bytes": thousands separated by commas, no decimals, right-aligned in
// 12 characters; -1 (not available) reads as 0.
std::string FormatBytes(long double bytes);
// An install folder the log can hold: absolute, no control character or '|', every character
// with a Shift-JIS form. *sjis receives that form.
bool ValidInstallFolder(const std::string& utf8, std::string* sjis);

class TMainForm : public QWidget {
public:
    // Shows the start-up picture's 3 seconds, reads the script and sets the folder and sizes.
    explicit TMainForm(const SetupEnv& env);
    ~TMainForm() override;

    void FormCreate();
    void Timer1Timer();
    void ExitBtnClick();
    bool FormCloseQuery();
    void Button1Click();
    void Button2Click();
    void FormDestroy();
    void Edit1Change();
    void ShowSizes();

    // Whether the script was read: without it only the exit button works.
    bool ScriptReady() const { return FInstaller != nullptr; }

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Edit1;
    QPushButton* Button1;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QPushButton* Button2;
    QPushButton* ExitBtn;
    int Timer1 = 0;

    bool FSplashWait = false;
    std::unique_ptr<TInstallClass> FInstaller;
    long double FFreeBytes = -1;
    long double FNeededBytes = -1;
    long double FTotalBytes = -1;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int Message(const char* text, UiButtons buttons = UiButtons::Ok);
    void ScriptFailed(const std::string& message);
    // Measures the folder in the edit box into the two sizes.
    void MeasureEdit();
    void PutDefaultFolder();

    SetupEnv env_;
    InstallHost host_;
    bool inChange_ = false;
    bool installing_ = false;
    bool shown_ = false;
};

// The program block: start-up picture, main window and progress form, message loop.
int SetupMain(int argc, char** argv);

}  // namespace setup
