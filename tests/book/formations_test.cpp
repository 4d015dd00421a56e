/*
 * Exercises the opening book's formations: storing a position with the move to play in it, finding
 * it again, checking that move before it is handed out, and the names, move texts and status lines
 * around them. The functions under test work on globals: BookEditSlot and BookSide choose the slot
 * and the side whose pieces count, CurrentPos is the position stored or looked up, and
 * GetFormationMove starts from SideToMove and that side's book slot. These must therefore be set
 * before a call. The two large tables build a position, store a move for it, alter the board, ask
 * for the move, and check that the position survived.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "book/formations.h"
#include "platform/text_sjis.h"
#include "tests/book/book_fixture.h"

namespace {

// The file comes first and the rank second, as in written moves: Sq(7, 6) is ７六.
constexpr int Sq(int file, int rank) {
    return MakeSquare(file, rank);
}

// Starts each test from the even opening position with sente to move. Tests that need another
// slot, side or position assign the globals themselves.
class FormationTest : public BookTest {
protected:
    void SetUp() override {
        BookTest::SetUp();
        CurrentPos = EvenStart();
        SideToMove = kSenteToMove;
    }
    // Stores move m for the formation of `pos` seen from `side` in entry e of `slot`.
    static void Register(int slot, int side, const GamePos& pos, Move m, int e = -1) {
        // StoreFormation works on CurrentPos, so `pos` is swapped in for the call and the caller's
        // position is put back. BookEditSlot and BookSide are not put back: they still name the
        // registered slot and side afterwards, and a test that wants other values has to set them
        // again.
        GamePos saved = CurrentPos;
        CurrentPos = pos;
        BookEditSlot = slot;
        BookSide = side;
        // The search for a free entry runs in BookEditSlot, so it has to come after the slot is
        // set. A caller that passes e skips it.
        if (e < 0) e = FindFreeFormation();
        StoreFormation(e, &m);
        CurrentPos = saved;
    }
};

// The kind is read from the name alone: 0 for a leading 先, -1 for a leading 後, and 1 for the rest
// of the rows. A marker without a user name still counts. The marker takes 2 bytes, so the longest
// name accepted here has 2 + 12 = 14 bytes, and 後 followed by 13 is turned down.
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
    // An index below the first slot, or 10, gets the same answer as an unregistered slot, so
    // callers can pass one without a range check.
    EXPECT_EQ(GetSlotKind(-1), 1);
    EXPECT_EQ(GetSlotKind(10), 1);
}

// The user's part arrives as UTF-8 but is measured in its Shift-JIS form. Six full-width kana take
// 6 x 2 = 12 bytes and fit, seven take 14 and do not; twelve half-width kana fit at 12 bytes
// although UTF-8 spends 36 on them.
TEST_F(FormationTest, SlotNamesCountTheirLimitInShiftJisBytes) {
    EXPECT_TRUE(SlotUserNameFits("あいうえおか"));     // 6 full-width: 12 bytes
    EXPECT_FALSE(SlotUserNameFits("あいうえおかき"));  // 14 bytes
    EXPECT_TRUE(SlotUserNameFits("abcdefghijkl"));
    EXPECT_FALSE(SlotUserNameFits("abcdefghijklm"));
    EXPECT_TRUE(SlotUserNameFits("ｱｲｳｴｵｶｷｸｹｺｻｼ"));  // half-width kana: one byte each
    EXPECT_FALSE(SlotUserNameFits("😀"));            // no Shift-JIS form

    // SetSlotName takes text that is already Shift-JIS and puts the side's marker in front, which
    // is what GetSlotKind then reads back.
    ASSERT_TRUE(SetSlotName(4, 0, plat::Sjis("あいうえおか")));
    EXPECT_EQ(SlotName(4), plat::Sjis("先あいうえおか"));
    EXPECT_EQ(GetSlotKind(4), 0);
    ASSERT_TRUE(SetSlotName(4, -1, "x"));
    EXPECT_EQ(SlotName(4), plat::Sjis("後x"));
    EXPECT_EQ(GetSlotKind(4), -1);
    // A refused name changes nothing: the old text stays, and so does the gote marker although
    // this call asked for sente.
    EXPECT_FALSE(SetSlotName(4, 0, "abcdefghijklm"));
    EXPECT_EQ(SlotName(4), plat::Sjis("後x"));
}

TEST_F(FormationTest, AFormationIgnoresTheOtherSidesPiecesAndTheHands) {
    GamePos stored = EvenStart();
    // The bishop stands there while the formation is stored, so the matches below show that it is
    // really left out of the comparison and not merely absent.
    stored.board[Sq(7, 7)] = kGoteBit | kBishop;  // the opponent's bishop on 7七
    Register(0, 0, stored, M(Sq(2, 7), kPawn, Sq(2, 6)));
    BookEditSlot = 0;
    BookSide = 0;

    // An empty square, a gote pawn and a gote horse all count as "no sente piece here", and the
    // hands are changed as well; each lookup must still give entry 0.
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
    // A slot of free entries answers -1, so blank entries are passed over and not compared with
    // the board.
    EXPECT_EQ(FindFormation(), -1);
    EXPECT_EQ(FindFreeFormation(), 0);
    EXPECT_EQ(CountFreeFormations(), 50);
    // Fills the slot with formations that differ from one another: e % 9 picks the file that loses
    // its pawn and e / 9 the file that gets a gold. Entry 17 clears file 9 and puts the gold on
    // file 2; entry 49 clears file 5 and uses file 6, so the pairs never repeat.
    for (int e = 0; e < kFormationsPerSlot; ++e) {
        GamePos p = EvenStart();
        p.board[Sq(1 + e % 9, 7)] = kEmpty;
        p.board[Sq(1 + e / 9, 5)] = kGold;
        Register(1, 0, p, M(Sq(1, 9), kLance, Sq(1, 8)));
    }
    BookEditSlot = 1;
    EXPECT_EQ(FindFreeFormation(), -1);
    EXPECT_EQ(CountFreeFormations(), 0);
    // An origin of 0 is what marks an entry as free. Clearing that one field releases it, whatever
    // else the entry still holds.
    BookPtr->slots[1].formations[17].move.from = 0;
    EXPECT_EQ(FindFreeFormation(), 17);
    EXPECT_EQ(CountFreeFormations(), 1);
}

TEST_F(FormationTest, ASenteBooksMoveComesOutInTheEnginesFrame) {
    Register(0, 0, EvenStart(), M(83, kPawn, 73));
    SenteBookSlot = 0;
    SideToMove = kSenteToMove;
    RotatePosition();  // the search's frame
    // The book is kept in sente's frame while the search works on the turned board. Whatever
    // GetFormationMove does to bridge the two, the search must get its position back exactly as it
    // was.
    const GamePos engineFrame = CurrentPos;
    Move out{};
    ASSERT_EQ(GetFormationMove(&out), 1);
    // Turning the board maps square s to 130 - s, so 83 becomes 47 and 73 becomes 57. The piece
    // gets the gote bit: 7 + 16 = 23.
    EXPECT_EQ(out, M(47, 23, 57, kEmpty));
    EXPECT_TRUE(CurrentPos == engineFrame);
    EXPECT_EQ(BookSide, 0);
    EXPECT_EQ(BookEditSlot, 0);
}

// With gote to move the book and the engine share a frame, so squares and side bit come back
// unchanged. Only the captured field is settled from the board.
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
    // The -1 that stands for gote reads back as 0xFFFF, its unsigned 16-bit form, so comparing
    // this global with -1 would not match.
    EXPECT_EQ(BookSide, 0xFFFF);
    EXPECT_EQ(BookEditSlot, 6);
}

// The formation and its move are in the book, but SenteBookSlot is not assigned here. A side
// without a book has to be answered before the lookup touches any global.
TEST_F(FormationTest, WithoutASlotNothingIsLookedAt) {
    Register(0, 0, EvenStart(), M(83, kPawn, 73));
    BookEditSlot = 4;
    // 123 is no side's value, so any write to BookSide would show. The values in `out` serve the
    // same purpose.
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
    // A refused move gives result 0 and an empty `expect`, which is then not compared. For an
    // accepted drop `expect` carries the gote bit although the stored piece does not.
    struct Case {
        const char* what;
        std::function<void(GamePos&)> stand;  // the formation and the rest of the board
        Move stored;
        // May only touch sente's pieces. A change to gote's would make it another formation, and
        // the lookup would fail before the move is checked at all.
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
             // The stored move names no captured piece; the answer takes it from the board at the
             // time of asking, here kPawn.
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
             // Both pieces are gote's and so belong to the stored formation. The entry is found,
             // and the refusal comes from the occupied destination.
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
             // The pawn on 8四 lies between 8二 and 8八. Being gote's own piece it must already stand
             // there when the formation is stored, unlike the enemy blockers, which arrive later.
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
             // The pawn directly in front of the knight would stop a sliding piece but must not
             // matter to a jump.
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
    // The order matters: the move is stored for the board that `stand` built, and `now` changes it
    // only afterwards. A fresh book for each row keeps an earlier row's formation from answering.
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
        // A recognisable filler: after a refusal it has to come back untouched, so a caller can
        // rely on its own move still being there.
        Move out = M(1, 1, 1, 1);
        EXPECT_EQ(GetFormationMove(&out), c.result) << c.what;
        if (c.result == 1) {
            EXPECT_EQ(out, c.expect) << c.what;
        } else {
            EXPECT_EQ(out, M(1, 1, 1, 1)) << c.what;
        }
        // Holds for accepted moves too: the book only proposes a move and does not leave it
        // played.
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
        // Squares are written as 130 minus the stored square and the sides are exchanged: sente's
        // mover gets the gote bit, a captured gote pawn becomes kPawn, and a sente drop code
        // becomes the gote one.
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
        // Turned only after storing and after `now`, because the rows are written in sente's
        // frame. Turning earlier would store a formation that a sente lookup could not find.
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

// The text is the destination, the piece and an ending: the origin in brackets for a plain move, 打
// for a drop, 成 for a promotion. The side bit 16 does not show, so 7 and 23 both give 歩, while bit
// 8 selects the promoted name: 12 = 8 + 4 is 成銀. A square or drop code that cannot be named gives
// an empty text.
TEST_F(FormationTest, BookMovesAreWrittenShortly) {
    struct Case {
        Move m;
        const char* text;  // UTF-8; "" for a move that has no text
    } cases[] = {
        {M(Sq(7, 7), 7, Sq(7, 6)), "７六歩(７七)"},
        {M(Sq(3, 3), 23, Sq(3, 4)), "３四歩(３三)"},        // a gote piece
        {M(Sq(1, 1), 4, Sq(1, 2)), "１二銀(１一)"},         // from the first square's file
        {M(Sq(9, 9), 6, Sq(9, 1), 22), "９一香(９九)"},     // a capture, corners
        {M(0xE2, 2, Sq(5, 5)), "５五角打"},                 // sente's drop
        {M(0xF7, 7, Sq(5, 2)), "５二歩打"},                 // gote's drop
        {M(Sq(2, 4), 0x87, Sq(2, 3)), "２三歩成"},          // a promotion
        {M(Sq(8, 8), 0x82 | 16, Sq(2, 2), 2), "２二角成"},  // gote promotes, captures
        {M(Sq(4, 4), 12, Sq(4, 3)), "４三成銀(４四)"},      // 14 bytes, the longest
        {M(Sq(2, 2), 30, Sq(2, 7)), "２七成香(２二)"},      // gote's promoted lance
        {M(Sq(5, 9), 0, Sq(5, 8)), "５八玉(５九)"},
        {M(Sq(7, 7), 7, 30), ""},  // no square
        {M(Sq(7, 7), 7, 0), ""},
        {M(Sq(7, 7), 7, 110), ""},
        {M(30, 7, Sq(7, 6)), ""},  // no origin
        {M(0, 7, Sq(7, 6)), ""},
        {M(0xE0, 7, Sq(7, 6)), ""},  // a drop of no kind
        {M(0xE8, 7, Sq(7, 6)), ""},
        {M(0xF0, 7, Sq(7, 6)), ""},
        {M(0xFF, 7, Sq(7, 6)), ""},
    };
    for (const Case& c : cases) {
        const char* text = FormatBookMove(&c.m);
        EXPECT_EQ(plat::SjisToUtf8(text), c.text) << c.text;
        // Counted in Shift-JIS bytes: ４三成銀(４四) takes 2 + 2 + 4 for the move and 1 + 4 + 1 for the
        // bracketed origin, 14 in all.
        EXPECT_LE(std::strlen(text), 14u);
    }
}

TEST_F(FormationTest, AnyMoveStaysInsideTheText) {
    // Every byte value in every field: the text ends inside its 16 bytes.
    for (int from = 0; from < 256; from += 3)
        for (int piece = 0; piece < 256; piece += 5)
            for (int to : {0, 21, 55, 109, 110, 255}) {
                // The strides of 3 and 5 both end on 255, so the loops try 86 x 52 x 6 = 26,832
                // moves, nonsense ones included.
                Move m = M(from, piece, to);
                const char* text = FormatBookMove(&m);
                // strnlen stops after 16 bytes, so a missing terminator fails the check without
                // the test itself reading further.
                ASSERT_LE(strnlen(text, 16), 14u) << from << " " << piece << " " << to;
            }
}

std::vector<std::string> g_lines;
// Copies the text, since the view is only known to be valid during the call. Lines pile up in
// g_lines, hence the clear before each new check.
void KeepLine(std::string_view text) {
    g_lines.emplace_back(text);
}

TEST_F(FormationTest, TheStatusLinesNameTheSideToMoveAndTheFreeEntries) {
    BookStatusHook = KeepLine;
    BookEditSlot = 4;
    g_lines.clear();
    EXPECT_EQ(ShowFormationsLeft(), 50);
    EXPECT_EQ(g_lines, (std::vector<std::string>{"1先手番です", "2残り50手です。"}));

    // A non-zero origin is enough to make an entry count as used, so no board is stored with it.
    // 50 - 49 leaves one.
    for (int e = 0; e < 49; ++e) BookPtr->slots[4].formations[e].move = M(83, 7, 73);
    SideToMove = kGoteToMove;
    g_lines.clear();
    EXPECT_EQ(ShowFormationsLeft(), 1);
    EXPECT_EQ(g_lines, (std::vector<std::string>{"1後手番です", "2残り1手です。"}));

    BookPtr->slots[4].formations[49].move = M(83, 7, 73);
    g_lines.clear();
    EXPECT_EQ(ShowFormationsLeft(), 0);
    EXPECT_EQ(g_lines.back(), "2残り0手です。");
}

// RegisterFormationMove is called once the move is on the board, yet the entry must hold the
// position before it, since that is what a later lookup will see.
TEST_F(FormationTest, ARegisteredMoveIsStoredWithTheFormationBeforeIt) {
    BookEditSlot = 2;
    BookSide = 0;
    const GamePos before = CurrentPos;
    Move m = M(Sq(7, 7), 7, Sq(7, 6));
    ApplyMove(&m);
    const GamePos after = CurrentPos;
    RegisterFormationMove(&m);
    EXPECT_TRUE(CurrentPos == after);
    EXPECT_EQ(BookPtr->slots[2].formations[0].move, m);
    // The lookup needs the earlier position for a moment. The later one is restored because
    // UndoMove below takes the move back from it.
    GamePos seen = CurrentPos;
    CurrentPos = before;
    EXPECT_EQ(FindFormation(), 0);
    CurrentPos = seen;

    // The same formation again keeps its first move and takes no entry.
    UndoMove(&m);
    // Played from the same position as m, so its formation is already in entry 0. The first move
    // stays and 49 entries remain free.
    Move other = M(Sq(2, 7), 7, Sq(2, 6));
    ApplyMove(&other);
    RegisterFormationMove(&other);
    EXPECT_EQ(BookPtr->slots[2].formations[0].move, m);
    EXPECT_EQ(CountFreeFormations(), 49);

    // With every entry used a new formation is not stored.
    for (int e = 1; e < kFormationsPerSlot; ++e) BookPtr->slots[2].formations[e].move = m;
    // Played on top of the previous move, so the formation before it has the pawn on 2六 and
    // matches no stored one; it would need a free entry.
    Move third = M(Sq(3, 7), 7, Sq(3, 6));
    ApplyMove(&third);
    const auto slotBefore = BookPtr->slots[2];
    RegisterFormationMove(&third);
    // Compares the whole slot byte for byte, so even a partly written entry would be noticed.
    EXPECT_EQ(std::memcmp(&slotBefore, &BookPtr->slots[2], sizeof slotBefore), 0);
}

// DialogSlotKind numbers the kinds differently from GetSlotKind: gote is 1 here and -1 there, and
// "no book" is -1 here and 1 there. The two results must not be mixed. For display the stored 先 or
// 後 gives way to ▲ or △.
TEST_F(FormationTest, TheDialogsSeeKindsAndMarkedNames) {
    SetName(0, plat::Sjis("先矢倉"));
    SetName(1, plat::Sjis("後四間飛車"));
    SetName(2, "");  // what a failed read leaves: no book
    SetName(3, plat::Sjis("先") + "123456789012");
    struct Case {
        int slot;
        int kind;
        const char* shown;
    } cases[] = {
        {0, 0, "▲矢倉"}, {1, 1, "△四間飛車"}, {2, -1, ""},  {3, 0, "▲123456789012"},
        {9, -1, ""},     {-1, -1, ""},        {10, -1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DialogSlotKind(c.slot), c.kind) << c.slot;
        EXPECT_EQ(plat::SjisToUtf8(SlotDisplayName(c.slot)), c.shown) << c.slot;
    }
}

}  // namespace
