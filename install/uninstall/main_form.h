// The uninstall program's main form, never shown: it reads the log named on the command line
// when it is made, runs the removal once when the program first goes idle, and ends the program.
#pragma once
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "install/uninstall/uninstall_engine.h"

class QLabel;

namespace vosclean {

inline constexpr char kUninstallTitle[] = "Vostrane Uninstall Program";

class TMainForm : public QWidget {
public:
    // `arguments` are the program's arguments after its own path; `end` ends the program.
    TMainForm(const UninstallHost& host, const QStringList& arguments, std::function<void()> end);
    ~TMainForm() override;

    void FormCreate(const QStringList& arguments);
    void FormDestroy();
    void AppIdle();

    // True when the form found nothing to do and ended the program at once.
    bool Ended() const { return ended_; }
    bool IdleHooked() const { return idleHooked_; }

    QLabel* ProductsName;
    std::string FLogFile;
    std::unique_ptr<TUninstallClass> FUninstaller;

private:
    void End();

    UninstallHost host_;
    std::function<void()> end_;
    bool idleHooked_ = false;
    bool ended_ = false;
};

// The program block: the hidden main form, the progress form, the message loop, and at the end
// the deletion the program scheduled for itself.
int UninstallMain(int argc, char** argv);

}  // namespace vosclean
