/*
 * Checks the shogi move rules from the single helpers up to whole moves and whole positions. Each
 * test puts a position into the global CurrentPos, calls a rule and compares the return code, and
 * for moves and position checks also the voices and message boxes the fake host recorded. The same
 * rules are reached by two routes, moves entered by a player through Enter and moves received from
 * the other side through Remote, and many cases are run through both. CurrentPos is not reset
 * between tests, so a test must set it before it calls a rule; the fixture resets only the side to
 * move and the clock pointer. Recorded voices and boxes add up within a test until host.Clear is
 * called.
 */
#include "rules/move_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "rules/game_globals.h"
#include "rules/position.h"
#include "tests/rules/fake_host.h"
#include "tests/rules/fixtures.h"

using namespace rulestest;

namespace {

constexpr bool kSente = false;
constexpr bool kGote = true;

// Gives 0xE7 for a sente pawn and 0xF7 for a gote pawn. The side comes first here, while the
// reference solver's header passes the kind first; bool and int convert silently, so swapped
// arguments would still compile.
uint8_t DropCode(bool gote, int kind) {
    return uint8_t((gote ? kGoteDropBase : kSenteDropBase) + kind);
}

// The result is 1 for an accepted move, 0 for a refused one and -1 when the promotion question was
// cancelled. The move is kept beside it because the promotion choice shows only in its piece byte.
struct Entered {
    int result;
    Move move;
};

Entered Enter(bool gote, int from, int to) {
    Move m;
    const int r = EnterAsMouse(gote, from, to, &m);
    return {r, m};
}

// A received move as the link decoder hands it over: the piece byte is the piece on the origin
// (gote pieces with the side bit), a drop names its kind (plus 16 for gote), the captured byte
// is what stands on the destination.
Move Received(bool gote, int from, int to, bool promote = false) {
    // The piece and captured bytes are read from CurrentPos, so the position has to be in place
    // before this is called, and a move built for one position may not fit the next.
    Move m{};
    m.from = uint8_t(from);
    m.to = uint8_t(to);
    if (IsDropCode(from)) {
        // The low three bits of a drop code are the kind: 0xF7 & 7 is 7, and with the gote bit the
        // piece byte becomes 0x17.
        m.piece = uint8_t((from & 7) | (gote ? kGoteBit : 0));
    } else {
        m.piece = CurrentPos.board[from];
    }
    // The flag is added without asking whether the piece may promote, which lets tests send
    // promotions that the rules would not offer. A silver, 0x04, becomes 0x84.
    if (promote) m.piece |= kPromoteFlag;
    m.captured = CurrentPos.board[to];
    return m;
}

// The side picks the validator, not the piece byte, so a test can also send one side's piece as
// the other side's move.
int Remote(bool gote, const Move& m) {
    return gote ? ValidateRemoteGoteMove(&m) : ValidateRemoteSenteMove(&m);
}

class MoveRules : public testing::Test {
protected:
    void SetUp() override {
        SideToMove = kSenteToMove;
        RunningClock = nullptr;
    }
    // The Promotion fixture points RunningClock into its own buffer, which dies with the fixture;
    // clearing it here keeps the global from dangling into the next test.
    void TearDown() override {
        RunningClock = nullptr;
        SideToMove = kSenteToMove;
    }
    // Built anew for each test, so voices and boxes start out empty.
    FakeHost host;
};

// ---------------------------------------------------------------------------------------------
// Destinations, pawns on a file, promotion and dead pieces.

TEST_F(MoveRules, DestinationCounts) {
    uint8_t out[kDestinationListBytes];
    CurrentPos = PosWith({{Sq(5, 5), kRook}});
    // Four squares in each of four directions make 16; the dragon adds the four diagonal
    // neighbours for 20.
    EXPECT_EQ(16, ListPieceDestinations(Sq(5, 5), kRook, out));
    CurrentPos = PosWith({{Sq(5, 5), kDragon}});
    EXPECT_EQ(20, ListPieceDestinations(Sq(5, 5), kDragon, out));
    // The list ends with a zero after the last destination, so the buffer needs one byte more than
    // the count.
    EXPECT_EQ(0, out[20]);
    // The promotion bit is ignored.
    EXPECT_EQ(20, ListPieceDestinations(Sq(5, 5), kDragon | kPromoteFlag, out));
    // 0x1A is gote's promoted bishop: 16 diagonal squares from the centre and the four straight
    // neighbours, again 20.
    CurrentPos = PosWith({{Sq(5, 5), 0x1A}});
    EXPECT_EQ(20, ListPieceDestinations(Sq(5, 5), 0x1A, out));
}

TEST_F(MoveRules, DestinationsStopAtOwnPiecesAndTakeTheFirstEnemy) {
    // A gote rook on 5五 with an own pawn on 5七, a sente pawn on 5三, a sente gold on 3五.
    CurrentPos = PosWith({{Sq(5, 5), 0x11},
                          {Sq(5, 7), 0x17},
                          {Sq(5, 3), kPawn},
                          {Sq(3, 5), kGold},
                          {Sq(2, 5), kSilver}});
    uint8_t out[kDestinationListBytes];
    const int n = ListPieceDestinations(Sq(5, 5), 0x11, out);
    // A set makes the comparison independent of the order in which directions are walked; only the
    // first entry's place is checked separately.
    std::set<int> got(out, out + n);
    // Toward rank 9 only 5六 (5七 is gote's own); toward file 1 up to the gold on 3五; toward
    // rank 1 up to the pawn on 5三; toward file 9 to the edge.
    const std::set<int> want = {Sq(5, 6), Sq(4, 5), Sq(3, 5), Sq(5, 4), Sq(5, 3),
                                Sq(6, 5), Sq(7, 5), Sq(8, 5), Sq(9, 5)};
    EXPECT_EQ(want, got);
    EXPECT_EQ(Sq(5, 6), out[0]) << "gote's first direction is toward rank 9";
    EXPECT_EQ(0, out[n]);
}

TEST_F(MoveRules, KnightDestinations) {
    uint8_t out[kDestinationListBytes];
    // From 1三 one jump leaves the board beyond file 1 and the other lands on 2一, where sente's own
    // gold stands, so nothing is left.
    CurrentPos = PosWith({{Sq(1, 3), kKnight}, {Sq(2, 1), kGold}});
    EXPECT_EQ(0, ListPieceDestinations(Sq(1, 3), kKnight, out)) << "edge and own piece";
    // Turning the gold into a gote one makes the same square a capture.
    CurrentPos.board[Sq(2, 1)] = 0x13;
    ASSERT_EQ(1, ListPieceDestinations(Sq(1, 3), kKnight, out));
    EXPECT_EQ(Sq(2, 1), out[0]);
    CurrentPos = PosWith({{Sq(5, 2), kKnight}});
    EXPECT_EQ(0, ListPieceDestinations(Sq(5, 2), kKnight, out)) << "no jump off the board";
    CurrentPos = PosWith({{Sq(5, 5), 0x15}});
    ASSERT_EQ(2, ListPieceDestinations(Sq(5, 5), 0x15, out));
    // Gote's knight jumps toward rank 9, so the offsets are positive, and the +19 jump is listed
    // first.
    EXPECT_EQ(Sq(5, 5) + 19, out[0]);
    EXPECT_EQ(Sq(5, 5) + 21, out[1]);
}

TEST_F(MoveRules, PawnsOnAFile) {
    // File 3 holds a sente pawn and a gote tokin, file 4 only a gote pawn. Both functions return 1
    // when the file is free of that side's unpromoted pawns and 0 when it is not, wherever on the
    // file the given square lies.
    CurrentPos = PosWith({{Sq(3, 7), kPawn}, {Sq(3, 2), 0x1F}, {Sq(4, 3), 0x17}});
    EXPECT_EQ(0, NoSentePawnOnFile(Sq(3, 1)));  // below the square
    EXPECT_EQ(0, NoSentePawnOnFile(Sq(3, 9)));  // above the square
    EXPECT_EQ(0, NoSentePawnOnFile(Sq(3, 7)));  // on the square itself
    EXPECT_EQ(1, NoGotePawnOnFile(Sq(3, 5))) << "a gote tokin does not count";
    EXPECT_EQ(0, NoGotePawnOnFile(Sq(4, 9)));
    EXPECT_EQ(1, NoSentePawnOnFile(Sq(4, 9)));
}

// The last two fields are the answers expected from sente's rule and from gote's: 0 for no
// promotion, 1 for a choice, -1 for a forced one.
struct PromotionCase {
    int from, to, piece, sente, gote;
};

TEST_F(MoveRules, PromotionRules) {
    const PromotionCase cases[] = {
        // Sente: rook, bishop and silver may promote when entering or leaving the zone.
        {Sq(4, 3), Sq(5, 4), kSilver, 1, 0},
        {Sq(5, 4), Sq(5, 3), kSilver, 1, 0},
        {Sq(5, 5), Sq(5, 4), kSilver, 0, 0},
        {Sq(2, 8), Sq(2, 2), kRook, 1, 0},
        {Sq(2, 2), Sq(2, 8), kRook, 1, 0},
        {Sq(8, 8), Sq(3, 3), kBishop, 1, 0},
        // Knight: forced on ranks 1 and 2, optional on 3.
        {Sq(5, 5), Sq(4, 3), kKnight, 1, 0},
        {Sq(5, 4), Sq(4, 2), kKnight, -1, 0},
        {Sq(5, 7), Sq(4, 5), kKnight, 0, 0},
        // Lance and pawn: forced on rank 1, optional on 2 and 3.
        {Sq(1, 9), Sq(1, 3), kLance, 1, 0},
        {Sq(1, 9), Sq(1, 1), kLance, -1, 0},
        {Sq(5, 3), Sq(5, 2), kPawn, 1, 0},
        {Sq(5, 2), Sq(5, 1), kPawn, -1, 0},
        {Sq(5, 5), Sq(5, 4), kPawn, 0, 0},
        // Never: king, gold, promoted pieces, drops.
        {Sq(5, 4), Sq(5, 3), kKing, 0, 0},
        {Sq(5, 4), Sq(5, 3), kGold, 0, 0},
        {Sq(5, 4), Sq(5, 3), kTokin, 0, 0},
        {0xE7, Sq(5, 3), kPawn, 0, 0},
        // Gote mirrors on its own codes.
        {Sq(6, 7), Sq(5, 6), 0x14, 0, 1},
        {Sq(5, 6), Sq(5, 7), 0x14, 0, 1},
        {Sq(5, 5), Sq(6, 7), 0x15, 0, 1},
        {Sq(5, 6), Sq(6, 8), 0x15, 0, -1},
        {Sq(1, 1), Sq(1, 8), 0x16, 0, 1},
        {Sq(1, 1), Sq(1, 9), 0x16, 0, -1},
        {Sq(5, 7), Sq(5, 8), 0x17, 0, 1},
        {Sq(5, 8), Sq(5, 9), 0x17, 0, -1},
        {Sq(5, 5), Sq(5, 6), 0x17, 0, 0},
        {Sq(8, 2), Sq(2, 8), 0x12, 0, 1},
        {Sq(5, 6), Sq(5, 7), 0x13, 0, 0},
        {Sq(5, 6), Sq(5, 7), 0x1C, 0, 0},
        {0xF7, Sq(5, 8), 0x17, 0, 0},
    };
    // Every case goes through both rules, so a piece must also get 0 from the rule of the side
    // that does not own it. The sente silver leaving 4三, for example, gives 1 from sente's rule
    // and 0 from gote's.
    for (const PromotionCase& c : cases) {
        EXPECT_EQ(c.sente, SentePromotionRule(c.from, c.to, c.piece))
            << c.from << "->" << c.to << " piece " << c.piece;
        EXPECT_EQ(c.gote, GotePromotionRule(c.from, c.to, c.piece))
            << c.from << "->" << c.to << " piece " << c.piece;
    }
}

TEST_F(MoveRules, DeadPieces) {
    // A knight needs two ranks ahead of it and a lance or pawn needs one. On rank 2 a sente knight
    // is therefore dead while a pawn still has a move.
    EXPECT_EQ(0, SentePieceHasMoves(Sq(3, 2), kKnight));
    EXPECT_EQ(1, SentePieceHasMoves(Sq(3, 3), kKnight));
    EXPECT_EQ(0, SentePieceHasMoves(Sq(3, 1), kLance));
    EXPECT_EQ(0, SentePieceHasMoves(Sq(3, 1), kPawn));
    EXPECT_EQ(1, SentePieceHasMoves(Sq(3, 2), kPawn));
    EXPECT_EQ(1, SentePieceHasMoves(Sq(3, 1), kTokin));
    EXPECT_EQ(1, SentePieceHasMoves(Sq(3, 1), kSilver));
    // Gote's test takes the bare kind as well as the code with the side bit, so both forms must
    // give the same answer.
    for (int piece : {5, 0x15}) {
        EXPECT_EQ(0, GotePieceHasMoves(Sq(3, 8), piece));
        EXPECT_EQ(1, GotePieceHasMoves(Sq(3, 7), piece));
    }
    for (int piece : {6, 7, 0x16, 0x17}) {
        EXPECT_EQ(0, GotePieceHasMoves(Sq(3, 9), piece));
        EXPECT_EQ(1, GotePieceHasMoves(Sq(3, 8), piece));
    }
    // A gote tokin on the last rank can still move back or sideways, so promotion lifts the
    // restriction.
    EXPECT_EQ(1, GotePieceHasMoves(Sq(3, 9), 0x1F));
}

TEST_F(MoveRules, CheckPositionRules) {
    CurrentPos = EvenStartPos();
    // The codes are 1 for a position in order, 5 for two pawns of one side on a file and 6 for a
    // dead piece.
    EXPECT_EQ(1, CheckPositionRules());
    CurrentPos.board[Sq(7, 5)] = kPawn;  // a second sente pawn on file 7
    EXPECT_EQ(5, CheckPositionRules());
    // The second pawn on file 7 is still there, so both rules are broken and the answer shows
    // which one is reported.
    CurrentPos.board[Sq(9, 2)] = kKnight;  // and a dead sente knight: the dead piece wins
    EXPECT_EQ(6, CheckPositionRules());

    CurrentPos = EvenStartPos();
    CurrentPos.board[Sq(2, 5)] = 0x17;
    EXPECT_EQ(5, CheckPositionRules()) << "two gote pawns";
    CurrentPos = EvenStartPos();
    CurrentPos.board[Sq(2, 5)] = 0x1F;
    EXPECT_EQ(1, CheckPositionRules()) << "a tokin beside a pawn";
    CurrentPos.board[Sq(5, 8)] = 0x15;
    EXPECT_EQ(6, CheckPositionRules()) << "a gote knight on rank 8";
    CurrentPos.board[Sq(5, 8)] = 0x1D;
    EXPECT_EQ(1, CheckPositionRules()) << "a promoted knight is never dead";
    // This overwrites the gote king, and the answer is still 1: a missing king is not judged here
    // but by ValidatePosition.
    CurrentPos.board[Sq(5, 1)] = 0x16;
    EXPECT_EQ(1, CheckPositionRules()) << "a gote lance on rank 1";
    // This replaces gote's gold on 4一. A lance on rank 1 is dead only for sente, since gote's
    // lance moves the other way and has the whole file ahead.
    CurrentPos.board[Sq(4, 1)] = kLance;
    EXPECT_EQ(6, CheckPositionRules()) << "a sente lance on rank 1";
}

TEST_F(MoveRules, EvenStartPosition) {
    CurrentPos = EvenStartPos();
    EXPECT_EQ(1, IsEvenStartPosition());
    // Both edits would make this no start position if the whole GamePos were compared.
    CurrentPos.hands[15] = 3;
    CurrentPos.board[Sq(5, 5)] = kGold;  // ranks 4 to 6 and the hands are not looked at
    EXPECT_EQ(1, IsEvenStartPosition());
    // The side to move is part of the test: the same board with gote to move is not the even
    // start.
    SideToMove = kGoteToMove;
    EXPECT_EQ(0, IsEvenStartPosition());
    SideToMove = kSenteToMove;

    // Any one of gote's 27 squares or sente's 27 squares changed.
    for (int rank : {1, 2, 3, 7, 8, 9}) {
        for (int file = 1; file <= 9; ++file) {
            // The board is rebuilt for each square, so exactly one cell differs from the start and
            // a square left out of the comparison would be found.
            CurrentPos = EvenStartPos();
            Piece& cell = CurrentPos.board[Sq(file, rank)];
            // An empty cell gets a pawn and a filled one is emptied, so the edit is a real change
            // on each square. The reference points into CurrentPos, so it has to be taken after
            // the assignment above.
            cell = cell == kEmpty ? Piece(rank <= 3 ? 0x17 : kPawn) : kEmpty;
            EXPECT_EQ(0, IsEvenStartPosition()) << file << "/" << rank;
        }
    }
    // A piece of the wrong side counts as a difference too.
    CurrentPos = EvenStartPos();
    // The start has a gote pawn on 1三. The kind stays the same and only the owner changes.
    CurrentPos.board[Sq(1, 3)] = kPawn;
    EXPECT_EQ(0, IsEvenStartPosition());
}

TEST_F(MoveRules, AttackerFinders) {
    CurrentPos = PosWith({{Sq(5, 5), kGoteKing},
                          {Sq(5, 1), 0x16},
                          {Sq(4, 3), 0x15},
                          {Sq(6, 4), 0x14},
                          {Sq(5, 8), kRook},
                          {Sq(3, 3), kBishop},
                          {Sq(4, 6), kPawn}});
    AttackerEntry list[kAttackerListEntries];
    // The two marker values fill both halves of each entry, so the checks further down can tell
    // that each finder writes its own half and leaves the other as it was.
    for (auto& e : list) e = {0xAA, 0xBB};
    // 5六: only the king; the lance behind it is blocked, the silver two ranks away and the
    // knight's jumps miss.
    FindGoteAttackers(Sq(5, 6), list);
    // Entry 0 is the count, the squares follow from entry 1, and a zero closes the list.
    ASSERT_EQ(1, list[0].gote);
    EXPECT_EQ(Sq(5, 5), list[1].gote);
    EXPECT_EQ(0, list[2].gote);
    // 3五: the knight's jump; the king two squares away does not count.
    FindGoteAttackers(Sq(3, 5), list);
    ASSERT_EQ(1, list[0].gote);
    EXPECT_EQ(Sq(4, 3), list[1].gote);
    for (auto& e : list) EXPECT_EQ(0xAA, e.sente);

    // 5五: the bishop (forward-right, far) and the rook (back); the pawn on 4六 does not move
    // backward.
    for (auto& e : list) e = {0xAA, 0xBB};
    FindSenteAttackers(Sq(5, 5), list);
    ASSERT_EQ(2, list[0].sente);
    EXPECT_EQ(Sq(3, 3), list[1].sente);
    EXPECT_EQ(Sq(5, 8), list[2].sente);
    EXPECT_EQ(0, list[3].sente);
    for (auto& e : list) EXPECT_EQ(0xBB, e.gote);

    // Zero is what FindKingSquare returns for a missing king, so the finders have to accept it and
    // give an empty list.
    FindGoteAttackers(0, list);  // no king: no attackers
    EXPECT_EQ(0, list[0].gote);
    FindSenteAttackers(0, list);
    EXPECT_EQ(0, list[0].sente);
}

// ---------------------------------------------------------------------------------------------
// Entered moves: the order of the refusals.

// The sente king on 5九 with a gold on 5八 pinned by a gote rook on 5一.
GamePos SentePin() {
    // The gold is the only piece between the rook and the king on file 5, so any move off that
    // file opens the line.
    return PosWith(
        {{Sq(5, 9), kSenteKing}, {Sq(5, 8), kGold}, {Sq(5, 1), 0x11}, {Sq(1, 1), kGoteKing}});
}

TEST_F(MoveRules, PinnedPieceLeavingTheLineIsRefusedWith38) {
    CurrentPos = SentePin();
    const GamePos before = CurrentPos;
    // A gold may normally step from 5八 to 4七, so the pin is the only reason for the refusal. Voice
    // 38 stands for a move that leaves the own king attacked.
    EXPECT_EQ(0, Enter(kSente, Sq(5, 8), Sq(4, 7)).result);
    EXPECT_EQ(std::vector<int>{38}, host.voices);
    EXPECT_EQ(CurrentPos, before);
    host.Clear();
    EXPECT_EQ(1, Enter(kSente, Sq(5, 8), Sq(5, 7)).result) << "along the line is fine";
    EXPECT_TRUE(host.voices.empty());
}

TEST_F(MoveRules, UnreachableAndExposingGives38Not46) {
    CurrentPos = SentePin();
    // The gold cannot reach 3三 at all, and the move would also open file 5. Getting 38 shows that
    // the king is tested before the reach of the piece.
    EXPECT_EQ(0, Enter(kSente, Sq(5, 8), Sq(3, 3)).result);
    EXPECT_EQ(std::vector<int>{38}, host.voices);
    host.Clear();
    CurrentPos.board[Sq(5, 1)] = kEmpty;  // without the pin it is only unreachable
    EXPECT_EQ(0, Enter(kSente, Sq(5, 8), Sq(3, 3)).result);
    EXPECT_EQ(std::vector<int>{46}, host.voices);
}

TEST_F(MoveRules, KingMayNotStepOntoACoveredSquare) {
    // Gote's gold on 5七 covers 5八, 4八 and 6八 but not 6九, so the first two steps are refused and
    // the last is free.
    CurrentPos = PosWith({{Sq(5, 9), kSenteKing}, {Sq(5, 7), 0x13}, {Sq(1, 1), kGoteKing}});
    EXPECT_EQ(0, Enter(kSente, Sq(5, 9), Sq(5, 8)).result);
    EXPECT_EQ(0, Enter(kSente, Sq(5, 9), Sq(4, 8)).result);
    EXPECT_EQ(1, Enter(kSente, Sq(5, 9), Sq(6, 9)).result);
    EXPECT_EQ((std::vector<int>{38, 38}), host.voices);
}

TEST_F(MoveRules, KingMayTakeTheCheckingPiece) {
    // The gote gold on 5八 checks the king on 5九 and is not defended.
    CurrentPos = PosWith({{Sq(5, 9), kSenteKing}, {Sq(5, 8), 0x13}, {Sq(1, 1), kGoteKing}});
    EXPECT_EQ(1, Enter(kSente, Sq(5, 9), Sq(5, 8)).result);
    // A gote pawn on 5七 guards 5八, so taking the gold would now put the king next to a piece that
    // can recapture.
    CurrentPos.board[Sq(5, 7)] = 0x17;  // now it is
    EXPECT_EQ(0, Enter(kSente, Sq(5, 9), Sq(5, 8)).result);
    // Another piece may take it instead.
    CurrentPos.board[Sq(4, 9)] = kGold;
    EXPECT_EQ(1, Enter(kSente, Sq(4, 9), Sq(5, 8)).result);
    // Three entries and a single voice: only the king's capture of the guarded gold was refused.
    EXPECT_EQ(std::vector<int>{38}, host.voices);
}

// One drop with its expected result and voice. The fields serve the entered, the received and the
// silent form alike, so a case cannot expect different answers from them.
struct DropCase {
    const char* name;
    bool gote;
    GamePos pos;
    int kind;
    int to;
    int result;
    int voice;  // 0 none
};
// GoogleTest finds this by argument lookup and prints the name on a failure; otherwise it would
// dump the bytes of the whole position.
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class Drops : public MoveRules, public testing::WithParamInterface<DropCase> {};

TEST_P(Drops, RefusalOrder) {
    const DropCase& c = GetParam();
    CurrentPos = c.pos;
    // Compared after each call, because judging a drop must leave board and hands as they were,
    // whether it is accepted or refused.
    const GamePos before = CurrentPos;
    const Entered e = Enter(c.gote, DropCode(c.gote, c.kind), c.to);
    EXPECT_EQ(c.result, e.result);
    EXPECT_EQ(c.voice ? std::vector<int>{c.voice} : std::vector<int>{}, host.voices);
    EXPECT_EQ(CurrentPos, before);
    // An entered drop names the bare kind for gote as well, unlike the received form below, whose
    // piece byte carries the side bit.
    EXPECT_EQ(c.kind, e.move.piece) << "drops never carry the promotion bit";
    EXPECT_TRUE(host.boxes.empty());

    // A received drop of the same kind meets the same rules (the gote one named with its side
    // bit, as the link decoder hands it over).
    host.Clear();
    const Move m = Received(c.gote, DropCode(c.gote, c.kind), c.to);
    EXPECT_EQ(c.result, Remote(c.gote, m));
    EXPECT_EQ(c.voice ? std::vector<int>{c.voice} : std::vector<int>{}, host.voices);
    EXPECT_EQ(CurrentPos, before);

    // The silent form names the same refusal and plays nothing.
    host.Clear();
    // The fault code is the number of the voice that would have been played, and 0 for an accepted
    // move, so the case's voice field fits directly.
    EXPECT_EQ(c.voice, ReceivedMoveFault(c.gote, &m));
    EXPECT_TRUE(host.voices.empty());
    EXPECT_EQ(CurrentPos, before);
}

// Kings apart so that nothing checks; the drop's own rules decide.
GamePos Quiet(std::initializer_list<Cell> extra, const Hands& hands) {
    GamePos pos = PosWith({{Sq(9, 9), kSenteKing}, {Sq(9, 1), kGoteKing}}, hands);
    // The extra pieces are written after the kings, so a cell given here would replace a king
    // standing on the same square.
    for (const Cell& c : extra) pos.board[c.square] = Piece(c.piece);
    return pos;
}

// One piece of the kind in each hand, so a refused drop is never refused for want of the piece,
// whichever side makes it.
Hands Both(int kind) {
    Hands h{};
    h[HandIndex(kind, false)] = 1;
    h[HandIndex(kind, true)] = 1;
    return h;
}

// Sente's pawn-drop mate on 1二 (see the position tests) and gote's, the same turned.
GamePos SenteDropMate(bool withOwnPawnOnFile) {
    // A pawn on 1二 checks the king on 1一. The gold on 2三 guards the pawn and covers 2二, and the
    // knight on 3三 covers 2一, so the king has no square left.
    GamePos pos = PosWith(
        {{Sq(1, 1), kGoteKing}, {Sq(2, 3), kGold}, {Sq(3, 3), kKnight}, {Sq(9, 9), kSenteKing}},
        Both(kPawn));
    // With this pawn the drop breaks two rules at once, two pawns on a file and mate by a pawn
    // drop, which shows which is tested first.
    if (withOwnPawnOnFile) pos.board[Sq(1, 7)] = kPawn;
    return pos;
}
GamePos GoteDropMate(bool withOwnPawnOnFile) {
    // Turned by 180 degrees, file f and rank r become 10 - f and 10 - r: the gold on 2三 becomes
    // the one on 8七, and the mating square 1二 becomes 9八.
    GamePos pos =
        PosWith({{Sq(9, 9), kSenteKing}, {Sq(8, 7), 0x13}, {Sq(7, 7), 0x15}, {Sq(1, 1), kGoteKing}},
                Both(kPawn));
    if (withOwnPawnOnFile) pos.board[Sq(9, 3)] = 0x17;
    return pos;
}

// The voices tell the refusals apart: 46 for an occupied square, 39 for a piece without moves, 37
// for two pawns, 40 for mate by a pawn drop and 38 for a king left attacked. In the last two cases
// a rook on 9五 checks the king on 9一. A gold on 5五 does not help and is refused, while one on 9三
// stands between them and is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, Drops,
    testing::Values(
        DropCase{"SenteOnAnOccupiedSquare", kSente, Quiet({{Sq(5, 5), 0x17}}, Both(kGold)), kGold,
                 Sq(5, 5), 0, 46},
        DropCase{"SenteKnightOnRank2", kSente, Quiet({}, Both(kKnight)), kKnight, Sq(5, 2), 0,
                 39},
        DropCase{"SenteKnightOnRank3", kSente, Quiet({}, Both(kKnight)), kKnight, Sq(5, 3), 1, 0},
        DropCase{"SenteLanceOnRank1", kSente, Quiet({}, Both(kLance)), kLance, Sq(5, 1), 0, 39},
        DropCase{"SentePawnOnRank1", kSente, Quiet({}, Both(kPawn)), kPawn, Sq(5, 1), 0, 39},
        DropCase{"SentePawnBesideOwnPawn", kSente, Quiet({{Sq(5, 7), kPawn}}, Both(kPawn)), kPawn,
                 Sq(5, 3), 0, 37},
        DropCase{"SentePawnBesideOwnTokin", kSente, Quiet({{Sq(5, 7), kTokin}}, Both(kPawn)),
                 kPawn, Sq(5, 3), 1, 0},
        DropCase{"SentePawnBesideGotePawn", kSente, Quiet({{Sq(5, 3), 0x17}}, Both(kPawn)), kPawn,
                 Sq(5, 5), 1, 0},
        DropCase{"SentePawnDropMate", kSente, SenteDropMate(false), kPawn, Sq(1, 2), 0, 40},
        DropCase{"SenteTwoPawnsBeforePawnDropMate", kSente, SenteDropMate(true), kPawn, Sq(1, 2),
                 0, 37},
        DropCase{"SentePawnCheckWithAnAnswer", kSente,
                 [] {
                     GamePos p = SenteDropMate(false);
                     // The knight alone covered 2一. Without it the pawn still gives check, but
                     // check by a dropped pawn is allowed when it is not mate.
                     p.board[Sq(3, 3)] = kEmpty;  // 2一 is free
                     return p;
                 }(),
                 kPawn, Sq(1, 2), 1, 0},
        DropCase{"SenteRookDropCheckIsNoPawnDrop", kSente,
                 [] {
                     GamePos p = SenteDropMate(false);
                     // The helper puts only pawns in hand, so the rook has to be added. It mates
                     // on the same square as the pawn would, and only a pawn is barred from that.
                     p.hands[HandIndex(kRook, false)] = 1;
                     return p;
                 }(),
                 kRook, Sq(1, 2), 1, 0},
        DropCase{"GoteOnAnOccupiedSquare", kGote, Quiet({{Sq(5, 5), kPawn}}, Both(kSilver)),
                 kSilver, Sq(5, 5), 0, 46},
        DropCase{"GoteKnightOnRank8", kGote, Quiet({}, Both(kKnight)), kKnight, Sq(5, 8), 0, 39},
        DropCase{"GoteKnightOnRank7", kGote, Quiet({}, Both(kKnight)), kKnight, Sq(5, 7), 1, 0},
        DropCase{"GotePawnOnRank9", kGote, Quiet({}, Both(kPawn)), kPawn, Sq(5, 9), 0, 39},
        DropCase{"GoteLanceOnRank9", kGote, Quiet({}, Both(kLance)), kLance, Sq(5, 9), 0, 39},
        DropCase{"GotePawnBesideOwnPawn", kGote, Quiet({{Sq(5, 3), 0x17}}, Both(kPawn)), kPawn,
                 Sq(5, 7), 0, 37},
        DropCase{"GotePawnBesideOwnTokin", kGote, Quiet({{Sq(5, 3), 0x1F}}, Both(kPawn)), kPawn,
                 Sq(5, 7), 1, 0},
        DropCase{"GotePawnDropMate", kGote, GoteDropMate(false), kPawn, Sq(9, 8), 0, 40},
        DropCase{"GoteTwoPawnsBeforePawnDropMate", kGote, GoteDropMate(true), kPawn, Sq(9, 8), 0,
                 37},
        DropCase{"GotePawnCheckWithAnAnswer", kGote,
                 [] {
                     GamePos p = GoteDropMate(false);
                     // The gold stands beside 9八 and can take the dropped pawn sideways, so the
                     // check has an answer and the drop is accepted.
                     p.board[Sq(8, 8)] = kGold;  // takes the pawn
                     return p;
                 }(),
                 kPawn, Sq(9, 8), 1, 0},
        DropCase{"GoteDropLeavingTheKingInCheck", kGote,
                 Quiet({{Sq(9, 5), kRook}}, Both(kGold)), kGold, Sq(5, 5), 0, 38},
        DropCase{"GoteDropBlockingTheCheck", kGote, Quiet({{Sq(9, 5), kRook}}, Both(kGold)),
                 kGold, Sq(9, 3), 1, 0}),
    [](const testing::TestParamInfo<DropCase>& param_info) { return std::string(param_info.param.name); });

// ---------------------------------------------------------------------------------------------
// The promotion question.

class Promotion : public MoveRules {
protected:
    void SetUp() override {
        MoveRules::SetUp();
        // Index 7 is the last character of the eight-character text. The tests need a pointer that
        // is not null and can be recognised when it is put back.
        RunningClock = clockText + 7;
    }
    char clockText[10] = "00:00:00";
};

TEST_F(Promotion, OptionalPromotionAsksWithTheClockHeld) {
    struct Answer {
        int answer, result, piece;
    };
    // Yes sets the promotion bit on the silver, 0x04 to 0x84. No and cancel both leave the piece
    // plain, so only the result, 1 or -1, tells them apart.
    for (const Answer a : {Answer{RulesHost::kYes, 1, 0x84}, Answer{RulesHost::kNo, 1, 0x04},
                           Answer{RulesHost::kCancel, -1, 0x04}}) {
        // One host serves all three rounds, so the box of the previous round must go before
        // exactly one is expected again.
        host.Clear();
        CurrentPos = PosWith({{Sq(4, 3), kSilver}, {Sq(9, 9), kSenteKing}, {Sq(1, 1), kGoteKing}});
        const GamePos before = CurrentPos;
        // The answer is queued before the move is entered, because the question opens and closes
        // inside that call.
        host.Answer(a.answer);
        const Entered e = Enter(kSente, Sq(4, 3), Sq(5, 4));  // leaving the zone
        EXPECT_EQ(a.result, e.result);
        EXPECT_EQ(a.piece, e.move.piece);
        ASSERT_EQ(1u, host.boxes.size());
        EXPECT_EQ("成りますか？", host.boxes[0].text);
        EXPECT_EQ(RulesHost::Buttons::YesNoCancel, host.boxes[0].buttons);
        EXPECT_EQ(nullptr, host.boxes[0].clockWhileOpen) << "the clock stands during the question";
        EXPECT_EQ(clockText + 7, RunningClock) << "and runs again afterwards";
        EXPECT_TRUE(host.voices.empty());
        EXPECT_EQ(CurrentPos, before);
    }
}

TEST_F(Promotion, ForcedAndImpossiblePromotionsAskNothing) {
    // Enter judges a move without playing it, so this one position serves all the tries below and
    // each piece is still on its square for its turn.
    CurrentPos = PosWith({{Sq(5, 4), kKnight},
                          {Sq(1, 9), kLance},
                          {Sq(3, 4), kLance},
                          {Sq(7, 5), kSilver},
                          {Sq(6, 3), kGold},
                          {Sq(9, 9), kSenteKing},
                          {Sq(9, 1), kGoteKing}});
    // Staying unpromoted would leave the knight without a jump, so the bit is set without a
    // question.
    Entered e = Enter(kSente, Sq(5, 4), Sq(4, 2));  // knight to rank 2
    EXPECT_EQ(1, e.result);
    EXPECT_EQ(kPromoteFlag | kKnight, e.move.piece);
    e = Enter(kSente, Sq(1, 9), Sq(1, 1));  // lance to rank 1
    EXPECT_EQ(1, e.result);
    EXPECT_EQ(kPromoteFlag | kLance, e.move.piece);
    e = Enter(kSente, Sq(7, 5), Sq(7, 4));  // outside the zone
    EXPECT_EQ(1, e.result);
    EXPECT_EQ(kSilver, e.move.piece);
    e = Enter(kSente, Sq(6, 3), Sq(6, 2));  // a gold never promotes
    EXPECT_EQ(1, e.result);
    EXPECT_EQ(kGold, e.move.piece);
    EXPECT_TRUE(host.boxes.empty());

    // The first answer queued in this test: the moves above had to get through without one. On
    // rank 3 a lance still has squares ahead, so promotion is a choice again.
    host.Answer(RulesHost::kNo);
    e = Enter(kSente, Sq(3, 4), Sq(3, 3));  // lance to rank 3 is asked
    EXPECT_EQ(1, e.result);
    EXPECT_EQ(kLance, e.move.piece);
    EXPECT_EQ(1u, host.boxes.size());
}

TEST_F(Promotion, GoteMirror) {
    // For gote the zone is ranks 7 to 9. The knight lands on rank 8, where it must promote, and
    // the silver starts inside the zone on rank 7, where leaving gives a choice.
    CurrentPos = PosWith(
        {{Sq(5, 6), 0x15}, {Sq(4, 7), 0x14}, {Sq(1, 1), kGoteKing}, {Sq(9, 9), kSenteKing}});
    Entered e = Enter(kGote, Sq(5, 6), Sq(6, 8));  // knight to rank 8
    EXPECT_EQ(1, e.result);
    EXPECT_EQ(kPromoteFlag | 0x15, e.move.piece);
    host.Answer(RulesHost::kYes);
    e = Enter(kGote, Sq(4, 7), Sq(3, 6));  // silver leaving the zone
    EXPECT_EQ(1, e.result);
    EXPECT_EQ(kPromoteFlag | 0x14, e.move.piece);
    ASSERT_EQ(1u, host.boxes.size());
    EXPECT_EQ(nullptr, host.boxes[0].clockWhileOpen);
}

TEST_F(MoveRules, GotePinnedPieceIsRefusedWith38) {
    CurrentPos = PosWith(
        {{Sq(5, 1), kGoteKing}, {Sq(5, 2), 0x14}, {Sq(5, 9), kRook}, {Sq(9, 9), kSenteKing}});
    EXPECT_EQ(0, Enter(kGote, Sq(5, 2), Sq(4, 3)).result);
    EXPECT_EQ(1, Enter(kGote, Sq(5, 2), Sq(5, 3)).result);
    // On 5四 the silver would still shield the king from the rook, so the king test passes and the
    // unreachable square gives 46. The move to 4三 leaves the file and gives 38.
    EXPECT_EQ(0, Enter(kGote, Sq(5, 2), Sq(5, 4)).result);
    EXPECT_EQ((std::vector<int>{38, 46}), host.voices);
}

// ---------------------------------------------------------------------------------------------
// Received moves.

TEST_F(MoveRules, ReceivedPromotionIsTakenAsSent) {
    CurrentPos = PosWith(
        {{Sq(5, 5), kSilver}, {Sq(5, 3), 0x14}, {Sq(9, 9), kSenteKing}, {Sq(1, 1), kGoteKing}});
    // The flag is not held against the zone: a silver going from 5五 to 5四 is accepted with it and
    // without it. Pieces that have no promoted form are refused with it, as the malformed cases
    // show.
    EXPECT_EQ(1, Remote(kSente, Received(kSente, Sq(5, 5), Sq(5, 4), true))) << "outside the zone";
    EXPECT_EQ(1, Remote(kSente, Received(kSente, Sq(5, 5), Sq(5, 4), false)));
    EXPECT_EQ(1, Remote(kGote, Received(kGote, Sq(5, 3), Sq(5, 4), true)));
    EXPECT_TRUE(host.boxes.empty()) << "no question for a received move";
    EXPECT_TRUE(host.voices.empty());
    // A silver moves one square, so 5二 is out of reach and the received move gets the same 46 as
    // an entered one.
    EXPECT_EQ(0, Remote(kSente, Received(kSente, Sq(5, 5), Sq(5, 2))));
    EXPECT_EQ(std::vector<int>{46}, host.voices);
}

TEST_F(MoveRules, ReceivedMoveExposingTheKing) {
    CurrentPos = SentePin();
    const GamePos before = CurrentPos;
    EXPECT_EQ(0, Remote(kSente, Received(kSente, Sq(5, 8), Sq(4, 7))));
    EXPECT_EQ(1, Remote(kSente, Received(kSente, Sq(5, 8), Sq(5, 7))));
    // The king test comes before the destinations.
    EXPECT_EQ(0, Remote(kSente, Received(kSente, Sq(5, 8), Sq(3, 3))));
    // The accepted move along the file adds no voice, and both refusals give 38, the second
    // although 3三 is also out of reach.
    EXPECT_EQ((std::vector<int>{38, 38}), host.voices);
    EXPECT_EQ(CurrentPos, before);
}

TEST_F(MoveRules, ReceivedGotePawnDropMeetsThePawnRules) {
    // The link decoder names a gote drop with the side bit (0x17); the pawn rules still apply.
    CurrentPos = GoteDropMate(false);
    Move m = Received(kGote, 0xF7, Sq(9, 8));
    ASSERT_EQ(0x17, m.piece);
    EXPECT_EQ(0, ValidateRemoteGoteMove(&m));
    // The same move is reused: 9八 is empty in both positions, so its captured byte still fits. The
    // extra gote pawn on file 9 changes the voice from 40 to 37.
    CurrentPos = GoteDropMate(true);
    EXPECT_EQ(0, ValidateRemoteGoteMove(&m));
    CurrentPos = Quiet({}, Both(kPawn));
    m = Received(kGote, 0xF7, Sq(5, 9));
    EXPECT_EQ(0, ValidateRemoteGoteMove(&m));
    EXPECT_EQ((std::vector<int>{40, 37, 39}), host.voices);
}

// The moves are written out byte by byte, because Received derives its bytes from the board and
// could not produce these contradictions.
struct MalformedCase {
    const char* name;
    bool gote;
    Move move;
};
void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

class ReceivedMalformed : public MoveRules, public testing::WithParamInterface<MalformedCase> {};

// Sente: king 5九, gold 6九, silver 4八, tokin 3七, knight 2九, a pawn in hand.
// Gote: king 5一, gold 4一, dragon 2二, a bishop in hand.
GamePos MalformedBase() {
    Hands h{};
    h[HandIndex(kPawn, false)] = 1;
    h[HandIndex(kBishop, true)] = 1;
    // Neither king is in check, so a case is not refused with 38 before the fault it is meant to
    // show.
    return PosWith({{Sq(5, 9), kSenteKing},
                    {Sq(6, 9), kGold},
                    {Sq(4, 8), kSilver},
                    {Sq(3, 7), kTokin},
                    {Sq(2, 9), kKnight},
                    {Sq(5, 1), kGoteKing},
                    {Sq(4, 1), 0x13},
                    {Sq(2, 2), 0x19}},
                   h);
}

// The position is compared as well, because a move with bytes that contradict the board could
// upset board or hands if it were tried and taken back.
TEST_P(ReceivedMalformed, IsRefusedWith46AndChangesNothing) {
    const MalformedCase& c = GetParam();
    CurrentPos = MalformedBase();
    const GamePos before = CurrentPos;
    EXPECT_EQ(0, Remote(c.gote, c.move));
    EXPECT_EQ(std::vector<int>{46}, host.voices);
    EXPECT_EQ(CurrentPos, before);
}

// Many cases differ from a playable move in one point, so that point decides. The silver on 4八
// could go to 4七, but it is named a gold. Code 0xF7 says pawn while 0x12 names a bishop, which
// gote does hold. Sente has a pawn in hand, yet sends gote's drop code for it. The cell Sq(1, 7) -
// 1 lies just outside file 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReceivedMalformed,
    testing::Values(
        // The piece named is not the one on the origin.
        MalformedCase{"SilverNamedGold", kSente, {Sq(4, 8), kGold, Sq(4, 7), kEmpty}},
        MalformedCase{"GotePieceNamedForSente", kSente, {Sq(4, 1), 0x13, Sq(4, 2), kEmpty}},
        MalformedCase{"EmptyOriginAsPromotingKing",
                      kSente,
                      {Sq(5, 5), kPromoteFlag | kKing, Sq(5, 4), kEmpty}},
        MalformedCase{
            "OffBoardOriginAsPromotingGold", kSente, {110, kPromoteFlag | kGold, Sq(1, 8), kEmpty}},
        // A promotion flag on a piece that cannot promote.
        MalformedCase{"PromotingKing", kSente, {Sq(5, 9), kPromoteFlag | kKing, Sq(5, 8), 8}},
        MalformedCase{"PromotingGold", kSente, {Sq(6, 9), kPromoteFlag | kGold, Sq(6, 8), 8}},
        MalformedCase{"PromotingTokin", kSente, {Sq(3, 7), kPromoteFlag | kTokin, Sq(3, 6), 8}},
        MalformedCase{"PromotingGoteGold", kGote, {Sq(4, 1), kPromoteFlag | 0x13, Sq(4, 2), 8}},
        MalformedCase{"PromotingGoteDragon", kGote, {Sq(2, 2), kPromoteFlag | 0x19, Sq(2, 3), 8}},
        // Destinations off the board.
        MalformedCase{"DestinationOffBoard", kSente, {Sq(2, 9), kKnight, Sq(1, 7) - 1, 8}},
        MalformedCase{"DestinationZero", kGote, {Sq(4, 1), 0x13, 0, 8}},
        // Drops that do not fit.
        MalformedCase{"DropNotInHand", kSente, {0xE1, kRook, Sq(5, 5), kEmpty}},
        MalformedCase{"GoteDropOfSentesPawn", kGote, {0xF7, 0x17, Sq(5, 5), kEmpty}},
        MalformedCase{"DropCodeOfTheOtherSide", kSente, {0xF7, kPawn, Sq(5, 5), kEmpty}},
        MalformedCase{"DropOfAPromotedKind", kSente, {0xE7, kTokin, Sq(5, 5), kEmpty}},
        MalformedCase{"DropOfAKing", kSente, {0xE0, kKing, Sq(5, 5), kEmpty}},
        MalformedCase{
            "DropWithThePromotionFlag", kSente, {0xE7, kPromoteFlag | kPawn, Sq(5, 5), kEmpty}},
        MalformedCase{"SenteDropWithTheGoteBit", kSente, {0xE7, 0x17, Sq(5, 5), kEmpty}},
        MalformedCase{"DropCodeAndKindDiffer", kGote, {0xF7, 0x12, Sq(5, 5), kEmpty}}),
    [](const testing::TestParamInfo<MalformedCase>& param_info) {
        // The name becomes part of the test's name, so it must be unique within the suite and hold
        // only letters, digits and underscores.
        return std::string(param_info.param.name);
    });

TEST_F(MoveRules, ReceivedWellFormedMovesOfTheMalformedBaseAreAccepted) {
    // The counterpart to the refusals: proper moves from the same position pass, so the position
    // itself is not what gets the malformed ones refused.
    CurrentPos = MalformedBase();
    EXPECT_EQ(1, Remote(kSente, Received(kSente, Sq(4, 8), Sq(4, 7))));
    EXPECT_EQ(1, Remote(kSente, Received(kSente, 0xE7, Sq(5, 5))));
    EXPECT_EQ(1, Remote(kGote, Received(kGote, 0xF2, Sq(5, 5))));
    Move bare = Received(kGote, 0xF2, Sq(5, 5));
    // Received sets the side bit, so the bare kind has to be put in by hand. Gote's validator
    // takes both forms of a drop.
    bare.piece = kBishop;  // a gote drop named by the bare kind
    EXPECT_EQ(1, ValidateRemoteGoteMove(&bare));
    // File 2 is open between the squares, so the dragon runs from 2二 to 2九 and takes the knight
    // there.
    EXPECT_EQ(1, Remote(kGote, Received(kGote, Sq(2, 2), Sq(2, 9))));
    EXPECT_TRUE(host.voices.empty());
}

// ---------------------------------------------------------------------------------------------
// A missing king.

TEST_F(MoveRules, MissingKingsCountAsNotAttacked) {
    // Gold and rook face each other on file 5, so pieces are under attack. With both kings absent
    // the king test still has nothing to object to, and moves of both sides pass.
    CurrentPos = PosWith({{Sq(5, 5), kGold}, {Sq(5, 1), 0x11}, {Sq(1, 5), 0x14}});
    EXPECT_EQ(0, FindKingSquare(kSenteKing));
    EXPECT_EQ(0, FindKingSquare(kGoteKing));
    EXPECT_EQ(1, Enter(kSente, Sq(5, 5), Sq(4, 5)).result);
    EXPECT_EQ(1, Enter(kGote, Sq(1, 5), Sq(1, 6)).result);
    EXPECT_EQ(1, Remote(kSente, Received(kSente, Sq(5, 5), Sq(6, 5))));
    EXPECT_EQ(1, Remote(kGote, Received(kGote, Sq(5, 1), Sq(5, 4))));
    EXPECT_TRUE(host.voices.empty());
}

// ---------------------------------------------------------------------------------------------
// The position check before a game or a solve.

struct PositionCase {
    const char* name;
    GamePos pos;
    SideWord side;
    const char* message;  // null: accepted
};
void PrintTo(const PositionCase& c, std::ostream* os) {
    *os << c.name;
}

class Positions : public MoveRules, public testing::WithParamInterface<PositionCase> {};

TEST_P(Positions, MessagesInTheirOrder) {
    const PositionCase& c = GetParam();
    CurrentPos = c.pos;
    SideToMove = c.side;
    // The answer is queued only where a box is expected.
    if (c.message) host.Answer(RulesHost::kOk);
    EXPECT_EQ(c.message ? 0 : 1, ValidatePosition());
    if (c.message) {
        ASSERT_EQ(1u, host.boxes.size());
        EXPECT_EQ(c.message, host.boxes[0].text);
        EXPECT_EQ(RulesHost::Buttons::Ok, host.boxes[0].buttons);
    } else {
        EXPECT_TRUE(host.boxes.empty());
    }
    EXPECT_EQ(CurrentPos, c.pos);
}

// Takes the position by value, so the edits land in a copy that is returned.
GamePos Edited(GamePos pos, std::initializer_list<Cell> cells) {
    for (const Cell& c : cells) pos.board[c.square] = Piece(c.piece);
    return pos;
}

// Several positions break more than one rule, to fix the order of the messages. A sente pawn on 5一
// is dead, shares file 5 with the pawn on 5七 and replaces the gote king, yet the dead piece is
// named. Check counts only against the side not to move: the bishop on 1五 attacks 5九 through 2六,
// 3七 and 4八, which is refused with gote to move and accepted with sente to move. A missing sente
// king is accepted only when sente moves.
INSTANTIATE_TEST_SUITE_P(
    Cases, Positions,
    testing::Values(
        PositionCase{"EvenStart", EvenStartPos(), kSenteToMove, nullptr},
        PositionCase{"EvenStartGoteToMove", EvenStartPos(), kGoteToMove, nullptr},
        PositionCase{"TwoPawns", Edited(EvenStartPos(), {{Sq(5, 5), kPawn}}), kSenteToMove,
                     "二歩があります。"},
        PositionCase{"DeadPiece", Edited(EvenStartPos(), {{Sq(5, 5), kEmpty}, {Sq(5, 1), kPawn}}),
                     kSenteToMove, "死駒があります。"},
        PositionCase{
            "DeadPieceBeforeTwoPawns",
            Edited(EvenStartPos(), {{Sq(5, 5), kPawn}, {Sq(4, 2), 0x17}, {Sq(6, 9), 0x15}}),
            kSenteToMove, "死駒があります。"},
        PositionCase{"TwoPawnsBeforeNoGoteKing",
                     Edited(EvenStartPos(), {{Sq(5, 1), kEmpty}, {Sq(2, 5), 0x17}}), kSenteToMove,
                     "二歩があります。"},
        PositionCase{"NoGoteKing", Edited(EvenStartPos(), {{Sq(5, 1), kEmpty}}), kSenteToMove,
                     "後手玉がありません。"},
        PositionCase{"NoKingsAtAll", PosWith({{Sq(5, 5), kGold}}), kSenteToMove,
                     "後手玉がありません。"},
        PositionCase{"NoSenteKingSenteToMove", PosWith({{Sq(5, 1), kGoteKing}}), kSenteToMove,
                     nullptr},
        PositionCase{"NoSenteKingGoteToMove", PosWith({{Sq(5, 1), kGoteKing}}), kGoteToMove,
                     "手番が間違ってます。"},
        PositionCase{"GoteInCheckWithSenteToMove",
                     PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 9), kRook}}), kSenteToMove,
                     "王手がかかってます。"},
        PositionCase{"SenteInCheckWithGoteToMove",
                     PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 9), kSenteKing}, {Sq(1, 5), 0x12}}),
                     kGoteToMove, "王手がかかってます。"},
        PositionCase{"SenteInCheckWithSenteToMove",
                     PosWith({{Sq(5, 1), kGoteKing}, {Sq(5, 9), kSenteKing}, {Sq(1, 5), 0x12}}),
                     kSenteToMove, nullptr},
        PositionCase{"MateProblemStart",
                     PosWith({{Sq(5, 1), kGoteKing}},
                             [] {
                                 Hands h{};
                                 // Only gote has pieces in hand and sente has neither king nor
                                 // pieces, yet the position is accepted: having material to mate
                                 // with is not a condition.
                                 h[HandIndex(kRook, true)] = 2;
                                 return h;
                             }()),
                     kSenteToMove, nullptr}),
    [](const testing::TestParamInfo<PositionCase>& param_info) {
        return std::string(param_info.param.name);
    });

// A plain TEST without the fixture, so no FakeHost exists while it runs and the rules have nobody
// to ask or to show a message to.
TEST(RulesWithoutHost, QuestionsAreCancelledAndNothingIsShown) {
    // An assertion rather than an expectation: with a host still registered the rest would prove
    // nothing, so the test stops here.
    ASSERT_EQ(nullptr, TheRulesHost);
    CurrentPos = PosWith({{Sq(4, 3), kSilver}, {Sq(5, 5), kPawn}, {Sq(5, 3), kPawn}});
    // The silver leaves the zone, which calls for the promotion question. With no host the answer
    // counts as cancel, hence -1 and not 0.
    EXPECT_EQ(-1, Enter(kSente, Sq(4, 3), Sq(5, 4)).result);
    // No SetUp runs for this test, so the side to move has to be set here before ValidatePosition
    // reads it.
    SideToMove = kSenteToMove;
    // Two sente pawns stand on file 5 and there is no gote king, so the position is still refused,
    // only without a box.
    EXPECT_EQ(0, ValidatePosition());
}

}  // namespace
