#include "platform/atomic_file.h"

#include <fcntl.h>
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

void SetError(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
}

std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error,
                         AtomicWriteStep* failedAt) {
    auto failAt = [failedAt](AtomicWriteStep step) {
        if (failedAt) *failedAt = step;
    };
    std::string tmpl = path + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = mkstemp(name.data());
    if (fd < 0) {
        SetError(error, "cannot create a temporary file beside " + path);
        failAt(AtomicWriteStep::Create);
        return false;
    }
    // Keep the permissions of the file being replaced; new files get the usual 0644 less umask.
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

    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, "cannot write " + path);
            failAt(AtomicWriteStep::Write);
            ::close(fd);
            ::unlink(name.data());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        SetError(error, "cannot write " + path);
        failAt(AtomicWriteStep::Write);
        ::unlink(name.data());
        return false;
    }
    if (::rename(name.data(), path.c_str()) != 0) {
        SetError(error, "cannot replace " + path);
        failAt(AtomicWriteStep::Replace);
        ::unlink(name.data());
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string* bytes, std::string* error) {
    return ReadFileHead(path, SIZE_MAX, bytes, error);
}

bool ReadFileHead(const std::string& path, size_t maxBytes, std::string* bytes,
                  std::string* error) {
    // Non-blocking open and a regular-file check: a pipe or a device planted under the name must
    // not hang the program.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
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
