// Printing from the running view to PDF files through the real page device: the record's text
// read back with pdftotext, the board diagram rendered with pdftoppm and its ink found in the
// cells of the position; a failing output, a cancelled prompt, the preview and the printer
// set-up. Pictures of both pages land in the build folder's screenshots/.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "app/app.h"
#include "app/command_ids.h"
#include "app/core/setups.h"
#include "app/doc_template.h"
#include "app/document.h"
#include "app/game_state.h"
#include "app/main_frame.h"
#include "app/printing.h"
#include "app/view.h"
#include "platform/printer.h"
#include "rules/position.h"
#include "tests/app/app_fixtures.h"
#include "tests/app_core/record_screen_fixture.h"
#include "tests/rules/fixtures.h"
#include "tests/support/test_env.h"

namespace {

using recordtest::kGame;
using rulestest::Sq;

constexpr int kDpi = 300;  // the PDF printer's device pixels an inch

// Falls back to the working directory when SHOGI_BUILD_DIR is unset. mkpath succeeds when the
// folder is already there, so repeated runs overwrite the pictures in place.
QString ShotPath(const QString& name) {
    const char* build = std::getenv("SHOGI_BUILD_DIR");
    QDir dir(QString::fromLocal8Bit(build ? build : "."));
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.filePath(QStringLiteral("screenshots/") + name);
}

// Runs a poppler tool; its standard output.
std::string RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    // These checks are not fatal: a missing tool, a timeout after 30 seconds or a non-zero exit
    // marks the test failed, yet the caller still gets whatever output there was.
    EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
    EXPECT_EQ(0, p.exitCode()) << program.toStdString() << ": "
                               << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
}

// A text with each run of blanks made one blank.
std::string OneBlank(const std::string& s) {
    std::string out;
    for (char c : s) {
        // A newline is no blank, so the line structure survives; a form feed counts as one, so a
        // page break does not stick to the text. Blanks at the start of a line vanish and one may
        // stay at its end: "a \t b \n  c" becomes "a b \nc".
        const bool blank = c == ' ' || c == '\t' || c == '\f';
        if (blank && (out.empty() || out.back() == ' ' || out.back() == '\n')) continue;
        out += blank ? ' ' : c;
    }
    return out;
}

// Page 1 of a PDF rendered at `dpi`.
QImage Render(const std::string& pdf, int dpi, const QString& keepAs = {}) {
    // With -singlefile pdftoppm adds no page number to the name, so the picture is exactly the
    // prefix plus ".png", beside the PDF in the test's own folder.
    const std::string prefix = pdf + ".page";
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
             QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), QString::fromStdString(pdf),
             QString::fromStdString(prefix)});
    QImage image(QString::fromStdString(prefix + ".png"));
    // An image that failed to load cannot be saved either, so a kept picture also proves that the
    // rendering worked. Without keepAs the caller must check for a null image itself.
    if (!keepAs.isEmpty()) {
        EXPECT_TRUE(image.save(ShotPath(keepAs)));
    }
    return image;
}

// Starts the application with its window for each test and replaces the printer prompt with a
// function, so that the commands run through to a real PDF without a dialog.
class Printing : public fixtures::AppTest {
protected:
    void SetUp() override {
        fixtures::AppTest::SetUp();
        fixtures::ClearResources();  // the game's own print glyphs and pictures
        Start();
        frame = app->MainFrame();
        // A fatal failure here ends SetUp, and gtest then skips the test body, which would use the
        // null pointers.
        ASSERT_NE(frame, nullptr);
        frame->show();
        QApplication::processEvents();
        view = frame->View();
        doc = app->DocTemplate()->Document();
    }
    void TearDown() override {
        // The chooser set by PrintTo captures this fixture, so it must be gone before the fixture
        // is destroyed. The player globals outlive a test as well and are put back for the next
        // one.
        plat::SetPrinterChooser({});
        SentePlayer = PLAYER_HUMAN;
        GotePlayer = PLAYER_CPU1;
        fixtures::AppTest::TearDown();
    }

    // The prompt answered with a PDF file of whole A4 pages at kDpi; the options it was asked
    // with are kept.
    void PrintTo(const std::string& pdf) {
        // The path is captured by value: callers pass temporaries, and the function runs later,
        // when a command or ChoosePrinter asks for a printer.
        plat::SetPrinterChooser([this, pdf](QPrinter& p, const plat::PrintDialogOptions& o) {
            asked.push_back(o);
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QString::fromStdString(pdf));
            p.setResolution(kDpi);
            // With the full page the printer's width and height are those of the paper, not of the
            // area inside the margins; the tests' size calculations rest on this.
            p.setFullPage(true);
            p.setPageSize(QPageSize(QPageSize::A4));
            return true;
        });
    }

    CMainFrame* frame = nullptr;
    CSumrekaiView* view = nullptr;
    CSumrekaiDoc* doc = nullptr;
    // One entry for each prompt answered through PrintTo, so its size also tells how often a
    // command asked.
    std::vector<plat::PrintDialogOptions> asked;
    std::string dir = testenv::MakeTempDir("prints");
};

// Plays three moves, saves them so that the record has a file name, prints, and looks for the
// expected lines in the text extracted from the PDF.
TEST_F(Printing, TheRecordPrintsItsHeaderPlayersAndMoves) {
    for (int i = 0; i < 3; ++i) {
        ApplyMove(&kGame[i].move);
        view->AppendRecordMove(&kGame[i].move);
    }
    // Set to differ from the values TearDown restores, so that the printed names must come from
    // the current players.
    SentePlayer = PLAYER_CPU2;
    GotePlayer = PLAYER_HUMAN;
    // DoSave is given a path and so needs no file prompt, but it opens the comment dialog, which
    // is accepted unchanged.
    fixtures::AnswerModals({[](QWidget* w) { static_cast<QDialog*>(w)->accept(); }});
    ASSERT_TRUE(doc->DoSave(dir + "/game.kif", true));
    const std::string pdf = dir + "/record.pdf";
    PrintTo(pdf);
    ASSERT_TRUE(frame->OnCommand(ID_RECORD_PRINT));
    ASSERT_EQ(1u, asked.size());
    EXPECT_FALSE(asked[0].selection || asked[0].pageRange || asked[0].printToFile);

    // The page's lines as the page has them, each run of blanks one blank.
    const std::string text =
        OneBlank(RunTool(QStringLiteral("pdftotext"),
                         {QStringLiteral("-layout"), QString::fromStdString(pdf), "-"}));
    // The header is matched in two pieces, leaving out what is printed between the parentheses.
    // The newlines in the patterns pin down where a line ends.
    for (const char* line :
         {"棋譜名:game.kif (", ") - Page :1 -\n", "先手:ＣＰＵレベル２ 後手:ひと\n",
          "手数 思考時間 棋譜\n", "===========================\n", "001 : 00:00:00 ▲７六歩\n",
          "002 : 00:00:00 △３四歩\n", "003 : 00:00:00 ▲２二角成\n"})
        EXPECT_NE(std::string::npos, text.find(line)) << line << "\n" << text;
    EXPECT_EQ(std::string::npos, text.find("004"));
    Render(pdf, 60, QStringLiteral("print_record.png"));
}

// Fills one column and adds a single move, then checks that this move is printed beside move 1
// instead of below the last one.
TEST_F(Printing, AColumnHoldsThePagesHeightInLinesOfThePrintFontLessTwelve) {
    // The rooks stepping to and fro, one move more than a column holds.
    const Move steps[4] = {{Sq(2, 8), kRook, Sq(2, 7), kEmpty},
                           {Sq(8, 2), kGoteBit | kRook, Sq(8, 3), kEmpty},
                           {Sq(2, 7), kRook, Sq(2, 8), kEmpty},
                           {Sq(8, 3), kGoteBit | kRook, Sq(8, 2), kEmpty}};
    const std::string pdf = dir + "/columns.pdf";
    PrintTo(pdf);
    QPrinter* printer = app->Printer();
    // Runs the chooser ahead of the print command so that the application's printer already has
    // the A4 page and resolution when its height is read below.
    ASSERT_TRUE(plat::ChoosePrinter(*printer, nullptr, {}));
    // Lines of the 48-pixel print font on the whole page.
    const int lines = printer->height() / 48 - 12;
    ASSERT_GT(lines, 10);
    // The bound is inclusive, which gives lines + 1 moves: with 61 lines, numbers 001 to 062.
    for (int i = 0; i <= lines; ++i) {
        // After four steps both rooks are back where they began, so the sequence can repeat for as
        // long as the column needs.
        ApplyMove(&steps[i % 4]);
        ASSERT_EQ(1, view->AppendRecordMove(&steps[i % 4]));
    }
    ASSERT_TRUE(frame->OnCommand(ID_RECORD_PRINT));
    const std::string text =
        OneBlank(RunTool(QStringLiteral("pdftotext"),
                         {QStringLiteral("-layout"), QString::fromStdString(pdf), "-"}));
    char last[16], next[16];
    std::snprintf(last, sizeof last, "%03d :", lines);
    std::snprintf(next, sizeof next, "%03d :", lines + 1);
    // The move after the column's last stands at the top of the second column, beside move 1.
    const size_t first = text.find("001 :");
    ASSERT_NE(std::string::npos, first) << text;
    // The -layout option keeps text that is side by side on the page in one output line, so the
    // rest of the line from "001 :" includes the second column.
    const std::string firstLine = text.substr(first, text.find('\n', first) - first);
    EXPECT_NE(std::string::npos, firstLine.find(next)) << firstLine;
    EXPECT_NE(std::string::npos, text.find(last)) << text;
}

// Prints a known position and compares every board cell with it, then samples the hand boxes and
// the board's numbers.
TEST_F(Printing, TheDiagramPutsInkInTheCellsOfThePosition) {
    CurrentPos = rulestest::EvenStartPos();
    // Two golds for sente alone make one hand box inked while the other must stay blank.
    CurrentPos.hands[HandIndex(kGold, false)] = 2;
    view->RedrawAllCells();
    const std::string pdf = dir + "/diagram.pdf";
    PrintTo(pdf);
    ASSERT_TRUE(frame->OnCommand(ID_FILE_PRINT));
    ASSERT_EQ(1u, asked.size());
    EXPECT_FALSE(asked[0].selection || asked[0].pageRange || asked[0].printToFile);
    // A4 is 210 mm wide: 210 / 25.4 * 300 is about 2480 pixels.
    EXPECT_NEAR(2480, PrintWidth, 2) << "A4 at 300 pixels an inch";

    constexpr int kRenderDpi = 150;
    const QImage page = Render(pdf, kRenderDpi, QStringLiteral("print_diagram.png"));
    ASSERT_FALSE(page.isNull());
    // Picture pixels to rendered pixels: the picture fills the page's width.
    const double scale = double(PrintWidth) / 600 * kRenderDpi / kDpi;
    // Counts the pixels darker than middle grey in a rectangle given in picture coordinates; the
    // right and bottom edges are left out.
    auto ink = [&](int left, int top, int right, int bottom) {
        int n = 0;
        for (int y = int(top * scale); y < int(bottom * scale); ++y)
            for (int x = int(left * scale); x < int(right * scale); ++x)
                n += qGray(page.pixel(x, y)) < 128;
        return n;
    };
    for (int rank = 1; rank <= 9; ++rank)
        for (int file = 1; file <= 9; ++file) {
            const int s = Sq(file, rank);
            // Cells are 38 wide and 42 high, and the square index grows by 10 from row to row,
            // starting at 21. Square 32 gives 11, so column 1 and row 1: x = 161, y = 65.
            const int x = 123 + 38 * ((s - 21) % 10), y = 23 + 42 * ((s - 21) / 10);
            // The cell within its lines.
            const int n = ink(x + 3, y + 3, x + 36, y + 40);
            // An empty cell must have no dark pixel at all, which also catches a piece drawn over
            // its neighbour. The 3-pixel inset above keeps the grid lines out of the count.
            if (CurrentPos.board[s] == kEmpty)
                EXPECT_EQ(0, n) << file << "," << rank;
            else
                EXPECT_GT(n, 100) << file << "," << rank;
        }
    EXPECT_GT(ink(540, 328, 590, 370), 100) << "sente's golds in the bottom box";
    EXPECT_EQ(0, ink(10, 18, 113, 173)) << "gote's hand is empty";
    EXPECT_GT(ink(136, 2, 490, 14), 50) << "the file numbers";
    // The cells end at x = 123 + 9 * 38 = 465, so this strip lies to the right of the board and
    // holds no piece.
    EXPECT_GT(ink(472, 38, 484, 410), 50) << "the rank numbers";
}

TEST_F(Printing, AFailingOutputIsReportedAndACancelledPromptPrintsNothing) {
    // The record print command is enabled only when the record has a move.
    view->AppendRecordMove(&kGame[0].move);
    for (int command : {ID_FILE_PRINT, ID_RECORD_PRINT}) {
        // The folder does not exist, so the PDF cannot be opened for writing although the prompt
        // was accepted.
        PrintTo(dir + "/no such folder/out.pdf");
        testenv::Boxes().Clear();
        testenv::Boxes().Answer(plat::kOk);
        ASSERT_TRUE(frame->OnCommand(command));
        EXPECT_EQ(std::vector<std::string>{"印刷できませんでした。"}, testenv::Boxes().Texts())
            << command;

        const std::string pdf = dir + "/cancelled.pdf";
        // Returning false stands for Cancel. No box answer is queued, as none may appear.
        plat::SetPrinterChooser([](QPrinter&, const plat::PrintDialogOptions&) { return false; });
        testenv::Boxes().Clear();
        ASSERT_TRUE(frame->OnCommand(command));
        EXPECT_TRUE(testenv::Boxes().Texts().empty());
        EXPECT_FALSE(std::filesystem::exists(pdf));
    }
}

TEST_F(Printing, ThePreviewShowsTheOnePageAndTheSetUpChoosesTheNextPrinter) {
    fixtures::AnswerModals({[](QWidget* w) {
        auto* preview = w->findChild<QPrintPreviewWidget*>();
        EXPECT_NE(preview, nullptr);
        // A plain check instead of a fatal one: the dialog must be rejected below in either case,
        // or its modal loop would go on.
        if (preview) {
            EXPECT_EQ(1, preview->pageCount());
        }
        static_cast<QDialog*>(w)->reject();
    }});
    ASSERT_TRUE(frame->OnCommand(ID_FILE_PRINT_PREVIEW));

    const std::string pdf = dir + "/set-up.pdf";
    PrintTo(pdf);
    ASSERT_TRUE(frame->OnCommand(ID_FILE_PRINT_SETUP));
    // The print's own prompt keeps what the set-up chose.
    plat::SetPrinterChooser([](QPrinter&, const plat::PrintDialogOptions&) { return true; });
    // This second chooser accepts without touching the printer, so the PDF's name can only come
    // from the set-up before it.
    ASSERT_TRUE(frame->OnCommand(ID_FILE_PRINT));
    EXPECT_TRUE(std::filesystem::exists(pdf));
}

TEST_F(Printing, ThePrintCommandsFollowTheModeAndTheRecord) {
    struct Row {
        int id;
        bool wantsAMove;
    };
    const Row rows[] = {{ID_FILE_PRINT, false},
                        {ID_FILE_PRINT_PREVIEW, false},
                        {ID_FILE_PRINT_SETUP, false},
                        {ID_RECORD_PRINT, true}};
    // The round without a move must come first, because the appended move stays in the record.
    for (bool withMove : {false, true}) {
        if (withMove) view->AppendRecordMove(&kGame[0].move);
        for (int mode = 0; mode <= 8; ++mode) {
            GameMode = static_cast<GameModeValue>(mode);
            const bool notBusy = mode != MODE_GAME && mode != MODE_BUSY && mode != MODE_AUTOREPLAY;
            for (const Row& r : rows) {
                // A fresh object for each query, so no enabled state is carried over from the row
                // before.
                CCmdUI ui(r.id);
                frame->UpdateCommand(ui);
                EXPECT_EQ(notBusy && (withMove || !r.wantsAMove), ui.Enabled())
                    << "command " << r.id << " mode " << mode << " move " << withMove;
            }
        }
    }
    // The loops end with mode 8, and the mode is a global that would otherwise carry over into
    // what follows.
    GameMode = MODE_IDLE;
}

}  // namespace
