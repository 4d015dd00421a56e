#include "platform/wave_image.h"

#include <cstring>

namespace plat {
namespace {

uint32_t Le32(const uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

// Walks the RIFF chunks; every length is checked against the image.
bool ParseWave(const uint8_t* w, size_t n, WaveInfo* info) {
    if (!w || n < 12 || std::memcmp(w, "RIFF", 4) != 0 || std::memcmp(w + 8, "WAVE", 4) != 0)
        return false;
    size_t pos = 12;
    bool haveFmt = false;
    while (pos + 8 <= n) {
        uint32_t len = Le32(w + pos + 4);
        const uint8_t* body = w + pos + 8;
        size_t room = n - pos - 8;
        if (std::memcmp(w + pos, "fmt ", 4) == 0) {
            if (len < 16 || len > room) return false;
            if (Le16(body) != 1) return false;  // PCM only
            info->channels = Le16(body + 2);
            info->rate = static_cast<int>(Le32(body + 4));
            info->bits = Le16(body + 14);
            haveFmt = true;
        } else if (std::memcmp(w + pos, "data", 4) == 0) {
            if (!haveFmt) return false;
            info->data = body;
            info->dataSize = static_cast<uint32_t>(len <= room ? len : room);
            return info->channels >= 1 && info->channels <= 2 && info->rate > 0 &&
                   (info->bits == 8 || info->bits == 16);
        }
        if (len > room) return false;
        pos += 8 + len + (len & 1);
    }
    return false;
}

int WaveLengthMs(const uint8_t* wave, size_t size) {
    WaveInfo info;
    if (!ParseWave(wave, size, &info)) return -1;
    int bytesPerSec = info.rate * info.channels * (info.bits / 8);
    return static_cast<int>(uint64_t(info.dataSize) * 1000 / uint64_t(bytesPerSec));
}

}  // namespace plat
