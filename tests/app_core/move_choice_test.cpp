// The computer's move choice on the mate solver's problems, for a sente and a gote computer: the
// stored lines followed move by move, a defence outside them searched again, the levels' lengths;
// and the line following and the turning of a gote computer's lines on small tables.
#include "app/core/move_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/mate_problems.h"
#include "rules/game_globals.h"
#include "rules/position.h"
#include "rules/search.h"
#include "tests/rules/mate/mate_text.h"

namespace {

using namespace matetest;

// 11 plies: the bishop on 1一 and the gold on 1三 box the king in; sente holds R B L P.
const MateProblem kMateIn11 = {"MateIn11",
                               ". . . . . . . k B"
                               " . . . . . . . . ."
                               " . . . . . . . . g"
                               " . . . . . . . . ."
                               " . . . . . . . . ."
                               " . . . . . . . . ."
                               " . . . K . . . . ."
                               " . . . . . . . . ."
                               " . . . . . . . . .",
                               "RBLPs",
                               false,
                               11,
                               ""};

class MoveChoice : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        SolCapacity = kMateTableLines;
        AllocMateTables();
        record = AllocRecord();
        RecordPtr = record.get();
        NewGame();
    }
    // A game start: an empty record and no stored lines.
    void NewGame() {
        for (int i = 1; i < kRecordEntries; ++i) record[i] = RecordEntry{};
        MoveNumber = 0;
        MateShownFrom = -1;
        MateFoundSente = MateFoundGote = 0;
        MateStartSente = MateStartGote = 0;
        PlayContext = kPlayContextGame;
        InCheckEver = 0;
    }
    void TearDown() override {
        RecordPtr = nullptr;
        FreeMateTables();
        PlayContext = kPlayContextNone;
    }

    bool ComputerIsGote() const { return GetParam(); }

    // The problem with sente attacking, or turned by 180 degrees for a gote computer.
    void SetUpProblem(const MateProblem& p) {
        CurrentPos = ProblemPosition(p);
        SideToMove = kSenteToMove;
        if (ComputerIsGote()) {
            RotatePosition();
            SideToMove = kGoteToMove;
        }
    }

    // Makes and records a move as the turn loop does.
    void Play(const Move& m) {
        ApplyMove(&m);
        ++MoveNumber;
        record[MoveNumber].move = m;
        SideToMove = SideWord(~SideToMove);
    }

    int32_t& Found() { return ComputerIsGote() ? MateFoundGote : MateFoundSente; }
    int32_t Start() const { return ComputerIsGote() ? MateStartGote : MateStartSente; }
    const MateLine* Lines() const { return ComputerIsGote() ? SolTableGote : SolTable; }

    // The defence of the first stored line that the game has followed so far.
    Move StoredDefence() const {
        const int32_t lines = ComputerIsGote() ? MateLinesGote : MateLinesSente;
        for (int32_t i = 0; i < lines; ++i) {
            bool same = true;
            for (int32_t n = Start(); n <= MoveNumber && same; ++n)
                same = Lines()[i].slot[n - Start() + 1].move == record[n].move;
            if (same) return Lines()[i].slot[MoveNumber - Start() + 2].move;
        }
        return {};
    }

    // True when the side to move has no evasion of its king.
    static bool SideToMoveIsMated() {
        Move m{};
        if (SideToMove == kGoteToMove) {
            FindEvasion(&m);
            return m.from == 0;
        }
        RotatePosition();
        FindEvasion(&m);
        RotatePosition();
        return m.from == 0;
    }

    // A book that keeps what is offered to it for learning.
    class LearningHost : public MoveChoiceHost {
    public:
        explicit LearningHost(std::vector<Move>& offered) : offered_(offered) {}
        void LearnBookMove(const Move* m) override { offered_.push_back(*m); }

    private:
        std::vector<Move>& offered_;
    };

    Move Choose(int32_t level) {
        LearningHost host(offered);
        return ChooseComputerMove(level, host)->move;
    }

    RecordHandleT record;
    std::vector<Move> offered;  // the moves offered to the book, in order
};

// The computer mates by its stored lines, searching only once, whatever the defender answers
// from them; a gote computer's lines are in the game's frame (a person's drop matches them).
TEST_P(MoveChoice, FollowsItsStoredLinesToTheMate) {
    for (const MateProblem* p :
         {&kPromotion, &kMateIn5, &kMateIn7, &kMateIn9, &kUsefulInterposition}) {
        SCOPED_TRACE(p->name);
        NewGame();
        SetUpProblem(*p);
        const SideWord computer = SideToMove;
        int plies = 0;
        int32_t start = -1;
        bool defenderDropped = false;
        offered.clear();
        std::vector<Move> mating;
        while (plies < p->length) {
            ASSERT_EQ(SideToMove, computer);
            const Move m = Choose(1);
            mating.push_back(m);
            ASSERT_NE(m.from, 0);
            ASSERT_NE(m.from, kCpuInterrupted);
            ASSERT_EQ(Found(), 1);
            if (start < 0) start = Start();
            EXPECT_EQ(Start(), start) << "searched again at ply " << plies;
            EXPECT_EQ(MateShownFrom, start - 1);
            Play(m);
            if (++plies == p->length) break;
            const Move defence = StoredDefence();
            ASSERT_NE(defence.from, 0) << "a stored line goes on";
            if (IsDropCode(defence.from)) {
                EXPECT_LE(defence.piece, 7) << "a drop carries its bare kind";
                defenderDropped = true;
            }
            Play(defence);
            ++plies;
        }
        EXPECT_EQ(start, 1);
        EXPECT_TRUE(SideToMoveIsMated());
        // The book learns the line's moves as it learns searched ones, the first (just found)
        // and the stored ones alike, so that its place keeps up with the game.
        EXPECT_EQ(offered, mating);
        if (p == &kUsefulInterposition) {
            EXPECT_TRUE(defenderDropped);
        }
    }
}

// After a defence that no stored line holds, the next move comes from a new search, and the
// computer still mates.
TEST_P(MoveChoice, ADefenceOutsideTheLinesSearchesAgain) {
    SetUpProblem(kUsefulInterposition);
    Play(Choose(1));  // L*14
    ASSERT_EQ(Start(), 1);
    // The king's step to 2二 is mated sooner, so no full-length line holds it.
    Move step = ParseMove("1122", ProblemPosition(kUsefulInterposition));
    if (ComputerIsGote()) {
        step = {RotateSquare(step.from), uint8_t(step.piece & ~kGoteBit), RotateSquare(step.to),
                kNoCapture};
    }
    ASSERT_EQ(CurrentPos.board[step.from], step.piece);
    Play(step);
    for (int guard = 0; guard < 5 && !SideToMoveIsMated(); ++guard) {
        const Move m = Choose(1);
        ASSERT_NE(m.from, 0);
        ASSERT_EQ(Found(), 1);
        EXPECT_EQ(Start(), 3) << "a new search after the second ply";
        Play(m);
        if (SideToMoveIsMated()) break;
        Play(StoredDefence());
    }
    EXPECT_TRUE(SideToMoveIsMated());
}

// A mate in 11 is beyond level 1's 9 plies: the normal search moves. Level 2 finds and plays it.
TEST_P(MoveChoice, LevelTwoFindsTheMateThatLevelOneCannot) {
    SetUpProblem(kMateIn11);
    const GamePos start = CurrentPos;
    const Move normal = Choose(1);
    EXPECT_NE(normal.from, 0);
    EXPECT_EQ(Found(), 0);
    EXPECT_EQ(MateShownFrom, -1);
    EXPECT_EQ(MateMaxDepth, 9);
    EXPECT_EQ(CurrentPos, start);

    int plies = 0;
    for (; plies < 11; ++plies) {
        const Move m = plies % 2 == 0 ? Choose(2) : StoredDefence();
        ASSERT_NE(m.from, 0) << "ply " << plies;
        if (plies % 2 == 0) {
            ASSERT_EQ(Found(), 1);
            EXPECT_EQ(Start(), 1);
            EXPECT_EQ(MateMaxDepth, 13);
        }
        Play(m);
    }
    EXPECT_TRUE(SideToMoveIsMated());
}

INSTANTIATE_TEST_SUITE_P(BothSides, MoveChoice, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) {
                             return i.param ? std::string("ComputerGote")
                                            : std::string("ComputerSente");
                         });

// ---------------------------------------------------------------------------------------------
// Line following on small tables.

MateMove M(uint8_t from, uint8_t piece, uint8_t to, uint8_t captured = kNoCapture) {
    return {{from, piece, to, captured}, 0};
}

struct FollowCase {
    const char* what;
    int32_t start, moveNumber, count, capacity;
    int line;  // the line whose next move is the answer, -1 none
    int slot;
};

TEST(FollowMateLines, TheFirstLineThatTheRecordFollowsGivesTheNextMove) {
    MateLine lines[3]{};
    // Two lines agree on the first two moves and part at the defence of ply 2 (entry 6).
    const MateMove a1 = M(0xE3, kGold, 22), d1 = M(11, kGoteKing, 21), a2 = M(33, kSilver, 32),
                   d2a = M(21, kGoteKing, 31), d2b = M(21, kGoteKing, 11), a3 = M(0xE1, kRook, 41);
    lines[0].slot[1] = a1, lines[0].slot[2] = d1, lines[0].slot[3] = a2, lines[0].slot[4] = d2a,
    lines[0].slot[5] = a3;
    lines[1].slot[1] = a1, lines[1].slot[2] = d1, lines[1].slot[3] = a2, lines[1].slot[4] = d2b,
    lines[1].slot[5] = M(0xE2, kBishop, 22);
    lines[2].slot[1] = M(0xE7, kPawn, 12);

    RecordEntry record[kRecordEntries]{};
    // The search ran after move 2: entries 3 on follow the lines, defence d2b in entry 6.
    record[3].move = a1.move, record[4].move = d1.move, record[5].move = a2.move,
    record[6].move = d2b.move;

    const FollowCase cases[] = {
        {"nothing played since the search: line 0's first", 3, 2, 3, 3, 0, 1},
        {"the defence of line 1", 3, 6, 3, 3, 1, 5},
        {"both lines agree so far: line 0 comes first", 3, 4, 3, 3, 0, 3},
        {"no stored line", 3, 4, 0, 3, -1, 0},
        {"the computer's own move is the last", 3, 3, 3, 3, -1, 0},
        {"the record is behind the lines' start", 3, 1, 3, 3, -1, 0},
        {"a count beyond the table is cut to it", 3, 6, 99, 1, -1, 0},
    };
    for (const FollowCase& c : cases) {
        const MateMove got =
            FollowMateLines(lines, c.count, c.capacity, c.start, record, c.moveNumber);
        const MateMove want = c.line < 0 ? MateMove{} : lines[c.line].slot[c.slot];
        EXPECT_EQ(got, want) << c.what;
    }

    // A line that has ended gives no move; so does a defence no line holds.
    record[6].move = d2a.move;
    record[7].move = a3.move;
    EXPECT_EQ(FollowMateLines(lines, 3, 3, 3, record, 7).move.from, 0);
    record[6].move = M(21, kGoteKing, 32, kSilver).move;
    EXPECT_EQ(FollowMateLines(lines, 3, 3, 3, record, 6).move.from, 0);
}

TEST(FollowMateLines, AGameLongerThanAnyLineGivesNoMove) {
    MateLine lines[1]{};
    RecordEntry record[kRecordEntries]{};
    for (int k = 1; k <= kMateLongestLine; ++k) {
        lines[0].slot[k] = M(uint8_t(21 + k), kGold, uint8_t(22 + k));
        record[10 + k - 1].move = lines[0].slot[k].move;
    }
    // Entries 10 to 34 equal the line's 25 moves; the slot after them is its end.
    EXPECT_EQ(FollowMateLines(lines, 1, 1, 10, record, 34).move.from, 0);
    for (int n = 35; n < 60; ++n) record[n].move = M(21, kGold, 22).move;
    EXPECT_EQ(FollowMateLines(lines, 1, 1, 10, record, 59).move.from, 0);
    EXPECT_EQ(FollowMateLines(lines, 1, 1, 10, record, 33), lines[0].slot[25]);
}

// A sente computer's search may store more lines than half the table: the line the defender
// follows is looked up among all of them, as far as the other half's room, not only the first
// half's.
TEST(NextMateSequenceMove, ASenteComputerFollowsEveryLineItsSearchStored) {
    SolCapacity = kMateTableLines;
    AllocMateTables();
    ASSERT_NE(SolTable, nullptr);
    RecordHandleT record = AllocRecord();
    RecordPtr = record.get();
    const MateMove attack = M(0xE3, kGold, 22), stored = M(11, kGoteKing, 21),
                   other = M(11, kGoteKing, 12), next = M(33, kSilver, 32);
    struct Case {
        SideWord side;
        int32_t lines;  // stored by the search
        int32_t line;   // the one the defence follows
    } cases[] = {{kSenteToMove, 300, 260},
                 {kSenteToMove, kMateTableLines, kMateTableLines - 1},
                 {kGoteToMove, kMateTableLines / 2, kMateTableLines / 2 - 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines, line " << c.line);
        SideToMove = c.side;
        MateLine* table = c.side == kSenteToMove ? SolTable : SolTableGote;
        for (int32_t i = 0; i < c.lines; ++i) {
            table[i] = MateLine{};
            table[i].slot[1] = attack;
            table[i].slot[2] = i == c.line ? other : stored;
            table[i].slot[3] = next;
        }
        (c.side == kSenteToMove ? MateStartSente : MateStartGote) = 5;
        (c.side == kSenteToMove ? MateLinesSente : MateLinesGote) = c.lines;
        record[5].move = attack.move;
        record[6].move = other.move;
        MoveNumber = 6;
        CpuMoveResult out{};
        NextMateSequenceMove(&out);
        EXPECT_EQ(out.move, next.move);
    }
    RecordPtr = nullptr;
    MoveNumber = 0;
    SideToMove = kSenteToMove;
    FreeMateTables();
}

TEST(TurnMateLinesBack, SquaresAndSidesTurnDropsKeepTheirBareKind) {
    MateLine lines[2]{};
    lines[0].slot[1] = M(0xE5, kKnight, 33);         // sente knight drop on 7三
    lines[0].slot[2] = M(21, kGoteBit | kKing, 22);  // gote king 9一-8二
    lines[0].slot[3] = M(43, kPromoteFlag | kBishop, 32, kGoteBit | kSilver);
    lines[0].slot[4] = M(0xF7, kPawn, 23);  // gote pawn drop
    lines[0].slot[6] = M(55, kGold, 45);    // after the end: left alone
    lines[1].slot[1] = M(65, kRook, 25, kGoteBit | kTokin);
    TurnMateLinesBack(lines, 2);
    EXPECT_EQ(lines[0].slot[1], M(0xF5, kKnight, 97));
    EXPECT_EQ(lines[0].slot[2], M(109, kKing, 108));
    EXPECT_EQ(lines[0].slot[3], M(87, kPromoteFlag | kGoteBit | kBishop, 98, kSilver));
    EXPECT_EQ(lines[0].slot[4], M(0xE7, kPawn, 107));
    EXPECT_EQ(lines[0].slot[6], M(55, kGold, 45));
    EXPECT_EQ(lines[1].slot[1], M(65, kGoteBit | kRook, 105, kTokin));
}

}  // namespace
