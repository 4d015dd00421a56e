// The mate-problem command's solution: the chosen line written into the record, and the text
// that tells its length.
#include "app/core/mate_solution.h"

#include <gtest/gtest.h>

#include <cstring>

#include "fixtures/mate_problems.h"
#include "platform/text_sjis.h"
#include "tests/app_core/record_screen_fixture.h"
#include "tests/rules/mate/mate_text.h"

namespace {

using recordtest::RecordBlockTest;

class MateSolution : public RecordBlockTest {};

// The mate in 7 written into the record as if played: each move with its mover's clock and its
// notation; then the record stands at its start on the problem's position, the list empty.
TEST_F(MateSolution, TheLineIsRecordedAndThePositionPutBack) {
    const GamePos problem = matetest::ProblemPosition(matetest::kMateIn7);
    CurrentPos = problem;
    std::memcpy(SenteClock, "00:01:07", 9);
    std::memcpy(GoteClock, "00:00:00", 9);
    const std::vector<Move> moves = matetest::ParseLine(matetest::kMateIn7.chosenLine, problem);
    MateLine line{};
    for (size_t i = 0; i < moves.size(); ++i) line.slot[i + 1].move = moves[i];
    // What an earlier, longer record left beyond the line is cut off.
    RecordPtr[9].move = moves[0];

    EXPECT_EQ(RecordMateLine(line, screen), 7);

    EXPECT_EQ(MoveNumber, 0);
    EXPECT_EQ(SideToMove, kSenteToMove);
    EXPECT_EQ(CurrentPos, problem);
    EXPECT_TRUE(screen.lines.empty());
    const char* notations[] = {"▲３三角", "△１二玉", "▲２二飛",  "△１三玉",
                               "▲１四銀", "△同　玉", "▲２四飛成"};
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(RecordPtr[n].move, moves[size_t(n - 1)]);
        EXPECT_STREQ(RecordPtr[n].clock, n % 2 == 1 ? "00:01:07" : "00:00:00");
        EXPECT_EQ(std::string(RecordPtr[n].notation), plat::Sjis(notations[n - 1]));
    }
    EXPECT_EQ(RecordPtr[8].move.from, 0) << "the record ends after the line";

    // The record replays the line to the mate and back.
    for (int n = 1; n <= 7; ++n) ASSERT_EQ(RedoRecordMove(0, screen), 1);
    EXPECT_EQ(RedoRecordMove(0, screen), 0);
    EXPECT_EQ(CurrentPos.board[rulestest::Sq(1, 4)], kGoteKing);
    UndoAllMoves(screen);
    EXPECT_EQ(CurrentPos, problem);
}

TEST(MateSolvedText, OneFullWidthDigitBelowTenAsciiDigitsFromTen) {
    const struct {
        int plies;
        const char* text;
    } cases[] = {{1, "  １手詰めでした。"},
                 {3, "  ３手詰めでした。"},
                 {9, "  ９手詰めでした。"},
                 {11, "  11手詰めでした。"},
                 {25, "  25手詰めでした。"}};
    for (const auto& c : cases) EXPECT_EQ(MateSolvedText(c.plies), c.text) << c.plies;
}

}  // namespace
