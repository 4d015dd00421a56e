// Board editing's arithmetic: the right click's cycle, the piece box's cells, and what a pick-up
// and a drop do to the board, the hands and the box.
#include "app/core/edit_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>

#include "app/core/setups.h"

using draw::BoardHit;

namespace {

// The modulo wraps the last index to 0, so the step that closes the circle is checked too: for the
// pawn, i = 3 expects the gote tokin to turn back into kPawn. The gote rook's row starts in the
// other half and shows that the order doesn't depend on where the clicks begin.
TEST(EditCycle, GoesThroughBothSidesAndPromotions) {
    struct Case {
        const char* name;
        std::vector<Piece> cycle;  // each turns into the next; the last into the first
    };
    const Case cases[] = {
        {"silver", {kSilver, kPromotedSilver, GotePiece(kSilver), GotePiece(kPromotedSilver)}},
        {"pawn", {kPawn, kTokin, GotePiece(kPawn), GotePiece(kTokin)}},
        {"gote rook first", {GotePiece(kRook), GotePiece(kDragon), kRook, kDragon}},
        {"gold", {kGold, GotePiece(kGold)}},
        {"king", {kKing, kGoteKing}},
    };
    for (const Case& c : cases)
        for (size_t i = 0; i < c.cycle.size(); ++i)
            EXPECT_EQ(CycledPiece(c.cycle[i]), c.cycle[(i + 1) % c.cycle.size()])
                << c.name << " step " << i;
}

TEST(EditCycle, EveryPieceComesBackAfterItsCycle) {
    for (int side : {0, int(kGoteBit)})
        for (int kind = kKing; kind <= kPawn; ++kind) {
            const Piece start = Piece(side | kind);
            // King and gold have no promoted form, so two clicks bring them back; the other kinds
            // pass through plain and promoted on both sides, which makes four.
            const int length = kind == kKing || kind == kGold ? 2 : 4;
            Piece p = start;
            for (int i = 1; i <= length; ++i) {
                p = CycledPiece(p);
                // Equality must hold at the last step and fail before it, so a circle that closes
                // too early is caught as well: a pawn back at its start after 2 clicks fails.
                EXPECT_EQ(p == start, i == length) << int(start) << " after " << i;
                EXPECT_EQ(BaseKind(p), kind) << "the kind stays";
            }
        }
}

TEST(PieceBoxCells, NameTheirKinds) {
    struct Case {
        uint8_t area, row;
        int kind;
    };
    // Kings and pawns answer in both columns. The wanted kind is -1 one row past the end and
    // outside the box, even where the slot number, 2, would be a good box row.
    const Case cases[] = {
        {draw::kHitBoxLeft, 0, kKing},   {draw::kHitBoxRight, 0, kKing},
        {draw::kHitBoxLeft, 1, kPawn},   {draw::kHitBoxRight, 1, kPawn},
        {draw::kHitBoxLeft, 2, kLance},  {draw::kHitBoxRight, 2, kKnight},
        {draw::kHitBoxLeft, 3, kSilver}, {draw::kHitBoxRight, 3, kGold},
        {draw::kHitBoxLeft, 4, kBishop}, {draw::kHitBoxRight, 4, kRook},
        {draw::kHitBoxLeft, 5, -1},      {draw::kHitBoard, 2, -1},
        {draw::kHitSenteHand, 2, -1},    {draw::kHitNothing, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PieceBoxKindAt({c.area, c.row}), c.kind) << int(c.area) << "/" << int(c.row);
}

// A small position for the take and drop cases: a sente silver on 5五 (65), a gote promoted
// rook on 2二 (38), sente holds 2 pawns, gote 1 bishop; the box holds a king and 3 golds.
struct EditFixture : testing::Test {
    // The table tests call this again for each row, so it writes the board, hands and box in full.
    // The off-board fill comes first; the loop then clears just the playing squares, and the
    // border codes keep kOffBoard. A square is 21 + 10 * row + column, both counted from 0 at the
    // upper left: 5五 is 21 + 40 + 4 = 65.
    void SetUp() override {
        pos.board.fill(kOffBoard);
        for (int s = kFirstSquare; s <= kLastSquare; ++s)
            if (IsBoardSquare(s)) pos.board[s] = kEmpty;
        pos.hands.fill(0);
        std::fill(std::begin(box), std::end(box), 0);
        pos.board[65] = kSilver;
        pos.board[38] = GotePiece(kDragon);
        pos.hands[HandIndex(kPawn, false)] = 2;
        pos.hands[HandIndex(kBishop, true)] = 1;
        box[kKing] = 1;
        box[kGold] = 3;
    }
    GamePos pos{};
    // Indexed by the bare kind, without side or promotion, so a promoted gote rook counts under
    // kRook.
    uint8_t box[8] = {};
};

constexpr BoardHit Square(int s) {
    return {draw::kHitBoard, uint8_t(s)};
}
constexpr BoardHit SenteHand(int k) {
    return {draw::kHitSenteHand, uint8_t(k)};
}
constexpr BoardHit GoteHand(int k) {
    return {draw::kHitGoteHand, uint8_t(k)};
}
constexpr BoardHit Box(uint8_t area, int row) {
    return {area, uint8_t(row)};
}
constexpr BoardHit kNowhere{draw::kHitNothing, 0};

TEST_F(EditFixture, TakesWhatLiesUnderThePoint) {
    struct Case {
        const char* name;
        BoardHit hit;
        uint8_t held;
        EditCell changed;
    };
    // A hand's cell code is 0xE0 for sente or 0xF0 for gote, plus the kind: sente's pawns give
    // 0xE7, gote's bishops 0xF2.
    const Case cases[] = {
        {"board piece as it stands", Square(38), GotePiece(kDragon), {EditCell::kCell, 38}},
        {"sente's hand: the bare kind", SenteHand(kPawn), kPawn, {EditCell::kCell, 0xE7}},
        {"gote's hand: with the side bit",
         GoteHand(kBishop),
         GotePiece(kBishop),
         {EditCell::kCell, 0xF2}},
        {"box", Box(draw::kHitBoxRight, 3), kGold, {EditCell::kBox, kGold}},
        {"empty square", Square(66), kNothingHeld, {}},
        {"empty slot", SenteHand(kRook), kNothingHeld, {}},
        {"the other side's empty slot", GoteHand(kPawn), kNothingHeld, {}},
        {"empty box cell", Box(draw::kHitBoxLeft, 4), kNothingHeld, {}},
        {"nothing", kNowhere, kNothingHeld, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        const GamePos before = pos;
        const int boxBefore = box[kKing] + box[kGold];
        // No row expects this value, so the rows that take nothing also prove that TakeForEdit
        // resets the cell.
        EditCell changed{EditCell::kBox, 99};
        EXPECT_EQ(TakeForEdit(pos, box, c.hit, &changed), c.held) << c.name;
        EXPECT_EQ(changed, c.changed) << c.name;
        const bool unchanged = pos == before && box[kKing] + box[kGold] == boxBefore;
        // The state may stay the same exactly when nothing was picked up. King and gold are the
        // two kinds the fixture puts in the box, so their sum shows a take from it.
        EXPECT_EQ(unchanged, c.held == kNothingHeld) << c.name;
    }
    SetUp();
    EditCell changed;
    TakeForEdit(pos, box, SenteHand(kPawn), &changed);
    EXPECT_EQ(pos.hands[HandIndex(kPawn, false)], 1);
    TakeForEdit(pos, box, Box(draw::kHitBoxLeft, 0), &changed);
    EXPECT_EQ(box[kKing], 0);
    EXPECT_EQ(TakeForEdit(pos, box, Box(draw::kHitBoxRight, 0), &changed), kNothingHeld)
        << "both king cells take from one count";
}

TEST_F(EditFixture, DropsPutThePieceWhereItBelongs) {
    struct Case {
        const char* name;
        uint8_t held;
        BoardHit hit;
        EditCells cells;
        // Counts wanted after the drop. The held piece is passed in without a pick-up, so it comes
        // on top of the fixture's 1 king, 3 golds and 2 sente pawns.
        int boxKing, boxGold, boxRook, boxSilver;
        int sentePawns, senteRooks, senteSilvers;
    };
    // A board drop keeps side and promotion, while hands and box count the bare kind. On a hand
    // the area picks the owner and the piece its own slot: gote's promoted silver dropped over
    // sente's rook slot lands in 0xE4, the silvers. A king dropped there goes to the box, 1 + 1 =
    // 2.
    const Case cases[] = {
        // The promoted gote rook that stood there goes to the box as a rook.
        {"onto an occupied square",
         kGold,
         Square(38),
         {EditCell{EditCell::kCell, 38}, EditCell{EditCell::kBox, kRook}},
         1,
         3,
         1,
         0,
         2,
         0,
         0},
        {"onto an empty square",
         GotePiece(kTokin),
         Square(66),
         {EditCell{EditCell::kCell, 66}, EditCell{}},
         1,
         3,
         0,
         0,
         2,
         0,
         0},
        {"a king onto a hand",
         kGoteKing,
         SenteHand(kPawn),
         {EditCell{EditCell::kBox, kKing}, EditCell{}},
         2,
         3,
         0,
         0,
         2,
         0,
         0},
        {"a promoted piece onto a hand",
         kDragon,
         SenteHand(kPawn),
         {EditCell{EditCell::kCell, 0xE1}, EditCell{}},
         1,
         3,
         0,
         0,
         2,
         1,
         0},
        {"a gote piece onto sente's hand",
         GotePiece(kPromotedSilver),
         SenteHand(kRook),
         {EditCell{EditCell::kCell, 0xE4}, EditCell{}},
         1,
         3,
         0,
         0,
         2,
         0,
         1},
        {"into the box",
         GotePiece(kDragon),
         Box(draw::kHitBoxLeft, 1),
         {EditCell{EditCell::kBox, kRook}, EditCell{}},
         1,
         3,
         1,
         0,
         2,
         0,
         0},
        {"anywhere else",
         kSilver,
         kNowhere,
         {EditCell{EditCell::kBox, kSilver}, EditCell{}},
         1,
         3,
         0,
         1,
         2,
         0,
         0},
        {"nothing held", kNothingHeld, Square(66), {}, 1, 3, 0, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        EXPECT_EQ(PlaceForEdit(pos, box, c.hit, c.held), c.cells) << c.name;
        EXPECT_EQ(box[kKing], c.boxKing) << c.name;
        EXPECT_EQ(box[kGold], c.boxGold) << c.name;
        EXPECT_EQ(box[kRook], c.boxRook) << c.name;
        EXPECT_EQ(box[kSilver], c.boxSilver) << c.name;
        EXPECT_EQ(pos.hands[HandIndex(kPawn, false)], c.sentePawns) << c.name;
        EXPECT_EQ(pos.hands[HandIndex(kRook, false)], c.senteRooks) << c.name;
        EXPECT_EQ(pos.hands[HandIndex(kSilver, false)], c.senteSilvers) << c.name;
        if (c.hit.kind == draw::kHitBoard && c.held != kNothingHeld) {
            EXPECT_EQ(pos.board[c.hit.slot], c.held) << c.name << ": stands as it was held";
        }
    }
    // A drop of gote's hand piece onto gote's hand.
    SetUp();
    PlaceForEdit(pos, box, GoteHand(kBishop), GotePiece(kBishop));
    EXPECT_EQ(pos.hands[HandIndex(kBishop, true)], 2);
}

TEST_F(EditFixture, PickingUpAndDroppingBackOnTheSameSquareChangesNothing) {
    const GamePos before = pos;
    EditCell changed;
    const uint8_t held = TakeForEdit(pos, box, Square(65), &changed);
    // The pick-up has emptied the square, so the drop finds no piece to send to the box; a silver
    // left standing there would raise box[kSilver] to 1.
    PlaceForEdit(pos, box, Square(65), held);
    EXPECT_EQ(pos, before);
    EXPECT_EQ(box[kSilver], 0);
}

// Every piece of the even-game set stays counted once through any pick-ups and drops.
int PiecesCounted(const GamePos& pos, const uint8_t* box, uint8_t held) {
    // A dragged piece is out of the board, hands and box until its drop, so it is added here.
    int n = held == kNothingHeld ? 0 : 1;
    for (int s = kFirstSquare; s <= kLastSquare; ++s)
        if (IsBoardSquare(s) && pos.board[s] != kEmpty) ++n;
    for (uint8_t c : pos.hands) n += c;
    for (int k = 0; k < 8; ++k) n += box[k];
    return n;
}

TEST(EditConservation, NoPieceIsLostOrMadeByAnyDragSequence) {
    GamePos pos{};
    uint8_t box[8];
    BuildEvenGame(pos, box);
    // The fixed seed repeats the sequence, so a failure comes back at the same i.
    std::mt19937 rng(1234);
    auto randomHit = [&]() -> BoardHit {
        switch (rng() % 5) {
            case 0:
            case 1:
                // Rows and columns 0 to 8 give 21 to 29 up to 101 to 109, so the border codes
                // between the rows aren't hit.
                return Square(21 + int(rng() % 9) * 10 + int(rng() % 9));
            case 2:
                return {uint8_t(1 + rng() % 2), uint8_t(1 + rng() % 7)};
            case 3:
                return {uint8_t(6 + rng() % 2), uint8_t(rng() % 5)};
            default:
                return kNowhere;
        }
    };
    ASSERT_EQ(PiecesCounted(pos, box, kNothingHeld), 40);
    for (int i = 0; i < 5000; ++i) {
        EditCell changed;
        // The pick-up may find nothing; the drop then gets kNothingHeld and must leave the counts
        // alone.
        const uint8_t held = TakeForEdit(pos, box, randomHit(), &changed);
        ASSERT_EQ(PiecesCounted(pos, box, held), 40) << "after pick-up " << i;
        PlaceForEdit(pos, box, randomHit(), held);
        ASSERT_EQ(PiecesCounted(pos, box, kNothingHeld), 40) << "after drop " << i;
        // The set has 18 pawns, the most of a single kind. The counts are uint8_t, so one taken
        // below zero would wrap to 255 and fail here.
        for (int k = 0; k < 8; ++k) ASSERT_LE(box[k], 18);
        ASSERT_EQ(pos.hands[HandIndex(kKing, false)] + pos.hands[HandIndex(kKing, true)], 0)
            << "no king reaches a hand";
    }
}

}  // namespace
