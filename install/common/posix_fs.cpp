/*
 * Carries out the install unit's file operations with POSIX calls. Each method first converts its
 * Shift-JIS path to UTF-8 through NativePath, and a path that does not convert counts as a failure
 * or as Missing. No state is kept between calls. Replacing and copying go through the platform's
 * atomic replacement, while the other changes are single system calls.
 */
#include "install/common/posix_fs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "install/common/install_paths.h"
#include "platform/atomic_file.h"

namespace {

constexpr char kNotSjis[] = "the name is no valid Shift-JIS";

// Link can come only from an lstat result, since stat has already followed the link. Pipes,
// sockets and devices give Other.
FsKind KindOfStat(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return FsKind::File;
    if (S_ISDIR(st.st_mode)) return FsKind::Folder;
    if (S_ISLNK(st.st_mode)) return FsKind::Link;
    return FsKind::Other;
}

// The folder of a native (UTF-8) path, where only '/' separates.
std::string NativeFolder(const std::string& path) {
    // "/a/b" gives "/a", "/a" gives "/", and a bare name gives ".". A plain byte search is enough
    // because no multi-byte UTF-8 character contains '/'.
    size_t s = path.rfind('/');
    if (s == std::string::npos) return ".";
    return s == 0 ? std::string("/") : path.substr(0, s);
}

// Call this straight after the failure, before another call can change errno.
std::string Reason() {
    return std::strerror(errno);
}

// A descriptor closed when it goes out of scope.
struct Fd {
    // -1 means that nothing is open. A copy of this object would close the same descriptor a
    // second time.
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

FsKind PosixFileSystem::KindOf(const std::string& path) {
    std::string native;
    struct stat st;
    // Any lstat failure gives Missing, a folder that may not be searched as well as an absent
    // name.
    if (!NativePath(path, &native) || ::lstat(native.c_str(), &st) != 0) return FsKind::Missing;
    return KindOfStat(st);
}

FsKind PosixFileSystem::TargetKindOf(const std::string& path) {
    std::string native;
    struct stat st;
    // A link whose target is gone is Missing here, though KindOf calls it a Link.
    if (!NativePath(path, &native) || ::stat(native.c_str(), &st) != 0) return FsKind::Missing;
    return KindOfStat(st);
}

bool PosixFileSystem::ModTime(const std::string& path, FsTime* time) {
    std::string native;
    struct stat st;
    if (!NativePath(path, &native) || ::stat(native.c_str(), &st) != 0) return false;
    time->sec = st.st_mtim.tv_sec;
    time->nsec = st.st_mtim.tv_nsec;
    return true;
}

bool PosixFileSystem::MakeFolder(const std::string& path, std::string* error) {
    std::string native;
    if (!NativePath(path, &native)) {
        *error = kNotSjis;
        return false;
    }
    // The process's umask may take bits away from 0755. An existing name fails, even when it is a
    // folder.
    if (::mkdir(native.c_str(), 0755) != 0) {
        *error = Reason();
        return false;
    }
    return true;
}

bool PosixFileSystem::ReadFile(const std::string& path, std::string* bytes, std::string* error) {
    std::string native;
    if (!NativePath(path, &native)) {
        *error = kNotSjis;
        return false;
    }
    return plat::ReadWholeFile(native, bytes, error);
}

bool PosixFileSystem::ReplaceFile(const std::string& path, std::string_view bytes,
                                  std::string* error) {
    std::string native;
    if (!NativePath(path, &native)) {
        *error = kNotSjis;
        return false;
    }
    return plat::WriteFileAtomically(native, bytes, error);
}

// `*sourceFailed` starts true and turns false once the source is open and known to be a regular
// file. After that only a failed read sets it again, so a bad target name or a failed write is
// reported as the target's.
bool PosixFileSystem::CopyFile(const std::string& source, const std::string& target, bool keepDate,
                               std::string* error, bool* sourceFailed) {
    *sourceFailed = true;
    std::string from, to;
    if (!NativePath(source, &from)) {
        *error = kNotSjis;
        return false;
    }
    // Non-blocking open and a regular-file check: a pipe or a device under the name must not
    // hang the run.
    Fd in;
    in.fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st;
    // fstat asks about the open descriptor, so the kind, mode and time belong to the very file
    // that is read.
    if (in.fd < 0 || ::fstat(in.fd, &st) != 0) {
        *error = Reason();
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        *error = "not a file";
        return false;
    }
    *sourceFailed = false;
    if (!NativePath(target, &to)) {
        *error = kNotSjis;
        return false;
    }
    // The copy goes to a new file beside the target and replaces it by a rename: a link at the
    // target is replaced rather than followed, a running program keeps its old file, and a copy
    // stopped part-way leaves the old file whole (its temporary is cleared by the next copy).
    bool readFailed = false;
    // Both a failed read and a failed write return false; readFailed tells them apart afterwards.
    // A read broken off by a signal is tried again, and a read of 0 bytes is the end of the file.
    auto fill = [&](int fd) {
        char buf[8192];
        for (;;) {
            ssize_t n = ::read(in.fd, buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR) continue;
                readFailed = true;
                return false;
            }
            if (n == 0) return true;
            if (!plat::WriteToTemporary(fd, std::string_view(buf, static_cast<size_t>(n))))
                return false;
        }
    };
    plat::ReplaceOptions options;
    // The mask keeps the read, write and execute bits and drops set-user-ID, set-group-ID and
    // sticky.
    options.mode = static_cast<int>(st.st_mode & 0777);
    // This points into `st`, which must live until ReplaceFileFrom returns.
    if (keepDate) options.modified = &st.st_mtim;
    if (!plat::ReplaceFileFrom(to, fill, options)) {
        *error = Reason();
        *sourceFailed = readFailed;
        return false;
    }
    return true;
}

bool PosixFileSystem::RemoveFile(const std::string& path) {
    std::string native;
    // unlink refuses a folder on Linux, so folders need RemoveFolder.
    return NativePath(path, &native) && ::unlink(native.c_str()) == 0;
}

bool PosixFileSystem::RemoveFolder(const std::string& path) {
    std::string native;
    return NativePath(path, &native) && ::rmdir(native.c_str()) == 0;
}

bool PosixFileSystem::DiskSpace(const std::string& path, long double* total, long double* free) {
    std::string native;
    // NormalPath would read a relative path as one from the root, so only absolute paths go on.
    if (!NativePath(path, &native) || !IsAbsolutePath(native)) return false;
    std::string dir = NormalPath(native);
    // Climbs to the nearest existing folder: for "/opt/new/app" with only "/opt" present it tries
    // all three. Each turn drops a name, so the loop ends at "/" at the latest.
    for (;;) {
        struct stat st;
        if (::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) break;
        if (dir == "/") return false;
        dir = NativeFolder(dir);
    }
    // Block counts are in units of f_frsize and become long double before multiplying, so a large
    // disk cannot overflow an integer. f_bavail leaves out blocks reserved for the superuser.
    struct statvfs vfs;
    if (::statvfs(dir.c_str(), &vfs) != 0) return false;
    *total = static_cast<long double>(vfs.f_blocks) * static_cast<long double>(vfs.f_frsize);
    *free = static_cast<long double>(vfs.f_bavail) * static_cast<long double>(vfs.f_frsize);
    return true;
}

bool PosixFileSystem::IsMountPoint(const std::string& path) {
    std::string native;
    if (!NativePath(path, &native)) return false;
    struct stat self, parent;
    // lstat makes a link to a mounted folder fail the folder test.
    if (::lstat(native.c_str(), &self) != 0 || !S_ISDIR(self.st_mode)) return false;
    if (::stat((native + "/..").c_str(), &parent) != 0) return false;
    // A mounted root is on another device than its parent. "/" has no such difference, but its
    // ".." is itself, so the equal inode numbers identify it.
    return self.st_dev != parent.st_dev || self.st_ino == parent.st_ino;
}
