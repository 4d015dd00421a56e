#include "platform/serial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

#include "platform/folders.h"

namespace plat {
namespace {

SerialStateRecorder& Recorder() {
    static SerialStateRecorder recorder;
    return recorder;
}

speed_t SpeedCode(uint32_t baud) {
    switch (baud) {
        case 300:
            return B300;
        case 1200:
            return B1200;
        case 2400:
            return B2400;
        case 4800:
            return B4800;
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        default:
            return B0;
    }
}

}  // namespace

std::string SerialDevicePath(int n) {
    // A link of the Windows folder names the device; a broken link still stands for it, so the
    // port then fails to open rather than quietly becoming another device.
    const std::string link = JoinPath(WindowsDir(), "dosdevices/com" + std::to_string(n));
    struct stat st;
    if (lstat(link.c_str(), &st) == 0) return link;
    return "/dev/ttyS" + std::to_string(n - 1);
}

int SerialOpen(const std::string& path) {
    int fd;
    do {
        fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool SerialGetState(int fd, termios* state) {
    return tcgetattr(fd, state) == 0;
}

bool SerialApplySettings(termios* state, const SerialSettings& s) {
    const speed_t speed = SpeedCode(s.baud);
    if (speed == B0 || (s.dataBits != 7 && s.dataBits != 8)) return false;
    termios t = *state;

    // Raw bytes: nothing translated, stripped, echoed or turned into a signal.
    t.c_iflag &= ~tcflag_t(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXANY);
    t.c_oflag &= ~tcflag_t(OPOST);
    t.c_lflag &= ~tcflag_t(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    t.c_cflag |= CREAD | CLOCAL;

    t.c_cflag &= ~tcflag_t(CSIZE | PARENB | PARODD | CSTOPB);
    t.c_cflag |= s.dataBits == 7 ? CS7 : CS8;
    if (s.parity == SerialParity::Even) t.c_cflag |= PARENB;
    if (s.parity == SerialParity::Odd) t.c_cflag |= PARENB | PARODD;
    if (s.stopBits == 2) t.c_cflag |= CSTOPB;
    if (s.xonXoff) {
        t.c_iflag |= IXON | IXOFF;
    } else {
        t.c_iflag &= ~tcflag_t(IXON | IXOFF);
    }
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    *state = t;
    return true;
}

bool SerialSetState(int fd, const termios& state) {
    if (ioctl(fd, TIOCEXCL) != 0) return false;
    if (Recorder()) Recorder()(state);
    return tcsetattr(fd, TCSANOW, &state) == 0;
}

void SetSerialStateRecorder(SerialStateRecorder recorder) {
    Recorder() = std::move(recorder);
}

size_t SerialQueued(int fd) {
    int n = 0;
    if (ioctl(fd, FIONREAD, &n) != 0 || n < 0) return 0;
    return static_cast<size_t>(n);
}

size_t SerialRead(int fd, void* buffer, size_t n) {
    if (n == 0) return 0;
    ssize_t got;
    do {
        got = read(fd, buffer, n);
    } while (got < 0 && errno == EINTR);
    return got > 0 ? static_cast<size_t>(got) : 0;
}

SerialWriteResult SerialWrite(int fd, const void* data, size_t n, int stallMs) {
    // The stall limit is real time, whatever drives the game's tick count.
    using Clock = std::chrono::steady_clock;
    const auto* p = static_cast<const uint8_t*>(data);
    auto lastProgress = Clock::now();
    while (n > 0) {
        const ssize_t put = write(fd, p, n);
        if (put > 0) {
            p += put;
            n -= static_cast<size_t>(put);
            lastProgress = Clock::now();
            continue;
        }
        if (put < 0 && errno == EINTR) continue;
        if (put < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return SerialWriteResult::Failed;
        // The line takes nothing now: wait until it does, or until the stall limit.
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastProgress);
        if (waited.count() >= stallMs) return SerialWriteResult::Stalled;
        pollfd pfd{fd, POLLOUT, 0};
        const int r = poll(&pfd, 1, stallMs - static_cast<int>(waited.count()));
        if (r < 0 && errno != EINTR) return SerialWriteResult::Failed;
        if (r > 0 && (pfd.revents & (POLLERR | POLLNVAL))) return SerialWriteResult::Failed;
    }
    return SerialWriteResult::Done;
}

bool SerialClose(int fd) {
    // The line stops being exclusive first: a pseudo-terminal whose far end stays open keeps the
    // mark past this close, and would refuse every later open but root's.
    ioctl(fd, TIOCNXCL);
    return close(fd) == 0;
}

}  // namespace plat
