/*
 * Kills a run of settings writes at each step and at moments in between, and checks that the file
 * left behind is whole. States works out in memory the texts the file may hold, the save lambda
 * makes the same writes on the real file, and the check lambda looks the file up in that list. The
 * check ends by writing the old text back, so that the next kill starts from the first state
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/atomic_file.h"
#include "platform/profile.h"
#include "platform/text_sjis.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/test_env.h"

namespace {

struct Write {
    const char* section;
    std::string key;
    int value;
};

struct SaveCase {
    const char* name;
    std::vector<Write> writes;
};

// Each write is a save of its own: a run killed part-way leaves the file of one of the states
// between them, never a mixture.
std::vector<std::string> States(const std::string& old, const std::vector<Write>& writes) {
    // The old text comes first, for a kill before any write took effect. Each later entry holds
    // all writes so far, so six writes give seven states.
    std::vector<std::string> states{old};
    plat::IniFile ini;
    ini.Parse(old);
    for (const Write& w : writes) {
        ini.Set(w.section, w.key, std::to_string(w.value));
        states.push_back(ini.Text());
    }
    return states;
}

class SettingsKill : public testing::TestWithParam<SaveCase> {};

TEST_P(SettingsKill, AKilledSaveLeavesAWholeFileAndTheNextSaveClearsUp) {
    const std::string dir = testenv::MakeTempDir("kill-settings");
    const std::string path = dir + "/shogi.INI";
    // The profile calls below take no path, so this has to come before them.
    plat::SetProfilePath(path);
    const std::string old =
        "[Settings]\r\nWindowPos=0,1,-1,-1,-1,-1,10,20,610,470\r\n\r\n"
        "[OPTION]\r\nHandSpeed=8\r\nSound=1\r\n";
    ASSERT_TRUE(plat::WriteFileAtomically(path, old));
    const std::vector<std::string> states = States(old, GetParam().writes);
    auto save = [&] {
        for (const Write& w : GetParam().writes) plat::WriteProfileInt(w.section, w.key, w.value);
    };

    int leftovers = 0;
    auto check = [&](int step) {
        std::string now;
        ASSERT_TRUE(plat::ReadWholeFile(path, &now)) << "step " << step;
        EXPECT_NE(std::find(states.begin(), states.end(), now), states.end())
            << "step " << step << " left:\n"
            << now;
        // Step 0 stands for a run that finished, so only the last state will do. The kills at any
        // instant pass -1 and accept each of the states.
        if (step == 0) {
            EXPECT_EQ(now, states.back());
        }
        // A leftover temporary is never read as the settings.
        plat::IniFile ini;
        ini.Parse(now);
        EXPECT_EQ(plat::GetProfileString("OPTION", "HandSpeed", "-"),
                  ini.GetString("OPTION", "HandSpeed", "-"));
        // Counted before the write below clears the directory. A total of zero would mean that no
        // kill fell while a temporary existed, and the clearing up would be untested.
        leftovers += !killsweep::OtherEntries(dir, "shogi.INI").empty();
        // The next save removes the leftover and writes its own file whole.
        ASSERT_TRUE(plat::WriteFileAtomically(path, old));
        EXPECT_TRUE(killsweep::OtherEntries(dir, "shogi.INI").empty()) << "step " << step;
    };
    const int steps = killsweep::KillAtEveryStep(save, check);
    // At least four steps are expected for each write: 4 for OneKey, 24 for TheOptionsAtExit.
    EXPECT_GE(steps, 4 * int(GetParam().writes.size()));
    EXPECT_GT(leftovers, 0);

    // Kills at any instant, not only between the writer's steps.
    killsweep::KillAcrossASave(
        save, [&] { ASSERT_TRUE(plat::WriteFileAtomically(path, old)); }, [&] { check(-1); });
}

INSTANTIATE_TEST_SUITE_P(Saves, SettingsKill,
                         testing::Values(SaveCase{"OneKey", {{"OPTION", "HandSpeed", 5}}},
                                         SaveCase{"TheOptionsAtExit",
                                                  {{"OPTION", "HandSpeed", 3},
                                                   {"OPTION", "Sound", 0},
                                                   {"OPTION", "HyoukaLevelsen", 2},
                                                   {"OPTION", "HyoukaLevelgot", 2},
                                                   {"OPTION", plat::Sjis("秒読み先手"), 1},
                                                   {"OPTION", plat::Sjis("秒読み後手"), 0}}}),
                         [](const testing::TestParamInfo<SaveCase>& p) {
                             // GoogleTest makes this part of the test's name, so it must be unique
                             // and hold only letters, digits and underscores.
                             return std::string(p.param.name);
                         });

}  // namespace
