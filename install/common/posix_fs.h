// The install unit's file steps on this system's file system.
#pragma once
#include "install/common/install_fs.h"

// Declares the concrete InstallFileSystem through which the install routines do their file work.
// It adds no data members of its own. Steps report success as a bool; those with an error
// parameter can also pass back a text, and CopyFile tells through sourceFailed which side of the
// copy failed.
class PosixFileSystem : public InstallFileSystem {
public:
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
};
