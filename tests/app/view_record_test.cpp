// The record in the view: its block made and freed with the view, the record list that its
// navigation keeps in step, and the list's own drawing (fixed line height, mating lines in red,
// a selected line drawn like any other).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <cstring>
#include <memory>

#include "app/app.h"
#include "app/core/record.h"
#include "app/document.h"
#include "app/main_frame.h"
#include "app/record_list.h"
#include "app/view.h"
#include "platform/text_sjis.h"
#include "rules/mate_state.h"
#include "rules/position.h"
#include "tests/app/app_fixtures.h"
#include "tests/rules/fixtures.h"

using rulestest::Sq;

namespace {

// Fixture for the tests that run the whole application. They work on globals such as CurrentPos,
// SideToMove and RecordPtr, so a test begins with StartView to put these in a known state.
class ViewRecord : public fixtures::AppTest {
protected:
    // Returns null when the application came up without a main frame, so callers assert the result
    // before using it. The position and the side to move are set before ClearRecord, so that the
    // emptied record belongs to the even start. The list is shown here because the view creates it
    // hidden.
    CSumrekaiView* StartView() {
        Start();
        CSumrekaiView* v = app->MainFrame() ? app->MainFrame()->View() : nullptr;
        if (v) {
            CurrentPos = rulestest::EvenStartPos();
            SideToMove = kSenteToMove;
            v->ClearRecord();
            v->RecordList->show();
        }
        return v;
    }

    // Makes a move on the position and records it, as move entry does.
    static int Play(CSumrekaiView* v, Move m) {
        // `m` is a copy, so the shared move constants below stay as they are whatever the two
        // calls do with the pointer. The move is on the board before it is recorded.
        ApplyMove(&m);
        return v->AppendRecordMove(&m);
    }

    // Reads the lines back as Shift_JIS bytes, so expected values have to go through plat::Sjis
    // before they are compared.
    static std::vector<std::string> Lines(const CRecordListBox* list) {
        std::vector<std::string> out;
        for (int i = 0; i < list->count(); ++i) out.push_back(list->LineText(i));
        return out;
    }
};

// These four moves form one playable line and only make sense in this order: the two pawn moves
// open the diagonal between the bishops, the bishop captures on 2二, and the silver takes it back.
const Move kPawn76{Sq(7, 7), kPawn, Sq(7, 6), kEmpty};
const Move kPawn34{Sq(3, 3), kGoteBit | kPawn, Sq(3, 4), kEmpty};
// The last field is the piece captured, here Gote's bishop. The promotion is a flag on the piece
// that moves.
const Move kBishop22{Sq(8, 8), kPromoteFlag | kBishop, Sq(2, 2), kGoteBit | kBishop};
// What is captured is the horse that the move before made; it carries no kGoteBit because it
// belongs to Sente.
const Move kSilver22{Sq(3, 1), kGoteBit | kSilver, Sq(2, 2), kHorse};

TEST_F(ViewRecord, TheBlockLivesAsLongAsTheView) {
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(RecordPtr, nullptr);
    // RecordHandle owns the block and RecordPtr is a plain pointer to the same memory, so both
    // have to be null after OnDestroy.
    EXPECT_EQ(RecordPtr, v->RecordHandle.get());
    EXPECT_STREQ("00:00:00", RecordPtr[0].clock);
    // Entry 0 stands for the start and carries only a clock here; moves begin at entry 1, and a
    // `from` of 0 marks an entry without a move.
    for (int i = 1; i < kRecordEntries; ++i) ASSERT_EQ(0, RecordPtr[i].move.from) << i;
    v->OnDestroy();
    EXPECT_EQ(RecordPtr, nullptr);
    EXPECT_EQ(v->RecordHandle, nullptr);
}

TEST_F(ViewRecord, TheMateSolversTablesLiveAsLongAsTheView) {
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(SolCapacity, 484);
    EXPECT_EQ(MateTableLines(), 484);
    ASSERT_NE(SolTable, nullptr);
    // Both sides share one table: Gote's half begins at 484 / 2 = 242.
    EXPECT_EQ(SolTableGote, SolTable + 242);
    v->OnDestroy();
    EXPECT_EQ(MateTableLines(), 0);
    EXPECT_EQ(SolTable, nullptr);
}

TEST_F(ViewRecord, NavigationKeepsTheListInStep) {
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    CRecordListBox* list = v->RecordList;
    // Without this the check after the moves would prove nothing: StartView has already called
    // ClearRecord, which must not mark the document as changed.
    ASSERT_FALSE(v->Document()->IsModified());

    ASSERT_EQ(1, Play(v, kPawn76));
    ASSERT_EQ(1, Play(v, kPawn34));
    ASSERT_EQ(1, Play(v, kBishop22));
    ASSERT_EQ(1, Play(v, kSilver22));
    EXPECT_TRUE(v->Document()->IsModified()) << "a recorded move changes the document";
    const std::vector<std::string> all = {plat::Sjis("▲７六歩"), plat::Sjis("△３四歩"),
                                          plat::Sjis("▲２二角成"), plat::Sjis("△同　銀")};
    EXPECT_EQ(all, Lines(list));
    EXPECT_EQ(3, list->currentRow());
    EXPECT_EQ(QString::fromUtf8("△同　銀"), list->item(3)->text());

    // Two undos take the four lines down to two, which leaves row 1 current. The undone moves stay
    // in the record, so the redo below can bring the third line back.
    ASSERT_EQ(1, v->UndoRecordMove(1));
    ASSERT_EQ(1, v->UndoRecordMove(0));
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 2), Lines(list));
    EXPECT_EQ(1, list->currentRow());
    ASSERT_EQ(1, v->RedoRecordMove(1));
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 3), Lines(list));
    EXPECT_EQ(2, list->currentRow());

    v->UndoAllMoves();
    EXPECT_EQ(0, list->count());
    EXPECT_EQ(rulestest::EvenStartPos(), CurrentPos);
    v->RedoAllMoves();
    EXPECT_EQ(all, Lines(list));
    EXPECT_EQ(3, list->currentRow());
    EXPECT_FALSE(list->isHidden()) << "shown again after playing to the end";
    EXPECT_EQ(kSenteToMove, SideToMove);

    // Nine bytes are the eight characters and the terminator. The clock gets a value other than
    // its start so that the reset by ClearRecord shows.
    std::memcpy(SenteClock, "00:01:00", 9);
    v->ClearRecord();
    EXPECT_EQ(0, list->count());
    EXPECT_EQ(0, MoveNumber);
    EXPECT_STREQ("00:00:00", SenteClock);
}

TEST_F(ViewRecord, TheListUsesTheFontPointAsItsLineHeight) {
    CSumrekaiView* v = StartView();
    ASSERT_NE(v, nullptr);
    // A point of 0 means no size was chosen, and the line height then comes from the list's own
    // font.
    app->FontPoint = 0;
    EXPECT_EQ(QFontMetrics(v->RecordList->font()).height(), v->RecordList->MeasureItem());
    app->FontPoint = 21;
    EXPECT_EQ(21, v->RecordList->MeasureItem());
    v->RecordList->AddLine(plat::Sjis("▲７六歩"));
    EXPECT_EQ(21, v->RecordList->visualItemRect(v->RecordList->item(0)).height());
    app->FontPoint = 0;
}

// The list alone, without the application: its lines, scrolling and drawing.
class RecordListBox : public testenv::GuiTest {
protected:
    // MateShownFrom is a global; -1 means that no mate is shown. It is set both here and in
    // TearDown so that no test passes its value on.
    void SetUp() override {
        MateShownFrom = -1;
        list = std::make_unique<CRecordListBox>(nullptr);
        list->setGeometry(0, 0, 106, 156);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->show();
    }
    void TearDown() override {
        MateShownFrom = -1;
        list.reset();
        testenv::GuiTest::TearDown();
    }
    // Even lines all get one text and odd lines another, which lets a test compare two even lines
    // pixel by pixel. Running the events lets layout and scrolling settle before anything is
    // measured.
    void AddLines(int n) {
        for (int i = 0; i < n; ++i) list->AddLine(plat::Sjis(i % 2 ? "△同　銀" : "▲７六歩"));
        QApplication::processEvents();
    }
    // Whether the line's rectangle holds a pixel that `is` accepts.
    template <typename Pred>
    bool LineHas(const QImage& img, int line, Pred is) {
        // visualItemRect answers in viewport coordinates while the grabbed image covers the whole
        // widget, so the viewport's offset is added.
        const QRect r = list->visualItemRect(list->item(line)).translated(list->viewport()->pos());
        // QRect's bottom() and right() are the last pixels inside the rectangle, hence `<=`.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (is(img.pixel(x, y))) return true;
        return false;
    }
    // Text pixels are smoothed at their edges: the strokes' cores carry the colour.
    static bool Red(QRgb c) { return qRed(c) >= 200 && qGreen(c) <= 60 && qBlue(c) <= 60; }
    static bool Dark(QRgb c) { return qRed(c) <= 60 && qGreen(c) <= 60 && qBlue(c) <= 60; }
    std::unique_ptr<CRecordListBox> list;
};

TEST_F(RecordListBox, MatingLinesFromMateShownFromWithItsParity) {
    EXPECT_FALSE(CRecordListBox::IsMateLine(0));
    // From 40 on, a line is mating when its distance from 40 is even: 42 is, 41 is not, and 38
    // comes too early.
    MateShownFrom = 40;
    for (int i : {40, 42, 44, 100}) EXPECT_TRUE(CRecordListBox::IsMateLine(i)) << i;
    for (int i : {0, 38, 39, 41, 43, 101}) EXPECT_FALSE(CRecordListBox::IsMateLine(i)) << i;
    MateShownFrom = 0;
    EXPECT_TRUE(CRecordListBox::IsMateLine(0));
    EXPECT_FALSE(CRecordListBox::IsMateLine(1));
}

TEST_F(RecordListBox, MatingLinesAreDrawnRedAndTheSelectionLooksLikeAnyLine) {
    MateShownFrom = 1;
    AddLines(5);
    ASSERT_EQ(4, list->currentRow());
    const QImage img = list->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_FALSE(LineHas(img, 0, Red));
    EXPECT_TRUE(LineHas(img, 1, Red));
    EXPECT_FALSE(LineHas(img, 2, Red));
    EXPECT_TRUE(LineHas(img, 3, Red));
    EXPECT_FALSE(LineHas(img, 4, Red));
    EXPECT_TRUE(LineHas(img, 0, Dark)) << "the others in the list's text colour";
    EXPECT_FALSE(LineHas(img, 1, Dark));
    // The selected last line and the unselected line 2 show the same text the same way.
    const QRect r2 = list->visualItemRect(list->item(2)).translated(list->viewport()->pos());
    const QRect r4 = list->visualItemRect(list->item(4)).translated(list->viewport()->pos());
    ASSERT_EQ(r2.size(), r4.size());
    EXPECT_EQ(img.copy(r2), img.copy(r4));
}

TEST_F(RecordListBox, DeletingTheLastLineScrollsUpOneWhenTheListIsScrolled) {
    AddLines(40);
    const int top = list->TopIndex();
    ASSERT_GT(top, 0) << "the list has scrolled to its last line";
    list->DeleteLastLine();
    EXPECT_EQ(39, list->count());
    // The top index falls by one with the line count, so the view stays filled down to its last
    // line.
    EXPECT_EQ(top - 1, list->TopIndex());
    EXPECT_EQ(38, list->currentRow());
    // At the top it stays.
    list->clear();
    AddLines(3);
    list->DeleteLastLine();
    // Here the top index is already 0 and must not drop to -1.
    EXPECT_EQ(0, list->TopIndex());
    EXPECT_EQ(1, list->currentRow());
}

TEST_F(RecordListBox, LinesKeepTheirShiftJisText) {
    const std::string text = plat::Sjis("▲３三桂右不成");
    list->AddLine(text);
    EXPECT_EQ(text, list->LineText(0));
    EXPECT_EQ(QString::fromUtf8("▲３三桂右不成"), list->item(0)->text());
    EXPECT_EQ(0, list->CompareItem(0, 0));
}

}  // namespace
