/*
 * Carries the uninstall program from its command line to its exit code. UninstallMain builds the
 * services the engine works on, then a form that opens the log in its constructor and queues one
 * idle call. That call runs the engine, reports the outcome and ends the event loop. The form is
 * destroyed before the program's own scheduled deletion is attempted.
 */
#include "install/uninstall/main_form.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTimer>
#include <cstdlib>

#include "install/common/install_error.h"
#include "install/common/install_form.h"
#include "install/common/install_places.h"
#include "install/common/posix_fs.h"
#include "install/common/text_paths.h"
#include "platform/registry.h"
#include "platform/text_sjis.h"

namespace vosclean {

TMainForm::TMainForm(const UninstallHost& host, const QStringList& arguments,
                     std::function<void()> end)
    : QWidget(nullptr), host_(host), end_(std::move(end)) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("MainForm"));
    ProductsName = new QLabel(QStringLiteral("Vostrane Co.,LTD."), this);
    ProductsName->setObjectName(QStringLiteral("ProductsName"));
    FormCreate(arguments);
}

TMainForm::~TMainForm() {
    FormDestroy();
}

void TMainForm::End() {
    // Set before the callback, so the state is already right for whatever the callback does.
    ended_ = true;
    if (end_) end_();
}

void TMainForm::FormCreate(const QStringList& arguments) {
    // The log's path is the rest of the command line; a path with blanks arrives in pieces. A
    // relative path names a log in the current folder: its entries are checked against the
    // log's folder, so that folder must be known in full.
    std::string line = TrimLeftQuotes(arguments.join(QLatin1Char(' ')).toStdString());
    if (!line.empty() && line[0] != '/')
        line = QDir::current().absoluteFilePath(QString::fromStdString(line)).toStdString();
    std::string sjis;
    // The engine takes paths in Shift-JIS, so a path that cannot be converted ends the program
    // just as a missing file does.
    if (!plat::Utf8ToSjis(line, &sjis) || sjis.empty() ||
        host_.fs.TargetKindOf(sjis) != FsKind::File) {
        End();
        return;
    }
    FLogFile = sjis;
    try {
        FUninstaller = std::make_unique<TUninstallClass>(host_, FLogFile);
    } catch (const InstallError& e) {
        host_.ui.Message(e.what(), kUninstallTitle, UiButtons::Ok);
        End();
        return;
    }
    // Any other file passed as a log is left alone, without a word.
    if (!FUninstaller->IsInstallLog()) {
        FUninstaller.reset();
        End();
        return;
    }
    idleHooked_ = true;
    // The zero timer fires from the event loop, after construction is complete and exec() has
    // started, so the quit at the end of the removal takes effect.
    QTimer::singleShot(0, this, [this] { AppIdle(); });
}

void TMainForm::FormDestroy() {
    FUninstaller.reset();
}

void TMainForm::AppIdle() {
    // Unhooked before the removal starts: whatever happens in it, it runs once.
    if (!idleHooked_) return;
    idleHooked_ = false;
    FUninstaller->FShowProgress = true;
    FUninstaller->FAborted = false;
    try {
        bool done = FUninstaller->Execute();
        host_.ui.Message(done ? "アンインストールが完了しました" : "アンインストールを中断しました",
                         "Uninstall Program", UiButtons::Ok);
    } catch (const InstallError& e) {
        // The error ends here as a message, and the program still goes on to End().
        host_.ui.Message(e.what(), kUninstallTitle, UiButtons::Ok);
    }
    End();
}

namespace {

// Converts a path for the engine, and throws instead of carrying on with a damaged name.
std::string Sjis(const std::string& utf8) {
    std::string out;
    if (!plat::Utf8ToSjis(utf8, &out))
        throw InstallError("The folder " + utf8 + " cannot be named in Shift-JIS.");
    return out;
}

}  // namespace

int UninstallMain(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallUnitInitialization();
    // Message boxes and the progress window close while work is still pending, and closing the
    // last one must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);
    BoxInstallUi ui;
    int rc = 0;
    try {
        PosixFileSystem fs;
        InstallPlaces places = SystemInstallPlaces();
        const char* home = std::getenv("HOME");
        std::string own = Sjis(QCoreApplication::applicationFilePath().toStdString());
        plat::FileRegistryStore registry(plat::RegistryFilePath());
        TInstallForm progress;
        InstallForm = &progress;
        // The host refers to fs, registry, ui and progress, so these locals have to outlive the
        // form that keeps a copy of it.
        UninstallHost host{fs,
                           registry,
                           ui,
                           progress,
                           places.winDir,
                           places.applicationsDir,
                           home && *home ? Sjis(QDir::cleanPath(home).toStdString()) : "",
                           own};
        QStringList args = QCoreApplication::arguments();
        args.removeFirst();
        {
            // A form that ends inside its constructor calls quit() before exec() runs, where it
            // has no effect. Ended() is therefore tested, or the loop would start with nothing
            // left to stop it.
            TMainForm main(host, args, [] { QCoreApplication::quit(); });
            if (!main.Ended()) rc = app.exec();
        }
        InstallForm = nullptr;
        RunOwnScheduledDeletion(fs, places.winDir, own);
    } catch (const InstallError& e) {
        ui.Message(e.what(), kUninstallTitle, UiButtons::Ok);
        // Only errors outside the removal arrive here, since AppIdle reports its own and leaves
        // the exit code to the event loop.
        rc = 1;
    }
    InstallUnitFinalization();
    return rc;
}

}  // namespace vosclean
