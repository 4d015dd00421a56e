// One copy of the game under a script, for a link game between two processes: it opens a record
// that names the partner, starts the game with the player dialog's choices and the cable as the
// connection, answers every message box (OK, or No to a question) and logs its text, and once
// the game has ended writes the final record and closes like a user would.
//
//   link_game_driver <record.kif> <final.kif> <boxes.log>
//
// The Windows folder (WINDIR) holds dosdevices/com1; the working folder holds "JSK1.DAT".
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/app.h"
#include "app/command_ids.h"
#include "app/core/record_file.h"
#include "app/dialogs/players_dlg.h"
#include "app/dialogs/title_dlg.h"
#include "app/game_state.h"
#include "app/main_frame.h"
#include "link/link_play.h"
#include "link/link_ui.h"
#include "platform/atomic_file.h"
#include "platform/message_box.h"

namespace {

class LoggingAnswers : public plat::MessageBoxBackend {
public:
    explicit LoggingAnswers(const std::string& path) : log_(path) {}
    int Show(const plat::MessageBoxRequest& r) override {
        log_ << r.text << '\n' << std::flush;
        switch (r.buttons) {
            case plat::Buttons::YesNo:
            case plat::Buttons::YesNoCancel:
                return plat::kNo;
            default:
                return plat::kOk;
        }
    }

private:
    std::ofstream log_;
};

// The title pictures are clicked away and the player dialog is answered with OK.
void AnswerDialogs() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        if (auto* title = dynamic_cast<CTitleDlg*>(w)) {
            QTest::mouseClick(title, Qt::LeftButton);
        } else if (auto* players = dynamic_cast<CPlayersDlg*>(w)) {
            if (auto* ok = players->findChild<QPushButton*>("OkButton")) ok->click();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <record.kif> <final.kif> <boxes.log>\n", argv[0]);
        return 2;
    }
    const std::string record = argv[1], finalRecord = argv[2];
    InstallLinkPlay();
    SetConnectionAnswer([] { return kConnectCrossCable; });
    CSumrekaiApp app;
    int code = 0;
    {
        QApplication qt(argc, argv);
        LoggingAnswers boxes(argv[3]);
        plat::SetMessageBoxBackend(&boxes);

        QTimer dialogs;
        QObject::connect(&dialogs, &QTimer::timeout, AnswerDialogs);
        dialogs.start(5);

        int result = 1;
        QTimer script;
        QObject::connect(&script, &QTimer::timeout, [&] {
            CMainFrame* frame = app.MainFrame();
            if (!frame || !frame->isVisible() || QApplication::activeModalWidget()) return;
            script.stop();
            app.Sound = 0;
            if (!app.OpenDocumentFile(record)) {
                std::fprintf(stderr, "the record did not open\n");
                frame->close();
                return;
            }
            frame->OnCommand(ID_GAME_PLAYERS);
            const std::string bytes = EncodeRecordFile(CollectRecordFile(SentePlayer, GotePlayer));
            if (plat::WriteFileAtomically(finalRecord, bytes)) result = 0;
            frame->close();
        });
        script.start(20);

        code = app.Run();
        plat::SetMessageBoxBackend(nullptr);
        if (code == 0) code = result;
    }
    return code;
}
