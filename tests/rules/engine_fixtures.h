// Positions for the engine's tests. Diagrams are those of fixtures.h; on the engine's board the
// upper-case (sente) pieces are the opponent's and the lower-case (gote) pieces the engine's.
#pragma once
#include <string_view>
#include <utility>
#include <vector>

#include "rules/engine_board.h"
#include "rules/search_state.h"
#include "tests/rules/fixtures.h"

namespace enginetest {

// {kind, count} pairs for a hand.
using HandCounts = std::vector<std::pair<int, int>>;

// Puts a diagram on the engine's board with the given hands and empties the scratch stack.
inline void SetEngine(std::string_view diagram, const HandCounts& own = {},
                      const HandCounts& opponent = {}) {
    CopyPositionToEngine(rulestest::ParseDiagram(diagram));
    for (auto [kind, count] : own) EngineHands[kEngineHandOwn + kind] = uint8_t(count);
    for (auto [kind, count] : opponent) EngineHands[kind] = uint8_t(count);
    ResetListStack();
    LeafScore = 0;
}

// What the leaf evaluation does before the follow-up analysis: the two plies that led here, the
// leaf's tables, the mate flag when an opponent piece attacks the engine's king, and LeafMove as
// the current move.
inline void PrepareLeaf(const Move& root, const Move& reply) {
    RootMove = root;
    ReplyMove = reply;
    BuildAttackTables(Attack3, DestList3);
    const uint8_t king = FindKing(kGoteKing);
    MatedFlag = (king != kNoKing && AttackOf(Attack3, king).sente > 0) ? kMated : 0;
    CurMovePtr = LeafMove;
}

}  // namespace enginetest
