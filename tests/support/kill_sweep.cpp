/*
 * Shows a test what a save leaves on disc when its process dies part-way. The save runs in a
 * forked child, so the parent outlives the SIGKILL and can read the files. The moment comes from a
 * count of writer probe calls or from a clock. A child is reaped before the check runs, so it is
 * no longer writing while the parent looks.
 */
#include "tests/support/kill_sweep.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/atomic_file.h"

namespace killsweep {
namespace {

int g_killAt = 0;
int g_steps = 0;

void CountStep() {
    if (++g_steps == g_killAt) raise(SIGKILL);
}

// The child's end: no exit handlers, no sanitizer reports about the parent's state.
[[noreturn]] void ChildRuns(const std::function<void()>& save) {
    save();
    // A plain exit would also run handlers inherited from the parent, such as the one
    // UsePrivateFolders registers, which deletes the temporary folder the parent still needs.
    _exit(0);
}

}  // namespace

int KillAtEveryStep(const std::function<void()>& save, const std::function<void(int)>& check) {
    for (int step = 1; step < 10000; ++step) {
        pid_t pid = fork();
        if (pid == 0) {
            g_killAt = step;
            g_steps = 0;
            // Installed after the fork, so saves in the parent are neither counted nor killed.
            plat::SetAtomicWriteProbe(CountStep);
            ChildRuns(save);
        }
        EXPECT_GT(pid, 0);
        if (pid < 0) return step - 1;
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0);
            check(0);
            // A save of three steps loses children 1 to 3 and the fourth finishes, so the result
            // is 3.
            return step - 1;
        }
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "step " << step;
        check(step);
        // A fatal assertion inside check leaves only check itself, so the loop has to look for it.
        if (testing::Test::HasFatalFailure()) return step;
    }
    ADD_FAILURE() << "the save never completed";
    return 0;
}

void KillAfterDelays(const std::function<void()>& save, const std::vector<int>& delaysUs,
                     const std::function<void()>& check) {
    for (int delay : delaysUs) {
        pid_t pid = fork();
        if (pid == 0) ChildRuns(save);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay));
        // A child that has already finished stays a zombie until waitpid, so its pid cannot have
        // passed to another process.
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        check();
        if (testing::Test::HasFatalFailure()) return;
    }
}

void KillAcrossASave(const std::function<void()>& save, const std::function<void()>& restore,
                     const std::function<void()>& check) {
    const auto start = std::chrono::steady_clock::now();
    save();
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    restore();
    std::vector<int> delays;
    // With us = 3000 the delays run 0, 100, 200 and so on to 3900.
    for (int i = 0; i < 40; ++i) delays.push_back(int(us * i / 30));
    KillAfterDelays(save, delays, check);
}

std::vector<std::string> OtherEntries(const std::string& folder, const std::string& keep) {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename() != keep) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace killsweep
