// What the install unit asks of the file system. Every path is a Shift-JIS text, as the script,
// the log and the engines hold it; the system's own backend converts it at its edge. A test or a
// fuzz target can give an in-memory tree instead (install_fakes.h).
#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

enum class FsKind { Missing, File, Folder, Link, Other };

struct FsTime {
    int64_t sec = 0;
    int64_t nsec = 0;
    auto operator<=>(const FsTime&) const = default;
};

class InstallFileSystem {
public:
    virtual ~InstallFileSystem() = default;

    // What the path names itself: a symbolic link is a Link, whatever it points at.
    virtual FsKind KindOf(const std::string& path) = 0;
    // What the path leads to, links followed.
    virtual FsKind TargetKindOf(const std::string& path) = 0;
    // The modification time, links followed.
    virtual bool ModTime(const std::string& path, FsTime* time) = 0;

    // Makes one folder; its parent must exist. False (with *error) when it cannot be made or
    // something else already has the name.
    virtual bool MakeFolder(const std::string& path, std::string* error) = 0;
    virtual bool ReadFile(const std::string& path, std::string* bytes, std::string* error) = 0;
    // Writes a whole file through a temporary file renamed over `path` (a link there is
    // replaced, never followed).
    virtual bool ReplaceFile(const std::string& path, std::string_view bytes,
                             std::string* error) = 0;

    // Copies a file the same way, keeping its permission bits and, when asked, its modification
    // time. On failure *sourceFailed tells whether the source could not be read (else the target
    // could not be written).
    virtual bool CopyFile(const std::string& source, const std::string& target, bool keepDate,
                          std::string* error, bool* sourceFailed) = 0;

    // Removes a file, or a link as a link.
    virtual bool RemoveFile(const std::string& path) = 0;
    // Removes an empty folder.
    virtual bool RemoveFolder(const std::string& path) = 0;

    // Total and free bytes of the file system that holds the path's nearest existing folder.
    virtual bool DiskSpace(const std::string& path, long double* total, long double* free) = 0;
    // Whether a folder is the root of a mounted file system.
    virtual bool IsMountPoint(const std::string& path) = 0;
};
