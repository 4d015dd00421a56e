// The defender's evasions: against the oracle on random positions in check, one fixture per
// interposition rule, promotions, the list's room, and the fallback FindEvasion.
#include <algorithm>
#include <random>

#include "tests/rules/mate/mate_fixtures.h"
#include "tests/rules/mate/oracle.h"
#include "tests/rules/mate/random_positions.h"

using namespace matetest;

namespace {

int OracleCheckerOf(const GamePos& pos) {
    const int k = oracle::KingSquare(pos, false);
    int found = 0, count = 0;
    for (int s = 21; s <= 109; ++s) {
        if (!oracle::OnBoard(s) || !oracle::IsSente(pos.board[size_t(s)])) continue;
        for (int t : oracle::Targets(pos, s))
            if (t == k) found = s, ++count;
    }
    return count == 0 ? 0 : count == 1 ? found : kDoubleCheck;
}

// The squares strictly between a line checker and the king, from the king's side.
std::vector<int> Between(int checker, int k) {
    std::vector<int> out;
    const int d = checker - k;
    int step = 0;
    if (d % 10 == 0)
        step = d > 0 ? 10 : -10;
    else if (SquareRank(checker) == SquareRank(k))
        step = d > 0 ? 1 : -1;
    else if (d % 9 == 0)
        step = d > 0 ? 9 : -9;
    else if (d % 11 == 0)
        step = d > 0 ? 11 : -11;
    if (step == 0) return out;
    for (int t = k + step; t != checker; t += step) out.push_back(t);
    return out;
}

int CountAttackers(const GamePos& pos, int sq, bool sente) {
    int n = 0;
    for (int s = 21; s <= 109; ++s) {
        if (!oracle::OnBoard(s) || !oracle::IsSide(pos.board[size_t(s)], sente)) continue;
        for (int t : oracle::Targets(pos, s))
            if (t == sq) ++n;
    }
    return n;
}

// The legal evasions less the interpositions that the fixed rules leave out.
std::vector<Move> WantedEvasions(const GamePos& pos, int checker) {
    const int k = oracle::KingSquare(pos, false);
    const std::vector<Move> legal =
        oracle::LegalMoves(pos, false, {.pawnDropMateIsIllegal = false});
    const std::vector<int> between =
        checker == kDoubleCheck ? std::vector<int>{} : Between(checker, k);
    std::vector<Move> out;
    for (const Move& m : legal) {
        const auto at = std::find(between.begin(), between.end(), int(m.to));
        if (at == between.end()) {
            out.push_back(m);
            continue;
        }
        // The gote pieces that can move to this square.
        std::vector<int> movers;
        for (const Move& o : legal)
            if (o.to == m.to && o.from < 110 &&
                std::find(movers.begin(), movers.end(), o.from) == movers.end())
                movers.push_back(o.from);
        const size_t n = movers.size();
        const bool drop = m.from >= 110;
        if (at == between.begin()) {
            GamePos q = pos;
            q.board[size_t(m.to)] = pos.board[size_t(checker)];
            q.board[size_t(checker)] = kEmpty;
            const int defenders = CountAttackers(q, m.to, true);
            if (defenders == 0 || (n >= 2 && !drop) || (n == 1 && drop)) out.push_back(m);
        } else if (n == 1) {
            if (drop) out.push_back(m);
        } else if (n >= 2) {
            // Board moves in their plain form, promoting only when the plain form is not legal.
            const bool promoting = (m.piece & kPromoteFlag) != 0;
            const Move plain{m.from, uint8_t(m.piece & ~kPromoteFlag), m.to, m.captured};
            const bool plainLegal = std::find(legal.begin(), legal.end(), plain) != legal.end();
            if (drop || !promoting || !plainLegal) out.push_back(m);
        }
    }
    return out;
}

class Evasions : public MateTest {};

TEST_F(Evasions, MatchTheOracleOnRandomPositionsInCheck) {
    std::mt19937 rng(7);
    RandomPositionShape shape;
    shape.sentePieces = 5;
    shape.goteHand = 4;
    shape.senteKing = false;
    int compared = 0, withBlocks = 0, doubles = 0;
    for (int i = 0; i < 20000 && compared < 200; ++i) {
        const GamePos pos = RandomPosition(rng, shape);
        if (!oracle::InCheck(pos, false)) continue;
        const int checker = OracleCheckerOf(pos);
        Place(pos);
        bool complete = false;
        const std::vector<Move> got = EvasionsFor(checker, &complete);
        ASSERT_EQ(CurrentPos, pos);
        const std::vector<Move> wanted = WantedEvasions(pos, checker);
        if (wanted.size() > size_t(kMateListMoves)) continue;
        EXPECT_TRUE(complete);
        EXPECT_TRUE(oracle::SameMoveSet(got, wanted)) << "position " << i;
        ++compared;
        if (checker == kDoubleCheck) ++doubles;
        if (std::any_of(got.begin(), got.end(),
                        [&](const Move& m) { return m.to != checker && m.piece != kGoteKing; }))
            ++withBlocks;
    }
    EXPECT_GE(compared, 150);
    EXPECT_GE(withBlocks, 20);
    EXPECT_GE(doubles, 3);
}

struct RuleCase {
    const char* name;
    const char* diagram;
    const char* hands;
    int checker;  // file * 10 + rank
    const char* wanted;
};

void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class EvasionRules : public MateTest, public testing::WithParamInterface<RuleCase> {};

// The sente rook on 5五 checks the king on 5一; 5二, 5三 and 5四 lie between.
const RuleCase kRuleCases[] = {
    {"NextToTheKingUndefendedGetsDropsThenMoves",
     ". . . g k s . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . R . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . . . . . .",
     "g", 55, "g*52 6152 4152 5162 5142"},
    {"NextToTheKingDefendedAndTwoMoversGetsMovesOnly",
     ". . . g k s . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . R . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . L . . . .",
     "g", 55, "6152 4152 5162 5142"},
    {"NextToTheKingDefendedAndOneMoverGetsDropsOnly",
     ". . . g k . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . R . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . L . . . .",
     "g", 55, "g*52 5162 5141 5142"},
    {"NextToTheKingDefendedAndNoMoverGetsNothing",
     ". . . . k . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . R . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . L . . . .",
     "g", 55, "5162 5161 5141 5142"},
    {"FartherAwayWithOneMoverGetsDropsOnly",
     ". . . . k n . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . R . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . L . . . .",
     "g", 55, "g*53 5162 5161 5142"},
    {"FartherAwayWithTwoMoversGetsMovesThenDrops",
     ". . . . k n . . ."
     " . . . s . . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . R . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . . . . . ."
     " . . . . L . . . .",
     "g", 55, "6253 4153 g*53 5161 5142"},
};

TEST_P(EvasionRules, GivesTheRulesInterpositions) {
    const RuleCase& c = GetParam();
    GamePos pos = ParseDiagram(c.diagram);
    pos.hands = HandsOf(c.hands);
    Place(pos);
    const int checker = MakeSquare(c.checker / 10, c.checker % 10);
    ASSERT_EQ(checker, OracleCheckerOf(pos));
    EXPECT_EQ(EvasionsFor(checker), ParseMoves(c.wanted, pos));
    EXPECT_EQ(CurrentPos, pos);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, EvasionRules, testing::ValuesIn(kRuleCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(Evasions, TheSquaresBetweenRunFromTheKingTowardTheChecker) {
    for (const BetweenCase& l : kBetweenCases) {
        Place(PosWith({{l.king, kGoteKing}, {l.checker, l.piece}}));
        uint8_t out[8];
        SquaresBetween(uint8_t(l.checker), BetweenOrder::kFromKing, out);
        std::vector<int> got;
        for (uint8_t* b = out; *b; ++b) got.push_back(*b);
        EXPECT_EQ(got, l.between) << l.king << " " << l.checker;
    }
}

TEST_F(Evasions, ADoubleCheckGivesKingMovesOnlyAlsoTakingAnAdjacentChecker) {
    // The gold on 5二 and the bishop on 8四 check together. The gold covers 4一, 4二 and 6二,
    // the bishop 6二: the king's one move is to take the undefended gold. Gote's silver on 6一
    // could take it too, and gote could drop, but neither answers both checks.
    const GamePos pos = PosWith({{Sq(5, 1), kGoteKing},
                                 {Sq(6, 1), kGoteBit | kSilver},
                                 {Sq(5, 2), kGold},
                                 {Sq(8, 4), kBishop}},
                                HandsOf("gg"));
    Place(pos);
    ASSERT_EQ(OracleCheckerOf(pos), kDoubleCheck);
    const std::vector<Move> got = EvasionsFor(kDoubleCheck);
    EXPECT_EQ(got, ParseMoves("5152", pos));
    EXPECT_TRUE(oracle::SameMoveSet(got, oracle::LegalMoves(pos, false)));
}

TEST_F(Evasions, AKnightTakingTheCheckerOnRank7MayPromoteOnRanks8And9Must) {
    // The gold on 4七 checks the king on 4八 and is defended by the silver on 3六.
    GamePos pos = PosWith({{Sq(4, 8), kGoteKing},
                           {Sq(4, 7), kGold},
                           {Sq(3, 6), kSilver},
                           {Sq(5, 5), kGoteBit | kKnight}});
    Place(pos);
    std::vector<Move> got = EvasionsFor(Sq(4, 7));
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], ParseMove("5547", pos));
    EXPECT_EQ(got[1], ParseMove("5547+", pos));

    // The gold on 4八 checks the king on 4九; the knight on 5六 takes it promoting only.
    pos = PosWith({{Sq(4, 9), kGoteKing},
                   {Sq(4, 8), kGold},
                   {Sq(3, 7), kSilver},
                   {Sq(5, 6), kGoteBit | kKnight}});
    Place(pos);
    got = EvasionsFor(Sq(4, 8));
    ASSERT_GE(got.size(), 1u);
    EXPECT_EQ(got[0], ParseMove("5648+", pos));
    EXPECT_EQ(std::count(got.begin(), got.end(), ParseMove("5648", pos)), 0);
}

TEST_F(Evasions, APawnInterposingOntoRank9ByABoardMovePromotes) {
    // The rook on 5九 checks the king on 1九 along rank 9; the pawn on 3八 and the gold on 2八
    // both reach 3九.
    const GamePos pos = PosWith({{Sq(1, 9), kGoteKing},
                                 {Sq(5, 9), kRook},
                                 {Sq(3, 8), kGoteBit | kPawn},
                                 {Sq(2, 8), kGoteBit | kGold}});
    Place(pos);
    const std::vector<Move> got = EvasionsFor(Sq(5, 9));
    EXPECT_EQ(std::count(got.begin(), got.end(), ParseMove("3839+", pos)), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), ParseMove("3839", pos)), 0);
    EXPECT_EQ(std::count(got.begin(), got.end(), ParseMove("2839", pos)), 1);
}

TEST_F(Evasions, DropsKeepTheirRankLimitsAndTheTwoPawnRule) {
    // The rook on 5一 checks the king on 5九 up the file. On 5八, next to the king and
    // undefended, every drop but the knight's (rank 8) and the gold's move from 6八; on 5七,
    // reached by the silver on 4八 alone, the drops only, the knight's among them.
    GamePos pos = PosWith({{Sq(5, 9), kGoteKing},
                           {Sq(5, 1), kRook},
                           {Sq(4, 8), kGoteBit | kSilver},
                           {Sq(6, 8), kGoteBit | kGold}},
                          HandsOf("nlp"));
    Place(pos);
    std::vector<Move> got = EvasionsFor(Sq(5, 1));
    const std::vector<Move> first(got.begin(), got.begin() + std::min<size_t>(got.size(), 6));
    EXPECT_EQ(first, ParseMoves("p*58 l*58 6858 n*57 p*57 l*57", pos));

    // The rook on 1五 checks the king on 5五 along rank 5; with a gote pawn on file 4 no pawn
    // may be dropped on 4五.
    pos = PosWith({{Sq(5, 5), kGoteKing}, {Sq(1, 5), kRook}, {Sq(4, 3), kGoteBit | kPawn}},
                  HandsOf("pg"));
    Place(pos);
    got = EvasionsFor(Sq(1, 5));
    EXPECT_EQ(std::count(got.begin(), got.end(), ParseMove("g*45", pos)), 1);
    EXPECT_EQ(std::count(got.begin(), got.end(), ParseMove("p*45", pos)), 0);
    EXPECT_TRUE(oracle::SameMoveSet(got, WantedEvasions(pos, Sq(1, 5))));
}

TEST_F(Evasions, AnOverlongListCountsAsIncompleteAndStaysInItsRoom) {
    // The rook on 1九 checks the king on 1一 down the file; gote holds all seven kinds and its
    // golds on file 2 reach every square of the file from 1三 to 1八, so each takes six or
    // seven drops: more than 49 evasions.
    GamePos pos = PosWith({{Sq(1, 1), kGoteKing},
                           {Sq(1, 9), kRook},
                           {Sq(2, 3), kGoteBit | kGold},
                           {Sq(2, 5), kGoteBit | kGold},
                           {Sq(2, 7), kGoteBit | kGold}},
                          HandsOf("rbgsnlp"));
    ASSERT_GT(oracle::LegalMoves(pos, false).size(), size_t(kMateListMoves));
    Place(pos);
    PlyLists[2][0] = MateMove{{0xBB, 0xBB, 0xBB, 0xBB}, 0xBB};
    bool complete = true;
    const std::vector<Move> got = EvasionsFor(Sq(1, 9), &complete);
    EXPECT_FALSE(complete);
    EXPECT_EQ(got.size(), size_t(kMateListMoves));
    EXPECT_EQ(PlyLists[1][kMateListMoves].move.from, 0);
    EXPECT_EQ(PlyLists[2][0].move.from, 0xBB) << "nothing is written past the list";
    EXPECT_EQ(CurrentPos, pos);
}

TEST_F(Evasions, FindEvasionGivesTheFirstEvasionOfTheGoteKing) {
    // In check by an undefended gold: the king takes it.
    GamePos pos = PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 2), kGold}});
    CurrentPos = pos;
    Move m{0xEE, 0xEE, 0xEE, 0xEE};
    FindEvasion(&m);
    EXPECT_EQ(m, ParseMove("5152", pos));
    EXPECT_EQ(MatePly, 1);
    EXPECT_EQ(MateKingSq, Sq(5, 1));
    EXPECT_EQ(CurrentPos, pos);

    // Not in check: the first safe king step in the order 5二, 6二, 6一, ...; the rook on 9二
    // sweeps rank 2.
    pos = PosWith({{Sq(5, 1), kGoteKing}, {Sq(9, 2), kRook}});
    CurrentPos = pos;
    FindEvasion(&m);
    EXPECT_EQ(m, ParseMove("5161", pos));

    // No safe king step: nothing, though the gold on 2一 could move.
    pos = PosWith({{Sq(1, 1), kGoteKing}, {Sq(2, 1), kGoteBit | kGold}, {Sq(9, 2), kRook}});
    CurrentPos = pos;
    FindEvasion(&m);
    EXPECT_EQ(m.from, 0);

    // No gote king at all.
    CurrentPos = PosWith({{Sq(5, 9), kSenteKing}});
    m.from = 0xEE;
    FindEvasion(&m);
    EXPECT_EQ(m.from, 0);
}

TEST_F(Evasions, FindEvasionNeverPumpsOrTimesOut) {
    // A game with its budget used up and a pump that would stop any search.
    PlayContext = kPlayContextGame;
    MateTimeLeft = 0;
    host.msPerTickRead = 1000;
    host.pumpResults = {0, 0, 0};
    host.promptAnswers = {RulesHost::kOk};
    const GamePos pos = PosWith(
        {{Sq(5, 1), kGoteKing}, {Sq(5, 5), kRook}, {Sq(6, 1), kGoteBit | kGold}}, HandsOf("g"));
    CurrentPos = pos;
    Move m{};
    FindEvasion(&m);
    EXPECT_EQ(m, ParseMove("g*52", pos));
    EXPECT_EQ(host.pumps, 0);
    EXPECT_EQ(host.prompts, 0);
}

}  // namespace
