// Shared fixtures of the application's tests: picture, toolbar, title and voice resources made in
// memory (plat::OverrideResource), a private settings file per test, and starting and stopping
// the application object the way the program does.
#pragma once
#include <QByteArray>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/app.h"
#include "tests/support/gui_test_support.h"

namespace fixtures {

// The wood texture of the fixture background: source pixel (x, row) has 1 + (x + row) % 14.
int WoodNibble(int x, int sourceRow);

QByteArray Sprites();     // bindata 100
QByteArray Background();  // bindata 103
QByteArray Glyphs();      // bindata 104
QByteArray Toolbar();     // BMP 2: 396 x 12, image i filled with colour index i + 1
// An 8-bit 376 x 300 bitmap file image whose pixels are all `index` and whose palette entry k
// is (k, 255 - k, seed).
QByteArray TitlePicture(uint8_t index, uint8_t seed);
// A WAVE image of 8-bit mono 11025 Hz samples.
QByteArray Wave(size_t samples, uint8_t value);

// Installs every resource the view, the frame and the title dialog need (and voice 61).
void InstallResources();
// Removes all resource overrides.
void ClearResources();

// An empty opening book, as "JSK1.DAT" in a fresh folder; returns the folder.
std::string MakeBookFolder();

// The record file of the even game's start without a move (sente a person, gote the computer).
std::string EvenGameRecordFile();

// A fresh settings file for one test; returns its path.
std::string UseFreshProfile();
// Writes `text` as the settings file's whole content.
void WriteProfile(const std::string& text);
std::string ReadProfile();

// Closes the title dialog with two clicks as soon as it shows; `whileShown` runs first.
void CloseTitleWhenShown(std::function<void()> whileShown = {});

// Answers the next modal dialogs that show, one act each in order (the file prompts, the
// comment dialog, ...). An act runs inside the dialog's own loop and must close it.
void AnswerModals(std::vector<std::function<void(QWidget*)>> acts);

// Base of tests that start the whole application: a fresh profile, the resources, a working
// folder with an empty book, and an application object that is shut down like the program's
// (ExitInstance, then destruction).
class AppTest : public testenv::GuiTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Makes the application object and runs its start-up (the title closed by two clicks).
    CSumrekaiApp& Start();
    // ExitInstance and the destruction, which writes "OPTION".
    void Stop();

    std::unique_ptr<CSumrekaiApp> app;
    std::string profile;
    std::string bookFolder;
    std::string oldFolder;
};

}  // namespace fixtures
