// Player kinds taken from outside: only the five stored numbers name one.
#include "app/core/player_types.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(PlayerTypes, OnlyTheFiveStoredNumbersNameAPlayer) {
    const struct {
        int32_t stored;
        std::optional<PlayerType> want;
    } cases[] = {
        {0, PLAYER_HUMAN},         {1, PLAYER_CPU1},    {2, PLAYER_CPU2},
        {3, PLAYER_CPU3},          {4, PLAYER_LINK},    {5, std::nullopt},
        {-1, std::nullopt},        {256, std::nullopt}, {INT32_MIN, std::nullopt},
        {INT32_MAX, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PlayerTypeFromInt(c.stored), c.want) << c.stored;
}

}  // namespace
