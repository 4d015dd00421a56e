// Setup's and the uninstall program's forms on the offscreen platform: the whole install from the
// disc folder of the build and its removal, the folder and size checks, and Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "install/common/install_fakes.h"
#include "install/common/install_form.h"
#include "install/common/posix_fs.h"
#include "install/common/text_paths.h"
#include "install/setup/main_form.h"
#include "install/setup/splash_form.h"
#include "install/uninstall/main_form.h"
#include "platform/atomic_file.h"
#include "platform/registry.h"
#include "platform/text_sjis.h"
#include "platform/ticks.h"
#include "platform/timers.h"
#include "tests/install/install_fixture.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/test_env.h"

namespace {

using installtest::ListTree;
using installtest::S;
using plat::RegRoot;
namespace fsys = std::filesystem;

// The install code keeps its paths in Shift-JIS, while Qt, std::filesystem and the expected texts
// here use UTF-8, so paths pass through this before they are compared.
std::string U(const std::string& sjis) {
    return plat::SjisToUtf8(sjis);
}

// Without the variable the disc folder is looked for below the working directory.
std::string DiscDir() {
    const char* build = std::getenv("SHOGI_BUILD_DIR");
    return std::string(build ? build : ".") + "/disc";
}

// Makes setup's main form as the program does, the start-up picture's 3 seconds passing on the
// test's clock once the form waits for them.
std::unique_ptr<setup::TMainForm> MakeSetupForm(const setup::SetupEnv& env, bool* waited) {
    // Lives until the form is made, so the clock and the references held by the timer's function
    // are valid for as long as the constructor waits.
    plat::ManualTicks ticks;
    *waited = false;
    // A timer of 0 fires only when an event loop runs. The first one to run is the constructor's
    // own wait, so waited is true on return only if the form really waited.
    QTimer::singleShot(0, [&] {
        ticks.Advance(3000);
        *waited = true;
        // The clock has to move first: a timer set for 3000 ms is not due before that, and the
        // wait would go on.
        plat::DispatchDueTimers();
    });
    return std::make_unique<setup::TMainForm>(env);
}

// Forms over the real file system, with the registry in a file inside the Windows folder that
// SystemInstallPlaces gives. The message boxes are answered by the tests through testenv::Boxes(),
// where answers are queued before the call that shows the boxes.
class SetupFormsTest : public testenv::GuiTest {
protected:
    SetupFormsTest() {
        places = SystemInstallPlaces();
        win = U(places.winDir);
        // Made in the body because its path needs win, which is only known once the places have
        // been read.
        registry = std::make_unique<plat::FileRegistryStore>(win + "/REGISTRY.REG");
        // The global points at a member of this fixture, so the destructor has to clear it before
        // that member goes.
        InstallForm = &progress;
    }
    ~SetupFormsTest() override {
        InstallForm = nullptr;
        // A chooser set by a test may hold references to that test's locals, so it must not stay
        // for the next one.
        setup::SetFolderChooser(nullptr);
    }

    // The file system and the registry are parameters so that the same forms run over the real
    // disc or over one in memory. The boxes, the progress form and the places are the fixture's in
    // both cases.
    setup::SetupEnv Env(InstallFileSystem& fileSystem, plat::RegistryStore& store,
                        const std::string& setupDir) {
        return setup::SetupEnv{fileSystem, store, ui, progress, places, S(setupDir)};
    }

    // Gives nothing both when the value is not there and when the registry cannot be read, as the
    // error text is dropped. The text is copied out inside the callback, while the tree is at
    // hand.
    std::optional<std::string> Text(RegRoot root, const std::string& key, const std::string& name) {
        std::optional<std::string> out;
        std::string error;
        registry->Read(
            [&](const plat::RegistryTree& t) {
                if (const plat::RegValue* v = t.FindValue(root, key, name)) out = v->text;
            },
            &error);
        return out;
    }

    InstallPlaces places;
    std::string win;
    PosixFileSystem fs;
    std::unique_ptr<plat::FileRegistryStore> registry;
    BoxInstallUi ui;
    TInstallForm progress;
};

// The steps build on each other: the picture comes before the main form that waits for it, the
// install before the uninstall command it registers, and the folder listing before all of them, so
// that the end can be compared with the start.
TEST_F(SetupFormsTest, TheDiscInstallsTheGameAndItsUninstallRemovesIt) {
    const std::string root = testenv::TempRoot();
    const std::string dest = root + "/Program Files/将棋";
    const std::string apps = U(places.applicationsDir);
    const auto before = ListTree(root);

    SplashUnitInitialization(DiscDir());
    // SplashForm and SplashBitmap are globals that the initialization fills. The finalization at
    // the end of the test belongs to this call.
    ASSERT_NE(SplashBitmap, nullptr);
    EXPECT_EQ(SplashBitmap->size(), QSize(376, 300));
    ASSERT_TRUE(SplashForm);
    EXPECT_TRUE(SplashForm->isVisible());

    bool waited = false;
    auto form = MakeSetupForm(Env(fs, *registry, DiscDir()), &waited);
    EXPECT_TRUE(waited) << "the form is made after the picture's 3 seconds";
    ASSERT_TRUE(form->ScriptReady());
    // The default folder has a space and Japanese characters in its path, so the whole run also
    // tests the quoting and the conversions.
    EXPECT_EQ(form->Edit1->text().toStdString(), dest);
    EXPECT_EQ(form->Label5->text().toStdString(), setup::FormatBytes(form->FNeededBytes));
    EXPECT_GT(form->FNeededBytes, 1000000);
    EXPECT_GT(form->FFreeBytes, 0);
    EXPECT_EQ(form->Label6->text().toStdString(), setup::FormatBytes(form->FFreeBytes));
    form->show();
    QApplication::processEvents();
    // processEvents alone does not carry out deletions asked for with deleteLater, so they are
    // sent here. Otherwise the picture could still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(SplashForm) << "the picture goes when the main window shows";

    // The answers must be queued before the click, because the click returns only when the install
    // is over. They are used in the order of the boxes.
    testenv::Boxes().Answer(plat::kYes);  // インストールを行ないます
    testenv::Boxes().Answer(plat::kOk);   // make the folder
    testenv::Boxes().Answer(plat::kOk);   // done
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    // The whole list is compared, so an additional box, a missing one or another order fails as
    // well.
    EXPECT_EQ(testenv::Boxes().Texts(),
              (std::vector<std::string>{"インストールを行ないます、よろしいですか？",
                                        dest + " は存在しません、作成してもよろしいですか？",
                                        "インストールが完了しました"}));
    EXPECT_EQ(testenv::Boxes().Shown()[0].caption, setup::kSetupTitle);
    EXPECT_FALSE(progress.isVisible());
    EXPECT_TRUE(form->Button2->isEnabled());

    // Installed: the game is executable, its entry starts it in its folder.
    EXPECT_TRUE((fsys::status(dest + "/shogi").permissions() & fsys::perms::owner_exec) !=
                fsys::perms::none);
    EXPECT_TRUE(fsys::exists(dest + "/JSK1.DAT"));
    EXPECT_TRUE(fsys::exists(dest + "/shogi.html"));
    EXPECT_TRUE(fsys::exists(win + "/VOSCLEAN"));
    std::string entry;
    ASSERT_TRUE(plat::ReadWholeFile(apps + "/Brisora 将棋/Brisora 将棋.desktop", &entry));
    // The command is in quotes because the space in "Program Files" would otherwise split it into
    // a program and an argument. The Path line takes the rest of its line as it is and needs none.
    EXPECT_NE(entry.find("Exec=\"" + dest + "/shogi\"\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("Path=" + dest + "\n"), std::string::npos) << entry;
    // Setup's form goes first, so that the removal runs without it, as it does when the two are
    // separate programs.
    form.reset();

    // The registered uninstall command, run as the system would: its path, then the log's.
    const std::string key =
        "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + S("Brisora(将棋)");
    std::optional<std::string> command = Text(RegRoot::LocalMachine, key, "UninstallString");
    ASSERT_TRUE(command);
    // Every space splits, so a log path with a space in it reaches the form as more than one
    // argument. The check of the first argument also needs a Windows folder without spaces in its
    // path.
    QStringList args = QString::fromStdString(U(*command)).split(QLatin1Char(' '));
    EXPECT_EQ(args.takeFirst().toStdString(), win + "/VOSCLEAN");

    const char* home = std::getenv("HOME");
    UninstallHost host{fs,
                       *registry,
                       ui,
                       progress,
                       places.winDir,
                       places.applicationsDir,
                       home ? S(home) : "",
                       S(win + "/VOSCLEAN")};
    bool ended = false;
    // Drops the record of the install's boxes, so that the comparison below sees only those of the
    // removal.
    testenv::Boxes().Clear();
    testenv::Boxes().Answer(plat::kOk);  // 削除します
    testenv::Boxes().Answer(plat::kOk);  // done
    {
        // The constructor only hooks the removal to the idle time of the event loop. It runs in
        // the loop below, which ends when the callback sets ended, and the form stays hidden
        // throughout.
        vosclean::TMainForm main(host, args, [&] { ended = true; });
        EXPECT_FALSE(main.isVisible());
        EXPECT_EQ(main.ProductsName->text().toStdString(), "Vostrane Co.,LTD.");
        EXPECT_TRUE(main.IdleHooked());
        while (!ended) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        EXPECT_FALSE(main.IdleHooked());
    }
    // Runs after the form is gone. VOSCLEAN is not among the paths allowed to remain, so the
    // program's own file has to be away after this step.
    RunOwnScheduledDeletion(fs, places.winDir, S(win + "/VOSCLEAN"));
    EXPECT_EQ(testenv::Boxes().Texts(),
              (std::vector<std::string>{"「Brisora 将棋」 を削除します、よろしいですか？",
                                        "アンインストールが完了しました"}));
    EXPECT_EQ(testenv::Boxes().Shown()[1].caption, "Uninstall Program");

    // What stays: the registry with the count at -1 and the parent keys, the registry's lock,
    // WININIT.INI's section, and the folders made as parents of the install and group folders.
    std::vector<std::string> changed = installtest::Changed(before, ListTree(root));
    std::sort(changed.begin(), changed.end());
    const std::string w = fsys::path(win).lexically_relative(root).string();
    const std::string a = fsys::path(apps).lexically_relative(root).string();
    // Relative to the root, like the paths they are compared with.
    std::vector<std::string> allowed = {"Program Files", a, w + "/REGISTRY.REG",
                                        w + "/REGISTRY.REG.lock", w + "/WININIT.INI"};
    // The check goes one way: an allowed path may be missing, but a path left behind that is not
    // in the list fails and is named.
    for (const auto& path : changed)
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), path), allowed.end()) << path;
    std::string ini;
    plat::ReadWholeFile(win + "/WININIT.INI", &ini);
    // Taking out the last entry leaves the section's own line in place.
    EXPECT_EQ(ini, "[rename]\n");
    plat::Registry reg(*registry);
    reg.SetRoot(RegRoot::CurrentUser);
    ASSERT_TRUE(reg.OpenKey("\\Software\\Vostrane\\VOSTRANE_UNINST", false));
    EXPECT_EQ(reg.ReadInteger("Count"), -1);
    reg.CloseKey();
    reg.SetRoot(RegRoot::LocalMachine);
    // Both the uninstall entry and the program's path entry must be gone, or the system would go
    // on listing a program that no longer exists.
    EXPECT_FALSE(reg.KeyExists(key));
    EXPECT_FALSE(reg.KeyExists("\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\shogi"));
    SplashUnitFinalization();
}

// Setup's window over a disc in memory, for the checks that need no real copy.
class SetupChecksTest : public SetupFormsTest {
protected:
    SetupChecksTest() {
        // NES_SIZE is what the needed size shows, and the source folder joined with the one data
        // line names the file added below. The Windows folder is added too, since the memory file
        // system starts without it.
        memory.AddFile("/disc/SHOGI.INS",
                       S("APP_TITLE:t\n(SHOGI)\nNES_SIZE:1234567\nSOURCE_FOLDER:SHOGI\n"
                         "INST_DATA:JSK1.DAT\n[EOF]\n"));
        memory.AddFile("/disc/SHOGI/JSK1.DAT", "book");
        memory.AddFolder(places.winDir);
    }
    // The wait for the picture is passed here too, but its result is dropped, as these tests look
    // only at what the form does afterwards.
    std::unique_ptr<setup::TMainForm> Form() {
        bool waited = false;
        return MakeSetupForm(Env(memory, memoryRegistry, "/disc"), &waited);
    }
    // These take the place of the real file system and registry in the form. The fixture's own are
    // still made but not handed over.
    MemoryFileSystem memory;
    plat::MemoryRegistryStore memoryRegistry;
};

TEST_F(SetupChecksTest, SizesShowWithSeparatorsAndNeededAgainstFreeDecides) {
    // Exactly the needed size, the limit at which an install is still allowed.
    memory.freeBytes = 1234567;
    auto form = Form();
    EXPECT_EQ(form->Label5->text().toStdString(), "   1,234,567 Bytes");
    EXPECT_EQ(form->Label6->text().toStdString(), "   1,234,567 Bytes");

    // Equal sizes install; one byte less is refused.
    testenv::Boxes().Answer(plat::kNo);
    // The question itself proves that the size check passed. The answer No then ends the attempt
    // before anything is copied, so the form can be used again below.
    form->Button2Click();
    EXPECT_EQ(testenv::Boxes().Texts(),
              std::vector<std::string>{"インストールを行ないます、よろしいですか？"});
    testenv::Boxes().Clear();
    // Nothing in the form is changed, so the button has to measure the free space again by itself.
    // The label shows the new number afterwards.
    memory.freeBytes = 1234566;
    testenv::Boxes().Answer(plat::kOk);
    form->Button2Click();
    EXPECT_EQ(testenv::Boxes().Texts(),
              std::vector<std::string>{"インストール先の容量が不足しています"});
    EXPECT_EQ(form->Label6->text().toStdString(), "   1,234,566 Bytes");

    // A size the system does not give reads as 0.
    form->FFreeBytes = -1;
    // The value is put in directly to test the display alone. A negative size must not appear as a
    // negative number.
    form->ShowSizes();
    EXPECT_EQ(form->Label6->text().toStdString(), "           0 Bytes");
}

// The number with its commas is padded to 12 places: 1,234,567 has 9 characters and gets 3 blanks.
// A longer one is not cut, so 123,456,789,012 takes its 15. Fractions are rounded before the
// grouping, which turns 999999999.6 into 1,000,000,000, and anything below 0 reads as 0.
TEST(FormatBytesTest, NumbersAreGroupedAndRightAligned) {
    const std::pair<long double, const char*> cases[] = {
        {0, "           0 Bytes"},
        {-1, "           0 Bytes"},
        {999, "         999 Bytes"},
        {1000, "       1,000 Bytes"},
        {1234567, "   1,234,567 Bytes"},
        {999999999.6L, "1,000,000,000 Bytes"},
        {123456789012.0L, "123,456,789,012 Bytes"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(setup::FormatBytes(value), text);
}

TEST_F(SetupChecksTest, AFolderTheLogCannotHoldBringsTheDefaultBack) {
    auto form = Form();
    const QString fallback = form->Edit1->text();
    // One text for each reason to refuse: not absolute, a control character, the bar that
    // separates the fields of a log entry, a character Shift-JIS does not have, and no text at
    // all.
    for (const char* bad : {"relative/place", "/tab\there", "/bar|here", "/emoji😀", ""}) {
        SCOPED_TRACE(bad);
        testenv::Boxes().Clear();
        {
            // Typed and not yet measured: the install button's own checks decide.
            QSignalBlocker quiet(form->Edit1);
            form->Edit1->setText(QString::fromUtf8(bad));
        }
        testenv::Boxes().Answer(plat::kOk);
        form->Button2Click();
        EXPECT_EQ(testenv::Boxes().Texts(),
                  std::vector<std::string>{"インストール先の指定が不正です"});
        // The default is back in the field, so the next round starts from the same state.
        EXPECT_EQ(form->Edit1->text(), fallback);
    }
}

TEST_F(SetupChecksTest, ATypedFolderIsMeasuredOnlyOnceItIsAbsolute) {
    auto form = Form();
    memory.freeBytes = 42;
    form->Edit1->setText(QStringLiteral("rel"));
    // The label still shows the 1e11 bytes the memory file system had when the form was made,
    // although 42 are free by now. That difference is what shows that "rel" was not measured.
    EXPECT_EQ(form->Label6->text().toStdString(), setup::FormatBytes(1e11L)) << "not measured";
    form->Edit1->setText(QStringLiteral("/somewhere/else"));
    EXPECT_EQ(form->Label6->text().toStdString(), "          42 Bytes");

    // A text the system cannot measure: one message, and the default folder measured again
    // without a second one whatever that measure gives.
    memory.totalBytes = -1;
    testenv::Boxes().Answer(plat::kOk);
    form->Edit1->setText(QStringLiteral("/gone"));
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"インストール先の指定が不正です"});
    EXPECT_EQ(form->Edit1->text().toStdString(), U(setup::DefaultInstallFolder(places.winDir)));
    // The default folder cannot be measured either, as the total is still -1. The free size is 42
    // all the same, so the 0 comes from the failed measure, and the single box shows that the
    // second failure stayed silent.
    EXPECT_EQ(form->Label6->text().toStdString(), "           0 Bytes");
}

TEST_F(SetupChecksTest, BrowsingPutsTheChosenFolderInAndMeasuresIt) {
    auto form = Form();
    std::string title, start;
    // Stands in for the folder dialog and keeps what it was called with. It holds references to
    // title and start, which live as long as the test.
    setup::SetFolderChooser([&](QWidget*, const std::string& t, const std::string& s) {
        title = t;
        start = s;
        return std::optional<std::string>("/chosen/将棋");
    });
    memory.freeBytes = 5000;
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(title, "フォルダを選択して下さい");
    EXPECT_EQ(start, U(setup::DefaultInstallFolder(places.winDir)));
    EXPECT_EQ(form->Edit1->text().toStdString(), "/chosen/将棋");
    EXPECT_EQ(form->Label6->text().toStdString(), "       5,000 Bytes");
    // An empty result is a dialog that was cancelled, and the folder in the field has to stay.
    setup::SetFolderChooser([](QWidget*, const std::string&, const std::string&) {
        return std::optional<std::string>();
    });
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(form->Edit1->text().toStdString(), "/chosen/将棋");
}

TEST_F(SetupChecksTest, CancelAndADeclinedFolderEndWithTheInterruptedMessage) {
    auto form = Form();
    // A declined folder.
    testenv::Boxes().Answer(plat::kYes);
    // The answers are Yes to the install, Cancel to making the folder and OK to the final message.
    testenv::Boxes().Answer(plat::kCancel);
    testenv::Boxes().Answer(plat::kOk);
    form->Button2Click();
    EXPECT_EQ(testenv::Boxes().Texts().back(), "インストールを中断しました");
    // Declining must leave no trace: the folder was not made.
    EXPECT_EQ(memory.Find(S(form->Edit1->text().toStdString())), nullptr);

    // Cancel in the progress form while the run goes.
    testenv::Boxes().Clear();
    // With the folder there, the question about making it is left out, so this run needs only two
    // answers.
    memory.AddFolder(S(form->Edit1->text().toStdString()));
    testenv::Boxes().Answer(plat::kYes);
    testenv::Boxes().Answer(plat::kOk);
    // Has to be set up before the button is pressed, because Button2Click returns only when the
    // run is over. The timer fires when the run lets events through, and the progress form must be
    // visible by then.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(progress.isVisible());
        QTest::mouseClick(progress.CancelBtn, Qt::LeftButton);
    });
    form->Button2Click();
    EXPECT_EQ(testenv::Boxes().Texts(),
              (std::vector<std::string>{"インストールを行ないます、よろしいですか？",
                                        "インストールを中断しました"}));
    EXPECT_FALSE(progress.isVisible());
    // The form is ready for another try after an interrupted run.
    EXPECT_TRUE(form->Button2->isEnabled());
}

TEST_F(SetupChecksTest, CloseIsAskedAndRefusedWhileAnInstallRuns) {
    auto form = Form();
    form->show();
    testenv::Boxes().Answer(plat::kNo);
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());

    // While the install runs a close request is ignored without a question.
    memory.AddFolder(S(form->Edit1->text().toStdString()));
    testenv::Boxes().Clear();
    testenv::Boxes().Answer(plat::kYes);
    testenv::Boxes().Answer(plat::kOk);
    // Starts as true so that the check below also fails if the timer never fires during the
    // install.
    bool closed = true;
    // Comes in the middle of the run. The two queued answers are meant for the install's own
    // boxes, and a question from close would use one of them up.
    QTimer::singleShot(0, [&] { closed = form->close(); });
    form->Button2Click();
    EXPECT_FALSE(closed);
    // The run went on to its normal end in spite of the close request.
    EXPECT_EQ(testenv::Boxes().Texts().back(), "インストールが完了しました");

    testenv::Boxes().Answer(plat::kYes);
    QTest::mouseClick(form->ExitBtn, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(SetupChecksTest, ABrokenScriptLeavesOnlyTheExitButton) {
    // The empty text stands for a disc without a script file. The other script is there, but its
    // last line has no colon and so gives no size.
    for (const std::string& script : {std::string(), std::string("(SHOGI)\n[EOF]\nNES")}) {
        // A disc of its own for each round, since the fixture's already holds a good script.
        MemoryFileSystem disc;
        disc.AddFolder(places.winDir);
        if (!script.empty()) disc.AddFile("/disc/SHOGI.INS", script);
        testenv::Boxes().Clear();
        testenv::Boxes().Answer(plat::kOk);
        bool waited = false;
        auto form = MakeSetupForm(Env(disc, memoryRegistry, "/disc"), &waited);
        // The box appears while the form is being made, so its answer is queued before. One
        // message is enough, however much the script lacks.
        ASSERT_EQ(testenv::Boxes().Texts().size(), 1u);
        EXPECT_FALSE(form->ScriptReady());
        EXPECT_FALSE(form->Button2->isEnabled());
        EXPECT_FALSE(form->Button1->isEnabled());
        EXPECT_FALSE(form->Edit1->isEnabled());
        EXPECT_TRUE(form->ExitBtn->isEnabled());
    }
}

TEST_F(SetupChecksTest, ABrowsedFolderTheLogCannotHoldIsMeasuredAsTheDefaultThatReplacesIt) {
    auto form = Form();
    setup::SetFolderChooser([](QWidget*, const std::string&, const std::string&) {
        return std::optional<std::string>("/emoji😀");
    });
    // Changed after the form has measured once, so the 5,000 at the end proves that the default
    // folder was measured anew after it replaced the chosen one.
    memory.freeBytes = 5000;
    testenv::Boxes().Answer(plat::kOk);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_EQ(testenv::Boxes().Texts(), std::vector<std::string>{"インストール先の指定が不正です"});
    EXPECT_EQ(form->Edit1->text().toStdString(), U(setup::DefaultInstallFolder(places.winDir)));
    EXPECT_EQ(form->Label6->text().toStdString(), "       5,000 Bytes");
}

// A log of its own for the uninstall program's form, in a fresh folder.
std::string WriteLog(const std::string& dir, const std::vector<std::string>& entries) {
    std::string bytes;
    // Every entry ends with a zero byte, the last one included.
    for (const auto& e : entries) bytes += S(e) + '\0';
    plat::WriteFileAtomically(dir + "/BRSRASGI.INU", bytes);
    return dir + "/BRSRASGI.INU";
}

TEST_F(SetupFormsTest, ALogNamedFromItsOwnFolderRemovesWhatLiesThere) {
    const std::string dir = testenv::MakeTempDir("relative") + "/将棋";
    fsys::create_directories(dir);
    plat::WriteFileAtomically(dir + "/shogi", "game");
    // The order matters: a folder can be removed only once it is empty, so the game and the log
    // itself come before the folder that holds them.
    WriteLog(dir, {"APP_TITLE|t", "DEL_FILE|" + dir + "/shogi", "DEL_FILE|" + dir + "/BRSRASGI.INU",
                   "DEL_FOLDER|" + dir});
    const fsys::path was = fsys::current_path();
    // The working directory belongs to the whole process. It is moved so that the short log name
    // below resolves, and it is put back before the checks.
    fsys::current_path(fsys::path(dir).parent_path());
    UninstallHost host{fs, *registry,           ui, progress, places.winDir, places.applicationsDir,
                       "", S(win + "/VOSCLEAN")};
    bool ended = false;
    testenv::Boxes().Answer(plat::kOk);  // 削除します
    testenv::Boxes().Answer(plat::kOk);  // done
    {
        vosclean::TMainForm main(host, {QStringLiteral("将棋/BRSRASGI.INU")},
                                 [&] { ended = true; });
        // The name is made absolute when the form is created, so the entries and the log's own
        // path speak of the same folder.
        EXPECT_EQ(main.FLogFile, S(dir + "/BRSRASGI.INU"));
        while (!ended) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    fsys::current_path(was);
    EXPECT_EQ(testenv::Boxes().Texts().back(), "アンインストールが完了しました");
    EXPECT_FALSE(fsys::exists(dir));
}

TEST_F(SetupFormsTest, AnErrorInTheRemovalIsShownOnceAndEndsTheProgram) {
    const std::string dir = testenv::MakeTempDir("damaged");
    // The registry entry is what makes the removal open the damaged registry.
    const std::string log =
        WriteLog(dir, {"APP_TITLE|t", "DEL_REGISTRY|HKEY_CURRENT_USER|\\Software\\X\\Y|v"});
    plat::WriteFileAtomically(dir + "/REGISTRY.REG", "not a registry\n");
    plat::FileRegistryStore damaged(dir + "/REGISTRY.REG");
    UninstallHost host{
        fs, damaged, ui, progress, places.winDir, places.applicationsDir, "", S(win + "/VOSCLEAN")};
    // A counter and not a flag, so that a second call of the callback would be noticed.
    int ends = 0;
    testenv::Boxes().Answer(plat::kOk);  // 削除します
    testenv::Boxes().Answer(plat::kOk);  // the registry's error
    vosclean::TMainForm main(host, {QString::fromStdString(log)}, [&] { ++ends; });
    while (ends == 0) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ASSERT_EQ(testenv::Boxes().Shown().size(), 2u);
    EXPECT_NE(testenv::Boxes().Shown()[1].text.find("damaged"), std::string::npos);
    EXPECT_EQ(testenv::Boxes().Shown()[1].caption, vosclean::kUninstallTitle);
    EXPECT_FALSE(progress.isVisible());

    // The removal was unhooked before it started: a later idle moment runs nothing.
    main.AppIdle();
    QApplication::processEvents();
    EXPECT_EQ(testenv::Boxes().Shown().size(), 2u);
    EXPECT_EQ(ends, 1);
    // The removal stopped at the error, and the log is still on the disk.
    EXPECT_TRUE(fsys::exists(log));
}

TEST_F(SetupFormsTest, AMissingPictureShowsNoStartUpWindow) {
    // A folder without the picture is no error: both globals stay empty, and the finalization has
    // to cope with that.
    SplashUnitInitialization(testenv::MakeTempDir("nodisc"));
    EXPECT_EQ(SplashBitmap, nullptr);
    EXPECT_FALSE(SplashForm);
    SplashUnitFinalization();
}

TEST_F(SetupFormsTest, TheUninstallProgramLeavesAnyOtherFileAlone) {
    const std::string dir = testenv::MakeTempDir("notalog");
    const std::string file = dir + "/notes.txt";
    {
        // The file holds a well-formed entry for a file that exists, so if the form took it for a
        // log, "keep" would be gone at the end.
        std::string bytes = std::string("DEL_FILE|") + dir + "/keep" + '\0';
        plat::WriteFileAtomically(file, bytes);
        plat::WriteFileAtomically(dir + "/keep", "keep");
    }
    UninstallHost host{fs, *registry,           ui, progress, places.winDir, places.applicationsDir,
                       "", S(win + "/VOSCLEAN")};
    // A file that is no log, a path that does not exist, and no argument at all.
    for (const QStringList& args : {QStringList{QString::fromStdString(file)},
                                    QStringList{QStringLiteral("/no/such/log")}, QStringList{}}) {
        bool ended = false;
        vosclean::TMainForm main(host, args, [&] { ended = true; });
        // No event loop has run yet, so the form gave up in its constructor and called the
        // callback from there, without hooking the removal.
        EXPECT_TRUE(main.Ended());
        EXPECT_TRUE(ended);
        EXPECT_FALSE(main.IdleHooked());
    }
    EXPECT_TRUE(fsys::exists(dir + "/keep"));
    EXPECT_TRUE(fsys::exists(file));
}

}  // namespace
