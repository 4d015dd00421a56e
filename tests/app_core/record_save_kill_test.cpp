#include <gtest/gtest.h>

#include "app/core/record_file.h"
#include "platform/atomic_file.h"
#include "tests/app_core/record_screen_fixture.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/test_env.h"

namespace {

using namespace recordtest;

class RecordSaveKill : public RecordBlockTest {};

// A record's save killed at every step of its write and at moments in between: the file is the
// whole old or the whole new record, opening it reads that record and never a leftover
// temporary, and the next save removes the leftover.
TEST_F(RecordSaveKill, AKilledSaveLeavesAWholeRecordAndTheNextSaveClearsUp) {
    const std::string dir = testenv::MakeTempDir("kill-record");
    const std::string path = dir + "/game.kif";
    // As the document saves: the record as it stands, through the atomic writer.
    auto save = [&] {
        plat::WriteFileAtomically(path,
                                  EncodeRecordFile(CollectRecordFile(PLAYER_HUMAN, PLAYER_CPU1)));
    };
    for (int i = 0; i < 4; ++i) {
        ApplyMove(&kGame[i].move);
        AppendRecordMove(&kGame[i].move, screen);
    }
    save();
    std::string old;
    ASSERT_TRUE(plat::ReadWholeFile(path, &old));
    for (int i = 4; i < kGameLength; ++i) {
        ApplyMove(&kGame[i].move);
        AppendRecordMove(&kGame[i].move, screen);
    }
    const std::string changed = EncodeRecordFile(CollectRecordFile(PLAYER_HUMAN, PLAYER_CPU1));
    ASSERT_NE(changed, old);

    int leftovers = 0;
    auto check = [&](int step) {
        std::string now;
        ASSERT_TRUE(plat::ReadFileHead(path, kRecordFileReadLimit, &now)) << "step " << step;
        EXPECT_TRUE(now == old || now == changed) << "step " << step;
        if (step == 0) {
            EXPECT_EQ(now, changed);
        }
        RecordFileContents contents;
        EXPECT_EQ(DecodeRecordFile(now, &contents), RecordFileFault::None) << "step " << step;
        leftovers += !killsweep::OtherEntries(dir, "game.kif").empty();
        // The next save writes its whole file and leaves nothing else behind.
        ASSERT_TRUE(plat::WriteFileAtomically(path, old));
        EXPECT_TRUE(killsweep::OtherEntries(dir, "game.kif").empty()) << "step " << step;
    };
    EXPECT_GE(killsweep::KillAtEveryStep(save, check), 4);
    EXPECT_GT(leftovers, 0);
    killsweep::KillAcrossASave(
        save, [&] { ASSERT_TRUE(plat::WriteFileAtomically(path, old)); }, [&] { check(-1); });
}

}  // namespace
