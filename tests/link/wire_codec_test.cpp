/*
 * Checks the text form of shogi moves in both directions: a move record becomes a signed line such
 * as "+7776FU", and a line is turned back into a record against a position and the side to move.
 * Tables of fixed cases pin the exact bytes, the accepted lines and the refusals. A final round
 * trip then feeds generated moves through the encoder and straight into the decoder. Since a line
 * carries neither the captured piece nor a promotion mark, the decoder needs the position to
 * restore them. That last test also sets the global CurrentPos before it lists destinations.
 */
#include <gtest/gtest.h>

#include <string>

#include "link/core/wire_codec.h"
#include "rules/move_rules.h"
#include "tests/rules/fixtures.h"

namespace {

using rulestest::Cell;
using rulestest::PosWith;
using rulestest::Sq;

// Or'ed with a kind to make gote's piece on the board. Drops leave it out: their piece is the bare
// kind, and the side shows in the drop base used as origin.
constexpr uint8_t kG = kGoteBit;

// Takes the whole container, so a comparison also catches a missing newline or an extra byte at
// the end.
std::string Text(const MoveLine& line) {
    return std::string(line.begin(), line.end());
}

Hands HandsWith(int kind, bool gote, uint8_t count) {
    Hands h{};
    h[HandIndex(kind, gote)] = count;
    return h;
}

// A Move reads origin, piece, destination, captured piece. The line is a sign, two digits (file,
// rank) for each square, two letters and a newline; a drop has 00 as its origin.
struct EncodeCase {
    const char* what;
    Move move;
    bool senteMoved;
    const char* line;
};

TEST(EncodeMoveLine, GivesTheExactBytes) {
    // The letters name the piece as it stands after the move: a bishop with kPromoteFlag goes out
    // as UM, while a dragon that was promoted earlier is RY without the flag.
    const EncodeCase cases[] = {
        {"sente pawn 7七 to 7六", {Sq(7, 7), kPawn, Sq(7, 6), kEmpty}, true, "+7776FU\n"},
        {"gote pawn 3三 to 3四", {Sq(3, 3), kG | kPawn, Sq(3, 4), kEmpty}, false, "-3334FU\n"},
        {"capture: sente bishop takes on 2二 and promotes",
         {Sq(8, 8), kBishop | kPromoteFlag, Sq(2, 2), kG | kBishop},
         true,
         "+8822UM\n"},
        {"silver promoting on 3三 goes as NG",
         {Sq(4, 4), kSilver | kPromoteFlag, Sq(3, 3), kEmpty},
         true,
         "+4433NG\n"},
        {"gote silver promoting",
         {Sq(6, 6), kG | kSilver | kPromoteFlag, Sq(5, 7), kPawn},
         false,
         "-6657NG\n"},
        {"sente pawn drop", {kSenteDropBase + kPawn, kPawn, Sq(5, 5), kEmpty}, true, "+0055FU\n"},
        {"gote bishop drop (bare kind)",
         {kGoteDropBase + kBishop, kBishop, Sq(5, 5), kEmpty},
         false,
         "-0055KA\n"},
        {"gote dragon moves on", {Sq(1, 9), kG | kDragon, Sq(1, 1), kLance}, false, "-1911RY\n"},
        {"sente king", {Sq(5, 9), kKing, Sq(4, 8), kEmpty}, true, "+5948OU\n"},
        {"sente tokin", {Sq(9, 3), kTokin, Sq(9, 2), kEmpty}, true, "+9392TO\n"},
        {"lance promoting", {Sq(1, 2), kLance | kPromoteFlag, Sq(1, 1), kEmpty}, true, "+1211NY\n"},
        {"knight promoting",
         {Sq(2, 3), kG | kKnight | kPromoteFlag, Sq(1, 7), kEmpty},
         false,
         "-2317NK\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(EncodeMoveLine(c.move, c.senteMoved)), c.line) << c.what;
}

TEST(EncodeMoveLine, AKindWithoutLettersGoesAsNG) {
    // Kinds 8 and 11 name no piece (the empty and off-board marks).
    EXPECT_EQ(Text(EncodeMoveLine({Sq(5, 5), kEmpty, Sq(5, 4), kEmpty}, true)), "+5554NG\n");
    EXPECT_EQ(Text(EncodeMoveLine({Sq(5, 5), kOffBoard | kG, Sq(5, 4), kEmpty}, false)),
              "-5554NG\n");
}

struct DecodeCase {
    const char* what;
    GamePos pos;
    SideWord side;
    const char* line;
    // What DecodeMoveLine returns: 1 when the line gives a move in this position, 0 when it does
    // not.
    int result;
    Move move;  // when result is 1
};

TEST(DecodeMoveLine, LinesAgainstPositions) {
    const GamePos pawn = PosWith({{Sq(7, 7), kPawn}});
    // A bishop cannot travel straight up file 2, yet "+2822UM" is expected to decode. The decoder
    // therefore does not test whether a piece can reach its destination; a caller must not take a
    // result of 1 as proof of a legal move.
    const GamePos bishop28 = PosWith({{Sq(2, 8), kBishop}, {Sq(2, 2), kG | kPawn}});
    const GamePos gotePawn = PosWith({{Sq(3, 3), kG | kPawn}});
    // The two hand positions differ only in who owns the bishop, so the refused gote drop shows
    // that the mover's own hand is what counts.
    const GamePos goteBishopInHand = PosWith({}, HandsWith(kBishop, true, 1));
    const GamePos senteBishopInHand = PosWith({}, HandsWith(kBishop, false, 1));
    const GamePos dragon = PosWith({{Sq(1, 9), kG | kDragon}, {Sq(1, 1), kLance}});
    // Serves two lines with the same squares: NG sets kPromoteFlag and GI leaves it off, so the
    // letters alone decide an optional promotion.
    const GamePos silver = PosWith({{Sq(4, 4), kSilver}, {Sq(3, 3), kG | kGold}});
    const GamePos knight = PosWith({{Sq(2, 3), kKnight}});
    const GamePos goteKnight = PosWith({{Sq(2, 7), kG | kKnight}});

    const DecodeCase cases[] = {
        {"sente pawn 7七-7六",
         pawn,
         kSenteToMove,
         "+7776FU\n",
         1,
         {Sq(7, 7), kPawn, Sq(7, 6), kEmpty}},
        {"the same line with CR",
         pawn,
         kSenteToMove,
         "+7776FU\r",
         1,
         {Sq(7, 7), kPawn, Sq(7, 6), kEmpty}},
        {"gote to move: a sente sign", pawn, kGoteToMove, "+7776FU\n", 0, {}},
        {"gote pawn",
         gotePawn,
         kGoteToMove,
         "-3334FU\n",
         1,
         {Sq(3, 3), kG | kPawn, Sq(3, 4), kEmpty}},
        {"sente to move: a gote sign", gotePawn, kSenteToMove, "-3334FU\n", 0, {}},
        {"gote bishop drop",
         goteBishopInHand,
         kGoteToMove,
         "-0055KA\r",
         1,
         {kGoteDropBase + kBishop, kBishop, Sq(5, 5), kEmpty}},
        {"gote drop with the bishop only in sente's hand",
         senteBishopInHand,
         kGoteToMove,
         "-0055KA\n",
         0,
         {}},
        {"sente drop",
         senteBishopInHand,
         kSenteToMove,
         "+0055KA\n",
         1,
         {kSenteDropBase + kBishop, kBishop, Sq(5, 5), kEmpty}},
        {"bishop 2八 to 2二 promotes, capturing",
         bishop28,
         kSenteToMove,
         "+2822UM\n",
         1,
         {Sq(2, 8), kBishop | kPromoteFlag, Sq(2, 2), kG | kPawn}},
        {"a promoted piece moving on",
         dragon,
         kGoteToMove,
         "-1911RY\n",
         1,
         {Sq(1, 9), kG | kDragon, Sq(1, 1), kLance}},
        {"silver promoting into 3三",
         silver,
         kSenteToMove,
         "+4433NG\n",
         1,
         {Sq(4, 4), kSilver | kPromoteFlag, Sq(3, 3), kG | kGold}},
        {"silver not promoting where it may",
         silver,
         kSenteToMove,
         "+4433GI\n",
         1,
         {Sq(4, 4), kSilver, Sq(3, 3), kG | kGold}},
        {"knight to rank 1 promoting",
         knight,
         kSenteToMove,
         "+2311NK\n",
         1,
         {Sq(2, 3), kKnight | kPromoteFlag, Sq(1, 1), kEmpty}},
        {"gote knight to rank 9 promoting",
         goteKnight,
         kGoteToMove,
         "-2719NK\n",
         1,
         {Sq(2, 7), kG | kKnight | kPromoteFlag, Sq(1, 9), kEmpty}},
    };
    for (const auto& c : cases) {
        // A filler other than zero, so that a field the decoder leaves unwritten does not match an
        // expected zero by chance.
        Move m{0xAA, 0xAA, 0xAA, 0xAA};
        const int r = DecodeMoveLine(reinterpret_cast<const uint8_t*>(c.line), c.pos, c.side, &m);
        EXPECT_EQ(r, c.result) << c.what;
        // Refused cases carry an empty move that expects nothing, and a wrong result has already
        // been reported above.
        if (r == 1 && c.result == 1) {
            EXPECT_EQ(m, c.move) << c.what;
        }
    }
}

TEST(DecodeMoveLine, EveryFailure) {
    // The pieces are placed so that a case fails for its own reason. With a pawn in hand, for
    // example, "+0055TO" is refused because a tokin cannot be dropped, not because the hand is
    // empty.
    const GamePos pos = PosWith({{Sq(7, 7), kPawn},
                                 {Sq(2, 8), kRook},
                                 {Sq(5, 9), kKing},
                                 {Sq(3, 9), kGold},
                                 {Sq(9, 3), kKnight},
                                 {Sq(1, 4), kLance},
                                 {Sq(4, 5), kSilver},
                                 {Sq(5, 1), kG | kKing}},
                                HandsWith(kPawn, false, 1));
    struct Failure {
        const char* what;
        const char* line;
    };
    // Two cases guard the comparison of whole piece values. In "+6766OU" the origin holds 8 and
    // the letters mean 0; a decoder that took the extra bit for a promotion difference alone would
    // accept an empty square as a king.
    const Failure cases[] = {
        {"sign of the other side", "-7776FU\n"},
        {"no sign", "*7776FU\n"},
        {"letters that name nothing", "+7776XX\n"},
        {"letters in small case", "+7776fu\n"},
        {"the other piece's letters", "+7776KY\n"},
        {"an empty origin", "+6766FU\n"},
        {"an empty origin named as the king (8 and 0 differ only in bit 8)", "+6766OU\n"},
        {"an off-board origin named as gold (11 and 3 differ only in bit 8)", "+0737KI\n"},
        {"a gote piece named by sente", "+5152OU\n"},
        {"a drop of a kind not in hand", "+0055KA\n"},
        {"a drop of a promoted piece", "+0055TO\n"},
        {"a drop of a king", "+0055OU\n"},
        {"a promotion outside the zone", "+7776TO\n"},
        {"a rook promoting on its way within rank 5 to 6", "+2826RY\n"},
        {"a knight to rank 1 without promoting", "+9381KE\n"},
        {"a lance to rank 1 without promoting", "+1411KY\n"},
        {"a silver promoting outside the zone", "+4546NG\n"},
    };
    for (const auto& c : cases) {
        Move m{};
        EXPECT_EQ(DecodeMoveLine(reinterpret_cast<const uint8_t*>(c.line), pos, kSenteToMove, &m),
                  0)
            << c.what;
    }
}

TEST(DecodeMoveLine, APromotedPieceNamedUnpromotedIsNoMove) {
    // The origin holds a dragon; "HI" names a rook that would "promote" into it.
    const GamePos pos = PosWith({{Sq(2, 8), kDragon}});
    Move m{};
    EXPECT_EQ(DecodeMoveLine(reinterpret_cast<const uint8_t*>("+2827HI\n"), pos, kSenteToMove, &m),
              0);
    // The control for the refusal above: the same squares decode once the letters match the
    // dragon, and the move carries no kPromoteFlag because nothing promotes.
    EXPECT_EQ(DecodeMoveLine(reinterpret_cast<const uint8_t*>("+2827RY\n"), pos, kSenteToMove, &m),
              1);
    EXPECT_EQ(m, (Move{Sq(2, 8), kDragon, Sq(2, 7), kEmpty}));
}

// Every move that the rules let either side make in a busy position (each promotion choice
// that the promotion rule offers, every drop of what is in hand) goes out as a line that decodes
// to that very move.
TEST(MoveLines, EveryLegalMoveComesBackAsItWent) {
    // The literals join into one string, so the space that opens each later row keeps its first
    // cell apart from the last cell of the row before.
    const char* diagram =
        "l n . g k . . n l"
        " . r . . . . s b ."
        " p . p s p g . p p"
        " . p . p S p p . B"
        " . . . . . . . P ."
        " . . P P n . . . ."
        " P P S G . P P . P"
        " . . . . . S G R ."
        " L N . . K . . N L";
    for (const SideWord side : {kSenteToMove, kGoteToMove}) {
        const bool gote = side != kSenteToMove;
        GamePos pos = rulestest::ParseDiagram(diagram);
        // Gives the mover one piece of each kind that can be dropped, which the drop loop below
        // relies on.
        for (int k = kRook; k <= kPawn; ++k) pos.hands[HandIndex(k, gote)] = 1;
        // ListPieceDestinations receives no position, so the global must hold the same one as pos
        // before the loop starts.
        CurrentPos = pos;
        int checked = 0, promotions = 0;
        for (int from = kFirstSquare; from <= kLastSquare; ++from) {
            const Piece p = pos.board[from];
            // The range of squares also covers entries that are not on the board, hence the
            // IsBoardSquare test.
            if (!IsBoardSquare(from) || p == kEmpty || IsGotePiece(p) != gote) continue;
            uint8_t dest[kDestinationListBytes];
            ListPieceDestinations(from, p, dest);
            // A zero ends the list, so zero can never stand for a destination.
            for (int i = 0; dest[i]; ++i) {
                const int to = dest[i];
                const int rule =
                    gote ? GotePromotionRule(from, to, p) : SentePromotionRule(from, to, p);
                for (const bool promote : {false, true}) {
                    // A rule of 0 forbids promotion and -1 forces it. With another value both
                    // turns run, so one destination yields two moves.
                    if ((promote && rule == 0) || (!promote && rule == -1)) continue;
                    const Move m{uint8_t(from), uint8_t(promote ? (p | kPromoteFlag) : p),
                                 uint8_t(to), pos.board[to]};
                    const MoveLine line = EncodeMoveLine(m, !gote);
                    Move back{};
                    // Stops the whole test on a refusal, since back would then hold nothing worth
                    // comparing.
                    ASSERT_EQ(DecodeMoveLine(line.data(), pos, side, &back), 1) << Text(line);
                    EXPECT_EQ(back, m) << Text(line);
                    ++checked;
                    promotions += promote;
                }
            }
        }
        // The centre square is empty in the diagram, so the captured piece is kEmpty for each
        // drop.
        for (int k = kRook; k <= kPawn; ++k) {
            const Move m{uint8_t((gote ? kGoteDropBase : kSenteDropBase) + k), uint8_t(k), Sq(5, 5),
                         kEmpty};
            const MoveLine line = EncodeMoveLine(m, !gote);
            Move back{};
            ASSERT_EQ(DecodeMoveLine(line.data(), pos, side, &back), 1) << Text(line);
            EXPECT_EQ(back, m) << Text(line);
        }
        // The position offers each side plain moves, captures and promotions.
        EXPECT_GT(checked, 30);
        // These minimums keep the test from passing on empty destination lists. Drops are not
        // counted in either number.
        EXPECT_GT(promotions, 1);
    }
}

}  // namespace
