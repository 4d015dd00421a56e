/*
 * Keeps a file tree, question boxes and a progress window in memory, so install code can run
 * without touching a disk or a screen. The tree is one ordered map from normalised absolute path
 * to node; Lookup returns the entry itself, while Follow goes on through links to what they lead
 * to. The Add functions lay out a tree and create parent folders as needed, whereas the operations
 * refuse a missing parent and report failure. Questions are answered from a queue and progress
 * calls are logged in order, so both can be checked after a run.
 */
#include "install/common/install_fakes.h"

#include "install/common/install_paths.h"

MemoryFileSystem::MemoryFileSystem() {
    // The root must exist from the start, since ParentIsFolder looks it up for every top-level
    // path.
    nodes_["/"] = Node{};
}

FsTime MemoryFileSystem::Tick() {
    // Counts up before use, so each stamp is later than the one before and no real clock is
    // involved.
    return FsTime{++clock_, 0};
}

MemoryFileSystem::Node* MemoryFileSystem::Lookup(const std::string& path) {
    if (!IsAbsolutePath(path)) return nullptr;
    auto it = nodes_.find(NormalPath(path));
    return it == nodes_.end() ? nullptr : &it->second;
}

const MemoryFileSystem::Node* MemoryFileSystem::Find(const std::string& path) const {
    return const_cast<MemoryFileSystem*>(this)->Lookup(path);
}

// The parent is looked up without following links, so a link to a folder does not count as one.
bool MemoryFileSystem::ParentIsFolder(const std::string& path) {
    if (!IsAbsolutePath(path) || NormalPath(path) == "/") return false;
    Node* parent = Lookup(FolderPart(NormalPath(path)));
    return parent && parent->kind == FsKind::Folder;
}

MemoryFileSystem::Node* MemoryFileSystem::Follow(const std::string& path, std::string* resolved) {
    if (!IsAbsolutePath(path)) return nullptr;
    std::string p = NormalPath(path);
    // Examines at most 16 nodes, so a chain of 15 links still reaches its file, and links that
    // form a loop end in null.
    for (int hops = 0; hops < 16; ++hops) {
        Node* n = Lookup(p);
        if (!n) return nullptr;
        if (n->kind != FsKind::Link) {
            if (resolved) *resolved = p;
            return n;
        }
        // A relative target starts from the folder holding the link: /a/b pointing to c leads to
        // /a/c.
        p = IsAbsolutePath(n->linkTarget) ? NormalPath(n->linkTarget)
                                          : NormalPath(FolderPart(p) + "/" + n->linkTarget);
    }
    return nullptr;
}

void MemoryFileSystem::AddFolder(const std::string& path) {
    std::string p = NormalPath(path);
    std::string cur;
    size_t i = 1;
    // Adds one level per pass: /a/b gives /a, then /a/b. Entries already there stay as they are,
    // whatever their kind.
    while (i <= p.size()) {
        size_t j = p.find('/', i);
        if (j == std::string::npos) j = p.size();
        cur = p.substr(0, j);
        if (!cur.empty() && !nodes_.count(cur)) nodes_[cur] = Node{};
        i = j + 1;
    }
}

void MemoryFileSystem::AddFile(const std::string& path, std::string bytes,
                               std::optional<FsTime> mtime, uint32_t mode) {
    std::string p = NormalPath(path);
    AddFolder(FolderPart(p));
    Node n;
    n.kind = FsKind::File;
    n.bytes = std::move(bytes);
    n.mode = mode;
    n.mtime = mtime ? *mtime : Tick();
    nodes_[p] = std::move(n);
}

void MemoryFileSystem::AddLink(const std::string& path, std::string target) {
    std::string p = NormalPath(path);
    AddFolder(FolderPart(p));
    Node n;
    n.kind = FsKind::Link;
    n.linkTarget = std::move(target);
    nodes_[p] = std::move(n);
}

FsKind MemoryFileSystem::KindOf(const std::string& path) {
    Node* n = Lookup(path);
    return n ? n->kind : FsKind::Missing;
}

// A link whose target is missing gives Missing here but Link from KindOf.
FsKind MemoryFileSystem::TargetKindOf(const std::string& path) {
    Node* n = Follow(path);
    return n ? n->kind : FsKind::Missing;
}

bool MemoryFileSystem::ModTime(const std::string& path, FsTime* time) {
    Node* n = Follow(path);
    if (!n) return false;
    *time = n->mtime;
    return true;
}

bool MemoryFileSystem::MakeFolder(const std::string& path, std::string* error) {
    // An existing entry of any kind, even a dangling link, makes this fail.
    if (!ParentIsFolder(path) || Lookup(path)) {
        *error = "cannot make the folder";
        return false;
    }
    Node n;
    n.mtime = Tick();
    nodes_[NormalPath(path)] = n;
    return true;
}

bool MemoryFileSystem::ReadFile(const std::string& path, std::string* bytes, std::string* error) {
    Node* n = Follow(path);
    if (!n || n->kind != FsKind::File) {
        *error = "no such file";
        return false;
    }
    *bytes = n->bytes;
    return true;
}

bool MemoryFileSystem::ReplaceFile(const std::string& path, std::string_view bytes,
                                   std::string* error) {
    // The old entry is not followed, so writing to a link replaces the link and leaves its target
    // alone.
    Node* old = Lookup(path);
    if (!ParentIsFolder(path) || (old && old->kind == FsKind::Folder)) {
        *error = "cannot write the file";
        return false;
    }
    Node n;
    n.kind = FsKind::File;
    n.bytes = std::string(bytes);
    // An overwritten file keeps its mode, so 0755 stays 0755; a new file or a replaced link gets
    // 0644.
    n.mode = old && old->kind == FsKind::File ? old->mode : 0644;
    n.mtime = Tick();
    nodes_[NormalPath(path)] = std::move(n);
    return true;
}

bool MemoryFileSystem::CopyFile(const std::string& source, const std::string& target, bool keepDate,
                                std::string* error, bool* sourceFailed) {
    // Source links are followed but target links are not. sourceFailed tells the caller which side
    // caused a failure.
    Node* src = Follow(source);
    *sourceFailed = !src || src->kind != FsKind::File;
    if (*sourceFailed) {
        *error = "no such file";
        return false;
    }
    Node* old = Lookup(target);
    if (!ParentIsFolder(target) || (old && old->kind == FsKind::Folder)) {
        *error = "cannot write the file";
        return false;
    }
    Node n = *src;
    // Only the permission bits are copied; set-user-ID, set-group-ID and sticky bits are dropped.
    n.mode = src->mode & 0777;
    if (!keepDate) n.mtime = Tick();
    nodes_[NormalPath(target)] = std::move(n);
    return true;
}

bool MemoryFileSystem::RemoveFile(const std::string& path) {
    Node* n = Lookup(path);
    // A link is removed itself, never its target.
    if (!n || n->kind == FsKind::Folder) return false;
    nodes_.erase(NormalPath(path));
    return true;
}

bool MemoryFileSystem::RemoveFolder(const std::string& path) {
    Node* n = Lookup(path);
    std::string p = NormalPath(path);
    if (!n || n->kind != FsKind::Folder || p == "/") return false;
    auto next = nodes_.upper_bound(p);
    if (next != nodes_.end() && next->first.compare(0, p.size() + 1, p + "/") == 0) return false;
    nodes_.erase(p);
    return true;
}

bool MemoryFileSystem::DiskSpace(const std::string& path, long double* total, long double* free) {
    // A negative totalBytes simulates a volume whose space cannot be queried.
    if (!IsAbsolutePath(path) || totalBytes < 0) return false;
    *total = totalBytes;
    *free = freeBytes;
    return true;
}

bool MemoryFileSystem::IsMountPoint(const std::string& path) {
    return IsAbsolutePath(path) && NormalPath(path) == "/";
}

// --- questions ---

int ScriptedInstallUi::Message(std::string_view text, std::string_view caption, UiButtons buttons) {
    shown_.push_back({std::string(text), std::string(caption), buttons});
    // Plain notices return before the queue is read, so answers are used up by real questions
    // only.
    if (buttons == UiButtons::Ok) return kUiOk;
    if (!answers_.empty()) {
        int a = answers_.front();
        answers_.pop_front();
        return a;
    }
    // The fallback applies once the queue is empty. Without one, the text is noted in unexpected
    // and the question is declined.
    if (fallback) return *fallback;
    unexpected.emplace_back(text);
    return buttons == UiButtons::OkCancel ? kUiCancel : kUiNo;
}

std::vector<std::string> ScriptedInstallUi::Texts() const {
    std::vector<std::string> out;
    for (const auto& s : shown_) out.push_back(s.text);
    return out;
}

// --- progress ---

void RecordingProgress::SetCaption(std::string_view text) {
    calls.push_back("caption " + std::string(text));
}

void RecordingProgress::SetAction(std::string_view text) {
    calls.push_back("action " + std::string(text));
}

void RecordingProgress::SetMaximum(int value) {
    maximum = value;
    calls.push_back("max " + std::to_string(value));
}

void RecordingProgress::SetPosition(int value) {
    position = value;
    calls.push_back("position " + std::to_string(value));
}

void RecordingProgress::SetStep(int value) {
    step = value;
    calls.push_back("step " + std::to_string(value));
}

void RecordingProgress::StepIt() {
    position += step;
    // Stops at the maximum: position 90 with step 20 and maximum 100 gives 100. SetPosition has no
    // such limit.
    if (position > maximum) position = maximum;
    calls.push_back("stepit");
}

void RecordingProgress::Show() {
    visible = true;
    calls.push_back("show");
}

void RecordingProgress::Hide() {
    visible = false;
    calls.push_back("hide");
}

void RecordingProgress::ProcessEvents() {
    // Counted before the callback, which therefore sees 1 on the first call and can act at a
    // chosen point of the run.
    ++events;
    if (onEvents) onEvents(events);
}
