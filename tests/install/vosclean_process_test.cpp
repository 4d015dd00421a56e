// The installed uninstall program as a process of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "tests/install/install_fixture.h"
#include "tests/support/test_env.h"

namespace {

namespace fsys = std::filesystem;

// Runs a program with the Windows folder set and waits for it; the exit status, or -1 when it
// had not ended after a minute (it is then killed).
int RunWithWindowsFolder(const std::string& program, const std::string& winDir,
                         const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
        setenv("WINDIR", winDir.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        std::vector<char*> argv = {const_cast<char*>(program.c_str())};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached if execv fails. _exit ends the child at once, so it does not go on to run the
        // rest of the tests as a second copy; the parent then sees 127 as the exit status.
        _exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child still runs, which leaves room for the
    // deadline check; a blocking wait would hang along with the child.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A death by signal is mapped above 128, so signal 11 gives 139 and cannot be taken for the 0
    // the test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(UninstallProcessTest, WithAMissingLogTheInstalledProgramEndsAtOnceTouchingNothing) {
    const char* build = std::getenv("SHOGI_BUILD_DIR");
    ASSERT_NE(build, nullptr);
    const std::string root = testenv::MakeTempDir("process");
    const std::string win = root + "/windows";
    fsys::create_directories(win);
    fsys::copy_file(std::string(build) + "/disc/SHOGI/VOSCLEAN", win + "/VOSCLEAN");
    fsys::permissions(win + "/VOSCLEAN", fsys::perms::owner_all);
    const auto before = installtest::ListTree(root);
    // The log's path holds a blank and arrives as two arguments, as from an unquoted command line.
    // No such file exists, and the program must still end with 0.
    EXPECT_EQ(RunWithWindowsFolder(win + "/VOSCLEAN", win, {root + "/Program", "Files/none.INU"}),
              0);
    EXPECT_EQ(installtest::Changed(before, installtest::ListTree(root)),
              std::vector<std::string>{});
}

}  // namespace
