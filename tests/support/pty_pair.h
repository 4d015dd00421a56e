// A pseudo-terminal pair standing in for a serial cable in tests: the program under test opens
// the slave side by its path, the test plays the other end on the master. The slave descriptor
// made with the pair stays open for the pair's life, so the far end never sees a hang-up while
// the program closes and reopens its own descriptor.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace testenv {

class PtyPair {
public:
    PtyPair() {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) != 0)
            throw std::runtime_error("openpty failed");
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        fcntl(master_, F_SETFD, FD_CLOEXEC);
        fcntl(slave_, F_SETFD, FD_CLOEXEC);
        path_ = name;
        // No echo and no translation until the program sets the line itself.
        termios t;
        tcgetattr(slave_, &t);
        cfmakeraw(&t);
        tcsetattr(slave_, TCSANOW, &t);
    }
    ~PtyPair() {
        if (master_ >= 0) close(master_);
        if (slave_ >= 0) close(slave_);
    }
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    const std::string& SlavePath() const { return path_; }
    int Master() const { return master_; }
    int Slave() const { return slave_; }
    void CloseMaster() {
        if (master_ >= 0) close(master_);
        master_ = -1;
    }

    // Sends bytes toward the program (they arrive in the slave's input queue).
    void Send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = write(master_, bytes.data(), bytes.size());
            if (n > 0) {
                bytes.remove_prefix(static_cast<size_t>(n));
            } else {
                pollfd p{master_, POLLOUT, 0};
                poll(&p, 1, 100);
            }
        }
    }

    // Bytes waiting in the slave's input queue (what the program has not read yet).
    size_t QueuedAtSlave() const {
        int n = 0;
        ioctl(slave_, FIONREAD, &n);
        return n > 0 ? static_cast<size_t>(n) : 0;
    }
    // Waits until at least n bytes wait at the slave; false after `ms` milliseconds.
    bool WaitQueuedAtSlave(size_t n, int ms = 3000) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (QueuedAtSlave() < n) {
            if (std::chrono::steady_clock::now() > end) return false;
            usleep(500);
        }
        return true;
    }

    // What the program has sent and the test has not read: waits until `n` bytes came or `ms`
    // milliseconds passed.
    std::string Receive(size_t n, int ms = 3000) {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (got.size() < n) {
            char buf[4096];
            const ssize_t r = read(master_, buf, std::min(sizeof buf, n - got.size()));
            if (r > 0) {
                got.append(buf, static_cast<size_t>(r));
                continue;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd p{master_, POLLIN, 0};
            poll(&p, 1, static_cast<int>(left.count()));
        }
        return got;
    }
    // Everything sent so far, once nothing more has come for `quietMs`.
    std::string ReceiveAll(int quietMs = 50) {
        std::string got;
        for (;;) {
            pollfd p{master_, POLLIN, 0};
            if (poll(&p, 1, quietMs) <= 0) return got;
            char buf[4096];
            const ssize_t r = read(master_, buf, sizeof buf);
            if (r <= 0) return got;
            got.append(buf, static_cast<size_t>(r));
        }
    }

private:
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
};

// Points "COMn" of the Windows folder `windowsDir` at `target`: the link dosdevices/comn.
inline void LinkComPort(const std::string& windowsDir, int n, const std::string& target) {
    const std::filesystem::path dir = std::filesystem::path(windowsDir) / "dosdevices";
    std::filesystem::create_directories(dir);
    const std::filesystem::path link = dir / ("com" + std::to_string(n));
    std::error_code ec;
    std::filesystem::remove(link, ec);
    std::filesystem::create_symlink(target, link);
}

}  // namespace testenv
