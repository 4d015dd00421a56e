// Saves killed part-way: a save runs in a child process that SIGKILL stops at one step of the
// atomic file writer, or after a delay, and the parent looks at what lies on disc.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace killsweep {

// Runs `save` in a child killed at its 1st, 2nd, ... write step until a child completes its
// save; after each run calls `check` in the parent with the step (0 for the completed run).
// Returns the number of steps at which a child was killed.
int KillAtEveryStep(const std::function<void()>& save, const std::function<void(int)>& check);

// Runs `save` in a child killed `delays[i]` microseconds after its start (a child that is done
// by then exits); calls `check` after each.
void KillAfterDelays(const std::function<void()>& save, const std::vector<int>& delaysUs,
                     const std::function<void()>& check);

// KillAfterDelays over the length of one save: times a run of `save` in this process, calls
// `restore` to put the old file back, then kills children at 40 moments from the start to a
// third past the end of that length.
void KillAcrossASave(const std::function<void()>& save, const std::function<void()>& restore,
                     const std::function<void()>& check);

// The entries of a folder other than `keep`, by name.
std::vector<std::string> OtherEntries(const std::string& folder, const std::string& keep);

}  // namespace killsweep
