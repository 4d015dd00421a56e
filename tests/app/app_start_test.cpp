// Start-up order, the settings read at start, "OPTION" written at exit, the serial-port block,
// the recent-file list and opening record files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <QApplication>
#include <QTimer>

#include <climits>
#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "app/dialogs/title_dlg.h"
#include "app/doc_template.h"
#include "app/document.h"
#include "app/game_state.h"
#include "app/main_frame.h"
#include "app/view.h"
#include "platform/profile.h"
#include "platform/text_sjis.h"
#include "tests/app/app_fixtures.h"
#include "tests/support/test_env.h"

namespace {

using fixtures::AppTest;

// Loads the file from disk on each call, so it shows what has been written, not the application's
// variables. A missing key gives an empty optional, which compares unequal to any expected text.
std::optional<std::string> Value(const std::string& section, const std::string& key) {
    plat::IniFile ini;
    EXPECT_TRUE(ini.Load(plat::ProfilePath()));
    return ini.Get(section, key);
}

// The settings file holds these two key names in Shift JIS, so they are converted before they are
// written or looked up.
const std::string kSenteKey = plat::Sjis("秒読み先手");
const std::string kGoteKey = plat::Sjis("秒読み後手");

class StartUp : public AppTest {};

// Does the work of Start by hand, because the checks have to run in the middle of InitInstance,
// while the title is up. The application is still kept in the fixture's member, so TearDown shuts
// it down.
TEST_F(StartUp, TitlePicturesComeFirstThenSettingsTemplateAndDocument) {
    // Both values differ from the state of a new application (HandSpeed 0, no recent files), so
    // the checks during the title can tell whether the file has been read.
    fixtures::WriteProfile("[OPTION]\nHandSpeed=5\n[Recent File List]\nFile1=/tmp/a.kif\n");
    app = std::make_unique<CSumrekaiApp>();
    bool sawTitle = false;
    fixtures::CloseTitleWhenShown([&] {
        sawTitle = true;
        // Nothing after the title pictures has happened yet.
        EXPECT_EQ(app->HandSpeed, 0);
        EXPECT_TRUE(app->RecentFiles().empty());
        EXPECT_EQ(app->DocTemplate(), nullptr);
        EXPECT_EQ(app->MainFrame(), nullptr);
    });
    app->InitInstance();
    // Without this the test could pass although the checks in the callback had never run.
    EXPECT_TRUE(sawTitle);
    EXPECT_EQ(app->HandSpeed, 5);
    ASSERT_EQ(app->RecentFiles().size(), 1u);
    // These stop the test on null, since the lines below go through the pointers.
    ASSERT_NE(app->DocTemplate(), nullptr);
    ASSERT_NE(app->MainFrame(), nullptr);
    ASSERT_NE(app->DocTemplate()->Document(), nullptr);
    // The document came first and the frame with its view was made for it.
    EXPECT_EQ(app->DocTemplate()->Document()->Frame(), app->MainFrame());
    EXPECT_EQ(app->DocTemplate()->Document()->View, app->MainFrame()->View());
    EXPECT_EQ(app->DocTemplate()->Document()->GetTitle(), "(無題)");
    // When the loop first goes idle no game runs; sente is a person, gote the computer.
    EXPECT_EQ(GameMode, MODE_IDLE);
    EXPECT_EQ(SentePlayer, PLAYER_HUMAN);
    EXPECT_EQ(GotePlayer, PLAYER_CPU1);
}

// SetUp names a fresh profile and the test writes nothing to it, so the values seen after Start
// are the program's defaults. Stop must come before the file is examined, as the options are
// written on the way out.
TEST_F(StartUp, FirstStartTakesTheDefaultsAndWritesExactlyTheSixOptions) {
    Start();
    EXPECT_EQ(app->HandSpeed, 8);
    EXPECT_EQ(app->Sound, 1);
    EXPECT_EQ(EvalLevelSente, 2);
    EXPECT_EQ(EvalLevelGote, 2);
    EXPECT_EQ(SenteByoyomi, 0);
    EXPECT_EQ(GoteByoyomi, 0);
    EXPECT_EQ(app->FontFace, "");
    EXPECT_EQ(app->FontPoint, 0);
    EXPECT_TRUE(app->RecentFiles().empty());
    WindowPlacement wp;
    // 0 reports that no window placement is stored yet.
    EXPECT_EQ(ReadWindowPlacement(&wp), 0);
    Stop();

    plat::IniFile ini;
    ASSERT_TRUE(ini.Load(plat::ProfilePath()));
    // Comparing the whole list checks the order of the keys as well, and that no seventh one is
    // written.
    EXPECT_EQ(ini.Keys("OPTION"),
              (std::vector<std::string>{"HandSpeed", "Sound", "HyoukaLevelsen", "HyoukaLevelgot",
                                        kSenteKey, kGoteKey}));
    EXPECT_EQ(ini.Get("OPTION", "HandSpeed"), "8");
    EXPECT_EQ(ini.Get("OPTION", "Sound"), "1");
    EXPECT_EQ(ini.Get("OPTION", "HyoukaLevelsen"), "2");
    EXPECT_EQ(ini.Get("OPTION", "HyoukaLevelgot"), "2");
    EXPECT_EQ(ini.Get("OPTION", kSenteKey), "0");
    EXPECT_EQ(ini.Get("OPTION", kGoteKey), "0");
    // Settings that were left at their defaults outside OPTION must not leave a section or key
    // behind.
    EXPECT_FALSE(ini.HasSection("FONT"));
    EXPECT_FALSE(ini.HasSection("Recent File List"));
    EXPECT_FALSE(ini.Get("Settings", "PreviewPages").has_value());
}

// Follows one file through a whole run: each value is read, two are changed in memory, and the
// file is compared before and after the exit. The values differ from the defaults, so a setting
// that was not read would show.
TEST_F(StartUp, AWrittenFileIsReadAndWrittenBack) {
    fixtures::WriteProfile(
        "[OPTION]\r\nHandSpeed=3\r\nSound=0\r\nHyoukaLevelsen=5\r\nHyoukaLevelgot=-4\r\n" +
        kSenteKey + "=1\r\n" + kGoteKey + "=1\r\n[FONT]\r\nFont=" + plat::Sjis("ＭＳ 明朝") +
        "\r\nPoint=12\r\n[Settings]\r\nPreviewPages=2\r\n");
    Start();
    EXPECT_EQ(app->HandSpeed, 3);
    EXPECT_EQ(app->Sound, 0);
    EXPECT_EQ(EvalLevelSente, 5);
    EXPECT_EQ(EvalLevelGote, -4);  // no command changes them: kept as the file has them
    EXPECT_EQ(SenteByoyomi, 1);
    EXPECT_EQ(GoteByoyomi, 1);
    EXPECT_EQ(app->FontFace, plat::Sjis("ＭＳ 明朝"));
    EXPECT_EQ(app->FontPoint, 12);
    EXPECT_EQ(app->PreviewPages, 2);
    // Commands change options between start and exit; the file learns of it at exit only.
    app->Sound = 1;
    GoteByoyomi = 0;
    // Still the old text, although the variable already holds 1.
    EXPECT_EQ(Value("OPTION", "Sound"), "0");
    Stop();
    // The untouched options come back with the text they had, and just the two changed ones
    // differ: Sound from 0 to 1, gote's byoyomi from 1 to 0.
    EXPECT_EQ(Value("OPTION", "HandSpeed"), "3");
    EXPECT_EQ(Value("OPTION", "Sound"), "1");
    EXPECT_EQ(Value("OPTION", "HyoukaLevelsen"), "5");
    EXPECT_EQ(Value("OPTION", "HyoukaLevelgot"), "-4");
    EXPECT_EQ(Value("OPTION", kSenteKey), "1");
    EXPECT_EQ(Value("OPTION", kGoteKey), "0");
    EXPECT_EQ(Value("FONT", "Point"), "12");  // never written, still there
    EXPECT_EQ(Value("Settings", "PreviewPages"), "2");
    // The file keeps its line ends.
    EXPECT_NE(fixtures::ReadProfile().find("\r\n"), std::string::npos);
}

// Values are normalised as they are read, so the menu shows the state the program acts on.
struct Normalised {
    const char* key;  // "Sound", "Sente", "Gote" or "Point"
    const char* text;
    int expected;
};

// Each table row is a test of its own, with its own profile and application, so the rows cannot
// influence one another.
class SettingsNormalised : public AppTest, public testing::WithParamInterface<Normalised> {};

TEST_P(SettingsNormalised, AsRead) {
    const Normalised& c = GetParam();
    std::string key = c.key;
    // The table uses short key names. \"Point\" belongs to FONT and the rest to OPTION, and
    // \"Sente\" and \"Gote\" stand for the Shift JIS keys.
    std::string section = key == "Point" ? "FONT" : "OPTION";
    std::string fileKey = key == "Sente" ? kSenteKey : key == "Gote" ? kGoteKey : key;
    fixtures::WriteProfile("[" + section + "]\n" + fileKey + "=" + c.text + "\n");
    Start();
    // Picks the variable that the key sets; a name outside the table's four would fall through to
    // the font size.
    int got = key == "Sound"   ? app->Sound
              : key == "Sente" ? SenteByoyomi
              : key == "Gote"  ? GoteByoyomi
                               : app->FontPoint;
    EXPECT_EQ(got, c.expected);
}

// Switches become 0 or 1 and the font size is held between 0 and kMaxFontPoint. 65536 is the
// telling case for byoyomi: its low 16 bits are 0, so cutting it to 16 bits before the test for
// nonzero would give 0 instead of 1. \"yes\" has no digits and counts as 0, and 99999999999, too
// large for 32 bits, still ends at the maximum.
INSTANTIATE_TEST_SUITE_P(Table, SettingsNormalised,
                         testing::Values(Normalised{"Sound", "7", 1}, Normalised{"Sound", "-1", 1},
                                         Normalised{"Sound", "0", 0}, Normalised{"Sound", "yes", 0},
                                         Normalised{"Sente", "65536", 1},
                                         Normalised{"Sente", "2", 1},
                                         Normalised{"Gote", "-32768", 1},
                                         Normalised{"Gote", "0", 0}, Normalised{"Point", "-5", 0},
                                         Normalised{"Point", "12", 12},
                                         Normalised{"Point", "1000", kMaxFontPoint},
                                         Normalised{"Point", "99999999999", kMaxFontPoint}));

// The limit counts bytes, not characters, and half of a double-byte character must not remain at
// the end.
TEST(FontFace, IsCutTo127BytesOnACharacterBoundary) {
    std::string ascii(200, 'a');
    EXPECT_EQ(NormalizeFontFace(ascii), std::string(127, 'a'));
    // 126 single bytes and a double-byte character: cutting at 127 would split it.
    std::string face = std::string(126, 'a') + plat::Sjis("漢");
    ASSERT_EQ(face.size(), 128u);
    EXPECT_EQ(NormalizeFontFace(face), std::string(126, 'a'));
    // 125 + 2 is exactly 127 bytes, so the double-byte character fits and nothing is cut.
    std::string exact = std::string(125, 'a') + plat::Sjis("漢");
    EXPECT_EQ(NormalizeFontFace(exact), exact);
    EXPECT_EQ(NormalizeFontFace(""), "");
}

// The variable is unsigned, but the text in the file is signed: 0xFFFF is written as -1, not
// 65535.
TEST_F(StartUp, ByoyomiIsWrittenAsTheSignedValueOfItsSixteenBits) {
    Start();
    SenteByoyomi = 0xFFFF;
    Stop();
    EXPECT_EQ(Value("OPTION", kSenteKey), "-1");
}

TEST_F(StartUp, ARunWhoseWindowCannotBeMadeStillWritesTheOptions) {
    // SetUp has already installed the resources, so they have to be removed before Start.
    fixtures::ClearResources();  // no pictures: the view cannot be created
    // The answer is queued in advance, because the message box comes up inside Start.
    testenv::Boxes().Answer(plat::kOk);
    Start();
    EXPECT_EQ(testenv::Boxes().Texts(),
              std::vector<std::string>{"Failed to create empty document."});
    EXPECT_EQ(app->MainFrame(), nullptr);
    // The document made before the view failed is not kept either, while the template stays.
    EXPECT_EQ(app->DocTemplate()->Document(), nullptr);
    Stop();
    // The exit path must work without a frame or document, and still write the options.
    EXPECT_EQ(Value("OPTION", "Sound"), "1");
}

// The list is ordered from newest to oldest, File1 being the newest.
TEST_F(StartUp, RecentFilesAreLoadedAndWrittenBackInOrder) {
    fixtures::WriteProfile(
        "[Recent File List]\nFile1=/r/one.kif\nFile2=/r/two.kif\nFile3=/r/three.kif\n");
    Start();
    EXPECT_EQ(app->RecentFiles(),
              (std::vector<std::string>{"/r/one.kif", "/r/two.kif", "/r/three.kif"}));
    // Adding a known path moves it to the front instead of listing it twice: two, one, three. Then
    // four makes four entries, and five pushes out the oldest, three.
    app->AddToRecentFileList("/r/two.kif");
    app->AddToRecentFileList("/r/four.kif");
    app->AddToRecentFileList("/r/five.kif");
    EXPECT_EQ(app->RecentFiles(),
              (std::vector<std::string>{"/r/five.kif", "/r/four.kif", "/r/two.kif", "/r/one.kif"}));
    Stop();
    EXPECT_EQ(Value("Recent File List", "File1"), "/r/five.kif");
    // File4 is the last of the four entries, so this checks that the order is kept to the end.
    EXPECT_EQ(Value("Recent File List", "File4"), "/r/one.kif");
}

// The application is only constructed here, not started: the block has to exist before
// InitInstance runs.
TEST(CommBlockTest, IsMadeClosedWithTwoUnsignalledEvents) {
    fixtures::UseFreshProfile();
    CSumrekaiApp app;
    ASSERT_NE(app.CommBlock, nullptr);
    CommPortBlock* b = app.CommBlock;
    EXPECT_EQ(b->port, -1);
    EXPECT_EQ(b->read.offset, 0u);
    EXPECT_EQ(b->write.offset, 0u);
    ASSERT_GE(b->read.event, 0);
    ASSERT_GE(b->write.event, 0);
    // The system hands out the lowest free descriptor, so the event made first has the smaller
    // number.
    EXPECT_LT(b->read.event, b->write.event);  // the read record's event is made first
    uint64_t count;
    // EAGAIN also shows that the descriptor does not block; a blocking one would hang the test
    // here.
    EXPECT_EQ(read(b->read.event, &count, sizeof count), -1);  // not signalled
    EXPECT_EQ(errno, EAGAIN);
    // The numbers are copied out first, since the block cannot be read once it is destroyed.
    int readFd = b->read.event, writeFd = b->write.event;
    DestroyCommBlock(app.CommBlock);
    // Leaves the application without a pointer to the destroyed block when it is destructed at the
    // end of the test.
    app.CommBlock = nullptr;
    // F_GETFD fails on a descriptor that is not open, which shows that both events were closed
    // with the block.
    EXPECT_EQ(fcntl(readFd, F_GETFD), -1);
    EXPECT_EQ(fcntl(writeFd, F_GETFD), -1);
}

// With no descriptor left for the second event, the block is absent and the first event closed.
TEST(CommBlockTest, IsAbsentWhenAnEventCannotBeMade) {
    fixtures::UseFreshProfile();
    rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
    // dup returns the lowest free descriptor. After the close, probe is the number that the next
    // descriptor made will get.
    int probe = dup(0);
    ASSERT_GE(probe, 0);
    close(probe);
    for (int room : {0, 1}) {
        rlimit tight = old;
        // Descriptors must lie below the limit. If probe is 7, a limit of 7 leaves no room even
        // for the first event, and 8 leaves room for that one but not for the second.
        tight.rlim_cur = static_cast<rlim_t>(probe + room);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
        CommPortBlock* block = CreateCommBlock();
        // The limit is restored before anything is checked, so that reporting a failure can open
        // files again.
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &old), 0);
        EXPECT_EQ(block, nullptr) << "room for " << room << " descriptors";
        // On the expected path this passes null, which DestroyCommBlock has to accept.
        DestroyCommBlock(block);
        // With room for one, the first event was given the number probe; if it is still open, the
        // failed creation has leaked it.
        EXPECT_EQ(fcntl(probe, F_GETFD), -1) << "the first event was left open";
    }
}

class OpenRecord : public AppTest {};

TEST_F(OpenRecord, AnImpossiblePathIsRefusedWithAMessage) {
    Start();
    std::string tooLong = "/" + std::string(PATH_MAX + 10, 'a');
    // An empty path, one longer than PATH_MAX, and one with a NUL inside. The last needs its
    // length of 3 spelled out, or the string would end after \"a\".
    for (const std::string& path : {std::string(), tooLong, std::string("a\0b", 3)}) {
        testenv::Boxes().Answer(plat::kOk);
        EXPECT_EQ(app->OpenDocumentFile(path), nullptr);
    }
    // One message for each path, and no other box in between.
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>(3, "Invalid filename."));
    EXPECT_TRUE(app->RecentFiles().empty());
}

TEST_F(OpenRecord, ALongRelativePathIsMadeAbsoluteWithoutTruncation) {
    Start();
    // A path far beyond the old 260-character limit.
    std::string dir = testenv::MakeTempDir("records");
    std::string sub = dir;
    // Six folder names of 60 characters add 366 characters with their slashes: well over 260, yet
    // each name is within what file systems commonly allow.
    for (int i = 0; i < 6; ++i) sub += "/" + std::string(60, static_cast<char>('a' + i));
    std::filesystem::create_directories(sub);
    std::string file = sub + "/game.kif";
    // The stream is a temporary, so the file is written and closed by the end of this statement,
    // before it is opened below.
    std::ofstream(file) << fixtures::EvenGameRecordFile();
    std::error_code ec;
    auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    // The + 1 also drops the slash after dir, which leaves a path relative to the current folder.
    CSumrekaiDoc* doc = app->OpenDocumentFile(file.substr(dir.size() + 1));
    // Set back before the first ASSERT, so a failure does not leave the test in the wrong folder.
    std::filesystem::current_path(old);
    ASSERT_NE(doc, nullptr);
    EXPECT_GT(file.size(), 260u);
    EXPECT_EQ(doc->GetPathName(), file);
    EXPECT_EQ(doc->GetTitle(), "game.kif");
    // The recent-file list gets the absolute path too, so the entry does not depend on the working
    // folder.
    EXPECT_EQ(app->RecentFiles().front(), file);
}

TEST_F(OpenRecord, TheOpenRecordIsReadAgainAfterTheSaveQuestion) {
    Start();
    std::string file = testenv::MakeTempDir("records") + "/same.kif";
    std::ofstream(file) << fixtures::EvenGameRecordFile();
    CSingleDocTemplate* t = app->DocTemplate();
    CSumrekaiDoc* doc = app->OpenDocumentFile(file);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(t->MatchDocType(file), CSingleDocTemplate::yesAlreadyOpen);
    // Without the modified mark there would be no save question, and the two answers below would
    // have nothing to answer.
    doc->SetModifiedFlag();
    // Cancel keeps the changed record as it is.
    testenv::Boxes().Answer(plat::kCancel);
    // Null means that nothing was opened; the document itself stays open and modified.
    EXPECT_EQ(app->OpenDocumentFile(file), nullptr);
    EXPECT_TRUE(doc->IsModified());
    // No: the record is read again from its file.
    testenv::Boxes().Answer(plat::kNo);
    // The same document object comes back with the file's content, so pointers to it stay valid
    // across the reading.
    EXPECT_EQ(app->OpenDocumentFile(file), doc);
    EXPECT_FALSE(doc->IsModified());
    // Exactly two boxes: the first opening asked nothing, because the new document had not been
    // changed.
    EXPECT_EQ(testenv::Boxes().Texts(),
              std::vector<std::string>(2, file + " への変更を保存しますか?"));
}

// The title and the recent-file list are checked as well as the pointer, since a failed opening
// must not leave the missing file's name behind.
TEST_F(OpenRecord, AMissingFileKeepsTheRecordThatWasOpen) {
    Start();
    CSumrekaiDoc* doc = app->DocTemplate()->Document();
    testenv::Boxes().Answer(plat::kOk);
    EXPECT_EQ(app->OpenDocumentFile(testenv::TempRoot() + "/none.kif"), nullptr);
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"Failed to open document."});
    EXPECT_EQ(app->DocTemplate()->Document(), doc);
    EXPECT_EQ(doc->GetTitle(), "(無題)");
    EXPECT_TRUE(app->RecentFiles().empty());
}

// The template can be asked for its names without an application object or a window.
TEST(DocTemplateTest, NamesTheRecordFileType) {
    CSingleDocTemplate t;
    EXPECT_EQ(t.WindowTitle(), "Brisora 将棋");
    EXPECT_EQ(t.DocName(), "(無題)");
    EXPECT_EQ(t.FileNewName(), "Sumrekai");
    EXPECT_EQ(t.FilterName(), "Kifu File(*.kif)");
    EXPECT_EQ(t.FilterExt(), ".kif");
    EXPECT_EQ(t.RegFileTypeId(), "SumrekaiFileType");
    EXPECT_EQ(t.RegFileTypeName(), "Sumrekai File Type");
    // The extension is matched without regard to case. Another extension is reported as foreign,
    // not refused.
    EXPECT_EQ(t.MatchDocType("/x/a.KIF"), CSingleDocTemplate::yesAttemptNative);
    EXPECT_EQ(t.MatchDocType("/x/a.txt"), CSingleDocTemplate::yesAttemptForeign);
}

}  // namespace

namespace {

// The program's own run: the window is shown, the loop runs until the window closes, and the
// settings are written on the way out.
TEST_F(StartUp, RunShowsTheWindowAndItsCloseEndsTheLoop) {
    app = std::make_unique<CSumrekaiApp>();
    // Run does the start-up as well and returns only when the loop ends, so this poll and the one
    // for the window must both be set up before it.
    fixtures::CloseTitleWhenShown();
    bool wasShown = false;
    auto* poll = new QTimer;
    poll->setInterval(1);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        CMainFrame* f = app->MainFrame();
        // The timer already ticks while the title is up, when there is no frame yet, so it waits
        // until the frame exists and is visible.
        if (!f || !f->isVisible()) return;
        // Stopped before the close, so that the window is asked to close just once.
        poll->stop();
        poll->deleteLater();
        wasShown = true;
        f->close();
    });
    poll->start();
    EXPECT_EQ(app->Run(), 0);
    EXPECT_TRUE(wasShown);
    // Closing the window must also clear the application's pointer to the frame.
    EXPECT_EQ(app->MainFrame(), nullptr);
    // The window position is already stored at this point, before the application object is
    // destroyed.
    EXPECT_NE(plat::GetProfileString("Settings", "WindowPos", ""), "");
    // Destroyed directly rather than by Stop, which would call ExitInstance after Run has
    // returned. OPTION is looked up after this, and 8 is the default hand speed, as the test gave
    // no settings.
    app.reset();
    EXPECT_EQ(Value("OPTION", "HandSpeed"), "8");
}

}  // namespace
