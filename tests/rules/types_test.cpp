// The piece, move and direction vocabulary, on codes worked out from the piece layout: kind
// 0 to 7, +8 promoted, +16 gote, 8 empty, 11 off the board.
#include "rules/types.h"

#include <gtest/gtest.h>

#include "tests/rules/fixtures.h"

namespace {

TEST(PieceCodes, KindsSidesAndPromotion) {
    const struct {
        Piece p;
        int kind, baseKind;
        bool gote, sente, promoted;
        Piece unpromoted;
    } cases[] = {
        {0x00, kKing, kKing, false, true, false, 0x00},    // sente king
        {0x07, kPawn, kPawn, false, true, false, 0x07},    // sente pawn
        {0x0F, kTokin, kPawn, false, true, true, 0x07},    // sente tokin
        {0x09, kDragon, kRook, false, true, true, 0x01},   // sente dragon
        {0x10, kKing, kKing, true, false, false, 0x10},    // gote king
        {0x1A, kHorse, kBishop, true, false, true, 0x12},  // gote horse
        {0x1D, kPromotedKnight, kKnight, true, false, true, 0x15},
        {0x08, 8, 0, false, false, true, 0x00},   // an empty cell is nobody's
        {0x0B, 11, 3, false, false, true, 0x03},  // nor is the border
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Kind(c.p), c.kind) << int(c.p);
        EXPECT_EQ(BaseKind(c.p), c.baseKind) << int(c.p);
        EXPECT_EQ(IsGotePiece(c.p), c.gote) << int(c.p);
        EXPECT_EQ(IsSentePiece(c.p), c.sente) << int(c.p);
        EXPECT_EQ(IsPromoted(c.p), c.promoted) << int(c.p);
        EXPECT_EQ(Unpromoted(c.p), c.unpromoted) << int(c.p);
    }
    EXPECT_EQ(GotePiece(kKnight), 0x15);
    EXPECT_EQ(GotePiece(kDragon), 0x19);
}

TEST(MoveBytes, ThePromotionFlagAndWhatAPromotingMoveLeaves) {
    const struct {
        uint8_t pieceByte;
        bool promotes;
        Piece before, after;
    } cases[] = {
        {0x87, true, 0x07, 0x0F},   // sente pawn to tokin
        {0x92, true, 0x12, 0x1A},   // gote bishop to horse
        {0x84, true, 0x04, 0x0C},   // sente silver
        {0x14, false, 0x14, 0x1C},  // a gote silver moving plainly
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PromotesNow(c.pieceByte), c.promotes) << int(c.pieceByte);
        EXPECT_EQ(WithoutPromoteFlag(c.pieceByte), c.before) << int(c.pieceByte);
        EXPECT_EQ(PromotedPiece(c.pieceByte), c.after) << int(c.pieceByte);
    }
}

TEST(DropCodes, KindAndSide) {
    EXPECT_EQ(DropCode(kPawn, false), 0xE7);
    EXPECT_EQ(DropCode(kRook, true), 0xF1);
    for (int kind = kRook; kind <= kPawn; ++kind)
        for (bool gote : {false, true}) {
            const uint8_t code = DropCode(kind, gote);
            EXPECT_TRUE(IsDropCode(code));
            EXPECT_EQ(IsGoteDropCode(code), gote);
            EXPECT_EQ(DropKind(code), kind);
        }
}

TEST(Directions, TheOppositeDirectionStepsBack) {
    for (int d = 0; d < 8; ++d) {
        EXPECT_EQ(DirOffset[OppositeDir(d)], -DirOffset[d]) << d;
        EXPECT_EQ(OppositeDir(OppositeDir(d)), d);
    }
}

TEST(MovePatterns, StepsAndSlides) {
    // Forward is direction 0, right 2, back 4, back-left 5.
    EXPECT_TRUE(Slides(kLance, 0));
    EXPECT_FALSE(Slides(kLance, 4));
    EXPECT_TRUE(Slides(GotePiece(kRook), 4));  // the side does not change the pattern
    EXPECT_FALSE(Slides(kDragon, 5));          // a dragon steps diagonally
    EXPECT_TRUE(Reaches(kDragon, 5, 1));
    EXPECT_FALSE(Reaches(kDragon, 5, 2));
    EXPECT_TRUE(Reaches(kHorse, 5, 2));
    EXPECT_FALSE(Reaches(kGold, 5, 1));  // a gold does not step back diagonally
    EXPECT_TRUE(Reaches(kTokin, 2, 1));
    EXPECT_FALSE(Reaches(kKnight, 0, 1));  // the jumps are apart from the table
    EXPECT_EQ(BoardValue(0x19), 90);       // a dragon on the board
    EXPECT_EQ(HandValue(0x19), 85);        // taken, a rook in hand
}

TEST(Walks, StopAtTheFirstPieceOrTheBorder) {
    GamePos pos = rulestest::EmptyPos();
    pos.board[MakeSquare(5, 5)] = kGold;
    pos.board[MakeSquare(5, 4)] = kPawn;
    pos.board[MakeSquare(5, 9)] = GotePiece(kRook);
    const int s = MakeSquare(5, 5);
    const LineStop up = WalkToPiece(pos.board, s, -10);
    EXPECT_EQ(up.square, MakeSquare(5, 4));
    EXPECT_EQ(up.dist, 1);
    const LineStop down = WalkToPiece(pos.board, s, +10);
    EXPECT_EQ(down.square, MakeSquare(5, 9));
    EXPECT_EQ(down.dist, 2);
    const LineStop right = WalkToPiece(pos.board, s, +1);
    EXPECT_EQ(right.square, MakeSquare(0, 5));  // the border cell past file 1
    EXPECT_EQ(pos.board[right.square], kOffBoard);
    EXPECT_EQ(right.dist, 2);
}

}  // namespace
