// The game's window as the command tests drive it: the driven game of game_fixture.h with the
// game's own pictures, toolbar and clips, and what these tests read off the window.
#pragma once
#include <QDir>
#include <QLabel>
#include <QString>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/app/game_fixture.h"
#include "tests/rules/fixtures.h"

namespace gameflow {

class GameWindow : public GameFlow {
protected:
    void SetUp() override {
        GameFlow::SetUp();
        fixtures::ClearResources();
        ASSERT_NE(StartGameWindow(), nullptr);
    }
    void TearDown() override {
        onPump = nullptr;
        GameFlow::TearDown();
    }

    uint8_t Pixel(int x, int y) const {
        return v->ScreenBits[size_t(PictureHeight - 1 - y) * PictureWidth + x];
    }
    // The lower left panel, where the piece box lies in board editing.
    std::vector<uint8_t> LeftPanel() const {
        std::vector<uint8_t> out;
        for (int y = 210; y < 410; ++y)
            for (int x = 6; x < 114; ++x) out.push_back(Pixel(x, y));
        return out;
    }
    // Where a picture for a person to look at goes: the build folder's screenshots/.
    static QString ShotPath(const char* name) {
        const char* build = std::getenv("SHOGI_BUILD_DIR");
        QDir dir(QString::fromLocal8Bit(build ? build : "."));
        dir.mkpath(QStringLiteral("screenshots"));
        return dir.filePath(QStringLiteral("screenshots/%1").arg(QString::fromLatin1(name)));
    }
    // Status line 0, 1 or 2 as shown.
    static std::string Status(int line) { return StatusLabel[line]->text().toStdString(); }
    // Sente's 7六歩 made and recorded: the record holds a move, gote is to move.
    void RecordSenteMove() {
        const Move m{rulestest::Sq(7, 7), kPawn, rulestest::Sq(7, 6), kEmpty};
        ApplyMove(&m);
        ASSERT_EQ(v->AppendRecordMove(&m), 1);
    }
};

}  // namespace gameflow
