// Who plays a side (SentePlayer, GotePlayer in app/game_state.h): a person, the computer at one
// of its three levels, or the link partner.
#pragma once
#include <cstdint>
#include <optional>

// The values are stored: record files hold each side's player as a signed 32-bit number, and
// the player dialog's radio buttons stand in this order.
enum PlayerType : int32_t {
    PLAYER_HUMAN = 0,
    PLAYER_CPU1 = 1,
    PLAYER_CPU2 = 2,
    PLAYER_CPU3 = 3,
    PLAYER_LINK = 4,
};
static_assert(sizeof(PlayerType) == 4);

// A number read from a file or a dialog as a player kind; nothing for a number that names none.
constexpr std::optional<PlayerType> PlayerTypeFromInt(int32_t v) {
    if (v < PLAYER_HUMAN || v > PLAYER_LINK) return std::nullopt;
    return PlayerType(v);
}
