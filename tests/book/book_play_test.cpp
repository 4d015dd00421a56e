// The books in a game, on the book alone: the choice of a slot, the game start, following and
// learning the trees node by node, the place after a take-back and after teaching, and the
// cases where a side must leave its book.
#include "book/book_play.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/core/record.h"
#include "book/formations.h"
#include "platform/text_sjis.h"
#include "rules/move_rules.h"
#include "tests/book/book_fixture.h"
#include "tests/rules/fake_host.h"

namespace {

// Opening moves in the game's frame.
const Move P76 = M(83, kPawn, 73);         // 7六歩 (7七)
const Move P26 = M(88, kPawn, 78);         // 2六歩 (2七)
const Move P25 = M(78, kPawn, 68);         // 2五歩 (2六)
const Move S78 = M(103, kSilver, 93);      // 7八銀 (7九)
const Move G34 = M(47, kGoteBit | 7, 57);  // 3四歩 (3三)
const Move G84 = M(42, kGoteBit | 7, 52);  // 8四歩 (8三)
const Move G44 = M(46, kGoteBit | 7, 56);  // 4四歩 (4三)
const Move G62 = M(24, kGoteBit | 3, 34);  // 6二金 (6一)

std::deque<int> Picks;
int PickCalls = 0;
// The scripted random source: the queued picks, then 15 (no slot) for ever.
int ScriptedRandom() {
    ++PickCalls;
    if (Picks.empty()) return 15;
    const int r = Picks.front();
    Picks.pop_front();
    return r;
}

std::vector<uint8_t> Bytes(const BookArea& area) {
    const auto* p = reinterpret_cast<const uint8_t*>(&area);
    return std::vector<uint8_t>(p, p + sizeof area);
}

class BookPlay : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        record_ = AllocRecord();
        RecordPtr = record_.get();
        MoveNumber = 0;
        CurrentPos = EvenStart();
        SideToMove = kSenteToMove;
        BookLearning = 0;
        for (int c = 0; c < 2; ++c) BookSideNode[c] = BookSideLink[c] = kBookNil;
        saved_random_ = BookRandom;
        BookRandom = ScriptedRandom;
        Picks.clear();
        PickCalls = 0;
    }
    void TearDown() override {
        BookRandom = saved_random_;
        RecordPtr = nullptr;
        MoveNumber = 0;
        SideToMove = kSenteToMove;
        BookTest::TearDown();
    }

public:
    // A new game from the even start.
    void NewGame(PlayerType sente, PlayerType gote) {
        CurrentPos = EvenStart();
        MoveNumber = 0;
        SideToMove = kSenteToMove;
        players_[0] = sente;
        players_[1] = gote;
        InitBookForGame(sente, gote);
    }
    // A move made and recorded, the other side to move.
    void Play(Move m) {
        ApplyMove(&m);
        RecordPtr[++MoveNumber].move = m;
        SideToMove = SideWord(~SideToMove);
    }
    void TakeBackOne() {
        UndoMove(&RecordPtr[MoveNumber--].move);
        SideToMove = SideWord(~SideToMove);
    }
    void TakeBackTwo() {
        TakeBackOne();
        TakeBackOne();
        RestoreBookCursor();
    }
    // The computer's turn as the game takes it: the book's reply when it has one; otherwise
    // `found`, the answer of its own search, offered for learning. Returns whether the book
    // answered.
    bool Computer(Move found) {
        Move out{};
        const bool fromBook = GetBookTreeMove(&out) == 1;
        if (fromBook) {
            EXPECT_EQ(out, found) << "the book's move differs from the expected line";
        } else {
            LearnBookMove(&found);
        }
        Play(fromBook ? out : found);
        return fromBook;
    }
    // Moves in turn: a computer's through Computer, the others' through Play. Returns how many
    // of the computer's moves its book gave.
    int Line(std::initializer_list<Move> moves) {
        int fromBook = 0;
        for (const Move& m : moves) {
            const PlayerType p = players_[SideIndex(SideToMove)];
            if (p >= PLAYER_CPU1 && p <= PLAYER_CPU3)
                fromBook += Computer(m) ? 1 : 0;
            else
                Play(m);
        }
        return fromBook;
    }
    // The teaching mode's entry of a move shown for the computer, once the computer's move is
    // taken back and the shown move differs from it: the old branch goes, the shown move is
    // learned in its place, then made.
    void Teach(Move shown) {
        const int side = SideIndex(SideToMove);
        FreeBookSubtree(BookSideNode[side]);
        if (MoveNumber == 1) BookCursorLink = *BookRootLink;
        BookSideNode[side] = BookCursor;
        BookSideLink[side] = BookCursorLink;
        EXPECT_EQ(LearnBookMove(&shown), 1);
        Play(shown);
    }

    static BookLink N(int k) { return NodeLink(k); }
    static void ExpectNode(int k, BookLink w0, Move m, BookLink w2, BookLink w3) {
        SCOPED_TRACE("node " + std::to_string(k));
        const BookNode& n = BookPtr->nodes[k];
        EXPECT_EQ(n.w0, w0);
        EXPECT_EQ(n.move, m);
        EXPECT_EQ(n.w2, w2);
        EXPECT_EQ(n.w3, w3);
    }
    static void ExpectOutOfBooks() {
        EXPECT_EQ(BookLearning, 0);
        for (int c = 0; c < 2; ++c) {
            EXPECT_EQ(BookSideNode[c], kBookNil) << c;
            EXPECT_EQ(BookSideLink[c], kBookNil) << c;
        }
    }

private:
    PlayerType players_[2] = {PLAYER_HUMAN, PLAYER_HUMAN};
    RecordHandleT record_;
    int (*saved_random_)() = nullptr;
};

// ---------------------------------------------------------------------------------------------
// The choice of a slot.

struct ChoiceCase {
    const char* name;
    int side;
    int fixed;  // BookChoice of the side
    std::vector<int> picks;
    bool goteBooks;  // slots 5 and 8 hold gote books
    int slot;
    int tries;
};

TEST_F(BookPlay, ChooseBookSlot) {
    const ChoiceCase cases[] = {
        {"a fixed choice is returned unchecked", 0, 4, {}, true, 4, 0},
        {"a fixed choice of the other side's book too", -1, 2, {}, true, 2, 0},
        {"picks of 10 to 15 and of the other side's books are used tries",
         0,
         -1,
         {12, 5, 10, 8, 7},
         true,
         7,
         5},
        {"only the low four bits count", -1, -1, {0x35}, true, 5, 1},
        {"a malformed name is no book", 0, -1, {3, 2}, true, 2, 2},
        {"ten used tries fall back to the side's first book",
         0,
         -1,
         {15, 14, 13, 12, 11, 10, 5, 8, 3, 0, 7},
         true,
         2,
         10},
        {"the gote fallback", -1, -1, {}, true, 5, 10},
        {"no book of the side after ten tries", -1, -1, {3, 4}, false, -1, 10},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeEmptyBook();
        SetName(2, plat::Sjis("先あ"));
        SetName(3, plat::Sjis("先") + "ABCDEFGHIJKLM");  // 15 bytes: longer than a name can be
        SetName(7, plat::Sjis("先い"));
        if (c.goteBooks) {
            SetName(5, plat::Sjis("後う"));
            SetName(8, plat::Sjis("後え"));
        }
        SetName(0, "XX");  // no side word
        BookChoice[0] = BookChoice[1] = -1;
        BookChoice[c.side == 0 ? 0 : 1] = c.fixed;
        Picks.assign(c.picks.begin(), c.picks.end());
        PickCalls = 0;
        EXPECT_EQ(ChooseBookSlot(c.side), c.slot);
        EXPECT_EQ(PickCalls, c.tries);
    }
}

// ---------------------------------------------------------------------------------------------
// The game start.

class GameStart : public BookPlay {
protected:
    // A sente book in slot 1 (7六歩, answered 3四歩 by 2六歩) and a gote book in slot 4 (7六歩
    // answered by 3四歩).
    void SetUp() override {
        BookPlay::SetUp();
        SetName(1, plat::Sjis("先本"));
        SetName(4, plat::Sjis("後本"));
        senteRoot = Own(P76, kBookNil, kBookNil);
        BookPtr->slots[1].root = senteRoot;
        senteReply = Reply(senteRoot, nullptr, G34, P26, nullptr);
        goteRoot = Reply(kBookNil, &BookPtr->slots[4].root, P76, G34, nullptr);
    }
    void ExpectPlaces(int senteSlot, int goteSlot) {
        EXPECT_EQ(SenteBookSlot, senteSlot);
        EXPECT_EQ(GoteBookSlot, goteSlot);
        EXPECT_EQ(BookSideNode[0], senteSlot >= 0 ? senteRoot : kBookNil);
        EXPECT_EQ(BookSideLink[0], senteSlot >= 0 ? senteReply : kBookNil);
        EXPECT_EQ(BookSideNode[1], kBookNil);
        EXPECT_EQ(BookSideLink[1], goteSlot >= 0 ? goteRoot : kBookNil);
    }
    BookLink senteRoot = kBookNil, senteReply = kBookNil, goteRoot = kBookNil;
};

TEST_F(GameStart, PlayersDecideTheBooksAndLearning) {
    struct Case {
        PlayerType sente, gote;
        int senteSlot, goteSlot, learning;
    };
    const Case cases[] = {
        {PLAYER_HUMAN, PLAYER_HUMAN, -1, -1, 0}, {PLAYER_CPU1, PLAYER_HUMAN, 1, -1, 1},
        {PLAYER_HUMAN, PLAYER_CPU2, -1, 4, 1},   {PLAYER_CPU1, PLAYER_CPU3, 1, 4, 0},
        {PLAYER_CPU2, PLAYER_LINK, 1, 4, 1},     {PLAYER_LINK, PLAYER_CPU1, 1, 4, 1},
        {PLAYER_LINK, PLAYER_HUMAN, 1, -1, 1},   {PLAYER_HUMAN, PLAYER_LINK, -1, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "players " << c.sente << " " << c.gote);
        BookLearning = 1 - c.learning;
        EXPECT_EQ(InitBookForGame(c.sente, c.gote), c.learning);
        EXPECT_EQ(BookLearning, c.learning);
        ExpectPlaces(c.senteSlot, c.goteSlot);
    }
}

TEST_F(GameStart, AComputerWithoutABookOfItsSideDoesNotLearn) {
    MakeEmptyBook();
    SetName(4, plat::Sjis("後本"));
    EXPECT_EQ(InitBookForGame(PLAYER_CPU1, PLAYER_HUMAN), 0);
    EXPECT_EQ(SenteBookSlot, -1);
}

TEST_F(GameStart, OnlyTheTrueEvenStartTakesTheBooks) {
    struct Case {
        const char* name;
        void (*edit)(GameStart&);
        bool passesTheRankTest;  // what IsEvenStartPosition alone says
    };
    const Case cases[] = {
        {"gote to move", [](GameStart&) { SideToMove = kGoteToMove; }, false},
        {"moves recorded that lead back to the start",
         [](GameStart& t) {
             t.Play(M(104, kGold, 94));            // 6八金
             t.Play(G62);                          // 6二金
             t.Play(M(94, kGold, 104));            // 6九金
             t.Play(M(34, kGoteBit | kGold, 24));  // 6一金
         },
         true},
        {"an extra piece on rank 5", [](GameStart&) { CurrentPos.board[65] = kGoteBit | kPawn; },
         true},
        {"a piece in sente's hand",
         [](GameStart&) { CurrentPos.hands[HandIndex(kBishop, false)] = 1; }, true},
        {"a piece in gote's hand", [](GameStart&) { CurrentPos.hands[HandIndex(kPawn, true)] = 2; },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto [sente, gote] :
             {std::pair{PLAYER_CPU1, PLAYER_HUMAN}, std::pair{PLAYER_HUMAN, PLAYER_CPU1}}) {
            NewGame(sente, gote);
            ASSERT_EQ(BookLearning, 1) << "the untouched start takes the books";
            CurrentPos = EvenStart();
            MoveNumber = 0;
            SideToMove = kSenteToMove;
            c.edit(*this);
            EXPECT_EQ(IsEvenStartPosition(), c.passesTheRankTest ? 1 : 0);
            EXPECT_EQ(InitBookForGame(sente, gote), 0);
            ExpectPlaces(-1, -1);
            EXPECT_EQ(BookLearning, 0);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Learning and following, node by node.

TEST_F(BookPlay, ASenteBookLearnsFromAnEmptySlotAndFollowsWhatItLearned) {
    SetName(0, plat::Sjis("先学習"));
    NewGame(PLAYER_CPU1, PLAYER_HUMAN);
    ASSERT_EQ(BookLearning, 1);
    ASSERT_EQ(SenteBookSlot, 0);

    EXPECT_FALSE(Computer(P76));
    EXPECT_EQ(BookPtr->slots[0].root, N(0));
    ExpectNode(0, kBookNil, P76, kBookNil, kBookNil);

    Play(G34);
    EXPECT_FALSE(Computer(P26));
    // The root's first reply is the person's move, answered by the computer's second move.
    ExpectNode(0, N(1), P76, kBookNil, kBookNil);
    ExpectNode(1, N(0), G34, N(2), kBookNil);
    ExpectNode(2, kBookNil, P26, N(0), N(1));
    EXPECT_EQ(BookSideNode[0], N(2));
    EXPECT_EQ(BookSideLink[0], kBookNil);

    EXPECT_EQ(Line({G84, P25}), 0);
    ExpectNode(2, N(3), P26, N(0), N(1));
    ExpectNode(3, N(2), G84, N(4), kBookNil);
    ExpectNode(4, kBookNil, P25, N(2), N(3));
    EXPECT_EQ(NodesInUse(), 5);

    // A second game in which the person answers differently: the first move comes from the
    // book, the new answer joins the root's replies.
    NewGame(PLAYER_CPU1, PLAYER_HUMAN);
    EXPECT_EQ(Line({P76, G44, S78}), 1);
    ExpectNode(1, N(0), G34, N(2), N(5));
    ExpectNode(5, N(1), G44, N(6), kBookNil);
    ExpectNode(6, kBookNil, S78, N(0), N(5));

    // A game repeating the first is answered wholly from the book and learns nothing.
    const std::vector<uint8_t> before = Bytes(*BookPtr);
    BookDirty = 0;
    NewGame(PLAYER_CPU1, PLAYER_HUMAN);
    EXPECT_EQ(Line({P76, G34, P26, G84, P25}), 3);
    EXPECT_EQ(Bytes(*BookPtr), before);
    EXPECT_EQ(BookDirty, 0);
    EXPECT_EQ(BookSideNode[0], N(4));
}

TEST_F(BookPlay, AGoteBookLearnsARootListOfSentesFirstMoves) {
    SetName(3, plat::Sjis("後学習"));
    NewGame(PLAYER_HUMAN, PLAYER_CPU2);
    ASSERT_EQ(GoteBookSlot, 3);
    ASSERT_EQ(BookLearning, 1);

    EXPECT_EQ(Line({P76, G34}), 0);
    // The root is the opponent node of sente's first move, without a parent.
    EXPECT_EQ(BookPtr->slots[3].root, N(0));
    ExpectNode(0, kBookNil, P76, N(1), kBookNil);
    ExpectNode(1, kBookNil, G34, kBookNil, N(0));

    EXPECT_EQ(Line({P26, G84}), 0);
    ExpectNode(1, N(2), G34, kBookNil, N(0));
    ExpectNode(2, N(1), P26, N(3), kBookNil);
    ExpectNode(3, kBookNil, G84, N(1), N(2));

    // Sente opens differently: a second node of the root list.
    NewGame(PLAYER_HUMAN, PLAYER_CPU2);
    EXPECT_EQ(Line({P26, G84}), 0);
    EXPECT_EQ(BookPtr->slots[3].root, N(0));
    ExpectNode(0, kBookNil, P76, N(1), N(4));
    ExpectNode(4, N(0), P26, N(5), kBookNil);
    ExpectNode(5, kBookNil, G84, kBookNil, N(4));

    const std::vector<uint8_t> before = Bytes(*BookPtr);
    NewGame(PLAYER_HUMAN, PLAYER_CPU2);
    EXPECT_EQ(Line({P76, G34, P26, G84}), 2);
    EXPECT_EQ(Bytes(*BookPtr), before);
}

TEST_F(BookPlay, WithLearningOffASideThatLeftItsBookStaysOut) {
    // Two computers never learn; gote leaves its book when sente plays a move it does not know,
    // even when a later position would be in the tree again.
    SetName(1, plat::Sjis("先本"));
    SetName(4, plat::Sjis("後本"));
    Reply(kBookNil, &BookPtr->slots[4].root, P26, G84, nullptr);
    BookPtr->slots[1].root = Own(P76, kBookNil, kBookNil);
    NewGame(PLAYER_CPU1, PLAYER_CPU1);
    ASSERT_EQ(BookLearning, 0);
    EXPECT_TRUE(Computer(P76));
    Move out{};
    EXPECT_EQ(GetBookTreeMove(&out), 0);
    EXPECT_EQ(BookSideLink[1], kBookNil);
    EXPECT_EQ(BookSideNode[0], BookPtr->slots[1].root) << "sente keeps its place";
    // 2六歩 as sente's last move would be in gote's root list; gote is out of its book.
    Play(G34);
    Play(P26);
    EXPECT_EQ(GetBookTreeMove(&out), 0);
}

// ---------------------------------------------------------------------------------------------
// Take-back and teaching.

TEST_F(BookPlay, TakeBackKeepsASenteBooksPlace) {
    SetName(0, plat::Sjis("先学習"));
    NewGame(PLAYER_CPU1, PLAYER_HUMAN);
    Line({P76, G34, P26, G84, P25});  // nodes: 0 P76, 1 G34, 2 P26, 3 G84, 4 P25
    // Whatever the tree code last loaded does not matter: the place comes from the side's own
    // last book move.
    LoadCursorNode(N(0));

    TakeBackTwo();
    EXPECT_EQ(MoveNumber, 3);
    EXPECT_EQ(BookSideNode[0], N(2));
    EXPECT_EQ(BookSideLink[0], N(3));
    EXPECT_EQ(BookCursor, N(2));
    EXPECT_EQ(BookCursorLink, N(3));

    // Another answer this time is learned beside the first.
    EXPECT_EQ(Line({G44, S78}), 0);
    ExpectNode(3, N(2), G84, N(4), N(5));
    ExpectNode(5, N(3), G44, N(6), kBookNil);
    ExpectNode(6, kBookNil, S78, N(2), N(5));

    // And the first answer again is met from the book.
    TakeBackTwo();
    EXPECT_EQ(Line({G84, P25}), 1);
    EXPECT_EQ(NodesInUse(), 7);
}

TEST_F(BookPlay, TakeBackKeepsAGoteBooksPlaceDownToItsRootList) {
    SetName(3, plat::Sjis("後学習"));
    NewGame(PLAYER_HUMAN, PLAYER_CPU1);
    Line({P76, G34, P26, G84});  // nodes: 0 P76, 1 G34, 2 P26, 3 G84

    TakeBackTwo();
    EXPECT_EQ(BookSideNode[1], N(1));
    EXPECT_EQ(BookSideLink[1], N(2));
    // Back before the book's first move: no own node, the root list to look sente's move up in.
    TakeBackTwo();
    EXPECT_EQ(MoveNumber, 0);
    EXPECT_EQ(BookSideNode[1], kBookNil);
    EXPECT_EQ(BookSideLink[1], N(0));
    EXPECT_EQ(BookCursorLink, N(0));

    EXPECT_EQ(Line({P26, G44}), 0);
    EXPECT_EQ(BookPtr->slots[3].root, N(0));
    ExpectNode(0, kBookNil, P76, N(1), N(4));
    ExpectNode(4, N(0), P26, N(5), kBookNil);

    TakeBackTwo();
    EXPECT_EQ(Line({P76, G34}), 1);
}

TEST_F(BookPlay, RestoreBookCursorLeavesSidesWithoutABookOrAPlace) {
    SetName(0, plat::Sjis("先学習"));
    NewGame(PLAYER_CPU1, PLAYER_HUMAN);
    Line({P76, G34, P26});
    // The side not to move (sente) has no slot in this game: nothing changes.
    SenteBookSlot = -1;
    TakeBackTwo();
    EXPECT_EQ(BookSideNode[0], N(2));
    // Nor without a place.
    SenteBookSlot = 0;
    BookSideNode[0] = kBookNil;
    BookSideLink[0] = N(1);
    Play(G34);
    Play(P26);
    TakeBackTwo();
    EXPECT_EQ(BookSideNode[0], kBookNil);
    EXPECT_EQ(BookSideLink[0], N(1));
}

TEST_F(BookPlay, TeachingReplacesASenteBooksBranch) {
    SetName(0, plat::Sjis("先学習"));
    NewGame(PLAYER_CPU1, PLAYER_HUMAN);
    Line({P76, G34, P26, G84, P25});  // nodes: 0 P76, 1 G34, 2 P26, 3 G84, 4 P25
    TakeBackTwo();
    TakeBackOne();  // back to the computer's 2六歩, sente to move
    ASSERT_EQ(MoveNumber, 2);

    Teach(S78);
    // 3四歩 with its reply 2六歩 and all below is gone; 3四歩 comes back answered by 7八銀, in
    // the first free nodes.
    EXPECT_EQ(NodesInUse(), 3);
    ExpectNode(0, N(1), P76, kBookNil, kBookNil);
    ExpectNode(1, N(0), G34, N(2), kBookNil);
    ExpectNode(2, kBookNil, S78, N(0), N(1));
    EXPECT_EQ(BookSideNode[0], N(2));

    // The game goes on from the taught move.
    EXPECT_EQ(Line({G84, P26}), 0);
    ExpectNode(3, N(2), G84, N(4), kBookNil);
    ExpectNode(4, kBookNil, P26, N(2), N(3));
}

TEST_F(BookPlay, TeachingANewFirstMoveForASenteBookReplacesTheWholeTree) {
    SetName(0, plat::Sjis("先学習"));
    NewGame(PLAYER_CPU1, PLAYER_HUMAN);
    Line({P76, G34, P26});
    NewGame(PLAYER_CPU1, PLAYER_HUMAN);
    Line({P76, G44, S78});
    ASSERT_EQ(NodesInUse(), 5);
    TakeBackTwo();
    TakeBackOne();
    ASSERT_EQ(MoveNumber, 0);

    Teach(P26);
    EXPECT_EQ(NodesInUse(), 1);
    EXPECT_EQ(BookPtr->slots[0].root, N(0));
    ExpectNode(0, kBookNil, P26, kBookNil, kBookNil);
    EXPECT_EQ(BookSideNode[0], N(0));

    NewGame(PLAYER_CPU1, PLAYER_HUMAN);
    EXPECT_TRUE(Computer(P26));
}

TEST_F(BookPlay, TeachingAGoteBooksFirstMoveMovesItToTheEndOfTheRootList) {
    SetName(3, plat::Sjis("後学習"));
    NewGame(PLAYER_HUMAN, PLAYER_CPU1);
    Line({P76, G34});
    NewGame(PLAYER_HUMAN, PLAYER_CPU1);
    Line({P26, G84});  // nodes: 0 P76, 1 G34, 2 P26, 3 G84
    NewGame(PLAYER_HUMAN, PLAYER_CPU1);
    EXPECT_EQ(Line({P76, G34}), 1);
    TakeBackOne();
    ASSERT_EQ(MoveNumber, 1);

    Teach(G44);
    // 7六歩 left the root list with its old answer and came back after 2六歩.
    EXPECT_EQ(BookPtr->slots[3].root, N(2));
    ExpectNode(2, kBookNil, P26, N(3), N(0));
    ExpectNode(0, N(2), P76, N(1), kBookNil);
    ExpectNode(1, kBookNil, G44, kBookNil, N(0));
    EXPECT_EQ(NodesInUse(), 4);

    NewGame(PLAYER_HUMAN, PLAYER_CPU1);
    EXPECT_EQ(Line({P76, G44}), 1);
}

TEST_F(BookPlay, TeachingAGoteBooksLaterMove) {
    SetName(3, plat::Sjis("後学習"));
    NewGame(PLAYER_HUMAN, PLAYER_CPU1);
    Line({P76, G34, P26, G84});  // nodes: 0 P76, 1 G34, 2 P26, 3 G84
    TakeBackOne();

    Teach(G44);
    ExpectNode(1, N(2), G34, kBookNil, N(0));
    ExpectNode(2, N(1), P26, N(3), kBookNil);
    ExpectNode(3, kBookNil, G44, N(1), N(2));
    EXPECT_EQ(NodesInUse(), 4);
}

// ---------------------------------------------------------------------------------------------
// Stored moves that do not fit, and a full pool.

struct FitCase {
    const char* name;
    bool gote;
    std::vector<std::pair<int, int>> cells;  // square, piece; kings on 5九 and 5一 besides
    std::vector<std::pair<int, int>> hand;   // hand index, count
    Move move;
    int fits;
};

TEST_F(BookPlay, BookMoveFitsThePositionOrNot) {
    const int sp = HandIndex(kPawn, false);
    const int gp = HandIndex(kPawn, true);
    const FitCase cases[] = {
        {"a board move", false, {{85, kPawn}}, {}, M(85, kPawn, 75), 1},
        {"nothing on the origin", false, {}, {}, M(85, kPawn, 75), 0},
        {"another piece on the origin", false, {{85, kLance}}, {}, M(85, kPawn, 75), 0},
        {"the other side's piece on the origin", true, {{85, kPawn}}, {}, M(85, kPawn, 75), 0},
        {"a capture", false, {{85, kPawn}, {75, 0x14}}, {}, M(85, kPawn, 75, 0x14), 1},
        {"a capture stored as a plain move",
         false,
         {{85, kPawn}, {75, 0x14}},
         {},
         M(85, kPawn, 75),
         0},
        {"a capture of what is not there", false, {{85, kPawn}}, {}, M(85, kPawn, 75, 0x14), 0},
        {"promoting where it may", false, {{55, kPawn}}, {}, M(55, 0x87, 45), 1},
        {"not promoting where it may", false, {{55, kPawn}}, {}, M(55, kPawn, 45), 1},
        {"promoting where it cannot", false, {{85, kPawn}}, {}, M(85, 0x87, 75), 0},
        {"a gold promoting", false, {{55, kGold}}, {}, M(55, 0x83, 45), 0},
        {"a promoted piece promoting", false, {{55, kTokin}}, {}, M(55, 0x8F, 45), 0},
        {"not promoting where it must", false, {{39, kPawn}}, {}, M(39, kPawn, 29), 0},
        {"promoting where it must", false, {{39, kPawn}}, {}, M(39, 0x87, 29), 1},
        {"gote not promoting where it must", true, {{99, 0x17}}, {}, M(99, 0x17, 109), 0},
        {"gote promoting where it must", true, {{99, 0x17}}, {}, M(99, 0x97, 109), 1},
        {"a drop", false, {}, {{sp, 1}}, M(0xE7, kPawn, 65), 1},
        {"a drop of what is not in hand", false, {}, {{gp, 1}}, M(0xE7, kPawn, 65), 0},
        {"a drop onto a piece", false, {{65, 0x14}}, {{sp, 1}}, M(0xE7, kPawn, 65, 0x14), 0},
        {"a drop that captures", false, {}, {{sp, 1}}, M(0xE7, kPawn, 65, 0x14), 0},
        {"a gote drop", true, {}, {{gp, 1}}, M(0xF7, kPawn, 65), 1},
        {"a gote drop with the side bit", true, {}, {{gp, 1}}, M(0xF7, 0x17, 65), 0},
        {"the other side's drop code", false, {}, {{sp, 1}, {gp, 1}}, M(0xF7, kPawn, 65), 0},
        {"a drop code of another kind", false, {}, {{sp, 1}}, M(0xE3, kPawn, 65), 0},
        {"a king dropped", false, {}, {}, M(0xE0, kKing, 65), 0},
        {"a dead drop", false, {}, {{sp, 1}}, M(0xE7, kPawn, 28), 0},
        {"a pinned piece leaving its line",
         false,
         {{95, kSilver}, {45, 0x11}},
         {},
         M(95, kSilver, 84),
         0},
        {"a blocked slide", false, {{85, kLance}, {75, kPawn}}, {}, M(85, kLance, 65), 0},
        {"off the board", false, {{85, kPawn}}, {}, M(85, kPawn, 70), 0},
        {"an empty move", false, {}, {}, M(0, 0, 0, 0), 0},
    };
    rulestest::FakeHost host;
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        CurrentPos = EmptyPosition();
        CurrentPos.board[105] = kSenteKing;
        CurrentPos.board[25] = kGoteKing;
        for (auto [s, p] : c.cells) CurrentPos.board[s] = Piece(p);
        for (auto [i, n] : c.hand) CurrentPos.hands[i] = uint8_t(n);
        SideToMove = c.gote ? kGoteToMove : kSenteToMove;
        const GamePos before = CurrentPos;
        EXPECT_EQ(BookMoveFits(&c.move), c.fits);
        EXPECT_EQ(CurrentPos, before);
    }
    EXPECT_TRUE(host.voices.empty()) << "the check is silent";
    EXPECT_TRUE(host.boxes.empty());
}

TEST_F(BookPlay, AStoredReplyThatDoesNotFitIsNeverPlayed) {
    // Gote's book answers 7六歩 with a stored move; each of these is wrong for the position.
    const Move misfits[] = {
        M(56, kGoteBit | 7, 66),     // no piece on its origin
        M(47, kGoteBit | 6, 57),     // a lance where a pawn stands
        M(47, kGoteBit | 7, 57, 7),  // a capture on an empty square
        M(47, 0x97, 57),             // a promotion outside the zone
        M(73, kPawn, 63),            // sente's pawn
        M(0xF7, kPawn, 55),          // a drop of nothing in hand
        M(32, kGoteBit | 1, 62),     // the rook through its own pawn
        M(47, kGoteBit | 7, 0),      // off the board
    };
    rulestest::FakeHost host;
    for (const Move& stored : misfits) {
        SCOPED_TRACE(testing::Message() << "stored " << int(stored.from) << "-" << int(stored.to));
        MakeEmptyBook();
        SetName(4, plat::Sjis("後本"));
        SetName(1, plat::Sjis("先本"));
        Reply(kBookNil, &BookPtr->slots[4].root, P76, stored, nullptr);
        BookPtr->slots[1].root = Own(P76, kBookNil, kBookNil);
        // Sente's book and gote's book each hold a place; learning is on.
        NewGame(PLAYER_LINK, PLAYER_CPU1);
        ASSERT_EQ(BookLearning, 1);
        ASSERT_NE(BookSideNode[0], kBookNil);
        Play(P76);
        const std::vector<uint8_t> before = Bytes(*BookPtr);
        const GamePos position = CurrentPos;

        Move out = M(1, 2, 3, 4);
        EXPECT_EQ(GetBookTreeMove(&out), 0);
        EXPECT_EQ(out, M(1, 2, 3, 4)) << "nothing is handed over";
        ExpectOutOfBooks();
        EXPECT_EQ(Bytes(*BookPtr), before);
        EXPECT_EQ(CurrentPos, position);

        // The search answers; nothing is learned, and the book stays out of the game.
        EXPECT_EQ(LearnBookMove(&G34), 0);
        Play(G34);
        Play(P26);
        EXPECT_EQ(GetBookTreeMove(&out), 0);
        EXPECT_EQ(Bytes(*BookPtr), before);
    }
    EXPECT_TRUE(host.voices.empty());

    // The same tree with a fitting reply plays it.
    MakeEmptyBook();
    SetName(4, plat::Sjis("後本"));
    Reply(kBookNil, &BookPtr->slots[4].root, P76, G34, nullptr);
    NewGame(PLAYER_HUMAN, PLAYER_CPU1);
    Play(P76);
    Move out{};
    EXPECT_EQ(GetBookTreeMove(&out), 1);
    EXPECT_EQ(out, G34);
}

// Every node in use but the last `free`.
void FillPool(int free) {
    for (int k = 0; k < kBookNodes - free; ++k) BookPtr->nodes[k].w0 = kBookNil;
}

TEST_F(BookPlay, APoolWithOneFreeNodeTakesNoPairAndEveryBookIsLeft) {
    SetName(1, plat::Sjis("先本"));
    SetName(4, plat::Sjis("後本"));
    BookPtr->slots[1].root = Own(P76, kBookNil, kBookNil);
    Reply(kBookNil, &BookPtr->slots[4].root, P76, G34, nullptr);
    FillPool(1);
    NewGame(PLAYER_CPU1, PLAYER_LINK);
    ASSERT_EQ(BookLearning, 1);
    ASSERT_NE(BookSideLink[1], kBookNil);
    EXPECT_TRUE(Computer(P76));
    Play(G84);  // the partner leaves sente's tree

    const std::vector<uint8_t> before = Bytes(*BookPtr);
    BookDirty = 0;
    Move out{};
    EXPECT_EQ(GetBookTreeMove(&out), 0);
    EXPECT_EQ(LearnBookMove(&P26), 0);
    EXPECT_EQ(Bytes(*BookPtr), before) << "no opponent node without its reply";
    EXPECT_EQ(BookDirty, 0);
    ExpectOutOfBooks();

    // The game goes on with the computer's own moves.
    Play(P26);
    Play(G34);
    EXPECT_FALSE(Computer(P25));
    EXPECT_EQ(Bytes(*BookPtr), before);
}

TEST_F(BookPlay, ASenteBooksFirstMoveNeedsOneNode) {
    SetName(0, plat::Sjis("先学習"));
    FillPool(1);
    NewGame(PLAYER_CPU3, PLAYER_HUMAN);
    EXPECT_FALSE(Computer(P76));
    EXPECT_EQ(BookPtr->slots[0].root, N(kBookNodes - 1));
    EXPECT_EQ(BookLearning, 1);
    // The pool is full now: the next pair is refused whole.
    Play(G34);
    EXPECT_FALSE(Computer(P26));
    EXPECT_EQ(BookLearning, 0);
    ExpectNode(kBookNodes - 1, kBookNil, P76, kBookNil, kBookNil);
}

TEST(FindFreeNodePair, TheFirstTwoFreeNodesOrNone) {
    ASSERT_TRUE(AllocateBookArea());
    MakeEmptyBook();
    BookLink a, b;
    BookPtr->nodes[0].w0 = kBookNil;
    BookPtr->nodes[2].w0 = kBookNil;
    EXPECT_TRUE(FindFreeNodePair(&a, &b));
    EXPECT_EQ(a, NodeLink(1));
    EXPECT_EQ(b, NodeLink(3));
    FillPool(1);
    EXPECT_FALSE(FindFreeNodePair(&a, &b));
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 0u);
    FreeBookArea();
}

}  // namespace
