/*
 * Reads an uninstall log and removes files, folders and registry items that it names. The
 * constructor loads the log and indexes its entries, ReadCommand parses one into the shared FCmd,
 * and Execute walks them in order. Each removal first passes a check that limits it to the log's
 * folder, the applications folder or the Windows folder, or to registry keys that are not shared.
 * After the last entry the log is deleted and a shared count is lowered, which may schedule the
 * program's own file for deletion. A separate function carries out that schedule.
 */
#include "install/uninstall/uninstall_engine.h"

#include <limits>

#include "install/common/install_error.h"
#include "install/common/install_paths.h"
#include "install/common/text_paths.h"
#include "platform/text_sjis.h"

namespace {

// LowerSharedCount changes the count in this key, while KeyMayGo keeps log entries from deleting
// the key whole.
constexpr char kSharedKey[] = "\\Software\\Vostrane\\VOSTRANE_UNINST";

struct EntryKeyword {
    const char* name;
    int32_t kind;
};
constexpr EntryKeyword kEntryKeywords[] = {
    {"APP_TITLE", kLogAppTitle},       {"DEL_FILE", kLogDelFile},
    {"DEL_FOLDER", kLogDelFolder},     {"DEL_ALLFOLDER", kLogDelAllFolder},
    {"DEL_REGISTRY", kLogDelRegistry},
};

std::string Utf8(std::string_view sjis) {
    return plat::SjisToUtf8(sjis);
}

bool EndsWithNoCase(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && SameIgnoringAsciiCase(s.substr(s.size() - tail.size()), tail);
}

// Strictly below: the base itself does not count.
bool IsBelow(std::string_view base, std::string_view path) {
    return path != base && IsSameOrBelow(base, path);
}

// A path as an install writes it: absolute and already normal.
bool IsNormalAbsolute(std::string_view path) {
    // A path that NormalPath would change is refused, not corrected, so the checks and the removal
    // work on the same spelling.
    return IsAbsolutePath(path) && NormalPath(path) == path && LoggablePath(path);
}

// The names of a registry path, the leading '\' dropped ("" for the root).
std::vector<std::string> KeyNames(std::string_view key) {
    std::vector<std::string> names;
    if (!key.empty() && key[0] == '\\') key.remove_prefix(1);
    std::string cur;
    for (size_t i = 0; i < key.size();) {
        // The second byte of a Shift-JIS character can equal '\', so the text is walked by whole
        // characters and only a single-byte '\' separates names.
        size_t n = SjisCharLength(key, i);
        if (n == 1 && key[i] == '\\') {
            names.push_back(cur);
            cur.clear();
        } else {
            cur.append(key.substr(i, n));
        }
        i += n;
    }
    // The last name has no separator after it. "\A\B" gives A and B, and an empty key gives one
    // empty name.
    names.push_back(cur);
    return names;
}

}  // namespace

std::string TrimLeftQuotes(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '"')) ++i;
    return std::string(text.substr(i));
}

TUninstallClass::TUninstallClass(const UninstallHost& host, const std::string& logPath)
    : host_(host) {
    std::string error;
    if (!host_.fs.ReadFile(logPath, &FBuffer, &error))
        throw InstallError("Cannot open file \"" + PathForDisplay(logPath) + "\". " + error);
    // The limit also keeps the size and every offset within int32_t for the casts below.
    if (FBuffer.size() > static_cast<size_t>(kMaxUninstallLogBytes))
        throw InstallError("\"" + PathForDisplay(logPath) +
                           "\" is too large for an uninstall log.");
    FSize = static_cast<int32_t>(FBuffer.size());
    FLogFile = logPath;
    FCapacity = 1024;
    FOffsets.assign(static_cast<size_t>(FCapacity), 0);
    FCount = 0;
    // Entry i starts at FOffsets[i], and FCount is the number of 0 bytes. For "A", 0, "BC", 0 the
    // offsets are 0, 2 and 5 with FCount 2, the last offset being the end of the buffer. Bytes
    // after the final 0 belong to no entry.
    for (int32_t i = 0; i < FSize; ++i) {
        if (FBuffer[static_cast<size_t>(i)] != '\0') continue;
        ++FCount;
        // Slot FCount is written next, so the table grows as soon as that index reaches the
        // capacity.
        if (FCount >= FCapacity) {
            FCapacity *= 2;
            FOffsets.resize(static_cast<size_t>(FCapacity), 0);
        }
        FOffsets[static_cast<size_t>(FCount)] = static_cast<uint32_t>(i + 1);
    }

    // The log's folder removes what lies below it only when it is an ordinary folder.
    if (IsAbsolutePath(logPath)) {
        std::string folder = FolderPart(NormalPath(logPath));
        // Otherwise logBase_ stays empty, and BaseOf accepts only paths in the applications and
        // Windows folders.
        if (IsNormalAbsolute(folder) && !IsGuardedFolder(folder)) logBase_ = folder;
    }
}

void TUninstallClass::ReadCommand(int index) {
    if (index < 0 || index >= FCount)
        throw InstallError("List index out of bounds (" + std::to_string(index) + ")");
    FCmd.Clear();
    size_t start = FOffsets[static_cast<size_t>(index)];
    // This finds a 0 byte for every valid index, because only terminated entries were counted.
    size_t end = FBuffer.find('\0', start);
    std::string text = TrimLeftBlanks(std::string_view(FBuffer).substr(start, end - start));
    if (text.empty()) return;
    std::string f[4];
    SplitFields(text, &f[0], &f[1], &f[2], &f[3]);
    for (const auto& k : kEntryKeywords) {
        // Keywords must match exactly, including case.
        if (f[0] != k.name) continue;
        FCmd.FKind = k.kind;
        switch (k.kind) {
            case kLogAppTitle:
                FCmd.FParam4 = f[1];
                break;
            case kLogDelFile:
                FCmd.FParam1 = f[1];
                break;
            case kLogDelFolder:
            case kLogDelAllFolder:
                FCmd.FParam2 = f[1];
                break;
            case kLogDelRegistry:
                // The fields arrive as root, key and value name, and are stored in FParam4,
                // FParam2 and FParam1, where RemoveRegistry looks for them.
                FCmd.FParam4 = f[1];
                FCmd.FParam2 = f[2];
                FCmd.FParam1 = f[3];
                break;
        }
        return;
    }
}

int TUninstallClass::SplitParams(std::string_view text, std::string* p1, std::string* p2,
                                 std::string* p3, std::string* p4) {
    return SplitFields(text, p1, p2, p3, p4);
}

bool TUninstallClass::IsInstallLog() {
    // An empty log has no entry 0, and ReadCommand would throw for it.
    if (FCount == 0) return false;
    ReadCommand(0);
    return FCmd.FKind == kLogAppTitle;
}

bool TUninstallClass::IsGuardedFolder(const std::string& path) {
    if (path == "/" || host_.fs.IsMountPoint(path)) return true;
    // The arguments are in this order to catch ancestors: with home /home/u, both /home/u and
    // /home are guarded, but /home/u/game is not.
    return !host_.homeDir.empty() && IsSameOrBelow(path, NormalPath(host_.homeDir));
}

std::string TUninstallClass::BaseOf(const std::string& path, bool logFolderItself) {
    std::string win = NormalPath(host_.winDir), apps = NormalPath(host_.applicationsDir);
    // The log's folder is tried first. With base /opt/game, the file /opt/game/a qualifies, while
    // /opt/game itself qualifies only for a folder entry.
    if (!logBase_.empty() &&
        (logFolderItself ? IsSameOrBelow(logBase_, path) : IsBelow(logBase_, path)))
        return logBase_;
    // A place that is not an absolute path cannot serve as a base.
    if (IsAbsolutePath(apps) && IsBelow(apps, path)) return apps;
    if (IsAbsolutePath(win) && IsBelow(win, path)) return win;
    return {};
}

bool TUninstallClass::FileMayGo(const std::string& path) {
    if (!IsNormalAbsolute(path)) return false;
    std::string folder = FolderPart(path), name = FileNamePart(path);
    // The Windows folder's own files stay, whatever folder the log lies in: the registry, the
    // start-up file, the settings.
    if (folder == NormalPath(host_.winDir) &&
        (SameIgnoringAsciiCase(name, "REGISTRY.REG") ||
         SameIgnoringAsciiCase(name, "REGISTRY.REG.lock") || EndsWithNoCase(name, ".INI")))
        return false;
    std::string base = BaseOf(path, false);
    // The entry's own name may be a link (it goes as a link); no folder on the way may be one.
    return !base.empty() && !HasLinkBelow(host_.fs, base, folder);
}

bool TUninstallClass::FolderMayGo(const std::string& path) {
    if (!IsNormalAbsolute(path)) return false;
    // Those two stay even when the log's folder holds them.
    if (path == NormalPath(host_.winDir) || path == NormalPath(host_.applicationsDir)) return false;
    // The flag lets the log's own folder be removed, not just what lies in it.
    std::string base = BaseOf(path, true);
    // Only a folder inside the install's places is looked at on disc at all.
    return !base.empty() && !IsGuardedFolder(path) &&
           !HasLinkBelow(host_.fs, base, FolderPart(path));
}

bool TUninstallClass::KeyMayGo(std::string_view key, std::string_view valueName) {
    if (key.empty() || !plat::RegistryTree::ValidKeyPath(key) || !plat::RegTextStorable(valueName))
        return false;
    // A single value may go from any valid key, shared ones included; the rules below protect
    // whole keys.
    if (!valueName.empty()) return true;
    std::vector<std::string> names = KeyNames(key);
    // A key of one or two names, such as \Software\X, is too near the root to be deleted whole.
    if (names.size() < 3) return false;
    // The keys every product shares, and the keys on the way to them.
    static const std::vector<std::vector<std::string>> kShared = {
        {"Software", "Microsoft", "Windows", "CurrentVersion", "App Paths"},
        {"Software", "Microsoft", "Windows", "CurrentVersion", "Uninstall"},
        {"Software", "Vostrane", "VOSTRANE_UNINST"},
    };
    for (const auto& shared : kShared) {
        // A key longer than a shared one cannot be that key or lead to it, so it is not compared.
        // \Software\Microsoft\Windows matches the first three names of a shared path and stays,
        // because deleting it would take the shared key along.
        if (names.size() > shared.size()) continue;
        bool same = true;
        for (size_t i = 0; i < names.size() && same; ++i)
            same = SameIgnoringAsciiCase(names[i], shared[i]);
        if (same) return false;
    }
    return true;
}

void TUninstallClass::RemoveFile(const std::string& path) {
    // The name is displayed before the check, so refused entries appear in the progress window
    // too.
    if (FShowProgress) host_.progress.SetAction(Utf8(FileNamePart(path)) + " を削除中");
    if (!FileMayGo(path)) return;
    // A file already gone is passed over, so a log whose run was cut short can be run again.
    if (host_.fs.KindOf(path) != FsKind::Missing) host_.fs.RemoveFile(path);
}

void TUninstallClass::RemoveFolder(const std::string& path) {
    if (FShowProgress) host_.progress.SetAction(Utf8(path) + " を削除中");
    if (!FolderMayGo(path)) return;
    switch (host_.fs.KindOf(path)) {
        case FsKind::Folder:
            host_.fs.RemoveFolder(path);
            break;
        case FsKind::Link:
            // A link is removed as a file, which leaves the folder it points to alone.
            host_.fs.RemoveFile(path);
            break;
        default:
            break;
    }
}

void TUninstallClass::RemoveRegistry(const TInstallCmdClass& cmd) {
    if (FShowProgress) host_.progress.SetAction("レジストリを更新中");
    const std::string& key = cmd.FParam2;
    const std::string& value = cmd.FParam1;
    if (!KeyMayGo(key, value)) return;
    plat::Registry reg(host_.registry);
    // Any root name other than exactly HKEY_CURRENT_USER selects the local machine.
    reg.SetRoot(cmd.FParam4 == "HKEY_CURRENT_USER" ? plat::RegRoot::CurrentUser
                                                   : plat::RegRoot::LocalMachine);
    if (!reg.KeyExists(key)) return;
    // An empty value name means that the entry stands for the whole key.
    if (!value.empty()) {
        if (reg.OpenKey(key, false)) reg.DeleteValue(value);
        reg.CloseKey();
    } else {
        reg.DeleteKey(key);
    }
}

void TUninstallClass::Step() {
    if (FShowProgress) host_.progress.StepIt();
    // Events run between entries even without visible progress, so a cancel raised here is seen by
    // Execute before the next entry.
    host_.progress.ProcessEvents();
}

void TUninstallClass::LowerSharedCount() {
    plat::Registry reg(host_.registry);
    reg.SetRoot(plat::RegRoot::CurrentUser);
    // Stays negative when the key or its count is absent, which then counts as no remaining user.
    int32_t remaining = -1;
    if (reg.KeyExists(kSharedKey) && reg.OpenKey(kSharedKey, false)) {
        // A key without its count is no count.
        if (std::optional<int32_t> count = reg.FindInteger("Count")) {
            // A count of 1 becomes 0 and schedules nothing; a count of 0 becomes -1 and schedules
            // the deletion. The smallest integer is kept as it is, because subtracting from it
            // would overflow.
            remaining = *count == std::numeric_limits<int32_t>::min() ? *count : *count - 1;
            reg.WriteInteger("Count", remaining);
        }
        reg.CloseKey();
    }
    if (remaining < 0)
        AddWininitDelete(host_.fs, host_.winDir, ShortPathOf(host_.fs, host_.ownPath));
}

bool TUninstallClass::Execute() {
    InstallProgress& progress = host_.progress;
    HideProgressAtEnd hide(progress, FShowProgress);
    try {
        if (FShowProgress) {
            progress.SetMaximum(FCount);
            progress.SetPosition(0);
            progress.SetStep(1);
        }
        for (int i = 0; i < FCount; ++i) {
            ReadCommand(i);
            // A copy keeps this entry intact while message boxes and event handling run, whatever
            // happens to FCmd meanwhile.
            TInstallCmdClass cmd = FCmd;
            switch (cmd.FKind) {
                case kLogAppTitle: {
                    int answer = host_.ui.Message(
                        "「" + Utf8(cmd.FParam4) + "」 を削除します、よろしいですか？",
                        "アンインストール", UiButtons::OkCancel);
                    // The refusal takes effect after Step() below, so when the title comes first
                    // nothing has been removed yet.
                    if (answer != kUiOk) progress.FCancel = true;
                    if (!progress.FCancel && FShowProgress) {
                        progress.SetCaption(Utf8(cmd.FParam4) + " アンインストール");
                        progress.Show();
                    }
                    break;
                }
                case kLogDelFile:
                    RemoveFile(cmd.FParam1);
                    break;
                case kLogDelFolder:
                    RemoveFolder(cmd.FParam2);
                    break;
                case kLogDelAllFolder:
                    if (FShowProgress) progress.SetAction(Utf8(cmd.FParam2) + " 内を削除中");
                    break;
                case kLogDelRegistry:
                    RemoveRegistry(cmd);
                    break;
                default:
                    break;
            }
            Step();
            if (progress.FCancel) break;
        }
        // What was removed before a cancel is not restored. The log and the shared count stay, so
        // the uninstall can be started again.
        if (progress.FCancel) {
            FAborted = true;
            return false;
        }
        // The log goes only after every entry has been handled, since it is the sole record of
        // what to remove.
        if (host_.fs.KindOf(FLogFile) != FsKind::Missing) host_.fs.RemoveFile(FLogFile);
        LowerSharedCount();
    } catch (const plat::RegistryError& e) {
        // Callers catch InstallError alone, so registry errors are turned into that type.
        throw InstallError(e.what());
    }
    return true;
}

void RunOwnScheduledDeletion(InstallFileSystem& fs, const std::string& winDir,
                             const std::string& ownPath) {
    // Uses the same short path that LowerSharedCount schedules, or the comparison below would not
    // match.
    std::string line = "NUL=" + ShortPathOf(fs, ownPath);
    std::string ini = AddBackslash(winDir) + "WININIT.INI";
    if (fs.KindOf(ini) == FsKind::Missing) return;
    std::string bytes, error;
    if (!fs.ReadFile(ini, &bytes, &error)) return;
    // Only a whole line counts.
    bool scheduled = false;
    size_t start = 0;
    // An end of line at the last byte leaves start equal to the size, which is still a valid,
    // empty line. After the final line start passes the size and the loop stops. A CR LF pair
    // merely yields an extra empty line.
    while (start <= bytes.size() && !scheduled) {
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) end = bytes.size();
        scheduled = bytes.compare(start, end - start, line) == 0 && end - start == line.size();
        start = end + 1;
    }
    if (!scheduled) return;
    RemoveWininitLine(fs, winDir, line);
    fs.RemoveFile(ownPath);
}
