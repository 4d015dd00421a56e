#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "install/common/posix_fs.h"
#include "install/common/text_paths.h"
#include "platform/atomic_file.h"
#include "tests/support/kill_sweep.h"
#include "tests/support/test_env.h"

namespace {

std::string Read(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(plat::ReadWholeFile(path, &bytes)) << path;
    return bytes;
}

// Contents of `size` bytes that differ from run to run of `seed`.
std::string Contents(size_t size, char seed) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = char(seed + i * 7 % 251);
    return s;
}

struct InstallSave {
    const char* what;
    const char* name;
    size_t size;
    // Writes `bytes` as the install programs write the file at `path`; `source` is a file that
    // holds them, made before.
    std::function<void(PosixFileSystem& fs, const std::string& source, const std::string& path,
                       const std::string& bytes)>
        save;
};

// An installed file replaced by the disc's newer copy (dated as on the disc), and the uninstall
// log that the install leaves: each killed at every step of its write and at moments in
// between. The file is the whole old or the whole new one, and the next write of it replaces it
// whole and removes what the killed one left, so no stray file keeps the uninstall from removing
// the folder.
TEST(InstallSaveKill, AKilledWriteLeavesAWholeFileAndTheNextWriteClearsUp) {
    const InstallSave saves[] = {
        {"an installed file copied from the disc", "SHOGI.EXE", 200000,
         [](PosixFileSystem& fs, const std::string& source, const std::string& path,
            const std::string&) { CopyFileKeepDate(fs, source, path, true); }},
        {"the uninstall log", "BRSRASGI.INU", 3000,
         [](PosixFileSystem& fs, const std::string&, const std::string& path,
            const std::string& bytes) {
             std::string error;
             ASSERT_TRUE(fs.ReplaceFile(path, bytes, &error)) << error;
         }},
    };
    for (const InstallSave& s : saves) {
        SCOPED_TRACE(s.what);
        const std::string root = testenv::MakeTempDir("kill-install");
        const std::string dir = root + "/inst";
        ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
        const std::string path = dir + "/" + s.name;
        PosixFileSystem fs;
        const std::string old = Contents(s.size, 'a');
        const std::string changed = Contents(s.size + 100, 'b');
        // The disc's files, made before any save is killed.
        const std::string oldSource = root + "/old", newSource = root + "/new";
        ASSERT_TRUE(plat::WriteFileAtomically(oldSource, old));
        ASSERT_TRUE(plat::WriteFileAtomically(newSource, changed));
        auto write = [&](const std::string& bytes) {
            s.save(fs, bytes == old ? oldSource : newSource, path, bytes);
        };
        write(old);

        int leftovers = 0;
        auto check = [&](int step) {
            const std::string now = Read(path);
            EXPECT_TRUE(now == old || now == changed) << "step " << step;
            if (step == 0) {
                EXPECT_EQ(now, changed);
            }
            leftovers += !killsweep::OtherEntries(dir, s.name).empty();
            write(old);
            EXPECT_EQ(Read(path), old);
            EXPECT_TRUE(killsweep::OtherEntries(dir, s.name).empty()) << "step " << step;
        };
        auto save = [&] { write(changed); };
        EXPECT_GE(killsweep::KillAtEveryStep(save, check), 4);
        EXPECT_GT(leftovers, 0);
        killsweep::KillAcrossASave(
            save, [&] { write(old); }, [&] { check(-1); });
    }
}

}  // namespace
