// The uninstall engine: the uninstall log read whole, its entries parsed into the command object,
// and the removal of what they name. The log is outside input: every entry is checked against
// the folders and keys an install makes before it acts, and one that fails is passed over.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "install/common/install_cmd.h"
#include "install/common/install_fs.h"
#include "install/common/install_progress.h"
#include "install/common/install_ui.h"
#include "platform/registry.h"

// Kinds of log entries.
enum UninstallEntryKind : int32_t {
    kLogAppTitle = 1,
    kLogDelFile = 2,
    kLogDelFolder = 3,
    kLogDelAllFolder = 4,
    kLogDelRegistry = 5,
};

// What the engine works on (paths in Shift-JIS, absolute).
struct UninstallHost {
    InstallFileSystem& fs;
    plat::RegistryStore& registry;
    InstallUi& ui;
    InstallProgress& progress;
    std::string winDir;           // the Windows folder
    std::string applicationsDir;  // the start-menu programs folder
    std::string homeDir;          // the user's home folder; empty when unknown
    std::string ownPath;          // the uninstall program's own file
};

// The text without its leading tabs, blanks and double quotes.
std::string TrimLeftQuotes(std::string_view text);

// A log larger than this is refused as no log of an install.
inline constexpr int32_t kMaxUninstallLogBytes = 16 * 1024 * 1024;

class TUninstallClass {
public:
    // Reads the log at `logPath` (Shift-JIS) whole. Throws InstallError when it cannot be read.
    TUninstallClass(const UninstallHost& host, const std::string& logPath);

    // Parses entry `index` (0 to FCount - 1) into FCmd; throws InstallError outside them.
    void ReadCommand(int index);
    int SplitParams(std::string_view text, std::string* p1, std::string* p2, std::string* p3,
                    std::string* p4);
    // Whether the log's first entry is its title, as every log an install writes begins.
    bool IsInstallLog();

    // Removes what the entries name, in their order. True when every entry ran; false when the
    // user cancelled. Registry and file errors throw InstallError.
    bool Execute();

    std::string FBuffer;
    std::vector<uint32_t> FOffsets;
    int32_t FSize = 0;
    int32_t FCapacity = 0;
    TInstallCmdClass FCmd;
    int32_t FCount = 0;
    std::string FLogFile;
    bool FShowProgress = true;
    bool FAborted = false;

    // The checks every entry passes before it acts.
    bool FileMayGo(const std::string& path);
    bool FolderMayGo(const std::string& path);
    static bool KeyMayGo(std::string_view key, std::string_view valueName);

private:
    void Step();
    void RemoveFile(const std::string& path);
    void RemoveFolder(const std::string& path);
    void RemoveRegistry(const TInstallCmdClass& cmd);
    void LowerSharedCount();
    // A folder no entry may remove, nor serve as the log's base: a root, a mount point, the
    // home folder or one of its ancestors.
    bool IsGuardedFolder(const std::string& path);
    // The folder an entry's path must lie below: the log's folder (or, for a folder entry, that
    // folder itself), the applications folder or the Windows folder; empty when none holds it.
    std::string BaseOf(const std::string& path, bool logFolderItself);

    UninstallHost host_;
    std::string logBase_;  // the log's folder when it may serve as a base, else empty
};

// Runs the deletion that the uninstall program scheduled for its own file, which no system start
// here carries out: when WININIT.INI holds "NUL=" + its own path, that line goes and so does the
// file. Other lines stay.
void RunOwnScheduledDeletion(InstallFileSystem& fs, const std::string& winDir,
                             const std::string& ownPath);
