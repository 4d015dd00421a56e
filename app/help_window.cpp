#include "app/help_window.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

namespace {

QPointer<QTextBrowser> g_help;

}  // namespace

QTextBrowser* HelpWindow() {
    return g_help;
}

bool ShowHelpContents(const std::string& helpFile, QWidget* owner) {
    if (helpFile.empty()) return false;
    QFile file(QFile::decodeName(helpFile.c_str()));
    if (!file.open(QIODevice::ReadOnly)) return false;
    QByteArray html = file.readAll();
    if (html.isEmpty()) return false;
    if (!g_help) {
        // A window of its own, like the help engine's: it stays open beside the game.
        g_help = new QTextBrowser(owner);
        g_help->setWindowFlags(Qt::Window);
        g_help->setAttribute(Qt::WA_DeleteOnClose);
        g_help->setObjectName(QStringLiteral("HelpWindow"));
        g_help->setOpenLinks(true);
        g_help->setOpenExternalLinks(false);
        g_help->resize(640, 560);
    }
    // Opened at its contents, the top of the document.
    g_help->setSource(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));
    g_help->setWindowTitle(g_help->documentTitle().isEmpty() ? QStringLiteral("将棋 ヘルプ")
                                                             : g_help->documentTitle());
    g_help->moveCursor(QTextCursor::Start);
    g_help->show();
    g_help->raise();
    g_help->activateWindow();
    return true;
}
