/*
 * Finds the samples of a PCM WAVE image by walking its chunks and turns their byte count into a
 * playing time. The walk ends at the first "data" chunk, so "fmt " has to come before it. The
 * result points into the caller's image, which must outlive it.
 */
#include "platform/wave_image.h"

#include <climits>
#include <cstring>

#include "platform/little_endian.h"

namespace plat {

bool ParseWave(const uint8_t* w, size_t n, WaveInfo* info) {
    if (!w || n < 12 || std::memcmp(w, "RIFF", 4) != 0 || std::memcmp(w + 8, "WAVE", 4) != 0)
        return false;
    size_t pos = 12;
    bool haveFmt = false;
    WaveInfo found;
    while (pos + 8 <= n) {
        uint32_t len = Le32(w + pos + 4);
        const uint8_t* body = w + pos + 8;
        size_t room = n - pos - 8;
        if (std::memcmp(w + pos, "fmt ", 4) == 0) {
            if (len < 16 || len > room) return false;
            if (Le16(body) != 1) return false;  // PCM only
            found.channels = Le16(body + 2);
            found.rate = static_cast<int>(Le32(body + 4));
            found.bits = Le16(body + 14);
            haveFmt = true;
        } else if (std::memcmp(w + pos, "data", 4) == 0) {
            if (!haveFmt) return false;
            found.data = body;
            // A cut-short chunk counts what is there: 5000 bytes stated with 3000 left gives 3000.
            found.dataSize = static_cast<uint32_t>(len <= room ? len : room);
            if (found.channels < 1 || found.channels > 2 || found.rate <= 0 ||
                (found.bits != 8 && found.bits != 16))
                return false;
            *info = found;
            return true;
        }
        if (len > room) return false;
        // Chunks are padded to even length: one of 5 bytes moves pos by 14.
        pos += 8 + len + (len & 1);
    }
    return false;
}

int WaveLengthMs(const WaveInfo& info) {
    // In 64 bits: a stated rate near the top of its range must not overflow the product.
    const uint64_t bytesPerSec =
        uint64_t(info.rate) * uint64_t(info.channels) * uint64_t(info.bits / 8);
    if (bytesPerSec == 0) return 0;
    // 88200 bytes at 44100 Hz, 2 channels and 16 bits: 88200 * 1000 / 176400 = 500 ms.
    const uint64_t ms = uint64_t(info.dataSize) * 1000 / bytesPerSec;
    return ms > uint64_t(INT_MAX) ? INT_MAX : static_cast<int>(ms);
}

int WaveLengthMs(const uint8_t* wave, size_t size) {
    WaveInfo info;
    if (!ParseWave(wave, size, &info)) return -1;
    return WaveLengthMs(info);
}

}  // namespace plat
