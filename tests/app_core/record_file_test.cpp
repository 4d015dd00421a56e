// Record files without a window: the newer form as written, both forms read, the repairs of
// loading, every kind of damaged file refused, and the take-over of a checked file.
#include "app/core/record_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/text_sjis.h"
#include "rules/game_globals.h"
#include "rules/position.h"
#include "tests/app_core/damaged_records.h"
#include "tests/app_core/record_screen_fixture.h"
#include "tests/rules/fixtures.h"

namespace {

using namespace recordtest;

// Appends value by value, so zero bytes are kept where a plain string literal would end at the
// first one.
std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// Takes the object's memory as it lies, so the comparisons with the file hold only while GamePos
// has the file's layout and its 148 bytes.
std::string PosBytes(const GamePos& pos) {
    return std::string(reinterpret_cast<const char*>(&pos), sizeof pos);
}

// The two rooks stepping to and fro, sente first: move i is kRookSteps[i % 4].
const Move kRookSteps[4] = {{Sq(2, 8), kRook, Sq(2, 7), kEmpty},
                            {Sq(8, 2), kGoteBit | kRook, Sq(8, 3), kEmpty},
                            {Sq(2, 7), kRook, Sq(2, 8), kEmpty},
                            {Sq(8, 3), kGoteBit | kRook, Sq(8, 2), kEmpty}};

class RecordFileTest : public RecordBlockTest {
protected:
    // Makes the first `n` moves of the scripted game, sente's clock a second a move ahead.
    void Play(int n) {
        // Starts at kGame[0] whatever has been played, so it is called once, from the start
        // position. The clock is chosen and written before ApplyMove, while SideToMove still names
        // the mover, and before AppendRecordMove stores the entry. Nine bytes are the eight
        // characters and the NUL: i = 0 gives "00:00:01". A failed assertion leaves this helper
        // but not the test that called it.
        for (int i = 0; i < n; ++i) {
            char* clock = SideToMove == kSenteToMove ? SenteClock : GoteClock;
            char text[32];
            std::snprintf(text, sizeof text, "00:00:%02d", i + 1);
            std::memcpy(clock, text, 9);
            ApplyMove(&kGame[i].move);
            ASSERT_EQ(1, AppendRecordMove(&kGame[i].move, screen));
        }
    }

    // The newer-form file of the record as it stands, sente a person and gote the computer.
    static std::string Saved() {
        // Takes the position, moves and comment from the globals, so the result depends on what
        // was played, undone or loaded before the call.
        return EncodeRecordFile(CollectRecordFile(PLAYER_HUMAN, PLAYER_CPU1));
    }

    // The file of the whole scripted game.
    std::string GameFile() {
        Play(kGameLength);
        return Saved();
    }
};

TEST_F(RecordFileTest, TheEmptyRecordOfTheEvenGameIsItsHeaderField255Bytes) {
    std::strcpy(RecordComment, "memo");
    const std::string file = Saved();
    ASSERT_EQ(255u, file.size());
    struct Field {
        size_t offset;
        std::string bytes;
    };
    // Each field starts where the one before ends: 16 + 81 + 2 + 4 + 4 + 148 = 255. The comment's
    // 81 bytes are "memo" and 77 zeros, so the unused rest must be cleared too.
    const Field fields[] = {
        {0, std::string("Dravik") + " Win'file" + "\x1A"},
        {16, std::string("memo") + std::string(77, '\0')},
        {97, Bytes({0, 0})},
        {99, Bytes({0, 0, 0, 0})},
        {103, Bytes({1, 0, 0, 0})},
        {107, PosBytes(rulestest::EvenStartPos())},
    };
    size_t covered = 0;
    for (const Field& f : fields) {
        EXPECT_EQ(f.bytes, file.substr(f.offset, f.bytes.size())) << "at " << f.offset;
        covered += f.bytes.size();
    }
    EXPECT_EQ(255u, covered);
}

TEST_F(RecordFileTest, OneMoveAddsItsEntryAndThePositionAndSideAfterIt) {
    Play(1);
    const std::string file = Saved();
    ASSERT_EQ(255u + 29u, file.size());
    // Gote to move is stored as two 0xFF bytes, sente to move as two zeros.
    EXPECT_EQ(Bytes({0xFF, 0xFF}), file.substr(97, 2)) << "gote to move";
    EXPECT_EQ(PosBytes(CurrentPos), file.substr(107, 148));
    // An entry is 29 bytes: 4 for the move, 10 for the clock and 15 for the notation.
    const std::string entry = file.substr(255);
    EXPECT_EQ(Bytes({kGame[0].move.from, kGame[0].move.piece, kGame[0].move.to, kEmpty}),
              entry.substr(0, 4));
    // The explicit length of 10 keeps both trailing NULs, which the constructor without a length
    // would drop.
    EXPECT_EQ(std::string("00:00:01\0\0", 10), entry.substr(4, 10));
    const std::string notation = plat::Sjis(kGame[0].text);
    EXPECT_EQ(notation + std::string(15 - notation.size(), '\0'), entry.substr(14));
}

TEST_F(RecordFileTest, MovesTakenBackAreSavedWithThePositionAfterTheLastOfThem) {
    Play(kGameLength);
    // Taken before the undo, because the file must hold this position and not the one on show when
    // it is saved.
    const GamePos end = CurrentPos;
    for (int i = 0; i < 3; ++i) UndoRecordMove(0, screen);
    const GamePos shown = CurrentPos;
    const SideWord side = SideToMove;

    const std::string file = Saved();
    ASSERT_EQ(255u + 29u * kGameLength, file.size());
    EXPECT_EQ(PosBytes(end), file.substr(107, 148));
    EXPECT_EQ(Bytes({0, 0}), file.substr(97, 2)) << "sente to move after eight moves";
    // RecordPtr counts moves from 1 but the file's entries start at 0, hence n - 1: move 2 lies at
    // 255 + 29 = 284. Four bytes compare the move without clock and notation.
    for (int n = 1; n <= kGameLength; ++n)
        EXPECT_EQ(0, std::memcmp(&RecordPtr[n].move, file.data() + 255 + 29 * (n - 1), 4)) << n;
    // Saving changes nothing of the record as it stands.
    EXPECT_EQ(5, MoveNumber);
    EXPECT_EQ(shown, CurrentPos);
    EXPECT_EQ(side, SideToMove);
}

TEST_F(RecordFileTest, BothFormsReadTheSameRecordTheOlderWithoutComment) {
    std::strcpy(RecordComment, "comment");
    const std::string newer = GameFile();
    // The older form is its own magic followed at once by what the newer one holds from offset 97
    // on, the side to move. Leaving out the first 97 bytes drops the newer magic and the comment.
    const std::string older = std::string(kOldRecordMagic) + newer.substr(97);

    RecordFileContents a, b;
    ASSERT_EQ(RecordFileFault::None, DecodeRecordFile(newer, &a));
    ASSERT_EQ(RecordFileFault::None, DecodeRecordFile(older, &b));
    EXPECT_STREQ("comment", a.comment);
    // Checks the whole buffer and not just its first byte, since the encoder comparison at the end
    // needs the two comments to match in full.
    for (char c : b.comment) EXPECT_EQ(0, c);
    for (const RecordFileContents* c : {&a, &b}) {
        EXPECT_EQ(kSenteToMove, c->side);
        EXPECT_EQ(0, c->sentePlayer);
        EXPECT_EQ(1, c->gotePlayer);
        EXPECT_EQ(CurrentPos, c->position);
        ASSERT_EQ(size_t(kGameLength), c->entries.size());
        for (int n = 1; n <= kGameLength; ++n)
            EXPECT_EQ(0, std::memcmp(&RecordPtr[n], &c->entries[n - 1], sizeof(RecordEntry)));
    }
    // Written again, either is the newer form of the same record.
    EXPECT_EQ(newer, EncodeRecordFile(a));
    std::memset(a.comment, 0, sizeof a.comment);
    EXPECT_EQ(EncodeRecordFile(a), EncodeRecordFile(b));
}

TEST_F(RecordFileTest, ALoadedRecordIsSavedAgainByteForByte) {
    const std::string file = GameFile();
    // Record and position are reset first, so that the saved bytes must come from the take-over
    // and not from what the game left in the globals.
    ClearRecord(screen);
    CurrentPos = rulestest::EvenStartPos();
    RecordFileContents c;
    ASSERT_EQ(RecordFileFault::None, DecodeRecordFile(file, &c));
    uint8_t box[8];
    TakeOverRecordFile(c, box, screen);
    EXPECT_EQ(file, Saved());
    // Also from the start position, after every move was taken back.
    UndoAllMoves(screen);
    // The record now stands before its first move, yet saving still gives the final position and
    // side, so the file does not depend on how far the record is played back.
    EXPECT_EQ(rulestest::EvenStartPos(), CurrentPos);
    EXPECT_EQ(file, Saved());
}

TEST_F(RecordFileTest, TheLongestRecordIsReadAndOneByteMoreIsNot) {
    // The rook steps bring the position back after four moves, so they can be repeated to any
    // length. The append that fills the last place returns 0, though its move is kept, as the
    // entry count below shows.
    for (int i = 0; i < kRecordMaxMoves; ++i) {
        ApplyMove(&kRookSteps[i % 4]);
        ASSERT_EQ(i + 1 < kRecordMaxMoves ? 1 : 0, AppendRecordMove(&kRookSteps[i % 4], screen));
    }
    const std::string file = Saved();
    ASSERT_EQ(kRecordFileMaxBytes, file.size());
    RecordFileContents c;
    ASSERT_EQ(RecordFileFault::None, DecodeRecordFile(file, &c));
    EXPECT_EQ(size_t(kRecordMaxMoves), c.entries.size());
    EXPECT_EQ(RecordFileFault::TooLong, DecodeRecordFile(file + '\0', &c));
}

TEST_F(RecordFileTest, LoadingClosesEveryTextAndRepairsClocksAndTheKingsHandPair) {
    Play(2);
    const std::string good = Saved();
    struct Case {
        const char* what;
        size_t offset;
        std::string bytes;  // written over the good file at `offset`
        size_t checkAt;     // where the loaded record, written again, must hold `expected`
        std::string expected;
    };
    // The first entry follows the 255-byte header, with its clock after 4 bytes of move and its
    // notation after 10 more: 259 and 269. The second clock is 29 bytes on, at 288.
    const size_t clock1 = 255 + 4, notation1 = 255 + 14, clock2 = 255 + 29 + 4;
    // An unusable clock becomes zero as a whole and is not cut to the nearest valid time:
    // "01:00:60" loses its hour as well. The largest clock passes unchanged and marks the upper
    // end of the range.
    const Case cases[] = {
        {"a comment without its NUL", 16, std::string(81, 'c'), 16, std::string(80, 'c') + '\0'},
        {"bytes after the comment's NUL", 16, std::string("ab\0xyz", 6), 16,
         std::string("ab\0\0\0\0", 6)},
        {"a notation without its NUL", notation1, std::string(15, 'n'), notation1,
         std::string(14, 'n') + '\0'},
        {"a clock without its NUL", clock1, "00:00:01XY", clock1, std::string("00:00:01\0\0", 10)},
        {"60 minutes", clock1, "00:60:00", clock1, "00:00:00"},
        {"60 seconds", clock2, "01:00:60", clock2, "00:00:00"},
        {"a letter for a digit", clock1, "0a:00:00", clock1, "00:00:00"},
        {"no colons", clock1, "00-00-00", clock1, "00:00:00"},
        {"the largest clock", clock2, "99:59:59", clock2, "99:59:59"},
        {"kings in hand", 107 + 132, Bytes({3, 4}), 107 + 132, Bytes({0, 0})},
    };
    for (const Case& t : cases) {
        // Every case damages a fresh copy of the good file, so repairs cannot hide one another.
        // The result is checked by encoding it again, which lets one offset scheme serve for
        // comment, clock, notation and hands.
        std::string file = good;
        file.replace(t.offset, t.bytes.size(), t.bytes);
        RecordFileContents c;
        ASSERT_EQ(RecordFileFault::None, DecodeRecordFile(file, &c)) << t.what;
        EXPECT_EQ(t.expected, EncodeRecordFile(c).substr(t.checkAt, t.expected.size())) << t.what;
    }
}

TEST_F(RecordFileTest, DamagedFilesAreRefusedAndChangeNothing) {
    Play(kGameLength);
    const GamePos posBefore = CurrentPos;
    for (const DamagedRecord& t : DamagedRecords(Saved())) {
        RecordFileContents c;
        c.sentePlayer = PLAYER_LINK;  // a value no damaged file holds
        EXPECT_EQ(t.fault, DecodeRecordFile(t.file, &c)) << t.what;
        EXPECT_EQ(PLAYER_LINK, c.sentePlayer) << t.what << ": nothing is taken over";
        EXPECT_EQ(posBefore, CurrentPos) << t.what;
    }
}

TEST_F(RecordFileTest, TheTakeOverFillsRecordListAndPieceBoxAndDrawsTheFinalPosition) {
    std::strcpy(RecordComment, "kept");
    Play(kGameLength);
    const GamePos end = CurrentPos;
    // Saved two moves before its end, the record must still load with its last move made.
    for (int i = 0; i < 2; ++i) UndoRecordMove(0, screen);
    const std::string file = Saved();

    // Another record was open, with more moves than the file has and the list hidden.
    ClearRecord(screen);
    CurrentPos = rulestest::EvenStartPos();
    SideToMove = kSenteToMove;
    // Twelve moves against the file's eight: stale entries would show behind the end mark, and
    // stale lines would make the list too long.
    for (int i = 0; i < 12; ++i) {
        ApplyMove(&kRookSteps[i % 4]);
        AppendRecordMove(&kRookSteps[i % 4], screen);
    }
    screen.visible = false;

    RecordFileContents c;
    ASSERT_EQ(RecordFileFault::None, DecodeRecordFile(file, &c));
    uint8_t box[8];
    // The filler makes a byte that the take-over fails to write differ from the zero expected
    // below.
    std::memset(box, 0x77, sizeof box);
    screen.log.clear();
    TakeOverRecordFile(c, box, screen);

    EXPECT_STREQ("kept", RecordComment);
    EXPECT_EQ(kGameLength, MoveNumber);
    EXPECT_EQ(0, RecordPtr[kGameLength + 1].move.from) << "the end mark";
    EXPECT_EQ(end, CurrentPos);
    EXPECT_EQ(kSenteToMove, SideToMove);
    ASSERT_EQ(size_t(kGameLength), screen.lines.size());
    for (int n = 1; n <= kGameLength; ++n)
        EXPECT_EQ(plat::Sjis(kGame[n - 1].text), screen.lines[size_t(n - 1)]) << n;
    EXPECT_EQ(kGameLength - 1, screen.selected);
    EXPECT_FALSE(screen.visible) << "a hidden list stays hidden";
    // The list is hidden and emptied before new lines go in, and the drawing calls come last, when
    // the record and position are complete.
    EXPECT_EQ((std::vector<std::string>{"hide", "clear"}),
              std::vector<std::string>(screen.log.begin(), screen.log.begin() + 2));
    EXPECT_EQ((std::vector<std::string>{"left", "all", "panel"}),
              std::vector<std::string>(screen.log.end() - 3, screen.log.end()));
    EXPECT_EQ(0, screen.panelRuleBroken);
    // The even game's pieces with the captures in hand: nothing lies in the box.
    for (uint8_t b : box) EXPECT_EQ(0, b);
    // The record plays back to the start and forward again.
    UndoAllMoves(screen);
    EXPECT_EQ(rulestest::EvenStartPos(), CurrentPos);
    // Playing forward again needs the loaded moves themselves to be right, which the final
    // position copied from the file would not show.
    RedoAllMoves(screen);
    EXPECT_EQ(end, CurrentPos);

    // A shown list is shown again.
    screen.visible = true;
    TakeOverRecordFile(c, box, screen);
    EXPECT_TRUE(screen.visible);
}

TEST(RecountPieceBox, HoldsWhatIsNeitherOnTheBoardNorInAHand) {
    // The promoted rook counts as a rook, leaving one of two, and gote's king leaves one king. One
    // pawn on the board and 16 in hand leave 1 of 18, and the golds in both hands leave 1 of 4.
    // Together 40 pieces less 3 on the board and 19 in hand make the 18 in the box.
    GamePos pos = rulestest::ParseDiagram(
        ". . . . k . . . ."
        " . . . . . . . . ."
        " . . . . P . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . . ."
        " . . . . . . . +r ."
        " . . . . . . . . .");
    pos.hands[HandIndex(kGold, false)] = 2;
    pos.hands[HandIndex(kGold, true)] = 1;
    pos.hands[HandIndex(kPawn, true)] = 16;
    uint8_t box[8];
    RecountPieceBox(pos, box);
    const uint8_t expected[8] = {1, 1, 2, 1, 4, 4, 4, 1};
    EXPECT_EQ(0, std::memcmp(expected, box, 8));
}

}  // namespace
