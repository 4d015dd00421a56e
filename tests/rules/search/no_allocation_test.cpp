// The search allocates nothing: every allocation of this program is counted while a search runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "tests/rules/search/search_fixture.h"

namespace {
bool Counting = false;
long Allocations = 0;
}  // namespace

// GCC takes the replacement's own free() for a mismatch with the new-expression it inlines.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    if (Counting) ++Allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace rulestest;
using namespace searchtest;

namespace {

TEST_F(SearchTest, AllocatesNothingWhileItSearches) {
    CurrentPos = EvenStartPos();
    SideToMove = kSenteToMove;
    host.step = 501;  // pumps too
    for (int ply = 0; ply < 4; ++ply) {
        CpuMoveResult out{};
        Allocations = 0;
        Counting = true;
        const int result = ThinkComputerMove(&out);
        Counting = false;
        ASSERT_EQ(kThinkMoveFound, result);
        EXPECT_EQ(0, Allocations) << "ply " << ply;
        EXPECT_GT(SearchLeafCount, 0u);
        ApplyMove(&out.move);
        SideToMove = SideWord(~SideToMove);
    }
}

}  // namespace
