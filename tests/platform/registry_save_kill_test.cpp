#include <gtest/gtest.h>

#include "platform/atomic_file.h"
#include "platform/registry.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/test_env.h"

namespace {

using plat::RegRoot;

// A change of the registry file killed at every step of its write and at moments in between: the
// file is the whole old or the whole new registry, it always reads, a leftover temporary is never
// read in its place, and the next change removes the leftover. The lock file stays, as it does
// after every change.
TEST(RegistryFileKill, AKilledChangeLeavesAWholeRegistryAndTheNextChangeClearsUp) {
    const std::string dir = testenv::MakeTempDir("kill-registry");
    const std::string path = dir + "/REGISTRY.REG";
    plat::FileRegistryStore store(path);
    auto set = [&](const char* product, int count) {
        plat::Registry reg(store);
        reg.SetRoot(RegRoot::CurrentUser);
        reg.OpenKey("\\Software\\Vostrane\\VOSTRANE_UNINST", true);
        reg.WriteInteger("Count", count);
        reg.SetRoot(RegRoot::LocalMachine);
        reg.OpenKey(
            std::string("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\") + product,
            true);
        reg.WriteString("UninstallString", "/win/VOSCLEAN /inst/BRSRASGI.INU");
    };
    set("Brisora", 0);
    std::string old;
    ASSERT_TRUE(plat::ReadWholeFile(path, &old));
    auto save = [&] {
        plat::Registry reg(store);
        reg.SetRoot(RegRoot::CurrentUser);
        reg.OpenKey("\\Software\\Vostrane\\VOSTRANE_UNINST", false);
        reg.WriteInteger("Count", 1);
    };
    plat::RegistryTree expected;
    std::string error;
    ASSERT_TRUE(expected.Parse(old, &error)) << error;
    expected.SetValue(RegRoot::CurrentUser, "Software\\Vostrane\\VOSTRANE_UNINST", "Count",
                      plat::RegValue::Dword(1));
    const std::string changed = expected.Text();

    auto others = [&] {
        auto list = killsweep::OtherEntries(dir, "REGISTRY.REG");
        std::erase(list, "REGISTRY.REG.lock");
        return list;
    };
    int leftovers = 0;
    auto check = [&](int step) {
        std::string now;
        ASSERT_TRUE(plat::ReadWholeFile(path, &now)) << "step " << step;
        EXPECT_TRUE(now == old || now == changed) << "step " << step << ":\n" << now;
        if (step == 0) {
            EXPECT_EQ(now, changed);
        }
        bool read = false;
        EXPECT_TRUE(
            store.Read([&](const plat::RegistryTree& t) { read = t.Text() == now; }, &error))
            << error;
        EXPECT_TRUE(read) << "step " << step;
        leftovers += !others().empty();
        // The next change writes its whole file and leaves no temporary behind.
        set("Brisora", 0);
        ASSERT_TRUE(plat::ReadWholeFile(path, &now));
        EXPECT_EQ(now, old);
        EXPECT_TRUE(others().empty()) << "step " << step;
    };
    EXPECT_GE(killsweep::KillAtEveryStep(save, check), 4);
    EXPECT_GT(leftovers, 0);
    killsweep::KillAcrossASave(
        save, [&] { set("Brisora", 0); }, [&] { check(-1); });
}

}  // namespace
