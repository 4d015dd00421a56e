#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace plat {
namespace {

constexpr size_t kWritePiece = 32768;
constexpr char kTempMark[] = ".tmp-";
constexpr size_t kTempRandom = 6;  // the characters mkstemp fills in

void (*g_probe)() = nullptr;

void Probe() {
    if (g_probe) g_probe();
}

void SetError(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
}

// The folder part of a path with its trailing '/' ("" for a bare name), and the name.
std::string FolderPrefix(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
std::string NameOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TempPrefix(const std::string& name) {
    std::string prefix = ".";
    prefix += name;
    prefix += kTempMark;
    return prefix;
}

// Removes what stopped saves of the file left: entries named like its temporary files that are
// regular files and that no save holds locked. Anything else under such a name stays.
void RemoveLeftovers(const std::string& folderPrefix, const std::string& name) {
    const std::string prefix = TempPrefix(name);
    DIR* dir = opendir(folderPrefix.empty() ? "." : folderPrefix.c_str());
    if (!dir) return;
    const int dfd = dirfd(dir);
    while (dirent* e = readdir(dir)) {
        const size_t len = std::strlen(e->d_name);
        if (len != prefix.size() + kTempRandom ||
            std::memcmp(e->d_name, prefix.data(), prefix.size()) != 0)
            continue;
        const int fd = openat(dfd, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held, named;
        if (fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            fstatat(dfd, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_ino == held.st_ino && named.st_dev == held.st_dev) {
            unlinkat(dfd, e->d_name, 0);
            Probe();
        }
        ::close(fd);
    }
    closedir(dir);
}

// Makes and locks a fresh temporary file beside the file; -1 when none can be made.
int MakeTemporary(const std::string& path, std::vector<char>* name) {
    const std::string tmpl =
        FolderPrefix(path) + TempPrefix(NameOf(path)) + std::string(kTempRandom, 'X');
    for (int attempt = 0; attempt < 4; ++attempt) {
        name->assign(tmpl.begin(), tmpl.end());
        name->push_back('\0');
        const int fd = mkostemp(name->data(), O_CLOEXEC);
        if (fd < 0) return -1;
        Probe();
        // Held until the rename. A file system without locks still saves, only without
        // leftovers being removed.
        flock(fd, LOCK_EX);
        // Another save may have taken the file for a leftover before the lock was held.
        struct stat st;
        if (fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

}  // namespace

void SetAtomicWriteProbe(void (*probe)()) {
    g_probe = probe;
}

bool WriteToTemporary(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, std::min(left, kWritePiece));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
        Probe();
    }
    return true;
}

bool ReplaceFileFrom(const std::string& path, const std::function<bool(int fd)>& fill,
                     const ReplaceOptions& options, std::string* error, AtomicWriteStep* failedAt) {
    auto failAt = [failedAt](AtomicWriteStep step) {
        if (failedAt) *failedAt = step;
    };
    RemoveLeftovers(FolderPrefix(path), NameOf(path));
    std::vector<char> name;
    int fd = MakeTemporary(path, &name);
    if (fd < 0) {
        SetError(error, "cannot create a temporary file beside " + path);
        failAt(AtomicWriteStep::Create);
        return false;
    }
    auto fail = [&](AtomicWriteStep step, const std::string& what) {
        const int why = errno;
        SetError(error, what);
        failAt(step);
        ::unlink(name.data());
        ::close(fd);
        errno = why;
        return false;
    };
    if (options.mode >= 0) {
        if (::fchmod(fd, mode_t(options.mode)) != 0)
            return fail(AtomicWriteStep::Write, "cannot write " + path);
    } else {
        // Keep the permissions of the file being replaced; new files get the usual 0644 less
        // umask.
        struct stat st;
        mode_t mode = 0644;
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            mode = st.st_mode & 07777;
        else {
            mode_t mask = umask(0);
            umask(mask);
            mode &= ~mask;
        }
        fchmod(fd, mode);
    }

    if (!fill(fd)) return fail(AtomicWriteStep::Write, "cannot write " + path);
    if (options.modified) {
        const struct timespec times[2] = {*options.modified, *options.modified};
        if (::futimens(fd, times) != 0) return fail(AtomicWriteStep::Write, "cannot write " + path);
    }
    if (::fsync(fd) != 0) return fail(AtomicWriteStep::Write, "cannot write " + path);
    Probe();
    // A copy of the descriptor keeps the lock until the rename is done, while the file itself is
    // closed first: a late write error shows at its close.
    const int lock = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (::close(fd) != 0) {
        fd = lock;
        return fail(AtomicWriteStep::Write, "cannot write " + path);
    }
    fd = lock;
    if (::rename(name.data(), path.c_str()) != 0)
        return fail(AtomicWriteStep::Replace, "cannot replace " + path);
    Probe();
    if (lock >= 0) ::close(lock);
    // Make the rename itself durable.
    const std::string folder = FolderPrefix(path);
    int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
        Probe();
    }
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error,
                         AtomicWriteStep* failedAt) {
    return ReplaceFileFrom(
        path, [bytes](int fd) { return WriteToTemporary(fd, bytes); }, {}, error, failedAt);
}

bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* error) {
    return ReadFileHead(path, SIZE_MAX, bytes, error);
}

bool ReadFileHead(const std::string& path, size_t maxBytes, std::string* bytes,
                  std::string* error) {
    // Non-blocking open and a regular-file check: a pipe or a device planted under the name must
    // not hang the program.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "cannot open " + path);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        errno = EINVAL;
        SetError(error, path + " is not a file");
        ::close(fd);
        return false;
    }
    bytes->clear();
    char buf[65536];
    while (bytes->size() < maxBytes) {
        ssize_t n = ::read(fd, buf, std::min(sizeof buf, maxBytes - bytes->size()));
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, "cannot read " + path);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        bytes->append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

}  // namespace plat
