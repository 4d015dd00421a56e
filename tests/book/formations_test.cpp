#include <gtest/gtest.h>

#include <functional>

#include "book/formations.h"
#include "platform/text_sjis.h"
#include "tests/book/book_fixture.h"

namespace {

constexpr int Sq(int file, int rank) {
    return MakeSquare(file, rank);
}

class FormationTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        CurrentPos = EvenStart();
        SideToMove = kSenteToMove;
    }
    // Stores move m for the formation of `pos` seen from `side` in entry e of `slot`.
    static void Register(int slot, int side, const GamePos& pos, Move m, int e = -1) {
        GamePos saved = CurrentPos;
        CurrentPos = pos;
        BookEditSlot = slot;
        BookSide = side;
        if (e < 0) e = FindFreeFormation();
        StoreFormation(e, &m);
        CurrentPos = saved;
    }
};

TEST_F(FormationTest, SlotKindsByName) {
    struct Case {
        std::string name;
        int kind;
    } cases[] = {
        {plat::Sjis("  未  登  録"), 1},
        {plat::Sjis("先矢倉"), 0},
        {plat::Sjis("後"), -1},
        {plat::Sjis("先") + "123456789012", 0},   // 12 bytes of the user's name
        {plat::Sjis("後") + "1234567890123", 1},  // 13: no name the program writes
        {"", 1},
        {"abc", 1},
        {plat::Sjis("  未  登  録 "), 1},
        {std::string(16, 'A'), 1},  // no NUL in the field
    };
    for (const Case& c : cases) {
        SetName(2, c.name);
        EXPECT_EQ(GetSlotKind(2), c.kind) << c.name;
    }
    EXPECT_EQ(GetSlotKind(-1), 1);
    EXPECT_EQ(GetSlotKind(10), 1);
}

TEST_F(FormationTest, SlotNamesCountTheirLimitInShiftJisBytes) {
    EXPECT_TRUE(SlotUserNameFits("あいうえおか"));     // 6 full-width: 12 bytes
    EXPECT_FALSE(SlotUserNameFits("あいうえおかき"));  // 14 bytes
    EXPECT_TRUE(SlotUserNameFits("abcdefghijkl"));
    EXPECT_FALSE(SlotUserNameFits("abcdefghijklm"));
    EXPECT_TRUE(SlotUserNameFits("ｱｲｳｴｵｶｷｸｹｺｻｼ"));  // half-width kana: one byte each
    EXPECT_FALSE(SlotUserNameFits("😀"));            // no Shift-JIS form

    ASSERT_TRUE(SetSlotName(4, 0, plat::Sjis("あいうえおか")));
    EXPECT_EQ(SlotName(4), plat::Sjis("先あいうえおか"));
    EXPECT_EQ(GetSlotKind(4), 0);
    ASSERT_TRUE(SetSlotName(4, -1, "x"));
    EXPECT_EQ(SlotName(4), plat::Sjis("後x"));
    EXPECT_EQ(GetSlotKind(4), -1);
    EXPECT_FALSE(SetSlotName(4, 0, "abcdefghijklm"));
    EXPECT_EQ(SlotName(4), plat::Sjis("後x"));
}

TEST_F(FormationTest, AFormationIgnoresTheOtherSidesPiecesAndTheHands) {
    GamePos stored = EvenStart();
    stored.board[Sq(7, 7)] = kGoteBit | kBishop;  // the opponent's bishop on 7七
    Register(0, 0, stored, M(Sq(2, 7), kPawn, Sq(2, 6)));
    BookEditSlot = 0;
    BookSide = 0;

    const Piece others[] = {kEmpty, Piece(kGoteBit | kPawn), Piece(kGoteBit | kHorse)};
    for (Piece p : others) {
        CurrentPos = stored;
        CurrentPos.board[Sq(7, 7)] = p;
        CurrentPos.hands[HandIndex(kPawn, false)] = 3;
        CurrentPos.hands[HandIndex(kRook, true)] = 1;
        EXPECT_EQ(FindFormation(), 0) << int(p);
    }
    // An own piece more or less is another formation.
    CurrentPos = stored;
    CurrentPos.board[Sq(7, 7)] = kSilver;
    EXPECT_EQ(FindFormation(), -1);
    // And the same board seen from gote is another slot's business.
    BookSide = -1;
    CurrentPos = stored;
    EXPECT_EQ(FindFormation(), -1);
}

TEST_F(FormationTest, FreeEntriesAreFoundInOrderAndNeverMatch) {
    BookEditSlot = 1;
    BookSide = 0;
    EXPECT_EQ(FindFormation(), -1);
    EXPECT_EQ(FindFreeFormation(), 0);
    EXPECT_EQ(CountFreeFormations(), 50);
    for (int e = 0; e < kFormationsPerSlot; ++e) {
        GamePos p = EvenStart();
        p.board[Sq(1 + e % 9, 7)] = kEmpty;
        p.board[Sq(1 + e / 9, 5)] = kGold;
        Register(1, 0, p, M(Sq(1, 9), kLance, Sq(1, 8)));
    }
    BookEditSlot = 1;
    EXPECT_EQ(FindFreeFormation(), -1);
    EXPECT_EQ(CountFreeFormations(), 0);
    BookPtr->slots[1].formations[17].move.from = 0;
    EXPECT_EQ(FindFreeFormation(), 17);
    EXPECT_EQ(CountFreeFormations(), 1);
}

TEST_F(FormationTest, ASenteBooksMoveComesOutInTheEnginesFrame) {
    Register(0, 0, EvenStart(), M(83, kPawn, 73));
    SenteBookSlot = 0;
    SideToMove = kSenteToMove;
    RotatePosition();  // the search's frame
    const GamePos engineFrame = CurrentPos;
    Move out{};
    ASSERT_EQ(GetFormationMove(&out), 1);
    EXPECT_EQ(out, M(47, 23, 57, kEmpty));
    EXPECT_TRUE(CurrentPos == engineFrame);
    EXPECT_EQ(BookSide, 0);
    EXPECT_EQ(BookEditSlot, 0);
}

TEST_F(FormationTest, AGoteBooksMoveComesOutAsStored) {
    GamePos p = EvenStart();
    p.board[Sq(7, 7)] = kEmpty;
    p.board[Sq(7, 6)] = kPawn;
    Register(6, -1, p, M(Sq(3, 3), kGoteBit | kPawn, Sq(3, 4)));
    GoteBookSlot = 6;
    SideToMove = kGoteToMove;
    CurrentPos = p;
    Move out{};
    ASSERT_EQ(GetFormationMove(&out), 1);
    EXPECT_EQ(out, M(Sq(3, 3), kGoteBit | kPawn, Sq(3, 4), kEmpty));
    EXPECT_TRUE(CurrentPos == p);
    EXPECT_EQ(BookSide, 0xFFFF);
    EXPECT_EQ(BookEditSlot, 6);
}

TEST_F(FormationTest, WithoutASlotNothingIsLookedAt) {
    Register(0, 0, EvenStart(), M(83, kPawn, 73));
    BookEditSlot = 4;
    BookSide = 123;
    SideToMove = kSenteToMove;
    RotatePosition();
    Move out = M(1, 2, 3, 4);
    EXPECT_EQ(GetFormationMove(&out), 0);
    EXPECT_EQ(out, M(1, 2, 3, 4));
    EXPECT_EQ(BookEditSlot, 4);
    EXPECT_EQ(BookSide, 123);
}

// Stored gote-book moves tried on positions of the game (gote to move, so the frames agree).
TEST_F(FormationTest, OnlyAMoveThatCanBePlayedIsReturned) {
    const Piece gp = kGoteBit | kPawn, gs = kGoteBit | kSilver, gg = kGoteBit | kGold,
                gr = kGoteBit | kRook, gn = kGoteBit | kKnight, gk = kGoteBit | kKing;
    struct Case {
        const char* what;
        std::function<void(GamePos&)> stand;  // the formation and the rest of the board
        Move stored;
        std::function<void(GamePos&)> now;  // what changed before the search asks
        int result;
        Move expect;
    };
    auto none = [](GamePos&) {};
    const Case cases[] = {
        {"a pawn push", [&](GamePos& p) { p.board[Sq(5, 3)] = gp; }, M(Sq(5, 3), gp, Sq(5, 4)),
         none, 1, M(Sq(5, 3), gp, Sq(5, 4), kEmpty)},
        {"a capture",
         [&](GamePos& p) {
             p.board[Sq(5, 3)] = gp;
             p.board[Sq(5, 4)] = kPawn;
         },
         M(Sq(5, 3), gp, Sq(5, 4)), none, 1, M(Sq(5, 3), gp, Sq(5, 4), kPawn)},
        {"a stored promotion", [&](GamePos& p) { p.board[Sq(4, 7)] = gs; },
         M(Sq(4, 7), gs | kPromoteFlag, Sq(4, 8)), none, 1,
         M(Sq(4, 7), gs | kPromoteFlag, Sq(4, 8), kEmpty)},
        {"a promoting gold",
         [&](GamePos& p) { p.board[Sq(4, 7)] = gg; },
         M(Sq(4, 7), gg | kPromoteFlag, Sq(4, 8)),
         none,
         0,
         {}},
        {"a promoting king",
         [&](GamePos& p) { p.board[Sq(5, 1)] = gk; },
         M(Sq(5, 1), gk | kPromoteFlag, Sq(5, 2)),
         none,
         0,
         {}},
        {"a promoted piece promoting",
         [&](GamePos& p) { p.board[Sq(4, 7)] = gs | kPromotedBit; },
         M(Sq(4, 7), (gs | kPromotedBit) | kPromoteFlag, Sq(4, 8)),
         none,
         0,
         {}},
        {"another piece on the origin",
         [&](GamePos& p) { p.board[Sq(5, 3)] = gp; },
         M(Sq(5, 3), gs, Sq(5, 4)),
         none,
         0,
         {}},
        {"the origin empty",
         [&](GamePos& p) { p.board[Sq(5, 3)] = gp; },
         M(Sq(6, 3), gp, Sq(6, 4)),
         none,
         0,
         {}},
        {"the destination held by an own piece",
         [&](GamePos& p) {
             p.board[Sq(5, 3)] = gp;
             p.board[Sq(5, 4)] = gs;
         },
         M(Sq(5, 3), gp, Sq(5, 4)),
         none,
         0,
         {}},
        {"a pawn moving two squares",
         [&](GamePos& p) { p.board[Sq(5, 3)] = gp; },
         M(Sq(5, 3), gp, Sq(5, 5)),
         none,
         0,
         {}},
        {"a pawn moving backwards",
         [&](GamePos& p) { p.board[Sq(5, 3)] = gp; },
         M(Sq(5, 3), gp, Sq(5, 2)),
         none,
         0,
         {}},
        {"a rook along an open file", [&](GamePos& p) { p.board[Sq(8, 2)] = gr; },
         M(Sq(8, 2), gr, Sq(8, 8)), none, 1, M(Sq(8, 2), gr, Sq(8, 8), kEmpty)},
        {"a rook jumping an enemy piece",
         [&](GamePos& p) { p.board[Sq(8, 2)] = gr; },
         M(Sq(8, 2), gr, Sq(8, 8)),
         [](GamePos& p) { p.board[Sq(8, 5)] = kPawn; },
         0,
         {}},
        {"a rook taking the piece in its way", [&](GamePos& p) { p.board[Sq(8, 2)] = gr; },
         M(Sq(8, 2), gr, Sq(8, 5)), [](GamePos& p) { p.board[Sq(8, 5)] = kPawn; }, 1,
         M(Sq(8, 2), gr, Sq(8, 5), kPawn)},
        {"a rook jumping an own piece",
         [&](GamePos& p) {
             p.board[Sq(8, 2)] = gr;
             p.board[Sq(8, 4)] = gp;
         },
         M(Sq(8, 2), gr, Sq(8, 8)),
         none,
         0,
         {}},
        {"a rook moving like a bishop",
         [&](GamePos& p) { p.board[Sq(8, 2)] = gr; },
         M(Sq(8, 2), gr, Sq(7, 3)),
         none,
         0,
         {}},
        {"a knight's jump", [&](GamePos& p) { p.board[Sq(8, 1)] = gn; }, M(Sq(8, 1), gn, Sq(7, 3)),
         none, 1, M(Sq(8, 1), gn, Sq(7, 3), kEmpty)},
        {"a knight's jump over pieces",
         [&](GamePos& p) {
             p.board[Sq(8, 1)] = gn;
             p.board[Sq(8, 2)] = gp;
         },
         M(Sq(8, 1), gn, Sq(9, 3)), none, 1, M(Sq(8, 1), gn, Sq(9, 3), kEmpty)},
        {"a knight stepping straight",
         [&](GamePos& p) { p.board[Sq(8, 1)] = gn; },
         M(Sq(8, 1), gn, Sq(8, 2)),
         none,
         0,
         {}},
        {"a drop", [](GamePos& p) { p.hands[HandIndex(kPawn, true)] = 1; },
         M(kGoteDropBase + kPawn, kPawn, Sq(5, 5)), none, 1,
         M(kGoteDropBase + kPawn, kGoteBit | kPawn, Sq(5, 5), kEmpty)},
        {"a drop with nothing in hand",
         none,
         M(kGoteDropBase + kPawn, kPawn, Sq(5, 5)),
         none,
         0,
         {}},
        {"a drop on a piece",
         [](GamePos& p) { p.hands[HandIndex(kSilver, true)] = 1; },
         M(kGoteDropBase + kSilver, kSilver, Sq(5, 5)),
         [](GamePos& p) { p.board[Sq(5, 5)] = kPawn; },
         0,
         {}},
        {"the other side's drop code",
         [](GamePos& p) { p.hands[HandIndex(kPawn, true)] = 1; },
         M(kSenteDropBase + kPawn, kPawn, Sq(5, 5)),
         none,
         0,
         {}},
        {"a drop of no kind",
         [](GamePos& p) { p.hands[0] = p.hands[1] = 1; },
         M(kGoteDropBase, 0, Sq(5, 5)),
         none,
         0,
         {}},
        {"a drop of kind 8", none, M(kGoteDropBase + 8, 8, Sq(5, 5)), none, 0, {}},
        {"a drop whose piece is another kind",
         [](GamePos& p) { p.hands[HandIndex(kPawn, true)] = 1; },
         M(kGoteDropBase + kPawn, kGold, Sq(5, 5)),
         none,
         0,
         {}},
        {"a destination off the board",
         [&](GamePos& p) { p.board[Sq(1, 3)] = gp; },
         M(Sq(1, 3), gp, 40),
         none,
         0,
         {}},
        {"an origin off the board", none, M(30, 8, 31), none, 0, {}},
        {"an origin of 0 is a free entry", none, M(0, gp, Sq(5, 4)), none, 0, {}},
    };
    for (const Case& c : cases) {
        MakeEmptyBook();
        GamePos p = EmptyPosition();
        p.board[Sq(5, 9)] = kKing;
        p.board[Sq(5, 1)] = gk;
        c.stand(p);
        Register(2, -1, p, c.stored, 0);
        c.now(p);
        CurrentPos = p;
        SideToMove = kGoteToMove;
        GoteBookSlot = 2;
        Move out = M(1, 1, 1, 1);
        EXPECT_EQ(GetFormationMove(&out), c.result) << c.what;
        if (c.result == 1) {
            EXPECT_EQ(out, c.expect) << c.what;
        } else {
            EXPECT_EQ(out, M(1, 1, 1, 1)) << c.what;
        }
        EXPECT_TRUE(CurrentPos == p) << c.what;
    }
}

// The same checks through the turn for a sente book: the promotion, the drop and the slider.
TEST_F(FormationTest, ASenteBooksMovesAreCheckedInTheEnginesFrame) {
    struct Case {
        const char* what;
        std::function<void(GamePos&)> stand;
        Move stored;
        std::function<void(GamePos&)> now;
        int result;
        Move expect;  // in the engine's frame
    };
    auto none = [](GamePos&) {};
    const Case cases[] = {
        {"a promoting silver", [](GamePos& p) { p.board[Sq(4, 4)] = kSilver; },
         M(Sq(4, 4), kSilver | kPromoteFlag, Sq(4, 3)), none, 1,
         M(130 - Sq(4, 4), kGoteBit | kSilver | kPromoteFlag, 130 - Sq(4, 3), kEmpty)},
        {"a drop", [](GamePos& p) { p.hands[HandIndex(kBishop, false)] = 1; },
         M(kSenteDropBase + kBishop, kBishop, Sq(5, 5)), none, 1,
         M(kGoteDropBase + kBishop, kGoteBit | kBishop, 130 - Sq(5, 5), kEmpty)},
        {"a drop with the gote code",
         [](GamePos& p) { p.hands[HandIndex(kBishop, false)] = 1; },
         M(kGoteDropBase + kBishop, kBishop, Sq(5, 5)),
         none,
         0,
         {}},
        {"a drop with the bishop in gote's hand",
         [](GamePos& p) { p.hands[HandIndex(kBishop, true)] = 1; },
         M(kSenteDropBase + kBishop, kBishop, Sq(5, 5)),
         none,
         0,
         {}},
        {"a lance through an enemy piece",
         [](GamePos& p) { p.board[Sq(1, 9)] = kLance; },
         M(Sq(1, 9), kLance, Sq(1, 3)),
         [](GamePos& p) { p.board[Sq(1, 6)] = kGoteBit | kPawn; },
         0,
         {}},
        {"a lance up to an enemy piece", [](GamePos& p) { p.board[Sq(1, 9)] = kLance; },
         M(Sq(1, 9), kLance, Sq(1, 6)), [](GamePos& p) { p.board[Sq(1, 6)] = kGoteBit | kPawn; }, 1,
         M(130 - Sq(1, 9), kGoteBit | kLance, 130 - Sq(1, 6), kPawn)},
    };
    for (const Case& c : cases) {
        MakeEmptyBook();
        GamePos p = EmptyPosition();
        p.board[Sq(5, 9)] = kKing;
        p.board[Sq(5, 1)] = kGoteBit | kKing;
        c.stand(p);
        Register(7, 0, p, c.stored, 0);
        c.now(p);
        CurrentPos = p;
        SideToMove = kSenteToMove;
        SenteBookSlot = 7;
        RotatePosition();
        const GamePos engineFrame = CurrentPos;
        Move out{};
        EXPECT_EQ(GetFormationMove(&out), c.result) << c.what;
        if (c.result == 1) {
            EXPECT_EQ(out, c.expect) << c.what;
        }
        EXPECT_TRUE(CurrentPos == engineFrame) << c.what;
    }
}

}  // namespace
