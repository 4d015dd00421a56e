#include "rules/position.h"

#include <gtest/gtest.h>

#include <cstring>

#include "tests/rules/fixtures.h"

using namespace rulestest;

namespace {

// Hands with one count set.
Hands HandWith(int index, int count) {
    Hands h{};
    h[index] = uint8_t(count);
    return h;
}

struct ApplyCase {
    const char* name;
    GamePos before;
    Move move;
    GamePos after;
};

void PrintTo(const ApplyCase& c, std::ostream* os) { *os << c.name; }

class ApplyUndo : public testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyUndo, MakesTheMoveAndUndoRestoresAll148Bytes) {
    const ApplyCase& c = GetParam();
    CurrentPos = c.before;
    ApplyMove(&c.move);
    EXPECT_EQ(0, std::memcmp(&CurrentPos, &c.after, sizeof(GamePos))) << "after apply";
    UndoMove(&c.move);
    EXPECT_EQ(0, std::memcmp(&CurrentPos, &c.before, sizeof(GamePos))) << "after undo";
}

constexpr int kSilverPromoting = kPromoteFlag | kSilver;  // 0x84

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyUndo,
    testing::Values(
        ApplyCase{"SenteSilverPromotes", PosWith({{Sq(4, 3), kSilver}}),
                  Move{Sq(4, 3), kSilverPromoting, Sq(5, 4), kNoCapture},
                  PosWith({{Sq(5, 4), 0x0C}})},
        ApplyCase{"CaptureOfGoteDragonGivesSenteARook",
                  PosWith({{Sq(5, 5), kPawn}, {Sq(5, 4), 0x19}}),
                  Move{Sq(5, 5), kPawn, Sq(5, 4), 0x19},
                  PosWith({{Sq(5, 4), kPawn}}, HandWith(2, 1))},
        ApplyCase{"GoteDropOfBareKindGetsTheSideBit",
                  PosWith({{Sq(1, 9), kLance}}, HandWith(15, 3)),
                  Move{0xF7, kPawn, Sq(5, 5), kNoCapture},
                  PosWith({{Sq(1, 9), kLance}, {Sq(5, 5), 0x17}}, HandWith(15, 2))},
        ApplyCase{"SenteDrop", PosWith({}, HandWith(10, 1)),
                  Move{0xE5, kKnight, Sq(2, 5), kNoCapture}, PosWith({{Sq(2, 5), kKnight}})},
        ApplyCase{"GoteCapturesSenteTokin", PosWith({{Sq(3, 3), 0x13}, {Sq(3, 4), kTokin}}),
                  Move{Sq(3, 3), 0x13, Sq(3, 4), kTokin},
                  PosWith({{Sq(3, 4), 0x13}}, HandWith(15, 1))},
        ApplyCase{"GoteBishopPromotesWithCapture",
                  PosWith({{Sq(8, 2), 0x12}, {Sq(2, 8), kRook}}, HandWith(3, 1)),
                  Move{Sq(8, 2), kPromoteFlag | 0x12, Sq(2, 8), kRook},
                  PosWith({{Sq(2, 8), 0x1A}}, [] {
                      Hands h{};
                      h[3] = 2;
                      return h;
                  }())},
        ApplyCase{"CapturingAKingFillsPairZero", PosWith({{Sq(5, 2), kGold}, {Sq(5, 1), 0x10}}),
                  Move{Sq(5, 2), kGold, Sq(5, 1), 0x10},
                  PosWith({{Sq(5, 1), kGold}}, HandWith(0, 1))}),
    [](const testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

}  // namespace
