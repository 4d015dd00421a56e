// Stand-ins for the install unit's file system, questions and progress form, for tests and fuzz
// targets: an in-memory tree, answers from a script, and a progress form that records.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "install/common/install_fs.h"
#include "install/common/install_progress.h"
#include "install/common/install_ui.h"

// A tree of folders, files and links under "/", keyed by normal absolute Shift-JIS paths. Links
// are followed only where the interface follows them (TargetKindOf, ModTime, ReadFile and the
// copy's source); a path through a link names nothing.
class MemoryFileSystem : public InstallFileSystem {
public:
    struct Node {
        FsKind kind = FsKind::Folder;
        std::string bytes;       // a file's contents
        std::string linkTarget;  // a link's target (absolute, or relative to its folder)
        uint32_t mode = 0644;
        FsTime mtime;
    };

    MemoryFileSystem();

    // Makes the folder with its missing parents.
    void AddFolder(const std::string& path);
    // Makes the file (and its folder); its time is `mtime`, or the tree's clock when not given.
    void AddFile(const std::string& path, std::string bytes, std::optional<FsTime> mtime = {},
                 uint32_t mode = 0644);
    void AddLink(const std::string& path, std::string target);

    const Node* Find(const std::string& path) const;
    const std::map<std::string, Node>& Nodes() const { return nodes_; }

    // The sizes DiskSpace reports; a negative total makes it fail.
    long double totalBytes = 1e12L;
    long double freeBytes = 1e11L;

    FsKind KindOf(const std::string& path) override;
    FsKind TargetKindOf(const std::string& path) override;
    bool ModTime(const std::string& path, FsTime* time) override;
    bool MakeFolder(const std::string& path, std::string* error) override;
    bool ReadFile(const std::string& path, std::string* bytes, std::string* error) override;
    bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* error) override;
    bool CopyFile(const std::string& source, const std::string& target, bool keepDate,
                  std::string* error, bool* sourceFailed) override;
    bool RemoveFile(const std::string& path) override;
    bool RemoveFolder(const std::string& path) override;
    bool DiskSpace(const std::string& path, long double* total, long double* free) override;
    bool IsMountPoint(const std::string& path) override;

private:
    Node* Lookup(const std::string& path);
    // The node a path leads to with links followed, and its path.
    Node* Follow(const std::string& path, std::string* resolved = nullptr);
    // A new entry may be made at the path: its folder exists (not through a link).
    bool ParentIsFolder(const std::string& path);
    FsTime Tick();

    std::map<std::string, Node> nodes_;
    int64_t clock_ = 1000000000;
};

// Answers questions from a queue and records every box. A message with OK alone needs no answer;
// a question with none queued gets `fallback` when set, else its escape answer (Cancel or No),
// and is counted as unexpected.
class ScriptedInstallUi : public InstallUi {
public:
    struct Shown {
        std::string text;
        std::string caption;
        UiButtons buttons;
    };

    void Answer(int answer) { answers_.push_back(answer); }
    int Message(std::string_view text, std::string_view caption, UiButtons buttons) override;

    const std::vector<Shown>& Boxes() const { return shown_; }
    std::vector<std::string> Texts() const;
    size_t Pending() const { return answers_.size(); }
    std::optional<int> fallback;
    std::vector<std::string> unexpected;

private:
    std::deque<int> answers_;
    std::vector<Shown> shown_;
};

// Records every call as a line ("caption インストール", "action ...", "max 5", "step", "show",
// "hide", "events"). `onEvents` runs at each ProcessEvents, with its count from 1 (a test sets
// FCancel there, as a click on Cancel would).
class RecordingProgress : public InstallProgress {
public:
    void SetCaption(std::string_view text) override;
    void SetAction(std::string_view text) override;
    void SetMaximum(int maximum) override;
    void SetPosition(int position) override;
    void SetStep(int step) override;
    void StepIt() override;
    void Show() override;
    void Hide() override;
    void ProcessEvents() override;

    std::vector<std::string> calls;
    int maximum = 0;
    int position = 0;
    int step = 0;
    bool visible = false;
    int events = 0;
    std::function<void(int)> onEvents;
};
