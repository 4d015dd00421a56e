#include "app/core/book_dialogs.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text_sjis.h"

namespace {

// The slots of the tests: 0 unregistered, 1 a sente book, 2 a gote book, 3 a sente book, the
// rest unregistered.
template <typename Model>
void FillSlots(Model& m) {
    m.slots.SetSlot("", 0, kSlotUnregistered);
    m.slots.SetSlot(plat::Sjis("▲矢倉"), 1, kSlotSenteBook);
    m.slots.SetSlot(plat::Sjis("△四間飛車"), 2, kSlotGoteBook);
    m.slots.SetSlot(plat::Sjis("▲棒銀"), 3, kSlotSenteBook);
    for (int n = 4; n < kBookDialogSlots; ++n) m.slots.SetSlot("", n, kSlotUnregistered);
}

TEST(BookDialogLines, SlotLinesShowTheNumberAndTheNameOrThatTheSlotIsFree) {
    BookSelectModel m;
    FillSlots(m);
    m.slots.SetSlot(plat::Sjis("ignored"), 9, kSlotUnregistered);  // no name for a free slot
    m.slots.SetSlot("x", 10, kSlotSenteBook);                      // no slot 10
    m.slots.SetSlot("x", -1, kSlotSenteBook);
    const char* expected[BookSelectModel::kLines] = {
        "お  ま  か  せ", "0: 未  登  録", "1:▲矢倉",       "2:△四間飛車",
        "3:▲棒銀",        "4: 未  登  録", "5: 未  登  録", "6: 未  登  録",
        "7: 未  登  録",  "8: 未  登  録", "9: 未  登  録"};
    for (int line = 0; line < BookSelectModel::kLines; ++line)
        EXPECT_EQ(plat::SjisToUtf8(m.Line(line)), expected[line]) << line;
    EXPECT_EQ(m.slots.Kind(10), kSlotUnregistered);
    EXPECT_EQ(m.slots.Kind(-1), kSlotUnregistered);
}

TEST(BookSelectModel, EachComboTakesTheAutomaticLineOrABookOfItsSide) {
    struct Case {
        int before;  // the choice shown
        int line;    // the line the user picks
        int sente;   // the sente combo's choice afterwards
        int gote;    // the gote combo's, from the same start
    } cases[] = {
        {-1, 0, -1, -1}, {-1, 1, -1, -1},  // slot 0 is free: refused by both
        {-1, 2, 1, -1},                    // slot 1 a sente book
        {-1, 3, -1, 2},                    // slot 2 a gote book
        {1, 3, 1, 2},    {1, 4, 3, 2},     // slot 3 a sente book
        {3, 0, -1, -1},  {3, 5, 3, 2},     // slot 4 free
        {1, 11, 1, 2},   {1, -1, 1, 2},    // no such line
    };
    for (const Case& c : cases) {
        BookSelectModel m;
        FillSlots(m);
        // Each side starts from a choice it may hold: the sente combo from a sente book, the
        // gote combo from slot 2 when the case starts on a book.
        m.SetSelection(c.before, c.before == -1 ? -1 : 2);
        EXPECT_EQ(m.SelectSente(c.line), BookSelectModel::LineOf(c.sente));
        EXPECT_EQ(m.senteChoice, c.sente) << "sente " << c.before << " " << c.line;
        EXPECT_EQ(m.SelectGote(c.line), BookSelectModel::LineOf(c.gote));
        EXPECT_EQ(m.goteChoice, c.gote) << "gote " << c.before << " " << c.line;
    }
}

TEST(BookSelectModel, WithEveryBookFreeOnlyTheAutomaticLineIsTaken) {
    BookSelectModel m;
    for (int n = 0; n < kBookDialogSlots; ++n) m.slots.SetSlot("", n, kSlotUnregistered);
    for (int line = 1; line < BookSelectModel::kLines; ++line) {
        EXPECT_EQ(m.SelectSente(line), 0);
        EXPECT_EQ(m.SelectGote(line), 0);
    }
    EXPECT_EQ(m.senteChoice, -1);
    EXPECT_EQ(m.goteChoice, -1);
}

TEST(BookSelectModel, AChoiceShowsItsLine) {
    EXPECT_EQ(BookSelectModel::LineOf(-1), 0);
    EXPECT_EQ(BookSelectModel::LineOf(0), 1);
    EXPECT_EQ(BookSelectModel::LineOf(9), 10);
    EXPECT_EQ(BookSelectModel::LineOf(10), -1);
    EXPECT_EQ(BookSelectModel::LineOf(-2), -1);
}

TEST(BookSlotPickModel, DeletingOpensOnTheFirstBookAndTakesOnlyBooks) {
    BookSlotPickModel m(true);
    FillSlots(m);
    m.Init();
    EXPECT_EQ(m.ShownLine(), 1);  // slot 0 is free
    struct Case {
        int line;
        int choice;
    } cases[] = {{2, 2}, {0, 2}, {5, 2}, {3, 3}, {10, 3}, {-1, 3}, {1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(m.Select(c.line), c.choice) << c.line;
        EXPECT_EQ(m.choice, c.choice);
    }

    BookSlotPickModel none(true);
    for (int n = 0; n < kBookDialogSlots; ++n) none.slots.SetSlot("", n, kSlotUnregistered);
    none.Init();
    EXPECT_EQ(none.ShownLine(), -1);
    for (int line = 0; line < kBookDialogSlots; ++line) EXPECT_EQ(none.Select(line), -1);
}

TEST(BookSlotPickModel, RegisteringAndEditingTakeAnySlot) {
    BookSlotPickModel m(false);
    FillSlots(m);
    m.Init();
    EXPECT_EQ(m.ShownLine(), 0);
    for (int line : {4, 1, 2, 0, 9}) EXPECT_EQ(m.Select(line), line);
    EXPECT_EQ(m.Select(10), 9);
    EXPECT_EQ(m.Select(-1), 9);
}

}  // namespace
