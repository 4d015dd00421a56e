// A temporary tree for install runs on the real file system: a Windows folder, the applications
// and autostart folders, a disc folder and room for the install folder, with the registry file
// in the Windows folder.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "install/common/install_fakes.h"
#include "install/common/posix_fs.h"
#include "install/setup/install_engine.h"
#include "platform/registry.h"

namespace installtest {

// Shift-JIS of a UTF-8 text.
std::string S(const std::string& utf8);

// What a listing says of one entry: its kind, and for a file its bytes and permission bits, for
// a link its target.
struct Entry {
    std::string what;
    bool operator==(const Entry&) const = default;
};
using Listing = std::map<std::string, Entry>;  // native path relative to the root

Listing ListTree(const std::string& root);
// The paths whose entries differ between two listings (added, removed or changed).
std::vector<std::string> Changed(const Listing& before, const Listing& after);

class InstallTree : public testing::Test {
protected:
    InstallTree();

    // Writes the script (UTF-8, stored in Shift-JIS) as disc/SHOGI.INS.
    void WriteScript(const std::string& utf8);
    // Writes a file (native path below the root), making its folders.
    void WriteFile(const std::string& relative, const std::string& bytes, unsigned mode = 0644);
    std::string ReadFile(const std::string& relative) const;
    bool Exists(const std::string& relative) const;

    std::unique_ptr<TInstallClass> Engine();
    // Runs the product's block with its fixed values into `dest` (native, absolute).
    bool Install(TInstallClass& e, const std::string& dest, const std::string& logName);

    // A registry value as the file holds it now (nothing when missing).
    std::optional<std::string> Text(plat::RegRoot root, const std::string& key,
                                    const std::string& name);
    std::optional<int32_t> Integer(plat::RegRoot root, const std::string& key,
                                   const std::string& name);
    bool KeyExists(plat::RegRoot root, const std::string& key);

    std::string root;  // native
    std::string win, apps, autostart, disc;
    PosixFileSystem fs;
    std::unique_ptr<plat::FileRegistryStore> registry;
    ScriptedInstallUi ui;
    RecordingProgress progress;
    std::unique_ptr<InstallHost> host;
};

// The log's entries (Shift-JIS), split at their 0 bytes; a last entry without its 0 byte is
// reported as "<unterminated>".
std::vector<std::string> LogEntries(const std::string& bytes);

}  // namespace installtest
