// The setup engine: the install script read whole, its lines parsed into the command object, and
// the run of one block that installs a product with its uninstall log.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "install/common/install_cmd.h"
#include "install/common/install_fs.h"
#include "install/common/install_places.h"
#include "install/common/install_progress.h"
#include "install/common/install_ui.h"
#include "platform/registry.h"

// What the engine works on: the file system, the registry, the questions and the progress form,
// and the system's folders (Shift-JIS, absolute).
struct InstallHost {
    InstallFileSystem& fs;
    plat::RegistryStore& registry;
    InstallUi& ui;
    InstallProgress& progress;
    std::string winDir;           // the Windows folder
    std::string applicationsDir;  // the start-menu programs folder
    std::string autostartDir;     // the start-up folder
};

// Parses one script line into `cmd` (cleared first; its number stays unless the line sets it).
void ParseScriptLine(std::string_view line, TInstallCmdClass* cmd);

class TInstallClass {
public:
    // Reads the script at `scriptPath` (Shift-JIS) whole. Throws InstallError when it cannot be
    // read or is no text.
    TInstallClass(const InstallHost& host, const std::string& scriptPath);
    ~TInstallClass();

    // Parses line `index` into FCmd. Throws InstallError for an index outside the script.
    void ReadCommand(int index);
    // The line after the first line of `kind` at or after the start (the line after the block's
    // label, or line 0 without a block name) plus `skip`, FCmd holding the line found; -1 when
    // there is none. With kind -1: the line after the block's label.
    int FindCommand(int kind, const std::string& BlockName, int skip);
    // Lines of a block, its end line included (up to the end of the script when it has none);
    // -1 when its label is missing.
    int CountBlockLines(const std::string& BlockName);
    int SplitParams(std::string_view text, std::string* p1, std::string* p2, std::string* p3,
                    std::string* p4);

    // Runs one block. Texts are Shift-JIS. True when the block ran to its end; false when it
    // did not start (FAborted false) or the user declined or cancelled (FAborted true). Errors of
    // the file system, the registry or the log throw InstallError; the progress form is hidden
    // then too.
    bool Execute(const std::string& SrcDir, const std::string& DestDir,
                 const std::string& BlockName, const std::string& LogName,
                 const std::string& UninstallerSrc, const std::string& DisplayName,
                 bool StartupToo);

    int LineCount() const { return static_cast<int>(FLines.size()); }

    std::unique_ptr<plat::Registry> FRegistry;
    std::string FAppTitle;
    std::string FAppGroup;
    std::vector<std::string> FLines;
    TInstallCmdClass FCmd;
    std::string FCompanyKey;
    std::string FSourceDir;
    std::string FWinDir;
    bool FMakeShortcuts = true;
    bool FShowProgress = true;
    bool FAborted = false;

private:
    class Run;
    // The index of the line after the block's label, or -1.
    int FindLabel(const std::string& BlockName);
    bool IsBlockEnd(const std::string& BlockName) const;

    InstallHost host_;
};

// Fixed registry places.
inline constexpr char kAppPathsKey[] =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
inline constexpr char kUninstallKey[] =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
inline constexpr char kSharedUninstallKey[] = "\\Software\\Vostrane\\VOSTRANE_UNINST";
