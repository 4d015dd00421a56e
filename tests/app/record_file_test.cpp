// Record files through the window: saving and opening by the file commands, the recent files
// across a restart, the save question, the comment dialog with its limits, damaged files that
// leave the open record alone, and the file commands' enabled state in every mode.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QApplication>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/app.h"
#include "app/command_ids.h"
#include "app/core/record_file.h"
#include "app/dialogs/comment_dlg.h"
#include "app/doc_template.h"
#include "app/document.h"
#include "app/game_state.h"
#include "app/main_frame.h"
#include "app/record_list.h"
#include "app/view.h"
#include "platform/atomic_file.h"
#include "platform/text_sjis.h"
#include "rules/position.h"
#include "tests/app/app_fixtures.h"
#include "tests/app_core/damaged_records.h"
#include "tests/rules/fixtures.h"
#include "tests/support/test_env.h"

namespace {

using recordtest::kGame;
using recordtest::kGameLength;

std::string ReadFile(const std::string& path) {
    std::string bytes;
    // A failed read marks the test failed but does not stop it; the caller goes on with what was
    // read.
    EXPECT_TRUE(plat::ReadWholeFile(path, &bytes)) << path;
    return bytes;
}

// Acts on the modal dialogs of the file commands.
std::function<void(QWidget*)> ChooseFile(const std::string& path, std::string* proposed = nullptr) {
    // The path is copied, but proposed is only a pointer: its string must live until the command
    // that opens the prompt has returned.
    return [path, proposed](QWidget* w) {
        auto* fd = qobject_cast<QFileDialog*>(w);
        ASSERT_NE(fd, nullptr) << "a file prompt";
        // Read before selectFile replaces the selection. value(0) gives an empty string when
        // nothing is selected, where indexing would be out of range.
        if (proposed) *proposed = QFileInfo(fd->selectedFiles().value(0)).fileName().toStdString();
        fd->selectFile(QString::fromStdString(path));
        // QFileDialog::accept is protected, QDialog::accept is public; the call through the base
        // is virtual and still reaches the file dialog's version.
        static_cast<QDialog*>(fd)->accept();  // the prompt's own checks run
    };
}
std::function<void(QWidget*)> CancelDialog() {
    return [](QWidget* w) { static_cast<QDialog*>(w)->reject(); };
}
// The comment dialog: `edit` runs on it first, then OK is clicked (or Esc pressed).
std::function<void(QWidget*)> Comment(std::function<void(CCommentDlg*)> edit = {},
                                      bool escape = false) {
    return [edit, escape](QWidget* w) {
        auto* dlg = dynamic_cast<CCommentDlg*>(w);
        // An unexpected dialog is rejected before the failure is recorded, since its modal loop
        // would otherwise keep the test waiting.
        if (!dlg) {
            static_cast<QDialog*>(w)->reject();
            ADD_FAILURE() << "the comment dialog was expected";
            return;
        }
        if (edit) edit(dlg);
        // The edit function may have closed the dialog itself, and then there is nothing left to
        // click.
        if (!dlg->isVisible()) return;
        if (escape)
            QTest::keyClick(dlg->Edit(), Qt::Key_Escape);
        else
            QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("OkButton")),
                              Qt::LeftButton);
        // A dialog still visible has refused its text. It is closed by force so that the test
        // fails instead of hanging.
        if (dlg->isVisible()) {
            dlg->reject();
            ADD_FAILURE() << "the comment dialog stayed open";
        }
    };
}
// Types a comment in place of the shown one.
std::function<void(CCommentDlg*)> Typed(const char* utf8) {
    // Only the pointer is captured, so the text must outlive the dialog; the tests pass string
    // literals.
    return [utf8](CCommentDlg* dlg) {
        dlg->Edit()->clear();
        dlg->Edit()->insertPlainText(QString::fromUtf8(utf8));
    };
}

// Everything of the open record that a refused file must leave as it was.
struct OpenRecord {
    // The defaulted comparison covers each field, so a new one is compared without further code,
    // but Snapshot must fill it: the plain numbers have no initial value.
    std::vector<uint8_t> record;
    int32_t moveNumber;
    GamePos pos;
    SideWord side;
    int32_t sente, gote;
    std::string comment;
    std::vector<std::string> lines;
    std::string path, title;
    bool modified;
    std::vector<std::string> recent;
    bool operator==(const OpenRecord&) const = default;
};

// Tests start the application themselves through StartView, because one restarts it in the middle
// and another writes the profile before the start.
class RecordFiles : public fixtures::AppTest {
protected:
    CSumrekaiView* StartView() {
        Start();
        frame = app->MainFrame();
        // A fatal gtest check cannot be used in a function that returns a value, hence the plain
        // check followed by a null return. Callers assert on the result.
        EXPECT_NE(frame, nullptr);
        if (!frame) return nullptr;
        frame->show();
        QApplication::processEvents();
        view = frame->View();
        doc = app->DocTemplate()->Document();
        return view;
    }

    void TearDown() override {
        // Mode and players are globals that outlive the application object, and the tests leave
        // them changed: the last one ends with mode 8.
        GameMode = MODE_IDLE;
        SentePlayer = PLAYER_HUMAN;
        GotePlayer = PLAYER_CPU1;
        fixtures::AppTest::TearDown();
    }

    // Plays the first `n` moves of the scripted game as move entry does; the position after
    // each move is kept in `after` (after[0] the start).
    void Play(int n) {
        // Starts the list afresh from the current position, so after n moves it has n + 1 entries
        // and after[i] is the position with i moves made.
        after.assign(1, CurrentPos);
        for (int i = 0; i < n; ++i) {
            ApplyMove(&kGame[i].move);
            // The append returns 1 when the move was recorded. A failure here leaves only Play;
            // the calling test goes on.
            ASSERT_EQ(1, view->AppendRecordMove(&kGame[i].move));
            after.push_back(CurrentPos);
        }
    }

    // The texts come back in the list's own encoding, Shift-JIS, so expected lines have to go
    // through plat::Sjis before they are compared.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (int i = 0; i < view->RecordList->count(); ++i)
            out.push_back(view->RecordList->LineText(i));
        return out;
    }

    OpenRecord Snapshot() const {
        OpenRecord s;
        // Takes the raw bytes of the whole record array, not just the entries up to MoveNumber, so
        // that a change to moves that were taken back shows too.
        s.record.assign(reinterpret_cast<const uint8_t*>(RecordPtr),
                        reinterpret_cast<const uint8_t*>(RecordPtr + kRecordEntries));
        s.moveNumber = MoveNumber;
        s.pos = CurrentPos;
        s.side = SideToMove;
        s.sente = SentePlayer;
        s.gote = GotePlayer;
        // The full buffer is copied, including what follows the terminating zero.
        s.comment.assign(RecordComment, sizeof RecordComment);
        s.lines = Lines();
        s.path = doc->GetPathName();
        s.title = doc->GetTitle();
        s.modified = doc->IsModified();
        s.recent = app->RecentFiles();
        return s;
    }

    CMainFrame* frame = nullptr;
    CSumrekaiView* view = nullptr;
    CSumrekaiDoc* doc = nullptr;
    std::vector<GamePos> after;
    std::string dir = testenv::MakeTempDir("records");
};

// Takes one record through its whole life: comment, save, restart, opening from the recent files,
// then undo and redo against the positions noted while playing.
TEST_F(RecordFiles, ASavedGameOpensFromTheRecentFilesAfterARestartAndReplays) {
    ASSERT_NE(StartView(), nullptr);
    SentePlayer = PLAYER_CPU2;
    GotePlayer = PLAYER_HUMAN;
    Play(kGameLength);
    // Saving from the middle of the record: the game has 8 moves and the board goes back to 6, yet
    // all 8 must reach the file.
    for (int i = 0; i < 2; ++i) view->UndoRecordMove(0);
    // Playing marked the record changed. Clearing the flag makes the check after the comment
    // command meaningful.
    doc->SetModifiedFlag(false);

    // The comment from the menu marks the record changed.
    fixtures::AnswerModals({Comment(Typed("角換わりの一局\n二行目"))});
    ASSERT_TRUE(frame->OnCommand(ID_RECORD_MEMO));
    // The edit's single line feed is stored as carriage return and line feed.
    EXPECT_EQ(plat::Sjis("角換わりの一局\r\n二行目"), RecordComment);
    EXPECT_TRUE(doc->IsModified());

    const std::string path = dir + "/game.kif";
    std::string proposed;
    fixtures::AnswerModals({ChooseFile(path, &proposed), Comment()});
    // The record has no path yet, so Save asks for one first and then opens the comment dialog;
    // the answers were queued in that order.
    ASSERT_TRUE(frame->OnCommand(ID_FILE_SAVE));
    EXPECT_EQ("*.kif", proposed);
    EXPECT_EQ(path, doc->GetPathName());
    EXPECT_EQ("game.kif", doc->GetTitle());
    EXPECT_FALSE(doc->IsModified());
    // The file is 255 bytes plus 29 for each move, so 8 moves make 255 + 232 = 487.
    EXPECT_EQ(255u + 29u * kGameLength, ReadFile(path).size());
    EXPECT_EQ(6, MoveNumber) << "the board keeps the record where it stood";

    Stop();
    // The restart takes place in the same process, where these globals keep their values. They are
    // reset so that the checks after opening can only pass with what the file holds.
    SentePlayer = PLAYER_HUMAN;
    GotePlayer = PLAYER_CPU1;
    std::memset(RecordComment, 0, sizeof RecordComment);
    ASSERT_NE(StartView(), nullptr);
    ASSERT_EQ(std::vector<std::string>{path}, app->RecentFiles());
    // The restarted application begins with an empty record, so what is seen after the next
    // command was loaded by it.
    ASSERT_EQ(0, MoveNumber);
    ASSERT_TRUE(frame->OnCommand(ID_FILE_MRU_FILE1));

    EXPECT_EQ(path, doc->GetPathName());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(PLAYER_CPU2, SentePlayer);
    EXPECT_EQ(PLAYER_HUMAN, GotePlayer);
    EXPECT_EQ(plat::Sjis("角換わりの一局\r\n二行目"), RecordComment);
    // Opening goes to the last move, 8, although the file was saved with the board at move 6.
    EXPECT_EQ(kGameLength, MoveNumber);
    EXPECT_EQ(after.back(), CurrentPos);
    // An even number of moves has been made, so it is sente's turn again.
    EXPECT_EQ(kSenteToMove, SideToMove);
    std::vector<std::string> lines;
    for (const auto& g : kGame) lines.push_back(plat::Sjis(g.text));
    EXPECT_EQ(lines, Lines());
    // Rows count from zero, so the last of 8 moves is row 7.
    EXPECT_EQ(kGameLength - 1, view->RecordList->currentRow());
    // Back to the start and forward again through every recorded position.
    view->UndoAllMoves();
    EXPECT_EQ(after.front(), CurrentPos);
    for (int n = 1; n <= kGameLength; ++n) {
        ASSERT_EQ(1, view->RedoRecordMove(0));
        EXPECT_EQ(after[size_t(n)], CurrentPos) << n;
    }
    // At the end of the record there is nothing to redo, and the call says so by returning 0.
    EXPECT_EQ(0, view->RedoRecordMove(0));
}

// Saves the same record under three names, then opens the first again and checks the order of the
// recent files.
TEST_F(RecordFiles, SaveAsAsksForANameAndOpenReadsTheFileChosen) {
    ASSERT_NE(StartView(), nullptr);
    Play(3);
    const std::string first = dir + "/first.kif", second = dir + "/second";
    fixtures::AnswerModals({Comment()});
    // A path is passed in, so the comment dialog is the only one to answer.
    ASSERT_TRUE(doc->DoSave(first, true));
    std::string proposed;
    // Save as proposes the record's file; a name without extension gets ".kif".
    fixtures::AnswerModals({ChooseFile(second, &proposed), Comment()});
    ASSERT_TRUE(frame->OnCommand(ID_FILE_SAVE_AS));
    EXPECT_EQ("first.kif", proposed);
    EXPECT_EQ(second + ".kif", doc->GetPathName());
    // Neither the moves nor the comment changed between the two saves, so the files must agree
    // byte for byte.
    EXPECT_EQ(ReadFile(first), ReadFile(second + ".kif"));

    // A name with a wildcard is no name: the prompt comes again.
    const std::string third = dir + "/third.kif";
    fixtures::AnswerModals({ChooseFile(dir + "/*.kif"), ChooseFile(third), Comment()});
    ASSERT_TRUE(frame->OnCommand(ID_FILE_SAVE_AS));
    // The three queued answers are used in turn: the wildcard name is refused, the next prompt
    // gets a real one, and only then does the comment dialog appear.
    EXPECT_EQ(third, doc->GetPathName());
    EXPECT_FALSE(std::filesystem::exists(dir + "/*.kif"));

    // Empties the record first, so that the three moves found after opening have to come from the
    // file.
    view->ClearRecord();
    fixtures::AnswerModals({ChooseFile(first)});
    ASSERT_TRUE(frame->OnCommand(ID_FILE_OPEN));
    EXPECT_EQ(first, doc->GetPathName());
    EXPECT_EQ(3, MoveNumber);
    EXPECT_EQ(after.back(), CurrentPos);
    // The newest comes first. The files were used in the order first, second, third, first, and
    // opening a known file moves its entry to the front instead of listing it twice.
    EXPECT_EQ((std::vector<std::string>{first, third, second + ".kif"}), app->RecentFiles());
}

TEST_F(RecordFiles, TheSaveQuestionNamesTheUntitledRecordAndFollowsItsAnswer) {
    ASSERT_NE(StartView(), nullptr);
    Play(2);
    ASSERT_TRUE(doc->IsModified());
    const std::string question = "無題 への変更を保存しますか?";

    // Cancel: nothing happens.
    testenv::Boxes().Answer(plat::kCancel);
    // The command returns true even when the user cancels: it means that the command was handled,
    // not that a new document was made.
    EXPECT_TRUE(frame->OnCommand(ID_FILE_NEW));
    EXPECT_TRUE(doc->IsModified());
    // Yes, then Cancel at the file prompt: nothing is saved and nothing happens.
    testenv::Boxes().Answer(plat::kYes);
    fixtures::AnswerModals({CancelDialog()});
    EXPECT_TRUE(frame->OnCommand(ID_FILE_NEW));
    EXPECT_TRUE(doc->IsModified());
    // Yes: the title is "*" while a name is asked, "*.kif" is proposed, the record is saved.
    const std::string path = dir + "/asked.kif";
    std::string proposed, titleMeanwhile;
    testenv::Boxes().Answer(plat::kYes);
    // The file prompt's answer is wrapped so that the title can be read while the prompt is open,
    // before the name is chosen.
    fixtures::AnswerModals({[&](QWidget* w) {
                                titleMeanwhile = doc->GetTitle();
                                ChooseFile(path, &proposed)(w);
                            },
                            Comment()});
    EXPECT_TRUE(frame->OnCommand(ID_FILE_NEW));
    EXPECT_EQ("*", titleMeanwhile);
    EXPECT_EQ("*.kif", proposed);
    // Two moves make 255 + 2 * 29 = 313 bytes.
    EXPECT_EQ(255u + 2u * 29u, ReadFile(path).size());
    // The new document has no path and no change; the record on the board stays.
    EXPECT_EQ("", doc->GetPathName());
    EXPECT_EQ("(無題)", doc->GetTitle());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(2, MoveNumber);
    // No: the change is dropped.
    doc->SetModifiedFlag(true);
    testenv::Boxes().Answer(plat::kNo);
    EXPECT_TRUE(frame->OnCommand(ID_FILE_NEW));
    EXPECT_FALSE(doc->IsModified());
    // Exactly four boxes in all, one for each File New above, with the same text: after the save
    // the document was untitled again.
    EXPECT_EQ(std::vector<std::string>(4, question), testenv::Boxes().Texts());
}

TEST_F(RecordFiles, EscInTheCommentDialogStillSavesWithTheOldComment) {
    ASSERT_NE(StartView(), nullptr);
    Play(1);
    std::strcpy(RecordComment, "old");
    const std::string path = dir + "/esc.kif";
    fixtures::AnswerModals({Comment(Typed("new"), /*escape=*/true)});
    ASSERT_TRUE(doc->DoSave(path, true));
    EXPECT_STREQ("old", RecordComment);
    // In the file the comment begins at byte 16. The fourth byte compared is its terminating zero,
    // which shows that nothing of "new" follows.
    EXPECT_EQ(std::string("old\0", 4), ReadFile(path).substr(16, 4));
    // Closed with its close box, the memo command keeps the comment and the record unchanged.
    fixtures::AnswerModals({[](QWidget* w) { w->close(); }});
    ASSERT_TRUE(frame->OnCommand(ID_RECORD_MEMO));
    EXPECT_STREQ("old", RecordComment);
    // The save cleared the flag, and closing the dialog must not set it again.
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(RecordFiles, TheCommentTakesEightyShiftJisBytesAndRefusesWhatItCannotEncode) {
    ASSERT_NE(StartView(), nullptr);
    Play(1);
    doc->SetModifiedFlag(false);
    // With a limit of 80 bytes these leave room for one more byte and for two, the two cases where
    // a double-byte character or a line break just fails or just fits.
    const QString a79(79, QLatin1Char('a')), a78(78, QLatin1Char('a'));
    struct Paste {
        const char* what;
        QString before;  // in the edit, the cursor at `at`
        int at;
        QString pasted;
        QString kept;  // the edit's text afterwards
    };
    // The limit is in Shift-JIS bytes: of 50 double-byte characters 40 stay. What does not fit is
    // cut from the pasted text, not from the text already there. The cut is made at the first
    // character that does not fit: after 79 bytes the line break in "\nb" would need 81, and the
    // "b" is dropped with it although it would fit alone.
    const Paste pastes[] = {
        {"50 double-byte characters", "", 0, QString(50, QChar(0x6F22)),
         QString(40, QChar(0x6F22))},
        {"a double-byte character at byte 80", a79, 79, QStringLiteral("漢"), a79},
        {"a single byte at byte 80", a79, 79, QStringLiteral("bc"), a79 + 'b'},
        {"a line break counts two", a78, 78, QStringLiteral("\n\n"), a78 + '\n'},
        {"a line break at byte 80", a79, 79, QStringLiteral("\nb"), a79},
        {"in the middle", a78, 10, QStringLiteral("漢漢"), a78.left(10) + "漢" + a78.mid(10)},
        {"half-width kana are one byte", a78, 78, QStringLiteral("ｱｲｳ"), a78 + "ｱｲ"},
    };
    fixtures::AnswerModals({Comment([&](CCommentDlg* dlg) {
        QPlainTextEdit* edit = dlg->Edit();
        for (const Paste& p : pastes) {
            edit->setPlainText(p.before);
            QTextCursor c = edit->textCursor();
            c.setPosition(p.at);
            // textCursor returns a copy, so the moved cursor has to be set back before it affects
            // where the paste goes.
            edit->setTextCursor(c);
            edit->insertPlainText(p.pasted);
            EXPECT_EQ(p.kept.toStdString(), edit->toPlainText().toStdString()) << p.what;
        }
        // Typing at the limit adds nothing.
        edit->setPlainText(QString(40, QChar(0x6F22)));
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, QStringLiteral("x"));
        // Forty double-byte characters are 80 bytes already; size counts characters, so an
        // accepted "x" would make it 41.
        EXPECT_EQ(40, edit->toPlainText().size());

        // A character without a Shift-JIS form: refused, and the dialog stays.
        edit->setPlainText(QStringLiteral("한글"));
        // The refusal is shown in a message box, which needs its answer queued before the click.
        testenv::Boxes().Answer(plat::kOk);
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("OkButton")), Qt::LeftButton);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(std::vector<std::string>{"Shift-JISで表せない文字があります。"},
                  testenv::Boxes().Texts());
        // Replaces the refused text with one that can be encoded, so that the OK click made by
        // Comment after this function closes the dialog.
        Typed("二行\n目")(dlg);
    })});
    ASSERT_TRUE(frame->OnCommand(ID_RECORD_MEMO));
    EXPECT_EQ(plat::Sjis("二行\r\n目"), RecordComment);
    EXPECT_TRUE(doc->IsModified());
}

// Tries a series of bad files against a changed record and compares a full snapshot after each, so
// that a load which alters something before it fails is noticed.
TEST_F(RecordFiles, DamagedFilesAreRefusedAndTheOpenRecordStays) {
    ASSERT_NE(StartView(), nullptr);
    Play(kGameLength);
    const std::string goodPath = dir + "/good.kif";
    fixtures::AnswerModals({Comment(Typed("kept"))});
    ASSERT_TRUE(doc->DoSave(goodPath, true));
    const std::string good = ReadFile(goodPath);
    // Leaves the board one move before the record's end, a state in which a moved position or a
    // shortened record would show.
    view->UndoRecordMove(0);
    doc->SetModifiedFlag(true);
    // Taken last, after the undo and the flag, since each refusal is compared with exactly this
    // state.
    const OpenRecord before = Snapshot();

    struct Case {
        std::string what, path, message;
    };
    std::vector<Case> cases;
    int i = 0;
    // The bad files are all derived from the bytes just saved and written out under numbered
    // names.
    for (const recordtest::DamagedRecord& d : recordtest::DamagedRecords(good)) {
        const std::string path = dir + "/damaged" + std::to_string(i++) + ".kif";
        ASSERT_TRUE(plat::WriteFileAtomically(path, d.file));
        cases.push_back({d.what, path, "Unexpected file format."});
    }
    std::filesystem::create_directory(dir + "/folder.kif");
    cases.push_back({"a folder", dir + "/folder.kif", "Failed to open document."});
    // Opening a FIFO for reading normally blocks until a writer comes, so a load that simply
    // opened the path would hang here.
    ASSERT_EQ(0, mkfifo((dir + "/fifo.kif").c_str(), 0600));
    cases.push_back({"a FIFO", dir + "/fifo.kif", "Failed to open document."});

    for (const Case& c : cases) {
        // The message's first letter tells the damaged regular files from the folder and the FIFO,
        // whose contents cannot be compared.
        const std::string onDisk = c.message[0] == 'U' ? ReadFile(c.path) : std::string();
        testenv::Boxes().Clear();
        // Answers are used in order: No to the save question, then OK to the error.
        testenv::Boxes().Answer(plat::kNo);  // the record is changed: the save question first
        testenv::Boxes().Answer(plat::kOk);
        EXPECT_EQ(nullptr, app->OpenDocumentFile(c.path)) << c.what;
        EXPECT_EQ((std::vector<std::string>{goodPath + " への変更を保存しますか?", c.message}),
                  testenv::Boxes().Texts())
            << c.what;
        // The snapshot includes the changed flag: answering No drops the changes only if the new
        // file really opens, so the record must still count as changed.
        EXPECT_TRUE(Snapshot() == before) << c.what;
        if (!onDisk.empty()) {
            EXPECT_EQ(onDisk, ReadFile(c.path)) << c.what;
        }
    }
    // A later save still goes to the record's own file.
    fixtures::AnswerModals({Comment()});
    ASSERT_TRUE(frame->OnCommand(ID_FILE_SAVE));
    // The move taken back is still in the record and is saved with it, so the result equals the
    // first save.
    EXPECT_EQ(good, ReadFile(goodPath));
}

// Loads the same problem in both modes and checks that the screen is already up to date, by
// drawing everything again and finding no difference.
TEST_F(RecordFiles, ALoadDrawsPlayersTurnAndInBoardEditingThePieceBox) {
    ASSERT_NE(StartView(), nullptr);
    // A mating problem: the gote king, a sente gold, the rest in gote's hand and the box.
    RecordFileContents c;
    c.position = rulestest::ParseDiagram(
        ". . . . k . . . ."
        " . . . . . . . . ."
        " . . . . G . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . .");
    // The box gets what a full set has left over: 18 pawns less 17 in hand is 1, 4 golds less one
    // on the board and one in sente's hand is 2, 2 kings less one is 1. Rooks, bishops, silvers,
    // knights and lances are untouched.
    c.position.hands[HandIndex(kPawn, true)] = 17;
    c.position.hands[HandIndex(kGold, false)] = 1;
    c.side = kGoteToMove;
    c.sentePlayer = PLAYER_CPU3;
    c.gotePlayer = PLAYER_LINK;
    const std::string path = dir + "/problem.kif";
    // Encoded and written directly, without the save command and its dialogs.
    ASSERT_TRUE(plat::WriteFileAtomically(path, EncodeRecordFile(c)));
    const uint8_t box[8] = {1, 2, 2, 2, 4, 4, 4, 1};

    for (GameModeValue mode : {MODE_IDLE, MODE_EDIT}) {
        view->SetMode(mode);
        // Puts a different position on the board in each round; without this the second load would
        // find the problem already there and change nothing.
        view->SetupEvenGame();
        // Shown in one round and hidden (as board editing hides it) in the other.
        view->RecordList->setVisible(mode == MODE_IDLE);
        const std::vector<uint8_t> shownBefore = view->ScreenBits;
        ASSERT_NE(app->OpenDocumentFile(path), nullptr) << mode;
        EXPECT_EQ(0, std::memcmp(box, PieceBox, 8)) << mode;
        EXPECT_EQ(PLAYER_CPU3, SentePlayer);
        EXPECT_EQ(PLAYER_LINK, GotePlayer);
        EXPECT_EQ(kGoteToMove, SideToMove);
        EXPECT_EQ(0, view->RecordList->count());
        // isHidden reports the widget's own setting, whatever the state of its parents.
        EXPECT_EQ(mode != MODE_IDLE, view->RecordList->isHidden()) << "the list keeps its state";
        // The load drew what it changed: drawing again changes no pixel.
        const std::vector<uint8_t> shown = view->ScreenBits;
        // Guards the comparison below, which would also hold if the load had drawn nothing and the
        // screen were stale in the same way.
        EXPECT_NE(shownBefore, shown) << mode;
        view->DrawPlayerTypes();
        view->DrawTurnIndicator();
        view->RedrawAllCells();
        // The piece box is drawn only for board editing; in the other mode it would itself change
        // the screen.
        if (mode == MODE_EDIT) view->DrawPieceBox();
        EXPECT_TRUE(shown == view->ScreenBits) << mode;
    }
}

TEST_F(RecordFiles, TheFileCommandsFollowTheModeAndTheRecord) {
    // Must come before the start, when the recent files are read. The two paths need not exist, as
    // only the enabled state of their commands is looked at.
    fixtures::WriteProfile("[Recent File List]\nFile1=/r/one.kif\nFile2=/r/two.kif\n");
    ASSERT_NE(StartView(), nullptr);
    // The modes each command is available in; the saving commands also want a move.
    struct Row {
        int id;
        std::vector<int> modes;
        bool wantsAMove;
    };
    const std::vector<int> notBusy = {0, 2, 3, 4, 5, 6};
    // Opening is refused in two modes, 3 and 5, in which a new record or a save is still allowed.
    const std::vector<int> opens = {0, 2, 4, 6};
    const Row rows[] = {
        {ID_FILE_NEW, notBusy, false},     {ID_FILE_OPEN, opens, false},
        {ID_FILE_MRU_FILE1, opens, false}, {ID_FILE_MRU_FILE1 + 1, opens, false},
        {ID_FILE_SAVE, notBusy, true},     {ID_FILE_SAVE_AS, notBusy, true},
        {ID_RECORD_MEMO, notBusy, true},
    };
    // Without a move first, since the move played in the second round stays in the record.
    for (bool withMove : {false, true}) {
        if (withMove) Play(1);
        for (int mode = 0; mode <= 8; ++mode) {
            GameMode = static_cast<GameModeValue>(mode);
            for (const Row& r : rows) {
                CCmdUI ui(r.id);
                frame->UpdateCommand(ui);
                const bool inMode =
                    std::find(r.modes.begin(), r.modes.end(), mode) != r.modes.end();
                // Both conditions must hold, so the three commands that want a move are disabled
                // in every mode of the first round.
                EXPECT_EQ(inMode && (withMove || !r.wantsAMove), ui.Enabled())
                    << "command " << r.id << " mode " << mode << " move " << withMove;
            }
        }
    }
}

}  // namespace
