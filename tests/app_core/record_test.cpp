// The game record and its navigation, with a screen that keeps the record list's lines and
// notes what is drawn.
#include "app/core/record.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/text_sjis.h"
#include "rules/game_globals.h"
#include "rules/position.h"
#include "tests/app_core/record_screen_fixture.h"
#include "tests/rules/fixtures.h"

using rulestest::Sq;

namespace {

using namespace recordtest;

// Everything the navigation may change, for comparing before and after.
struct Snapshot {
    GamePos pos;
    SideWord side;
    int32_t moveNumber;
    std::string sente, gote;
    std::vector<std::string> lines;
    int selected;
    std::vector<uint8_t> record;

    explicit Snapshot(const FakeScreen& s)
        : pos(CurrentPos),
          side(SideToMove),
          moveNumber(MoveNumber),
          sente(SenteClock, sizeof SenteClock),
          gote(GoteClock, sizeof GoteClock),
          lines(s.lines),
          selected(s.selected),
          record(reinterpret_cast<const uint8_t*>(RecordPtr),
                 reinterpret_cast<const uint8_t*>(RecordPtr + kRecordEntries)) {}
    bool operator==(const Snapshot&) const = default;
};

class RecordTest : public RecordBlockTest {
protected:
    void TearDown() override {
        EXPECT_EQ(0, screen.panelRuleBroken) << "last-move panel drawn for the wrong side";
        RecordBlockTest::TearDown();
    }

    // The clock text that the mover's clock shows when its n-th move is made.
    static std::string ClockAt(int n) {
        char text[32];
        std::snprintf(text, sizeof text, "00:%02d:%02d", n / 60 % 60, n % 60);
        return text;
    }

    // Makes move i of the scripted game as a caller does: the clock has run, the move is
    // applied, then recorded.
    int Play(int i) {
        char* clock = SideToMove == kSenteToMove ? SenteClock : GoteClock;
        std::memcpy(clock, ClockAt(i + 1).c_str(), 9);
        ApplyMove(&kGame[i].move);
        return AppendRecordMove(&kGame[i].move, screen);
    }

    void PlayAll() {
        for (int i = 0; i < kGameLength; ++i) ASSERT_EQ(1, Play(i)) << i;
    }

    // The list holds exactly the lines of moves 1 to MoveNumber, the last one selected.
    void ExpectListInStep() {
        ASSERT_EQ(size_t(MoveNumber), screen.lines.size());
        for (int n = 1; n <= MoveNumber; ++n)
            EXPECT_EQ(plat::Sjis(kGame[n - 1].text), screen.lines[size_t(n - 1)]) << n;
        EXPECT_EQ(MoveNumber - 1, screen.selected);
    }
};

TEST_F(RecordTest, ClearingEmptiesRecordListClocksAndComment) {
    PlayAll();
    std::memcpy(SenteClock, "01:02:03", 9);
    std::memcpy(RecordComment, "a comment", 10);
    screen.log.clear();
    ClearRecord(screen);
    EXPECT_EQ(0, MoveNumber);
    EXPECT_EQ(0, RecordPtr[0].move.from);
    EXPECT_STREQ("00:00:00", RecordPtr[0].clock);
    EXPECT_EQ(0, RecordPtr[1].move.from);
    EXPECT_STREQ("00:00:00", SenteClock);
    EXPECT_STREQ("00:00:00", GoteClock);
    EXPECT_TRUE(screen.lines.empty());
    for (char c : RecordComment) EXPECT_EQ(0, c);
    EXPECT_EQ(0, RedoRecordMove(0, screen)) << "nothing is kept to play again";
    EXPECT_EQ((std::vector<std::string>{"clear", "left", "panel", "reset"}), screen.log);
}

TEST_F(RecordTest, AppendingStoresMoveClockAndNotationAndTurnsTheSide) {
    ASSERT_EQ(1, Play(0));
    EXPECT_EQ(1, MoveNumber);
    EXPECT_EQ(kGame[0].move, RecordPtr[1].move);
    EXPECT_STREQ("00:00:01", RecordPtr[1].clock) << "sente's clock, sente moved";
    EXPECT_EQ(plat::Sjis("▲７六歩"), std::string(RecordPtr[1].notation));
    EXPECT_EQ(0, RecordPtr[2].move.from);
    EXPECT_EQ(kGoteToMove, SideToMove);
    EXPECT_EQ(1, screen.modified);
    EXPECT_EQ((std::vector<std::string>{"line", "panel", "turn"}), screen.log);

    ASSERT_EQ(1, Play(1));
    EXPECT_STREQ("00:00:02", RecordPtr[2].clock) << "gote's clock, gote moved";
    EXPECT_EQ(kSenteToMove, SideToMove);
}

TEST_F(RecordTest, TheGameIsWrittenWordForWordAndListed) {
    PlayAll();
    for (int n = 1; n <= kGameLength; ++n) {
        EXPECT_EQ(plat::Sjis(kGame[n - 1].text), std::string(RecordPtr[n].notation)) << n;
        EXPECT_EQ(ClockAt(n), RecordPtr[n].clock);
    }
    ExpectListInStep();
}

TEST_F(RecordTest, UndoAndRedoOneStepAtATimeKeepEverythingInStep) {
    PlayAll();
    const Snapshot end(screen);
    for (int animate : {0, 1}) {
        for (int n = kGameLength; n > 0; --n) {
            ASSERT_EQ(1, UndoRecordMove(animate, screen));
            EXPECT_EQ(n - 1, MoveNumber);
            EXPECT_EQ(n % 2 == 1 ? kSenteToMove : kGoteToMove, SideToMove);
            ExpectListInStep();
        }
        EXPECT_EQ(rulestest::EvenStartPos(), CurrentPos);
        EXPECT_STREQ("00:00:00", SenteClock);
        EXPECT_STREQ("00:00:00", GoteClock);
        for (int n = 1; n <= kGameLength; ++n) {
            ASSERT_EQ(1, RedoRecordMove(animate, screen));
            EXPECT_EQ(n, MoveNumber);
            EXPECT_EQ(ClockAt(n), n % 2 ? SenteClock : GoteClock);
            ExpectListInStep();
        }
        EXPECT_EQ(0, RedoRecordMove(animate, screen));
        EXPECT_TRUE(Snapshot(screen) == end) << "animate " << animate;
    }
}

TEST_F(RecordTest, UndoAllAndRedoAllRoundTrip) {
    PlayAll();
    const Snapshot end(screen);
    screen.log.clear();
    UndoAllMoves(screen);
    EXPECT_EQ(0, MoveNumber);
    EXPECT_EQ(kSenteToMove, SideToMove);
    EXPECT_EQ(rulestest::EvenStartPos(), CurrentPos);
    EXPECT_STREQ("00:00:00", SenteClock);
    EXPECT_STREQ("00:00:00", GoteClock);
    EXPECT_TRUE(screen.lines.empty());
    EXPECT_EQ((std::vector<std::string>{"reset", "clear", "left", "all", "turn", "panel"}),
              screen.log);

    screen.log.clear();
    RedoAllMoves(screen);
    EXPECT_TRUE(Snapshot(screen) == end);
    EXPECT_TRUE(screen.visible);
    const std::vector<std::string> tail = {"show", "clocks", "left", "all", "turn", "panel"};
    ASSERT_EQ(size_t(1 + kGameLength) + tail.size(), screen.log.size());
    EXPECT_EQ("hide", screen.log.front());
    EXPECT_EQ(tail,
              std::vector<std::string>(screen.log.end() - long(tail.size()), screen.log.end()));

    // From the middle too, and doing nothing at either end.
    for (int i = 0; i < 3; ++i) UndoRecordMove(0, screen);
    RedoAllMoves(screen);
    EXPECT_TRUE(Snapshot(screen) == end);
    screen.log.clear();
    RedoAllMoves(screen);
    UndoAllMoves(screen);
    UndoAllMoves(screen);
    EXPECT_EQ(0, MoveNumber);
    screen.log.clear();
    UndoAllMoves(screen);
    EXPECT_TRUE(screen.log.empty());
}

TEST_F(RecordTest, TakingBackRestoresTheMoversPreviousClockOrResetsBoth) {
    Play(0);
    Play(1);
    Play(2);
    ASSERT_EQ(1, UndoRecordMove(0, screen));  // sente's second move: back to its first
    EXPECT_STREQ("00:00:01", SenteClock);
    EXPECT_STREQ("00:00:02", GoteClock);
    ASSERT_EQ(1, UndoRecordMove(0, screen));  // gote's first: back to entry 0's 00:00:00
    EXPECT_STREQ("00:00:00", GoteClock);
    EXPECT_STREQ("00:00:01", SenteClock);
    screen.log.clear();
    ASSERT_EQ(1, UndoRecordMove(0, screen));  // the first move: both reset
    EXPECT_STREQ("00:00:00", SenteClock);
    EXPECT_STREQ("00:00:00", GoteClock);
    EXPECT_EQ((std::vector<std::string>{"cell " + std::to_string(Sq(7, 7)),
                                        "cell " + std::to_string(Sq(7, 6)), "panel", "reset",
                                        "delete", "turn"}),
              screen.log);
}

TEST_F(RecordTest, NonAnimatedStepsRedrawOriginDestinationAndHandSlots) {
    for (int i = 0; i < 5; ++i) Play(i);
    screen.log.clear();
    // Move 5 was sente's bishop drop on 5五: the hand slot it came from and the square.
    UndoRecordMove(0, screen);
    const auto cell = [](int code) { return "cell " + std::to_string(code); };
    EXPECT_EQ((std::vector<std::string>{cell(kSenteDropBase + kBishop), cell(Sq(5, 5)), "panel",
                                        "clocks", "delete", "turn"}),
              screen.log);
    // Move 4 was gote's silver taking the horse on 2二: origin, square, and gote's bishop slot
    // that the horse (sente's) had gone to.
    screen.log.clear();
    UndoRecordMove(0, screen);
    EXPECT_EQ(
        (std::vector<std::string>{cell(Sq(3, 1)), cell(Sq(2, 2)), cell(kGoteDropBase + kBishop),
                                  "panel", "clocks", "delete", "turn"}),
        screen.log);
    // Played again, the captured piece goes to the same slot.
    screen.log.clear();
    RedoRecordMove(0, screen);
    EXPECT_EQ(
        (std::vector<std::string>{cell(Sq(3, 1)), cell(Sq(2, 2)), cell(kGoteDropBase + kBishop),
                                  "clocks", "line", "panel", "turn"}),
        screen.log);
    // Animated, the animation does the drawing.
    screen.log.clear();
    UndoRecordMove(1, screen);
    EXPECT_EQ("animate undo " + std::to_string(Sq(2, 2)), screen.log[0]);
    EXPECT_EQ("panel", screen.log[1]);
}

TEST_F(RecordTest, NothingToTakeBackOrToPlayAgain) {
    screen.log.clear();
    EXPECT_EQ(0, UndoRecordMove(1, screen));
    EXPECT_EQ((std::vector<std::string>{"panel", "turn"}), screen.log);
    EXPECT_EQ(0, MoveNumber);
    EXPECT_EQ(kSenteToMove, SideToMove);
    PlayAll();
    const Snapshot end(screen);
    screen.log.clear();
    EXPECT_EQ(0, RedoRecordMove(1, screen));
    EXPECT_TRUE(screen.log.empty());
    EXPECT_TRUE(Snapshot(screen) == end);
}

TEST_F(RecordTest, ANewMoveDropsTheMovesKeptForReplay) {
    PlayAll();
    for (int i = 0; i < 3; ++i) UndoRecordMove(0, screen);
    ASSERT_EQ(5, MoveNumber);
    // Gote plays another move in place of its taken-back 6th.
    const Move other{Sq(4, 1), kGoteBit | kGold, Sq(3, 2), kEmpty};
    ApplyMove(&other);
    ASSERT_EQ(1, AppendRecordMove(&other, screen));
    EXPECT_EQ(6, MoveNumber);
    EXPECT_EQ(other, RecordPtr[6].move);
    EXPECT_EQ(0, RecordPtr[7].move.from);
    EXPECT_EQ(0, RedoRecordMove(0, screen));
    EXPECT_EQ(plat::Sjis("△３二金"), screen.lines.back());
    EXPECT_EQ(size_t(6), screen.lines.size());
}

// A fourteen-byte text stays whole through every way of listing it.
TEST_F(RecordTest, AFourteenByteNotationStaysWhole) {
    CurrentPos = rulestest::PosWith(
        {{Sq(5, 9), kKing}, {Sq(5, 1), kGoteKing}, {Sq(2, 5), kKnight}, {Sq(4, 5), kKnight}});
    const Move knight{Sq(2, 5), kKnight, Sq(3, 3), kEmpty};
    ApplyMove(&knight);
    AppendRecordMove(&knight, screen);
    const std::string text = plat::Sjis("▲３三桂右不成");
    ASSERT_EQ(size_t(14), text.size());
    EXPECT_EQ(0, std::memcmp(RecordPtr[1].notation, text.data(), 15));
    ASSERT_EQ(text, screen.lines.back());
    UndoRecordMove(0, screen);
    RedoRecordMove(0, screen);
    EXPECT_EQ(text, screen.lines.back());
    UndoAllMoves(screen);
    RedoAllMoves(screen);
    EXPECT_EQ(text, screen.lines.back());
}

// A record file may hold a notation field without its NUL: a line never takes more than 14
// bytes of it.
TEST_F(RecordTest, AListLineTakesAtMostFourteenBytesOfAStoredText) {
    PlayAll();
    UndoRecordMove(0, screen);
    std::memset(RecordPtr[kGameLength].notation, 'x', kNotationFieldBytes);
    RedoRecordMove(0, screen);
    EXPECT_EQ(std::string(14, 'x'), screen.lines.back());
    UndoAllMoves(screen);
    RedoAllMoves(screen);
    EXPECT_EQ(std::string(14, 'x'), screen.lines.back());
}

// Moves 999 and 1000: the 999th fills the record and is stored; the 1000th changes nothing.
TEST_F(RecordTest, TheRecordHoldsAtMost999Moves) {
    CurrentPos = rulestest::PosWith({{Sq(5, 9), kKing}, {Sq(5, 1), kGoteKing}});
    // The kings walk one step forward and back.
    const Move steps[4] = {{Sq(5, 9), kKing, Sq(5, 8), kEmpty},
                           {Sq(5, 1), kGoteKing, Sq(5, 2), kEmpty},
                           {Sq(5, 8), kKing, Sq(5, 9), kEmpty},
                           {Sq(5, 2), kGoteKing, Sq(5, 1), kEmpty}};
    for (int n = 1; n <= 998; ++n) {
        const Move& m = steps[(n - 1) % 4];
        ApplyMove(&m);
        ASSERT_EQ(1, AppendRecordMove(&m, screen)) << n;
    }
    const Move& m999 = steps[998 % 4];
    ApplyMove(&m999);
    EXPECT_EQ(0, AppendRecordMove(&m999, screen)) << "the move that fills the record";
    EXPECT_EQ(999, MoveNumber);
    EXPECT_EQ(m999, RecordPtr[999].move);
    EXPECT_EQ(0, RecordPtr[1000].move.from);
    EXPECT_EQ(size_t(999), screen.lines.size());
    EXPECT_EQ(kGoteToMove, SideToMove);

    const Move& m1000 = steps[999 % 4];
    ApplyMove(&m1000);
    const std::vector<uint8_t> before(reinterpret_cast<const uint8_t*>(RecordPtr),
                                      reinterpret_cast<const uint8_t*>(RecordPtr + kRecordEntries));
    const int modified = screen.modified;
    screen.log.clear();
    EXPECT_EQ(0, AppendRecordMove(&m1000, screen));
    EXPECT_EQ(999, MoveNumber);
    EXPECT_EQ(kGoteToMove, SideToMove);
    EXPECT_EQ(modified, screen.modified);
    EXPECT_TRUE(screen.log.empty());
    EXPECT_EQ(0, std::memcmp(before.data(), RecordPtr, before.size()));
    UndoMove(&m1000);

    // Playing forward stops at the end of a full record too.
    EXPECT_EQ(0, RedoRecordMove(0, screen));
    UndoAllMoves(screen);
    RedoAllMoves(screen);
    EXPECT_EQ(999, MoveNumber);
    EXPECT_EQ(size_t(999), screen.lines.size());
}

// The notation of the record's own move: 同 only from the second move on.
TEST_F(RecordTest, BuildRecordNotationReadsTheEntryAndTheOneBefore) {
    Play(0);
    Play(1);
    Play(2);
    Play(3);
    char out[kNotationFieldBytes];
    // Rebuild move 4 as it stands: gote's silver on 2二 after sente's move there.
    SideToMove = kGoteToMove;
    MoveNumber = 4;
    BuildRecordNotation(out);
    EXPECT_EQ(plat::Sjis("△同　銀"), std::string(out));
    screen.log.clear();
    char listed[kNotationFieldBytes];
    AppendMoveNotation(listed, screen);
    EXPECT_EQ(0, std::memcmp(out, listed, sizeof out));
    EXPECT_EQ(std::string(out), screen.lines.back());
    EXPECT_EQ((std::vector<std::string>{"line"}), screen.log);
    SideToMove = kSenteToMove;
}

}  // namespace
